#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace game {

enum class ComfortVolume { Master, Music, Effects };

// One of the player's volumes on a settings-window slider: a press on the bar (its object's rect, which must
// catch the pointer) sets the volume to where along it the press landed, left 0 to right 1, stored and heard at
// once. The slider shows the volume in force, also when it changes elsewhere (M); the label reads "`title` 80%".
class ComfortVolumeSlider : public engine::Component, public engine::IPointerHandler {
public:
    ComfortVolume volume = ComfortVolume::Master;
    std::string title;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::TextLabel> _label;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& event) override;

private:
    void Show();

    engine::EventToken _changed = 0;
};

}  // namespace game
