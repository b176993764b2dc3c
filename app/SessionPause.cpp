#include "app/SessionPause.h"

namespace app {

namespace {

// Dark enough to say the game has stopped, light enough to show where it stopped.
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};

}  // namespace

void SessionPause::Pause(engine::World& world) {
    if (_paused) return;
    _paused = true;
    _timeScale = world.Clock().TimeScale();
    world.Clock().SetTimeScale(0.0f);
}

void SessionPause::Resume(engine::World& world) {
    if (!_paused) return;
    _paused = false;
    world.Clock().SetTimeScale(_timeScale);
}

void SessionPause::AddOverlay(engine::UiDrawList& list, int screenWidth, int screenHeight) const {
    if (!_paused) return;
    engine::UiQuad dim;
    dim.rect = {{0.0f, 0.0f}, {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}};
    dim.color = kDim;
    list.Add(dim);
}

}  // namespace app
