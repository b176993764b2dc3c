/*
 * Draws a frame back to front in a fixed order: clear, meshes, sprites, particles, then UI. Each
 * world batch is gathered just before its pass draws it, and the three world passes share one view
 * taken from the filming camera. Without a camera the frame is still cleared and the UI still
 * drawn. The renderer adds itself to the world on construction and removes itself on destruction.
 */
#include "engine/render/Renderer.h"

#include <string>

#include "engine/camera/FilmingCamera.h"
#include "engine/core/Failure.h"
#include "engine/core/Transform.h"

namespace engine {

Renderer::Renderer(World& world) : _world(world) { _world.AddModule(*this); }

Renderer::~Renderer() { _world.RemoveModule(*this); }

void Renderer::SetViewportSize(int width, int height) {
    // Render divides width by height for the camera's aspect, 540 / 960 = 0.5625 by default, so a
    // zero height must not get in.
    if (width <= 0 || height <= 0)
        throw ArgumentOutOfRange("width", "a viewport of " + std::to_string(width) + " x " +
                                              std::to_string(height) + " pixels has no area.");
    _width = width;
    _height = height;
}

const Camera* Renderer::FilmingCamera(const World& world) { return FilmingCameraOf(world, _cameras); }

void Renderer::Render(World& world) {
    _drawCalls = 0;
    glViewport(0, 0, _width, _height);
    glClearColor(_lighting.sky.r, _lighting.sky.g, _lighting.sky.b, 1.0f);
    // glClear leaves depth untouched while depth writes are masked off, so the mask is opened
    // first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (const Camera* camera = FilmingCamera(world)) {
        _batches.Gather(world);
        const float aspect = static_cast<float>(_width) / static_cast<float>(_height);
        const MeshView view{camera->ProjectionMatrix(aspect) * camera->ViewMatrix(),
                            camera->GetTransform().Position(), camera->fogDensity};
        _drawCalls += _meshPass.Draw(_batches, view, _lighting);
        _sprites.Gather(world);
        _drawCalls += _spritePass.Draw(_sprites, view);
        _particles.Gather(world);
        const Transform& eye = camera->GetTransform();
        _drawCalls += _billboardPass.Draw(_particles, view, eye.Right(), eye.Up());
    }
    if (_uiBuilder) {
        _uiBuilder->Build(world, _canvasUi);
        _drawCalls += _uiPass.Draw(_canvasUi, _width, _height);
    }
    if (_ui) _drawCalls += _uiPass.Draw(*_ui, _width, _height);
}

}  // namespace engine
