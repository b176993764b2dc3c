#pragma once
#include "game/presentation/AudioPlayer.h"

namespace game {

// The one music player: it survives scene changes, and the copy each new scene brings removes itself.
class CrossSceneAudio final : public AudioPlayer {
public:
    void Awake() override;
    // A copy that removed itself does not start its music for the frame it has left.
    void Start() override;

    // With more than one in the world, destroys the first one found if that is this one, else the second.
    void RemoveDuplicates();

private:
    bool _removed = false;
};

}  // namespace game
