// The methods that the game's components offer to designer actions, called from actions in scenes loaded from
// JSON: a wave spawned at the player's entry and an animation played on a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "support/LoadedScene.h"

namespace {

class DesignerMethodsTest : public support::LoadedSceneTest {};

TEST_F(DesignerMethodsTest, ThePlayersEntrySendsAWaveFromEverySpawnerItNamesOnce) {
    // The zone reaches from z = -2 to 2 and the walker starts outside it at -6. The gates stand at
    // x = -9 and 9, away from its path, and each carries its own spawner and trigger.
    Load("Wave", R"({"objects": [
        {"name": "Zone", "transform": {"position": [0, 1, 0]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [4, 2, 4], "isTrigger": true}},
            {"type": "DoActionOnPlayerEnter", "fields": {"_action": [
                {"object": "Gate West", "component": "SpawnTrigger", "method": "Trigger", "args": []},
                {"object": "Gate East", "component": "SpawnTrigger", "method": "Trigger", "args": []}]}}]},
        {"name": "Gate West", "transform": {"position": [-9, 0, 6]}, "components": [
            {"type": "PrefabSpawner", "fields": {"_prefabs": [{"template": "CureBonus"}]}}, {"type": "SpawnTrigger"}]},
        {"name": "Gate East", "transform": {"position": [9, 0, 6]}, "components": [
            {"type": "PrefabSpawner", "fields": {"_prefabs": [{"template": "CureBonus"}]}}, {"type": "SpawnTrigger"}]},
        {"name": "Walker", "transform": {"position": [0, 1, -6]},
         "components": [{"type": "BoxCollider"}, {"type": "Player"}]}]})");
    Step();
    engine::Transform& walker = Object("Walker").GetTransform();
    // Nothing may have spawned before the entry, or the count at the end would not be the zone's
    // doing.
    EXPECT_EQ(Object("Gate West").ChildCount(), 0u);
    for (int i = 0; i < 2; ++i) {  // in, out, and in again
        for (float z : {0.0f, -6.0f}) {
            while (std::abs(walker.Position().z - z) > 0.05f) {
                // At most 0.1 a frame, so the walker crosses the edge of the zone gradually and
                // does not jump over it; the clamp also lets the last step land on the target
                // instead of overshooting.
                walker.SetPosition(walker.Position() + engine::Vector3{0, 0, std::clamp(z - walker.Position().z, -0.1f, 0.1f)});
                Step();
            }
            // Two frames at rest give the entry or exit time to be noticed before the walker turns
            // round.
            Step(2);
        }
    }
    for (const char* gate : {"Gate West", "Gate East"}) {
        // The walker went in twice, yet each gate holds one child, so the second entry spawned
        // nothing. It is an assertion because GetChild(0) below needs that child.
        ASSERT_EQ(Object(gate).ChildCount(), 1u) << gate;
        const engine::Vector3 at = Object(gate).GetChild(0).GetTransform().Position();
        EXPECT_NEAR((at - Object(gate).GetTransform().Position()).magnitude(), 0.0f, 1e-4f) << gate;
    }
}

TEST_F(DesignerMethodsTest, AnAnimationThatWaitsForItsScriptPlaysWhenAnActionSaysSo) {
    Load("Pop", R"({"objects": [
        {"name": "Badge", "components": [{"type": "ScaleAnimation", "fields": {
            "_playMode": "PlayByScript", "to": 2, "duration": 0.25, "_ease": "Linear"}}]},
        {"name": "Keys", "components": [{"type": "DoActionOnKeyDown", "fields": {"keyCode": "P",
            "action": [{"object": "Badge", "component": "ScaleAnimation", "method": "Play", "args": []}]}}]}]})");
    engine::Transform& badge = Object("Badge").GetTransform();
    // Thirty frames are half a second, twice the animation's 0.25 s, so one that had started by
    // itself would be at its full scale of 2 by now.
    Step(30);
    EXPECT_NEAR(badge.LocalScale().x, 1.0f, 1e-4f) << "nothing plays it by itself";
    // The press is handed to the input first and the frames after it run the action; half a second
    // is again more than the animation needs to finish.
    world->Extension<engine::Input>().PressKey(engine::KeyCode::P);
    Step(30);
    EXPECT_NEAR(badge.LocalScale().x, 2.0f, 1e-3f);
}

}  // namespace
