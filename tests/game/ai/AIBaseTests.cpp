/*
 * Drives AIBase through a small subclass whose state machine each test supplies as a function. The
 * fixture registers the AI settings first, then creates the behaviour on an inactive object, so
 * that activation builds the machine with everything in place. States append to the shared `calls`
 * list, and a bool held by the test triggers the transition between them. Stepping the world then
 * shows when states tick, when they change, and what the settings and the level's end switch off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/ai/AIBase.h"
#include "game/ai/GeneralAISettings.h"
#include "game/ai/LambdaState.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/FrameTestSupport.h"
#include "game/units/UnitTag.h"

namespace {

using engine::SceneObject;
using game::LambdaState;

// A behaviour whose machine the test builds.
class TestAI final : public game::AIBase {
public:
    // Has to be set before the object is activated: InitStateMachine calls it unchecked, and an
    // empty std::function throws.
    std::function<void(TestAI&)> build;
    int ticks = 0;
    std::string extra;

    using AIBase::At;
    using AIBase::GetNearest;
    using AIBase::MakeState;
    // Gives out the owning pointer itself, so that `build` can put a new machine into it.
    std::unique_ptr<game::StateMachine>& Machine() { return _fsm; }
    game::UnitHasher* Hasher() const { return _hasher.Get(); }

protected:
    void InitStateMachine() override { build(*this); }
    std::string GetAdditionalFsmDebugInfo() override { return extra; }
    void Tick() override { ++ticks; }
};

class AIBaseTest : public gametest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddCoreSettings();
        auto asset = std::make_unique<game::GeneralAISettings>();
        asset->SetName("GeneralAISettings");
        // Resources takes over the asset, and the pointer kept here lets a test change the
        // settings in place, before or after a behaviour is created.
        settings = &engine::Resources::Add(std::move(asset));
    }

    // An enabled behaviour with the given machine, created at `position`.
    TestAI& Make(std::function<void(TestAI&)> build, engine::Vector3 position = engine::Vector3::zero()) {
        // On an active object AddComponent would wake the behaviour before `build` is assigned, so
        // activation comes last.
        SceneObject& o = Inactive("enemy");
        o.GetTransform().SetPosition(position);
        TestAI& ai = o.AddComponent<TestAI>();
        ai.build = std::move(build);
        o.SetActive(true);
        return ai;
    }

    // A machine from `first` to `second` as soon as the condition holds.
    std::function<void(TestAI&)> TwoStates(bool& go, std::string firstCommentary = {}) {
        // `go` is captured by reference so that a test can flip it between steps; it has to
        // outlive the last step of the behaviour. The commentary is copied, as the function runs
        // after this call has returned.
        return [this, &go, firstCommentary](TestAI& ai) {
            ai.Machine() = std::make_unique<game::StateMachine>(0.0f);
            LambdaState& first = ai.MakeState<LambdaState>([this] { calls.push_back("first.enter"); },
                                                           [this] { calls.push_back("first.tick"); }, nullptr,
                                                           firstCommentary);
            LambdaState& second = ai.MakeState<LambdaState>([this] { calls.push_back("second.enter"); }, nullptr,
                                                            nullptr, "died");
            // The transition is in place before the first state is entered. SetState enters at
            // once, which is why "first.enter" is recorded before any step.
            ai.At(first, second, [&go] { return go; });
            ai.Machine()->SetState(first);
        };
    }

    game::GeneralAISettings* settings = nullptr;
    // Holds the templates that the settings refer to by plain pointer, so they last beyond the
    // block that makes them.
    std::vector<std::unique_ptr<engine::content::Template>> templates;
};

TEST_F(AIBaseTest, SettingsDefaultsOfANewAsset) {
    const game::GeneralAISettings fresh;
    EXPECT_TRUE(fresh.isAIEnabled);
    EXPECT_FALSE(fresh.fsmDebugEnabled);
    EXPECT_FLOAT_EQ(fresh.onTouchWallHuntDisabilityDuration, 5.0f);
    EXPECT_FLOAT_EQ(fresh.damageAgroDuration, 5.0f);
    EXPECT_FLOAT_EQ(fresh.stuckSpeed, 0.5f);
    EXPECT_NE(engine::content::TypeRegistry::Get().Find("GeneralAISettings"), nullptr);
}

TEST_F(AIBaseTest, TheMachineIsBuiltWhenCreatedAndTickedEveryFrame) {
    bool go = false;
    TestAI& ai = Make(TwoStates(go));
    EXPECT_EQ(calls, gametest::Calls{"first.enter"}) << "built and entered when created";
    EXPECT_NE(ai.Hasher(), nullptr) << "the scene's hasher is looked up for the kind";
    Step(2);
    EXPECT_EQ(calls, (gametest::Calls{"first.enter", "first.tick", "first.tick"}));
    go = true;
    Step();
    EXPECT_EQ(calls.back(), "second.enter");
}

TEST_F(AIBaseTest, WithTheAISwitchedOffNoMachineTicksNorChangesState) {
    settings->isAIEnabled = false;
    // The condition already holds, so only the switch keeps the machine in its first state.
    // Building and entering that state still happen.
    bool go = true;
    TestAI& ai = Make(TwoStates(go));
    Step(5);
    EXPECT_EQ(calls, gametest::Calls{"first.enter"});
    EXPECT_EQ(ai.ticks, 0);
}

TEST_F(AIBaseTest, TheLevelsEndDisablesTheBehaviourForGood) {
    auto& machine = SceneObject::Create("Flow").AddComponent<game::GameStateMachine>();
    bool go = false;
    TestAI& ai = Make(TwoStates(go));
    machine.Push<game::RunningState>();
    Step();
    machine.Push<game::WinState>();
    // No step lies between the push and this check: the behaviour is disabled during the push
    // itself.
    EXPECT_FALSE(ai.IsEnabled());
    calls.clear();
    // Offers the machine a transition that it would take if it were still ticking.
    go = true;
    Step(3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AIBaseTest, ThePeriodicTickFollowsItsDelayOrEveryFrameWithoutOne) {
    struct Case {
        float tickDelay;
        int frames;
        float delta;
        int expected;
    };
    // 10 frames of 0.05 s with a delay of 0.12 s: the hook runs at 0.05, 0.2, 0.35 and 0.5 s.
    const std::vector<Case> cases = {{0.12f, 10, 0.05f, 4}, {0.0f, 10, 0.05f, 10}, {-1.0f, 4, 0.05f, 4}};
    for (const Case& c : cases) {
        bool go = false;
        SceneObject& o = Inactive("enemy");
        TestAI& ai = o.AddComponent<TestAI>();
        ai.build = TwoStates(go);
        // The delay is set before activation, like `build`, so Make cannot be used here: it
        // activates the object itself.
        ai._tickDelay = c.tickDelay;
        o.SetActive(true);
        // Three frames of 0.05 s make 0.15 s, the first sum to reach the delay of 0.12 s, so after
        // the first frame the hook runs on every third one. A delay of zero or less means every
        // frame.
        Step(c.frames, c.delta);
        EXPECT_EQ(ai.ticks, c.expected) << "delay " << c.tickDelay;
        // The machine's condition refers to this round's `go`, so the behaviour has to be gone
        // before that variable is.
        world->DestroyImmediate(&o);
    }
}

TEST_F(AIBaseTest, TheDebugLabelShowsTheCommentaryOrTheClassNameAndTheExtraInfo) {
    SceneObject& canvas = Inactive("StateCanvas");
    SceneObject& text = SceneObject::Create("Text", &canvas);
    text.AddComponent<engine::TextLabel>();
    // An offset of its own lets the check below show that the copy is moved onto the enemy, and
    // does not merely keep a zero it already had.
    canvas.GetTransform().SetPosition({4, 4, 4});
    auto& asset = *templates.emplace_back(std::make_unique<engine::content::Template>());
    asset.SetName("StateCanvas");
    asset.prototype = &canvas;
    settings->debugCanvasPrefab.ref = &asset;
    settings->debugCanvasPrefab.name = "StateCanvas";
    // Switched on before the behaviour is created, since the label is expected right after
    // creation.
    settings->fsmDebugEnabled = true;

    bool go = false;
    TestAI& ai = Make(TwoStates(go), {10, 0, 0});
    engine::TextLabel* label = ai.StateLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->GetSceneObject().IsChildOf(ai.GetSceneObject()));
    EXPECT_EQ(label->GetTransform().Parent()->LocalPosition(), engine::Vector3::zero());

    ai.extra = " #1";
    Step();
    EXPECT_EQ(label->text, "LambdaState #1") << "no commentary: the class name";
    go = true;
    // With the extra text gone, the label must equal the second state's commentary exactly.
    ai.extra.clear();
    Step();
    EXPECT_EQ(label->text, "died");
}

TEST_F(AIBaseTest, GetNearestTakesTheFirstQualifyingUnitInOrderNotTheClosest) {
    bool go = false;
    TestAI& ai = Make(TwoStates(go));
    auto tagAt = [](const std::string& name, engine::Vector3 p) -> game::UnitTag* {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(p);
        return &o.AddComponent<game::Enemy>();
    };
    // The behaviour's own tag heads the list at distance 0, so it would win if it were not
    // skipped.
    game::UnitTag* self = &ai.GetSceneObject().AddComponent<game::Enemy>();
    game::UnitTag* far = tagAt("far", {9, 0, 0});
    game::UnitTag* edge = tagAt("edge", {5, 0, 0});
    game::UnitTag* rejected = tagAt("rejected", {1, 0, 0});
    game::UnitTag* near = tagAt("near", {2, 0, 0});
    game::UnitTag* nearest = tagAt("nearest", {0.5f, 0, 0});
    const std::vector<game::UnitTag*> units = {self, far, edge, rejected, near, nearest};
    auto notRejected = [rejected](game::UnitTag& t) { return &t != rejected; };

    // The limit is exclusive: `edge`, at exactly 5, is passed over. `near` at 2 is the first to
    // qualify and is returned, though `nearest` at 0.5 follows it.
    EXPECT_EQ(ai.GetNearest(units, 5.0f, notRejected), &near->GetTransform())
        << "itself, too far, on the edge and refused are passed over; the closer one after it is not looked at";
    EXPECT_EQ(ai.GetNearest(units, 0.4f, notRejected), nullptr);
    world->DestroyImmediate(&near->GetSceneObject());
    Step();
    // With `near` destroyed, the same rules leave only `nearest`, whatever order the hasher keeps.
    EXPECT_EQ(ai.GetNearest(ai.Hasher()->Enemies(), 5.0f, notRejected), &nearest->GetTransform())
        << "works over the hasher's live tags";
}

}  // namespace
