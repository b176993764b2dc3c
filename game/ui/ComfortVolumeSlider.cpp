/*
 * Sets one volume from the place where the bar is pressed and shows the volume in force on a
 * slider and a label. OnPointerDown only changes the settings; Show draws them, on enabling and
 * whenever Changed fires.
 */
#include "game/ui/ComfortVolumeSlider.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "game/persistence/ComfortSettingsInForce.h"

namespace game {

namespace {

// Returns a reference so that the same choice serves reading and writing. Master, and a value
// outside the enum, end at masterVolume.
float& VolumeIn(ComfortSettings& s, ComfortVolume volume) {
    switch (volume) {
        case ComfortVolume::Music: return s.musicVolume;
        case ComfortVolume::Effects: return s.effectsVolume;
        case ComfortVolume::Master: break;
    }
    return s.masterVolume;
}

}  // namespace

void ComfortVolumeSlider::OnEnable() {
    _changed = ComfortSettingsInForce::Changed().Subscribe(this, &ComfortVolumeSlider::Show);
    Show();
}

void ComfortVolumeSlider::OnDisable() { ComfortSettingsInForce::Changed().Unsubscribe(_changed); }

void ComfortVolumeSlider::OnPointerDown(const engine::PointerEvent& event) {
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const engine::Rect bar = rect->ScreenRect();
    // Written as a negation so that a NaN width is refused along with zero and negative ones,
    // before the division below.
    if (!(bar.width() > 0.0f)) return;
    ComfortSettings next = ComfortSettingsInForce::Current();
    // On a bar from x 100 to 300, a press at 250 gives 150 / 200 = 0.75. The clamp holds a press
    // beyond either end to 0 or 1.
    VolumeIn(next, volume) = engine::Mathf::Clamp01((event.position.x - bar.min.x) / bar.width());
    ComfortSettingsInForce::Change(next);
}

void ComfortVolumeSlider::Show() {
    // A copy, because VolumeIn needs settings it could write to.
    ComfortSettings now = ComfortSettingsInForce::Current();
    const float value = VolumeIn(now, volume);
    if (engine::Slider* slider = _slider.Get()) slider->SetValue(value);
    // Rounded to the nearest whole percent: 0.756 reads as 76%.
    if (engine::TextLabel* label = _label.Get())
        label->SetText(title + " " + std::to_string(std::lround(value * 100.0f)) + "%");
}

RANKFIRE_ENUM(ComfortVolume,
              {{ComfortVolume::Master, "Master"}, {ComfortVolume::Music, "Music"}, {ComfortVolume::Effects, "Effects"}});

RANKFIRE_COMPONENT(ComfortVolumeSlider) {
    t.Field("volume", &ComfortVolumeSlider::volume)
        .Field("title", &ComfortVolumeSlider::title)
        .Field("_slider", &ComfortVolumeSlider::_slider)
        .Field("_label", &ComfortVolumeSlider::_label);
}

}  // namespace game
