#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "game/ui/ButtonListener.h"

namespace game {

// Plays the button's click. The sound outlives the button: many buttons load another scene at once, and the
// click would be cut with the scene that held it.
class PlaySoundOnClick : public ButtonListener {
public:
    engine::Ref<engine::AudioClip> clip;
    float volume = 1.0f;

    void OnClick() override;
};

}  // namespace game
