#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/BillboardPass.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/MeshPass.h"
#include "engine/render/ParticleBatch.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/SpritePass.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiDrawListBuilder.h"
#include "engine/render/UiPass.h"

namespace engine {

// Draws the world in the render phase of each frame into the current GL framebuffer: cleared to the sky, the
// MeshRenderers filmed through the enabled Camera, the sprites and the particles blended over them, then the
// frame's UI on top. Only a windowed session makes
// one (it needs a current OpenGL 3.3 core context for its whole life); headless worlds draw nothing.
class Renderer final : public WorldModule {
public:
    explicit Renderer(World& world);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Pixels of the framebuffer drawn into (the window's drawable size), both above 0.
    void SetViewportSize(int width, int height);
    SceneLighting& Lighting() { return _lighting; }

    // The canvases' UI, built by `builder` in each render phase from the world as it stands then (after the late
    // pass), so the HUD shows this frame; the builder must outlive the renderer's use of it. Without one, the
    // canvases are not drawn.
    void BuildUiWith(UiDrawListBuilder* builder) { _uiBuilder = builder; }
    // Quads drawn over the canvases' UI (the pause overlay), read during the render phase; the list must live
    // until then.
    void SubmitUi(const UiDrawList* list) { _ui = list; }
    // The font atlas the UI's font quads sample: one coverage byte per texel, rows from the top.
    void SetFontImage(int width, int height, std::span<const std::uint8_t> coverage) {
        _uiPass.SetFontImage(width, height, coverage);
    }

    void Render(World& world) override;
    // Draw calls of the last frame drawn, every pass counted.
    int DrawCalls() const { return _drawCalls; }

    // The first enabled Camera on an active object, or none: the one the frame is filmed through (and heard
    // from). Allocates nothing once its scratch list has grown.
    const Camera* FilmingCamera(const World& world);

private:

    World& _world;
    int _width = 540, _height = 960;
    SceneLighting _lighting;
    MeshBatches _batches;
    MeshPass _meshPass;
    SpriteBatch _sprites;
    SpritePass _spritePass;
    ParticleBatch _particles;
    BillboardPass _billboardPass;
    UiPass _uiPass;
    UiDrawListBuilder* _uiBuilder = nullptr;
    UiDrawList _canvasUi;
    const UiDrawList* _ui = nullptr;
    std::vector<Camera*> _cameras;
    int _drawCalls = 0;
};

}  // namespace engine
