#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/units/Unit.h"

namespace game {

// A unit's sound slot: its audio source, found when the unit starts.
class UnitAudio : public engine::Component {
public:
    game::Unit* GetUnit() const { return _unit.Get(); }
    void Setup(game::Unit& unit) { _unit = &unit; }

    void Start() override { _audioSource = GetSceneObject().GetComponent<engine::AudioSource>(); }
    // Once, over whatever is playing.
    void Play(engine::AudioClip* clip) { _audioSource->PlayOneShot(clip); }
    void SetVolume(float value) { _audioSource->volume = value; }

private:
    engine::Ref<game::Unit> _unit;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace game
