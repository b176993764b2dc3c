// The win window's claim button in a level scene, clicked as a player would, and the reward it pays.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ClaimRewardOnClick.h"
#include "game/economy/LevelReward.h"
#include "game/levels/LevelsTestSupport.h"
#include "platform/Services.h"

namespace levelstest {
namespace {

using game::GameProgressionDatabase;

// Drives the claim button through simulated taps in a scene built from JSON, then checks the
// object states, the alphas and the money, both live and stored. A test enters Level_1 with 50
// money stored and two passed levels saved, taps by screen point, and steps time through the
// stages of a claim: the pop-up and fade, the payment, then the skins window. The stored money and
// the saved levels have to be written before the scene launches. Later tests cover stopped time,
// leaving the scene at different moments, and missing wiring.
constexpr int kStartMoney = 50;
// Screen points: the claim button spans (0, 0) to (100, 100), the exit button (200, 0) to (300, 100).
constexpr float kOnClaim[] = {50, 50};
constexpr float kOnExit[] = {250, 50};

// Anchors and pivot are all zero, so x and y place the rect's minimum corner: Rect(0, 300) covers
// (0, 300) to (100, 400), clear of both tap points at y 50.
std::string Rect(int x, int y) {
    return R"({"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [100, 100]}})";
}

// The win window: a claim panel holding the reward body (with a hidden part), a row with the claim button, its
// pop-up, effect and image; the skins window; and a button that leaves for Level_2.
std::string WinWindow(const std::string& claimFields) {
    // The nesting matters: the claim button sits in Row, and Row in Claim Panel, so the panel is
    // the button's grandparent. Skins and Exit are outside that panel and stay usable once it
    // closes. The fixed base reward of 100 is what the expected range is worked out from.
    return R"({"name": "Reward", "components": [{"type": "LevelReward", "fields": {"_reward": 100}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Claim Panel", "children": [
            {"name": "Body", "components": [)" + Rect(0, 300) + R"(, {"type": "Image"}], "children": [
                {"name": "Amount", "components": [)" + Rect(0, 300) + R"(, {"type": "TextLabel"}]},
                {"name": "Hidden", "active": false, "components": [)" + Rect(0, 300) + R"(, {"type": "Image"}]}]},
            {"name": "Row", "children": [)" +
           ButtonJson("Claim", 0, 0, R"({"type": "ClaimRewardOnClick", "fields": {)" + claimFields + "}}") + R"(]},
            {"name": "Popup", "active": false, "children": [{"name": "Label", "components": [)" + Rect(0, 500) +
           R"(, {"type": "TextLabel"}]}]},
            {"name": "Effect", "active": false},
            {"name": "Raw Image", "active": false}]},
        {"name": "Skins", "active": false},
        )" + ButtonJson("Exit", 200, 0, R"({"type": "LoadLevelOnClick", "fields": {"levelNumber": 2}})") + "]}";
}

// This goes between the braces of the component's "fields", so it has no outer braces and no
// trailing comma; a test can append ", ..." to add a field.
constexpr const char* kAllFields = R"("_body": {"object": "Canvas/Claim Panel/Body"},
    "_popupLabel": {"object": "Canvas/Claim Panel/Popup/Label"}, "_popup": {"object": "Canvas/Claim Panel/Popup"},
    "_rewardEffect": {"object": "Canvas/Claim Panel/Effect"}, "_rawImage": {"object": "Canvas/Claim Panel/Raw Image"},
    "_skinsForm": {"object": "Canvas/Skins"})";

class ClaimRewardTest : public LevelsTest {
protected:
    // The base set-up runs first, and the money is stored before any scene launches, so the
    // progression database starts from 50.
    void SetUp() override {
        LevelsTest::SetUp();
        WriteBoot();
        platform::Services::Settings().SetInt(GameProgressionDatabase::kMoneyKey, kStartMoney);
    }
    // Level_1 with the win window, two levels behind the player.
    void Enter(const std::string& claimFields = kAllFields) {
        WriteLevels(WinWindow(claimFields));
        saves->SaveInt(GameProgressionDatabase::kPassedLevelsKey, 2);
        Launch("Level_1");
    }
    // This overload hides the base one, which is why the call is qualified. The parameter accepts
    // only arrays of exactly two floats.
    void Tap(const float (&point)[2]) { LevelsTest::Tap(point[0], point[1]); }
    // By path from a root object, through inactive children too.
    engine::SceneObject& Object(const std::string& path) {
        // For "Canvas/Skins" the root is "Canvas"; the next search finds no slash, so end becomes
        // npos, substr takes the rest, "Skins", and the loop stops after that step.
        std::size_t end = path.find('/');
        engine::SceneObject* found = world->FindObject(path.substr(0, end));
        while (found != nullptr && end != std::string::npos) {
            const std::size_t from = end + 1;
            end = path.find('/', from);
            engine::Transform* child = found->GetTransform().Find(path.substr(from, end - from));
            found = child != nullptr ? &child->GetSceneObject() : nullptr;
        }
        // A wrong path ends the test with the path in the message, where a null result would crash
        // in the caller.
        if (found == nullptr) throw std::runtime_error("no object at " + path);
        return *found;
    }
    // The object must carry a graphic, as the result is dereferenced unchecked. The value is the
    // graphic's own alpha, so a parent and its child are checked separately.
    float Alpha(const std::string& path) { return Object(path).GetComponent<engine::Graphic>()->GetAlpha(); }
    // The database is looked up at each call, so this also works after another scene has loaded.
    float Money() { return Find<GameProgressionDatabase>().Money.Value(); }
    static int StoredMoney() { return platform::Services::Settings().GetInt(GameProgressionDatabase::kMoneyKey); }
    game::ClaimRewardOnClick& Claim() { return Find<game::ClaimRewardOnClick>(); }
};

TEST_F(ClaimRewardTest, TheClaimShowsTheRewardFadesThePanelPaysItOnceAndThenOpensTheSkins) {
    Enter();
    Tap(kOnClaim);
    // 100 base plus 10 for each of 2 passed levels plus a random 3 to 10 gives 123 to 130.
    const float reward = Find<game::LevelReward>().Reward();
    EXPECT_GE(reward, 123);
    EXPECT_LE(reward, 130);
    // A whole reward lets the label text and the stored integer match it without losing a
    // fraction.
    EXPECT_EQ(reward, std::round(reward));
    EXPECT_TRUE(Claim().IsClaimed());
    EXPECT_EQ(Object("Canvas/Claim Panel/Popup/Label").GetComponent<engine::TextLabel>()->text,
              "+" + std::to_string(static_cast<int>(reward)));
    for (const char* shown : {"Canvas/Claim Panel/Popup", "Canvas/Claim Panel/Effect", "Canvas/Claim Panel/Raw Image"})
        EXPECT_TRUE(Object(shown).ActiveSelf()) << shown;
    // No time has been stepped since the tap: without the animation the fade is immediate.
    EXPECT_EQ(Alpha("Canvas/Claim Panel/Body"), 0.0f);
    EXPECT_EQ(Alpha("Canvas/Claim Panel/Body/Amount"), 0.0f);
    EXPECT_EQ(Alpha("Canvas/Claim Panel/Body/Hidden"), 1.0f) << "only the active parts fade";
    Tap(kOnClaim);  // during the claim
    // Neither tap has paid yet. The second one would show up later as a doubled reward, which the
    // last check of this test rules out.
    EXPECT_EQ(Money(), kStartMoney);

    // The payment falls between 0.25 and 0.35 seconds after the tap, and the skins are still
    // closed at that point.
    StepSeconds(0.25f);
    EXPECT_FALSE(Claim().IsRewarded());
    StepSeconds(0.1f);
    EXPECT_TRUE(Claim().IsRewarded());
    EXPECT_EQ(Money(), kStartMoney + reward);
    EXPECT_EQ(StoredMoney(), kStartMoney + static_cast<int>(reward));
    EXPECT_FALSE(Object("Canvas/Skins").ActiveSelf());

    // Now 0.85 seconds after the tap, the windows have been swapped and the money is unchanged
    // since the payment.
    StepSeconds(0.5f);
    EXPECT_TRUE(Object("Canvas/Skins").ActiveSelf());
    EXPECT_FALSE(Object("Canvas/Claim Panel").ActiveSelf()) << "the button's grandparent closes";
    EXPECT_EQ(Money(), kStartMoney + reward);
}

TEST_F(ClaimRewardTest, WithTheAnimationThePanelFadesOverHalfASecondAndGrowsByAThird) {
    Enter(std::string(kAllFields) + R"(, "_pickWithAnimation": true)");
    Tap(kOnClaim);
    // This is the middle of a half-second fade, so the alpha has to lie strictly between 1 and 0.
    StepSeconds(0.25f);
    const float halfway = Alpha("Canvas/Claim Panel/Body/Amount");
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    // At 0.55 seconds in all the fade is over, and the growth has ended at 1.3 on all three axes.
    StepSeconds(0.3f);
    EXPECT_EQ(Alpha("Canvas/Claim Panel/Body"), 0.0f);
    EXPECT_EQ(Alpha("Canvas/Claim Panel/Body/Amount"), 0.0f);
    const engine::Vector3 scale = Object("Canvas/Claim Panel/Body").GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, 1.3f, 1e-5f);
    EXPECT_NEAR(scale.y, 1.3f, 1e-5f);
    EXPECT_NEAR(scale.z, 1.3f, 1e-5f);
}

TEST_F(ClaimRewardTest, TheClaimWaitsInGameTime) {
    Enter();
    Tap(kOnClaim);
    // Two seconds of steps at time scale 0 must not advance the wait. With the scale back at 1,
    // the usual 0.35 seconds are still needed and are enough.
    engine::Time::SetTimeScale(0);
    StepSeconds(2);
    EXPECT_FALSE(Claim().IsRewarded());
    engine::Time::SetTimeScale(1);
    StepSeconds(0.35f);
    EXPECT_TRUE(Claim().IsRewarded());
}

TEST_F(ClaimRewardTest, TheRewardIsPaidOnceWhetherClaimedOrLeftBehindWhenTheNextSceneLoads) {
    enum class Way { ClaimThenLeave, ClaimAndLeaveAtOnce, LeaveUnclaimed };
    for (const Way way : {Way::ClaimThenLeave, Way::ClaimAndLeaveAtOnce, Way::LeaveUnclaimed}) {
        SCOPED_TRACE(static_cast<int>(way));
        // The settings outlive a pass of the loop, so the money paid by the previous pass is
        // overwritten before the scene loads again.
        platform::Services::Settings().SetInt(GameProgressionDatabase::kMoneyKey, kStartMoney);
        Enter();
        // Reading the reward before the tap fixes its random part, so the amount paid later can be
        // compared with it.
        const float reward = Find<game::LevelReward>().Reward();
        if (way == Way::LeaveUnclaimed) {
            Tap(kOnExit);
            ASSERT_EQ(ActiveScene(), "Level_2");
        } else {
            Tap(kOnClaim);
            // One second covers the whole claim, so the payment is already made when the player
            // leaves. Without this step the scene changes while the payment is still pending.
            if (way == Way::ClaimThenLeave) StepSeconds(1);
            Tap(kOnExit);
            ASSERT_EQ(ActiveScene(), "Level_2");
        }
        // The extra second in Level_2 would expose a delayed second payment from a claim begun in
        // the old scene.
        StepSeconds(1);
        EXPECT_EQ(Money(), kStartMoney + reward);
        EXPECT_EQ(StoredMoney(), kStartMoney + static_cast<int>(reward));
    }
}

TEST_F(ClaimRewardTest, AClaimButtonInASceneWithoutALevelRewardFailsWhenItStarts) {
    WriteLevels(CanvasJson(ButtonJson("Claim", 0, 0, R"({"type": "ClaimRewardOnClick"})")));
    Launch("Level_1");
    // The error names the missing type, the component that needs it and the object that component
    // is on.
    EXPECT_EQ(log.Errors(), Errors{"LevelReward (in ClaimRewardOnClick on Claim)"});
    log.Clear();
}

TEST_F(ClaimRewardTest, APanelWithoutItsPopupLabelFailsBeforeAnythingChangesAndLeavingStillPays) {
    // The body and the effect are wired but the label is not, so a claim that changed things
    // before checking its parts would leave the effect on or the body faded.
    Enter(R"("_body": {"object": "Canvas/Claim Panel/Body"}, "_rewardEffect": {"object": "Canvas/Claim Panel/Effect"})");
    const float reward = Find<game::LevelReward>().Reward();
    Tap(kOnClaim);
    // An ASSERT, because the next line reads the first error.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("TextLabel"), std::string::npos) << log.Errors()[0];
    log.Clear();
    EXPECT_FALSE(Claim().IsClaimed());
    EXPECT_FALSE(Object("Canvas/Claim Panel/Effect").ActiveSelf());
    EXPECT_EQ(Alpha("Canvas/Claim Panel/Body"), 1.0f);

    // The failed click left the reward unclaimed, so leaving the scene pays it as for a player who
    // never tapped.
    Tap(kOnExit);
    ASSERT_EQ(ActiveScene(), "Level_2");
    EXPECT_EQ(Money(), kStartMoney + reward);
}

}  // namespace
}  // namespace levelstest
