#include "game/presentation/CrossSceneAudio.h"

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void CrossSceneAudio::Awake() {
    RemoveDuplicates();
    if (!_removed) engine::World::Current().DontDestroyOnLoad(GetSceneObject());
}

void CrossSceneAudio::Start() {
    if (!_removed) AudioPlayer::Start();
}

void CrossSceneAudio::RemoveDuplicates() {
    // Loaded scenes come before the surviving objects, so with two the newcomer is the first one found.
    const std::vector<CrossSceneAudio*> players = engine::World::Current().FindObjectsOfType<CrossSceneAudio>();
    if (players.size() < 2) return;
    CrossSceneAudio& doomed = players[0] == this ? *this : *players[1];
    doomed._removed = true;
    engine::World::Current().Destroy(&doomed.GetSceneObject());
}

RANKFIRE_COMPONENT(CrossSceneAudio) { t.Base<AudioPlayer>(); }

}  // namespace game
