// The flying coins: where they start and land, what they pay and when, and a pool that hands out a coin still
// in flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/FlyingUIPoolMember.h"
#include "game/economy/FlyingUITestSupport.h"
#include "game/facades/CommonGameplayFacade.h"

namespace gametest {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// The camera at the origin sees this point at the middle of the 540 x 960 screen.
constexpr Vector3 kAhead{0.0f, 0.0f, 10.0f};
constexpr Vector2 kScreenMiddle{270.0f, 480.0f};

// Screen positions come out of float projection and layout, so a hundredth of a pixel is allowed
// on each axis.
void ExpectNear(Vector2 seen, Vector2 expected) {
    EXPECT_NEAR(seen.x, expected.x, 0.01f);
    EXPECT_NEAR(seen.y, expected.y, 0.01f);
}

TEST_F(FlyingUITest, ManyCoinsPayTheirCountAfterTheRealDelayEvenWithTimeStopped) {
    // The last argument says whether the point is already in screen pixels; false sends it through
    // the camera.
    MakeHud().Spawn(kAhead, 4, false);
    EXPECT_EQ(CoinsOut(), 4) << "two prepared copies and two more made on the spot";
    engine::Time::SetTimeScale(0.0f);
    // Seven frames of 0.125 make 0.875 seconds, just short of the delay, and the eighth reaches it
    // exactly. Time scale 0 keeps the coins from landing, so the 4 can only come from the delayed
    // payment for the count.
    Seconds(kMoneyDelay - kFrame);
    EXPECT_EQ(Money(), kStartMoney);
    Seconds(kFrame);
    EXPECT_EQ(Money(), kStartMoney + 4.0f);
}

TEST_F(FlyingUITest, LandingCoinsAddTheirShareWhenTheSettingsAskForIt) {
    struct Case {
        bool needMoneyChange;
        int perEach;
        float atLanding;
        float inAll;
    };
    // The share at landing comes on top of the payment for the count. With 3 per coin, four coins
    // add 12 when they land at 0.5 seconds, and the count adds 4 at 1 second, 16 in all.
    for (const Case c : {Case{false, 1, 0.0f, 4.0f}, Case{true, 1, 4.0f, 8.0f}, Case{true, 3, 12.0f, 16.0f}}) {
        SCOPED_TRACE(std::to_string(c.needMoneyChange) + " " + std::to_string(c.perEach));
        // The passes share one database and one HUD, so the money is set back and the HUD is built
        // only in the first pass.
        db->Money.SetValue(kStartMoney);
        game::FlyingUISpawnSettings settings;
        settings.needMoneyChange = c.needMoneyChange;
        settings.moneyAddPerEach = c.perEach;
        game::FlyingUISpawner& hud = spawner != nullptr ? *spawner : MakeHud();
        hud.Spawn(kAhead, 4, false, &settings);
        // Three of the flight's four frames: nothing may be paid before the landing frame.
        Seconds(kFlight - kFrame);
        EXPECT_EQ(Money(), kStartMoney);
        Seconds(kFrame);
        EXPECT_EQ(Money(), kStartMoney + c.atLanding);
        // The half second left until the money delay ends, counted from the spawn.
        Seconds(kMoneyDelay - kFlight);
        EXPECT_EQ(Money(), kStartMoney + c.inAll);
        Seconds(2.0f);  // every coin back in the pool
    }
}

TEST_F(FlyingUITest, ACoinStartsWhereTheCameraSeesTheWorldPointAndLandsOnTheIconPunchingIt) {
    // The start moves by this offset in pixels, from (270, 480) to (280, 460); the landing point
    // is not affected.
    flyToIcon.swift = {10.0f, -20.0f, 0.0f};
    MakeHud().Spawn(kAhead, false);
    SceneObject& coin = Coin(0);
    ExpectNear(engine::ScreenPointOf(coin), kScreenMiddle + Vector2{10.0f, -20.0f});
    EXPECT_EQ(coin.GetTransform().LocalScale(), Vector3::one() * 0.5f);
    const Vector3 iconScale = icon->GetTransform().LocalScale();

    // The flight ends exactly on this frame, with the coin on the icon at the end scale of 1.
    Seconds(kFlight);
    ExpectNear(engine::ScreenPointOf(coin), kIconPoint);
    EXPECT_EQ(coin.GetTransform().LocalScale(), Vector3::one());
    EXPECT_FALSE(coin.GetComponent<game::FlyingUIPoolMember>()->IsMoving());
    // The icon's scale shows the punch one frame after the landing; a second later it has to be
    // back at its old value.
    Step(1, kFrame);
    EXPECT_FALSE(icon->GetTransform().LocalScale() == iconScale) << "the icon punches at the landing";
    Seconds(1.0f);
    EXPECT_EQ(icon->GetTransform().LocalScale(), iconScale);
}

TEST_F(FlyingUITest, AScreenPointIsTakenAsItIsAndTheOffsetsStayWithinTheAmplitude) {
    // The two numbers bound the size of the offset on each axis, which may go either way: between
    // 5 and 15 pixels from the given point.
    flyToIcon.amplitude = {5.0f, 15.0f};
    MakeHud();
    for (int i = 0; i < 20; ++i) {
        spawner->Spawn({100.0f, 200.0f, 0.0f}, true);
        // No time passes in this loop, so no coin returns to the pool and the i-th spawn is the
        // pool's i-th child, beyond the two prepared copies as well.
        const Vector2 offset = engine::ScreenPointOf(Coin(static_cast<std::size_t>(i))) - Vector2{100.0f, 200.0f};
        for (const float axis : {offset.x, offset.y}) {
            EXPECT_GE(std::abs(axis), 5.0f - 0.01f);
            EXPECT_LE(std::abs(axis), 15.0f + 0.01f);
        }
    }
}

TEST_F(FlyingUITest, ARainCoinDriftsFromItsStartNeverReachesTheIconYetPunchesIt) {
    game::FlyingUISpawnSettings rain;
    rain.isRainAnimation = true;
    // With true, the point's x and y are used as pixels, so this coin starts at (0, 0).
    MakeHud().Spawn(kAhead, true, &rain);
    SceneObject& coin = Coin(0);
    const Vector3 iconScale = icon->GetTransform().LocalScale();
    ExpectNear(engine::ScreenPointOf(coin), {kAhead.x, kAhead.y});

    Seconds(kFlight);
    // Both ends of the rain amplitude are 100, so the drift is exactly 100 pixels up, far from the
    // icon at (270, 860).
    ExpectNear(engine::ScreenPointOf(coin), {kAhead.x, kAhead.y + kRainDrift});
    Step(1, kFrame);
    EXPECT_FALSE(icon->GetTransform().LocalScale() == iconScale);
}

TEST_F(FlyingUITest, RainNeedsNoIconButAFlightToTheIconFailsWithoutOneAndTakesNoCoin) {
    game::FlyingUISpawnSettings rain;
    rain.isRainAnimation = true;
    MakeHud(/*withIcon=*/false).Spawn(kAhead, true, &rain);
    EXPECT_EQ(CoinsOut(), 1);
    // Stepping past the landing shows that a rain coin can also finish without an icon. The
    // two-second lifetime keeps it out, so the count is still 1 below.
    Seconds(kFlight + kFrame);

    try {
        // Without settings of its own, this spawn uses the default ones, which fly to the icon.
        spawner->Spawn(kAhead, true);
        FAIL() << "a flight to a missing icon";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_EQ(std::string(e.what()), "The coin spawner \"HUD\" found no FlyingUIIcon to fly to");
    }
    EXPECT_EQ(CoinsOut(), 1);
}

TEST_F(FlyingUITest, ABadSetupFailsNamingWhatIsMissingWithNoCoinLeftOut) {
    MakeHud();
    // With no settings passed and no default left, the spawn has to fail before it takes a coin.
    spawner->_defaultSpawnSettings.Reset();
    EXPECT_THROW(spawner->Spawn(kAhead, false), engine::NullReferenceError);
    EXPECT_EQ(CoinsOut(), 0);

    // The default is put back so that the pool is the only thing wrong in the second part.
    spawner->_defaultSpawnSettings = &flyToIcon;
    game::PoolType plain;
    plain.SetName("Plain");
    plain.templateRef.name = "NoMember";
    plain.size = 1;
    plain.lifetime = 2;
    game::Pool& plainPool = SceneObject::Create("Plain Pool", &spawner->GetSceneObject()).AddComponent<game::Pool>();
    plainPool.Init(&plain);
    spawner->_flyingUIPool = &plainPool;
    try {
        spawner->Spawn(kAhead, false);
        FAIL() << "a pool copy without a FlyingUIPoolMember";
    } catch (const engine::Failure& e) {
        EXPECT_EQ(std::string(e.what()), "The coin pool \"Plain Pool\" hands out copies without a FlyingUIPoolMember");
    }
    // Here the copy had to be taken out before its missing component could be noticed, so it must
    // be switched off and returned, not lost.
    EXPECT_FALSE(plainPool.GetSceneObject().GetChild(0).ActiveSelf());
    EXPECT_EQ(plainPool.Instances().Size(), 1u) << "the copy went back to the pool";
}

TEST_F(FlyingUITest, NoCoinsAndNoMoneyForACountOfZeroOrLess) {
    MakeHud();
    for (const int count : {0, -3}) spawner->Spawn(kAhead, count, false);
    EXPECT_EQ(CoinsOut(), 0);
    // Twice the delay is enough for a payment to appear had one been scheduled.
    Seconds(kMoneyDelay * 2.0f);
    EXPECT_EQ(Money(), kStartMoney);
}

TEST_F(FlyingUITest, ACoinHandedOutStillFlyingWarnsAndPaysForTheFlightItEnds) {
    game::FlyingUISpawnSettings paying;
    paying.needMoneyChange = true;
    coinType.size = 1;
    coinType.lifetime = 0;  // back in the pool at once, while its flight would still go on
    MakeHud().Spawn(kAhead, false, &paying);
    // After one frame the copy is inactive in the pool but its flight is unfinished, which is the
    // state the next spawn has to cope with.
    Step(1, kFrame);
    ASSERT_EQ(CoinsOut(), 0);
    ASSERT_TRUE(Coin(0).GetComponent<game::FlyingUIPoolMember>()->IsMoving());
    EXPECT_EQ(Money(), kStartMoney);

    // The sink is created just before the second spawn, so it captures that spawn's warning.
    engine::CapturingSink log;
    // The pool points at this same type, so the longer lifetime applies to the next hand-out and
    // the second flight can finish.
    coinType.lifetime = 2;
    spawner->Spawn(kAhead, false, &paying);
    EXPECT_EQ(CoinsOut(), 1) << "the same copy, handed out again";
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"You should increase number of ui coins in pool"});
    EXPECT_EQ(Money(), kStartMoney + 1.0f) << "the ended flight pays at once";
    Seconds(kFlight);
    EXPECT_EQ(Money(), kStartMoney + 2.0f) << "the new flight pays when it lands, and only once";
    // The ended flight's own landing time has passed too. The total stays at 52: one for each of
    // the two flights.
    Seconds(kFlight);
    EXPECT_EQ(Money(), kStartMoney + 2.0f);
}

TEST_F(FlyingUITest, RapidLandingsRestartTheIconsPunchFromItsOwnScale) {
    MakeHud();
    const Vector3 iconScale = icon->GetTransform().LocalScale();
    // The punches come 1/32 of a second apart, each cutting into the one before. If a punch took
    // the current scale as its base, the icon would settle at a different size.
    for (int i = 0; i < 5; ++i) {
        icon->Punch();
        Step(1, kFrame / 4.0f);
    }
    Seconds(1.0f);
    EXPECT_EQ(icon->GetTransform().LocalScale(), iconScale);
}

TEST_F(FlyingUITest, TheGameplayFacadeFindsTheScenesSpawner) {
    // Before a HUD exists the lookup gives null and does not throw.
    EXPECT_EQ(game::CommonGameplayFacade::FlyingSpawner(), nullptr);
    MakeHud();
    EXPECT_EQ(game::CommonGameplayFacade::FlyingSpawner(), spawner);
}

}  // namespace
}  // namespace gametest
