#include "game/hud/LabelBase.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"

namespace game {

void LabelBase::Start() {
    Redraw();
    _nextRedrawTime = engine::Time::time() + StartRate();
}

void LabelBase::Update() {
    const float rate = UpdateRate();
    if (rate < 0.0f) {
        Redraw();
        return;
    }
    if (rate == 0.0f) return;
    const float now = engine::Time::time();
    if (now < _nextRedrawTime) return;
    Redraw();
    // Once per due time; after a stretch without frames (disabled, paused) the rhythm starts again from now.
    _nextRedrawTime += rate;
    if (_nextRedrawTime <= now) _nextRedrawTime = now + rate;
}

void LabelBase::Redraw() {
    _composed.assign(_preText);
    _composed += GetText();
    engine::TextLabel& label = *_label;
    if (label.text != _composed) label.text.assign(_composed);
}

RANKFIRE_ABSTRACT(LabelBase) { t.Field("_label", &LabelBase::_label).Field("_preText", &LabelBase::_preText); }

}  // namespace game
