#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace game {

// A set of clips an audio player draws from, shared by every player of the same sound.
class AudioData : public engine::Asset {
public:
    std::vector<engine::Ref<engine::AudioClip>> clips;
};

}  // namespace game
