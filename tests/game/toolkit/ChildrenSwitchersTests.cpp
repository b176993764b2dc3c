// The components that switch children or their bodies by number, in scenes loaded from JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/toolkit/ChildNumericRigidbodyHandler.h"
#include "game/toolkit/FactorObjectSwitcher.h"
#include "game/toolkit/NumericSiblingActivator.h"
#include "game/toolkit/RandomChildrenSwitcher.h"
#include "support/LoadedScene.h"

namespace {

// `count` children named C0, C1, ...
std::string Children(int count, const std::string& extra = "") {
    // `extra` is pasted inside each object right after the name, so it has to start with its own
    // comma. Children(2) gives {"name": "C0"}, {"name": "C1"} without the array brackets, which
    // the caller supplies.
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? ", " : "") + std::string(R"({"name": "C)") + std::to_string(i) + "\"" + extra + "}";
    return out;
}

// One character per direct child, in child order, read from the child's own switch: "0100" means
// that the second of four is on and the others are off.
std::string Shown(engine::SceneObject& parent) {
    std::string out;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) out += parent.GetChild(i).ActiveSelf() ? '1' : '0';
    return out;
}

class ChildrenSwitchersTest : public support::LoadedSceneTest {};

TEST_F(ChildrenSwitchersTest, TheFactorSwitcherShowsTheChildOfItsShare) {
    Load("Factor", R"({"objects": [{"name": "Pile", "components": [{"type": "FactorObjectSwitcher"}],
        "children": [)" + Children(4) + "]}]}");
    struct Case {
        float factor;
        const char* shown;
    };
    // Taken as equal shares of four children, 0.5 falls on the third (0.5 * 4 = 2) and 0.26 just
    // inside the second (1.04). A factor of 1 would point past the end and has to give the last
    // child, while -1 and 7 are held to the two ends.
    for (const Case c : {Case{0.0f, "1000"}, Case{0.5f, "0010"}, Case{1.0f, "0001"}, Case{0.26f, "0100"},
                         Case{-1.0f, "1000"}, Case{7.0f, "0001"}}) {
        // The factor is a plain field, so the component gets a frame to act on it before the
        // children are read.
        On<game::FactorObjectSwitcher>("Pile").factor = c.factor;
        Step();
        EXPECT_EQ(Shown(Object("Pile")), c.shown) << "factor " << c.factor;
    }
}

TEST_F(ChildrenSwitchersTest, TheSiblingActivatorSwitchesOnTheClampedCountFromEitherEnd) {
    Load("Siblings", R"({"objects": [{"name": "Lives", "components": [{"type": "NumericSiblingActivator"}],
        "children": [)" + Children(5) + "]}]}");
    auto& activator = On<game::NumericSiblingActivator>("Lives");
    struct Case {
        bool fromTop;
        int count;
        const char* shown;
    };
    // With five children, 7 is cut to 5 and -3 to 0; a count of 2 takes C0 and C1 from the top but
    // C3 and C4 from the bottom. Each case starts from what the last one left, so going from
    // "11111" to "00000" also checks the switching off.
    for (const Case c : {Case{true, 7, "11111"}, Case{true, 0, "00000"}, Case{true, 2, "11000"},
                         Case{true, -3, "00000"}, Case{false, 2, "00011"}, Case{false, 5, "11111"},
                         Case{false, 1, "00001"}, Case{false, 0, "00000"}}) {
        // The direction has to be set before the call: the children are checked straight after it,
        // with no frame in between.
        activator._isFromTopToBottom = c.fromTop;
        activator.SetActiveChildrenCount(c.count);
        EXPECT_EQ(Shown(Object("Lives")), c.shown) << "from top " << c.fromTop << ", count " << c.count;
    }
}

TEST_F(ChildrenSwitchersTest, TheRandomSwitcherLeavesExactlyTheChosenChildOnAndChoosesEach) {
    std::vector<int> chosen(3, 0);
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // Seeded before the load, so that the choice depends on this seed whether it is made while
        // loading or in the first frame.
        engine::Random::InitState(seed);
        world.reset();
        Load("Random", R"({"objects": [{"name": "Looks", "components": [{"type": "RandomChildrenSwitcher"}],
            "children": [)" + Children(3) + "]}]}");
        Step();
        engine::SceneObject& looks = Object("Looks");
        const std::string shown = Shown(looks);
        // An assertion, because without a '1' the find below returns npos, which would then index
        // both the children and `chosen`.
        ASSERT_EQ(std::count(shown.begin(), shown.end(), '1'), 1) << shown;
        const std::size_t on = shown.find('1');
        // Compares addresses: the component must report the very child that is on, not just one
        // that looks like it.
        EXPECT_EQ(On<game::RandomChildrenSwitcher>("Looks").ActiveObject(), &looks.GetChild(on));
        ++chosen[on];
    }
    // Weights of 1 : 2 : 1 over 60 seeds come to about 15, 30 and 15, which leaves both checks
    // plenty of room.
    for (int n : chosen) EXPECT_GT(n, 0);
    EXPECT_GT(chosen[1], chosen[0]);  // the ends come half as often as the middle
}

TEST_F(ChildrenSwitchersTest, TheFirstChildComesBackWheneverTheParentIsEnabled) {
    // Both children start switched off, so the "10" after the first frame is the component's work
    // and not the scene's.
    Load("First", R"({"objects": [{"name": "Box", "components": [{"type": "SetActiveChildOnEnableAndStart"}],
        "children": [)" + Children(2, R"(, "active": false)") + "]}]}");
    Step();
    engine::SceneObject& box = Object("Box");
    EXPECT_EQ(Shown(box), "10");
    box.SetActive(false);
    // The first child is switched off while the box is off, so it has to be switched on again by
    // the enabling itself. No frame runs before the check, so that must happen inside
    // SetActive(true).
    box.GetChild(0).SetActive(false);
    box.SetActive(true);
    EXPECT_EQ(Shown(box), "10");
}

class RigidbodyHandlerTest : public support::LoadedSceneTest {
protected:
    // With `listed` the handler names its three bodies by path in `_children`; without it the
    // field is left out altogether, which is the other case the tests cover.
    void LoadWall(bool listed) {
        const std::string body = R"(, "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}])";
        // Spliced into the component's object right after its type, hence the leading comma; the
        // empty string leaves a valid object with no fields.
        const std::string list = listed ? R"(, "fields": {"_children": [{"object": "Wall/C0"},
            {"object": "Wall/C1"}, {"object": "Wall/C2"}]})" : "";
        Load("Wall", R"({"objects": [{"name": "Wall", "components": [{"type": "ChildNumericRigidbodyHandler")" + list +
                         "}], \"children\": [" + Children(3, body) + "]}]}");
    }
    // Reads like Shown, but a '1' is a body that physics may move, and the three names C0 to C2
    // are fixed here to match LoadWall.
    std::string Free() {
        std::string out;
        for (int i = 0; i < 3; ++i) out += On<engine::Rigidbody>("Wall/C" + std::to_string(i)).isKinematic ? '0' : '1';
        return out;
    }
};

TEST_F(RigidbodyHandlerTest, HoldsItsListedBodiesAndLetsTheCountGoFromEitherEnd) {
    LoadWall(true);
    // No frame has been stepped yet, so the listed bodies must already be held by the time the
    // load returns.
    EXPECT_EQ(Free(), "000");
    auto& handler = On<game::ChildNumericRigidbodyHandler>("Wall");
    EXPECT_EQ(handler.ChildCount(), 3u);
    int seen = 0;
    handler.SetNonKinematicCount(1, [&](engine::Rigidbody&) { ++seen; });
    // With `_isFromTop` left as it was, the count starts at C0. Setting it makes the count start
    // at the last child, as the "011" in the next test shows, which is the reverse of the flag on
    // NumericSiblingActivator.
    EXPECT_EQ(Free(), "100");
    EXPECT_EQ(seen, 1);
    handler._isFromTop = true;
    // Nine is cut to the three bodies there are. The callback runs for all three, C0 included
    // although it is already free, so `seen` goes from 1 to 4.
    handler.SetNonKinematicCount(9, [&](engine::Rigidbody&) { ++seen; });
    EXPECT_EQ(Free(), "111");
    EXPECT_EQ(seen, 4);
}

TEST_F(RigidbodyHandlerTest, WithoutAListItTakesTheBodiesUnderIt) {
    LoadWall(false);
    EXPECT_EQ(Free(), "111");  // nothing was listed to hold
    // Held by hand, since otherwise all three would be free from the start and the count below
    // would show nothing.
    for (int i = 0; i < 3; ++i) On<engine::Rigidbody>("Wall/C" + std::to_string(i)).isKinematic = true;
    auto& handler = On<game::ChildNumericRigidbodyHandler>("Wall");
    handler._isFromTop = true;
    handler.SetNonKinematicCount(2);
    EXPECT_EQ(Free(), "011");
}

}  // namespace
