// Scene objects that react to the player's entry, to the end of the level and to their own start, in scenes
// loaded from JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/flow/GameState.h"
#include "game/flow/GameStateMachine.h"
#include "support/LoadedScene.h"

namespace {

using engine::Vector3;

class LevelReactionsTest : public support::LoadedSceneTest {
protected:
    // Slides the object along z at 6 m/s, a frame at a time, to the given z.
    void Slide(engine::SceneObject& walker, float toZ) {
        // The position is read again on every turn of the loop, so the slide ends by where the
        // object really is and not by a count of frames. From -5 to 0 that takes about 50 frames.
        engine::Transform& t = walker.GetTransform();
        while (std::abs(t.Position().z - toZ) > 0.05f) {
            // The clamp serves both directions and shortens the last step to what is left, so the
            // loop can't swing back and forth around the target.
            const float step = std::clamp(toZ - t.Position().z, -0.1f, 0.1f);
            t.SetPosition(t.Position() + Vector3{0, 0, step});
            Step();
        }
        // Two frames at rest, so that an entry or exit has been acted on before the caller looks
        // at the result.
        Step(2);
    }
};

// One kind of visitor for the zone. `isPlayer` is the answer the tests expect, and it is false for
// a collider that merely sits below a player.
struct Walker {
    const char* what;
    const char* json;  // the object "Walker", standing at z = -5
    bool isPlayer;
};
// GoogleTest finds this by argument-dependent lookup and prints the description for a parameter
// instead of its raw bytes.
void PrintTo(const Walker& w, std::ostream* os) { *os << w.what; }

class PlayerEntryTest : public LevelReactionsTest, public ::testing::WithParamInterface<Walker> {
protected:
    // True means that the gate is still on, so the reaction did not run; false means that it did.
    struct GateAfter {
        bool firstEntry, secondEntry;
    };
    // A trigger zone with `reaction` (switching "Gate" off) that the walker enters twice, the gate switched back on
    // between the entries: whether the gate stands after each.
    GateAfter EnterTwice(const std::string& reaction) {
        // `reaction` is a whole component object placed after the zone's collider. The zone
        // reaches from z = -1 to 1, so a walker at -5 is well outside and one at 0 is at its
        // centre.
        Load("Entry", R"({"objects": [
            {"name": "Zone", "transform": {"position": [0, 1, 0]}, "components": [
                {"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}}, )" + reaction + R"(]},
            {"name": "Gate", "transform": {"position": [10, 0, 0]}},
            )" + GetParam().json + "]}");
        Step();
        engine::SceneObject& walker = Object("Walker");
        engine::SceneObject& gate = Object("Gate");
        Slide(walker, 0.0f);
        // Kept now, because the gate is switched on again before the second entry.
        const bool first = gate.ActiveSelf();
        // The walker has to leave before it can enter again; without the way out the second slide
        // would not move it at all.
        Slide(walker, -5.0f);
        gate.SetActive(true);
        Slide(walker, 0.0f);
        return {first, gate.ActiveSelf()};
    }
};

TEST_P(PlayerEntryTest, OnlyAColliderWhoseOwnObjectIsThePlayerSwitchesTheTargetAtEveryEntry) {
    const GateAfter gate = EnterTwice(R"({"type": "SetActivityOnPlayerEnter", "fields": {
        "_activityStateOnPlayerEnter": false, "_target": {"object": "Gate"}}})");
    // For the player the gate is off after both entries, since it was switched on again in
    // between; for the others it is untouched both times.
    EXPECT_EQ(gate.firstEntry, !GetParam().isPlayer) << GetParam().what;
    EXPECT_EQ(gate.secondEntry, !GetParam().isPlayer) << GetParam().what << ", second entry";
}

TEST_P(PlayerEntryTest, AnOnceActionRunsAtThePlayersFirstEntryOnly) {
    const GateAfter gate = EnterTwice(R"({"type": "DoActionOnPlayerEnter", "fields": {"_once": true,
        "_action": [{"object": "Gate", "method": "SetActive", "args": [false]}]}})");
    EXPECT_EQ(gate.firstEntry, !GetParam().isPlayer) << GetParam().what;
    // True for every walker, for two reasons: the player's action was used up at the first entry,
    // and the others did not run it at all.
    EXPECT_TRUE(gate.secondEntry) << GetParam().what << ": the second entry runs nothing";
}

constexpr const char* kPlayer =
    R"({"name": "Walker", "transform": {"position": [0, 1, -5]},
        "components": [{"type": "BoxCollider"}, {"type": "Player"}]})";
// The same place and collider as the player's, so the component beside the collider is all that
// differs.
constexpr const char* kEnemy =
    R"({"name": "Walker", "transform": {"position": [0, 1, -5]},
        "components": [{"type": "BoxCollider"}, {"type": "Enemy"}]})";
// The collider that meets the zone belongs to Body, which carries no Player itself; the component
// is one level up. A reaction that searched the parents would wrongly count this as the player.
constexpr const char* kColliderBelowThePlayer =
    R"({"name": "Walker", "transform": {"position": [0, 1, -5]}, "components": [{"type": "Player"}],
        "children": [{"name": "Body", "components": [{"type": "BoxCollider"}]}]})";

// Each walker runs through both tests above, so a new one added here needs an `isPlayer` that
// holds for both reactions.
INSTANTIATE_TEST_SUITE_P(Walkers, PlayerEntryTest,
                         ::testing::Values(Walker{"the player", kPlayer, true}, Walker{"an enemy", kEnemy, false},
                                           Walker{"a collider below the player", kColliderBelowThePlayer, false}));

// A level with the running state at once, and what reacts to its end.
std::string EndingLevel() {
    // Both effects start switched off, so one that is on later was switched on by the end of the
    // level. The banner's 1.5 s are 90 frames at 60 a second.
    return R"({"objects": [
        {"name": "Boot", "components": [{"type": "GameStateMachine", "fields": {"_startState": "Running"}}]},
        {"name": "Effects", "components": [{"type": "LevelEffects", "fields": {
            "_winEffect": {"object": "Effects/Confetti"}, "_loseEffect": {"object": "Effects/Rain"}}}],
         "children": [{"name": "Confetti", "active": false}, {"name": "Rain", "active": false}]},
        {"name": "Banner", "components": [{"type": "DestroyOnPostgame", "fields": {"_delay": 1.5}}]}]})";
}

TEST_F(LevelReactionsTest, AWinSwitchesOnTheWinEffectAndRemovesThePostgameObjectAfterItsDelay) {
    Load("Won", EndingLevel());
    Step(2);
    // A Ref can be asked whether its object still exists, which a plain pointer or reference could
    // not tell once the banner is destroyed.
    engine::Ref<engine::SceneObject> banner(&Object("Banner"));
    On<game::GameStateMachine>("Boot").Push<game::WinState>();
    Step();
    EXPECT_TRUE(Object("Effects/Confetti").ActiveSelf());
    EXPECT_FALSE(Object("Effects/Rain").ActiveSelf());
    // With the frame above this makes 85, about 1.42 s, still short of the delay; the 12 below
    // bring it to 97, about 1.62 s, and past it.
    Step(84);  // 1.4 s
    EXPECT_TRUE(banner);
    Step(12);
    EXPECT_FALSE(banner);
}

TEST_F(LevelReactionsTest, ALossSwitchesOnTheLoseEffectAndRemovesThePostgameObjectToo) {
    Load("Lost", EndingLevel());
    Step(2);
    engine::Ref<engine::SceneObject> banner(&Object("Banner"));
    On<game::GameStateMachine>("Boot").Push<game::LoseState>();
    Step();
    EXPECT_FALSE(Object("Effects/Confetti").ActiveSelf());
    EXPECT_TRUE(Object("Effects/Rain").ActiveSelf());
    // 97 frames since the loss, the same total as in the win test, so the delay is over here too.
    Step(96);
    EXPECT_FALSE(banner);
}

TEST_F(LevelReactionsTest, AParentDeattacherLeavesItsParentWhereItStood) {
    // The cart stands away from the origin and is turned, so the crate's world position differs
    // from its local (0, 1, 2). A detaching that kept the local values would make the crate jump.
    Load("Detach", R"({"objects": [
        {"name": "Cart", "transform": {"position": [4, 0, 0], "rotation": [0, 90, 0]}, "children": [
            {"name": "Crate", "transform": {"position": [0, 1, 2]}, "components": [{"type": "ParentDeattacher"}]}]}]})");
    const Vector3 before = Object("Cart/Crate").GetTransform().Position();
    // Looked up while the crate is still below the cart, as the path no longer describes it after
    // the next frame.
    engine::SceneObject& crate = Object("Cart/Crate");
    Step();
    EXPECT_EQ(crate.GetTransform().Parent(), nullptr);
    EXPECT_NEAR((crate.GetTransform().Position() - before).magnitude(), 0.0f, 1e-4f);
    // Moving the cart shows that the link is really cut: a crate still attached would move by -8
    // along x.
    Object("Cart").GetTransform().SetPosition({-4, 0, 0});
    EXPECT_NEAR((crate.GetTransform().Position() - before).magnitude(), 0.0f, 1e-4f) << "the cart leaves it behind";
}

TEST_F(LevelReactionsTest, AStartActionRunsOnceAfterItsDelayOfGameTime) {
    // The delay is a range; equal ends pin the draw to 0.5 s without any seeding.
    Load("StartAction", R"({"objects": [
        {"name": "Sign", "components": [{"type": "DoActionOnStart", "fields": {"delay": [0.5, 0.5],
            "action": [{"object": "Lamp", "method": "SetActive", "args": [false]}]}}]},
        {"name": "Lamp"}]})");
    engine::SceneObject& lamp = Object("Lamp");
    Step(24);  // 0.4 s
    EXPECT_TRUE(lamp.ActiveSelf());
    // 36 frames in all, or 0.6 s, so the delay has run out between the two checks.
    Step(12);
    EXPECT_FALSE(lamp.ActiveSelf());
    // Switched on by hand, so that a second run of the action would show. The 60 frames that
    // follow are twice the delay.
    lamp.SetActive(true);
    Step(60);
    EXPECT_TRUE(lamp.ActiveSelf()) << "once";
}

TEST_F(LevelReactionsTest, AKeyOrATapRunsItsActionInTheFrameItComes) {
    // The key switches the lamp off and the tap switches it on, so each change can be put down to
    // one of them.
    Load("InputAction", R"({"objects": [
        {"name": "Keys", "components": [{"type": "DoActionOnKeyDown", "fields": {"keyCode": "M",
            "action": [{"object": "Lamp", "method": "SetActive", "args": [false]}]}}]},
        {"name": "Screen", "components": [{"type": "DoActionOnTap", "fields": {
            "action": [{"object": "Lamp", "method": "SetActive", "args": [true]}]}}]},
        {"name": "Lamp"}]})");
    engine::Input& input = world->Extension<engine::Input>();
    engine::SceneObject& lamp = Object("Lamp");
    // A key the action does not name comes first, while the lamp is still on, to show that not
    // just any press will do.
    input.PressKey(engine::KeyCode::N);
    Step();
    EXPECT_TRUE(lamp.ActiveSelf()) << "another key";
    input.PressKey(engine::KeyCode::M);
    Step();
    EXPECT_FALSE(lamp.ActiveSelf());
    Step(5);
    // The lamp is off by now, so finding it on after this frame is the tap's doing.
    input.TouchBegan(1, {100, 100});
    Step();
    EXPECT_TRUE(lamp.ActiveSelf()) << "a finger landed";
}

}  // namespace
