/*
 * Follows the damage numbers that pop up over a unit from the hit to their return to the pool. A
 * hit on the target makes UnitHitMessages take a copy of the template from TarnPool, write the
 * damage on it and place it above the unit; the copy then rises, shrinks, fades and is switched
 * off for reuse. Tests reach the copies through the pool's dictionary, by template name and order
 * of making, so the pool must start empty. Time is moved on in frames, and the checks sit just
 * before or after the moments when something should change.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/TextLabel.h"
#include "game/hud/HitMessage.h"
#include "game/hud/UnitHitMessages.h"
#include "game/pools/TarnPool.h"
#include "game/ui/WorldTextValueContainer.h"
#include "game/units/UnitTestSupport.h"
#include "game/weapons/CombatTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using game::HitMessage;
using game::UnitHitMessages;
using gametest::BuildUnit;
using gametest::CodeTemplate;
using gametest::UnitParts;

// A message template the way content builds one: the number's text on a child, written by a value display.
SceneObject& MessagePrototype(const std::string& name = "Hit Message") {
    SceneObject& root = SceneObject::Create(name);
    SceneObject& text = SceneObject::Create("Text", &root);
    auto& label = text.AddComponent<engine::TextLabel>();
    auto& writer = root.AddComponent<game::WorldTextValueContainer>();
    // The writer and the message share one label, so a test can read both the number and its alpha
    // through MessageText.
    writer.worldText = &label;
    auto& message = root.AddComponent<HitMessage>();
    message.MessageText = &label;
    message.ValueContainer = &writer;
    return root;
}

class UnitHitMessagesTest : public gametest::UnitWorldTest {
protected:
    void SetUp() override {
        UnitWorldTest::SetUp();
        // The pool is reached through static calls and is not part of the fixture, so copies left
        // by another test would shift the indexes Copy uses. The fixed random seed makes the
        // scatter of the messages repeatable.
        game::TarnPool::Reset();
        engine::Random::InitState(7);
        messageTemplate.emplace(MessagePrototype());
        attacker = BuildUnit<game::EnemyUnit>("attacker", 100);
        attacker.root->SetActive(true);
        target = BuildUnit<game::EnemyUnit>("enemy", 100);
        target.root->GetTransform().SetPosition({4.0f, 0.0f, -2.0f});
        messages = &target.root->AddComponent<UnitHitMessages>();
        messages->unitDamageable = target.damageable;
        messages->hitMessagePrefab = messageTemplate->ref;
        // The target is activated after its component has the damageable and the template, so that
        // both are set when it starts.
        target.root->SetActive(true);
    }
    void TearDown() override {
        // The pool lets go of its copies before the base class tears down.
        game::TarnPool::Reset();
        UnitWorldTest::TearDown();
    }

    void Hit(int damage) { target.damageable->ApplyDamage(*attacker.unit, damage); }
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // The copies the pool made of the template, in the order it made them.
    SceneObject& Copy(std::size_t index) {
        // Both at() calls throw if the template has no pool yet or fewer copies than asked for, so
        // call this only after enough hits.
        return *game::TarnPool::PoolDictionary().at(messageTemplate->ref.name).at(index).Get();
    }
    // Goes through the copy's own HitMessage, so the label read is the one that copy writes to;
    // two copies showing 3 and 12 at once depend on it.
    static engine::TextLabel& Text(SceneObject& message) { return *message.GetComponent<HitMessage>()->MessageText; }
    Vector3 UnitCentre() const { return target.root->GetTransform().Position(); }

    engine::CapturingSink log;
    // Optional because the template can be built only in SetUp, after the base class has run its
    // own.
    std::optional<CodeTemplate> messageTemplate;
    UnitParts attacker, target;
    UnitHitMessages* messages = nullptr;
};

TEST_F(UnitHitMessagesTest, AHitShowsItsDamageAsAWholeNumberScatteredAboveTheUnit) {
    Hit(7);
    SceneObject& message = Copy(0);
    EXPECT_TRUE(message.ActiveInHierarchy());
    EXPECT_EQ(Text(message).text, "7");
    // One unit up, then the offset's one more, within a third of a unit of scatter.
    const Vector3 centre = UnitCentre() + Vector3{0.0f, 2.0f, 0.0f};
    // The small extra term allows for float rounding at the very edge of the scatter.
    EXPECT_LE(Vector3::Distance(message.GetTransform().Position(), centre), 1.0f / 3.0f + 1e-5f);
}

TEST_F(UnitHitMessagesTest, TwoHitsInOneFrameGiveTwoMessagesAtDifferentPoints) {
    // No frame passes between the hits, so the first copy is still in use when the second is asked
    // for and the pool has to make another.
    Hit(3);
    Hit(12);
    SceneObject& first = Copy(0);
    SceneObject& second = Copy(1);
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_TRUE(second.ActiveInHierarchy());
    EXPECT_EQ(Text(first).text, "3");
    EXPECT_EQ(Text(second).text, "12");
    EXPECT_GT(Vector3::Distance(first.GetTransform().Position(), second.GetTransform().Position()), 1e-4f);
}

TEST_F(UnitHitMessagesTest, AMessageRisesThenShrinksAndFadesAndGoesBackToThePoolAtItsLifetime) {
    Hit(5);
    SceneObject& message = Copy(0);
    engine::Transform& transform = message.GetTransform();
    // Taken before any frame runs, so the rise is measured from the point where the message
    // appeared, whatever its scatter.
    const float startY = transform.Position().y;

    Seconds(0.1f);
    EXPECT_GT(transform.Position().y, startY + 0.15f) << "the circular ease rises fast at first";
    EXPECT_EQ(transform.LocalScale(), Vector3::one()) << "no shrink before 0.2 s";
    EXPECT_FLOAT_EQ(Text(message).color.a, 1.0f);

    Seconds(0.25f);  // 0.35 s: risen in full, halfway through the shrink and the fade
    EXPECT_NEAR(transform.Position().y, startY + 0.3f, 1e-4f);
    EXPECT_GT(transform.LocalScale().x, 0.0f);
    EXPECT_LT(transform.LocalScale().x, 1.0f);
    EXPECT_GT(Text(message).color.a, 0.0f);
    EXPECT_LT(Text(message).color.a, 1.0f);

    Seconds(0.2f);  // 0.55 s: gone from sight, still out of the pool
    EXPECT_EQ(transform.LocalScale(), Vector3::zero());
    EXPECT_FLOAT_EQ(Text(message).color.a, 0.0f);
    EXPECT_TRUE(message.ActiveInHierarchy());

    // This check and the next bracket the lifetime: the message is still active at 1.15 s and gone
    // by 1.25 s, although it has been invisible since 0.55 s.
    Seconds(0.6f);  // 1.15 s
    EXPECT_TRUE(message.ActiveInHierarchy());
    Seconds(0.1f);  // 1.25 s
    EXPECT_FALSE(message.ActiveInHierarchy());
    // The copy is already back at full size and full alpha while it waits in the pool.
    EXPECT_EQ(transform.LocalScale(), Vector3::one());
    EXPECT_FLOAT_EQ(Text(message).color.a, 1.0f);
}

TEST_F(UnitHitMessagesTest, AReusedMessageStartsWholeAndRisesAgain) {
    Hit(5);
    Seconds(1.3f);
    SceneObject& message = Copy(0);
    ASSERT_FALSE(message.ActiveInHierarchy());

    Hit(9);
    // Still one copy in the pool, so the second hit was served by the returned one. Without the
    // wait of 1.3 s it would still be busy, and there would be two.
    ASSERT_EQ(game::TarnPool::PoolDictionary().at(messageTemplate->ref.name).size(), 1u) << "the same copy again";
    EXPECT_TRUE(message.ActiveInHierarchy());
    EXPECT_EQ(Text(message).text, "9");
    EXPECT_EQ(message.GetTransform().LocalScale(), Vector3::one());
    EXPECT_FLOAT_EQ(Text(message).color.a, 1.0f);
    const float startY = message.GetTransform().Position().y;
    Seconds(0.35f);
    EXPECT_NEAR(message.GetTransform().Position().y, startY + 0.3f, 1e-4f);
    EXPECT_LT(Text(message).color.a, 1.0f);
}

TEST_F(UnitHitMessagesTest, TheTimingsComeFromTheFields) {
    // With the offset at zero just the fixed one unit up remains, hence Vector3::up() below where
    // the default test expects 2.
    messages->positionOffset = {0.0f, 0.0f, 0.0f};
    messages->endPositionOffsetY = 1.0f;
    messages->moveDuration = 1.0f;
    messages->delayUntilZeroScale = 0.5f;
    messages->scaleDuration = 1.0f;
    messages->despawnDelay = 2.0f;
    Hit(5);
    SceneObject& message = Copy(0);
    engine::Transform& transform = message.GetTransform();
    EXPECT_LE(Vector3::Distance(transform.Position(), UnitCentre() + Vector3::up()), 1.0f / 3.0f + 1e-5f);
    const float startY = transform.Position().y;

    Seconds(0.45f);
    EXPECT_EQ(transform.LocalScale(), Vector3::one());
    EXPECT_LT(transform.Position().y, startY + 1.0f);
    // Shrink and fade both begin after the 0.5 s delay. The fade ends at 0.5 + 0.3 = 0.8 s, so the
    // alpha is 0 here; the shrink runs to 0.5 + 1.0 = 1.5 s, so some size is left.
    Seconds(0.6f);  // 1.05 s: risen in full; the fade's own 0.3 s are over, the shrink's second is not
    EXPECT_NEAR(transform.Position().y, startY + 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Text(message).color.a, 0.0f);
    EXPECT_GT(transform.LocalScale().x, 0.0f);
    // The despawn delay counts from the end of the first delay: 0.5 + 2.0 = 2.5 s. The message is
    // therefore still active at 2.45 s and gone at 2.55 s.
    Seconds(1.4f);  // 2.45 s
    EXPECT_TRUE(message.ActiveInHierarchy());
    Seconds(0.1f);  // 2.55 s
    EXPECT_FALSE(message.ActiveInHierarchy());
}

TEST_F(UnitHitMessagesTest, ADisabledComponentShowsNothingAndTheHitStillCounts) {
    messages->SetEnabled(false);
    Hit(5);
    // The pool has no entry for the template at all, so not even a hidden copy was made.
    EXPECT_FALSE(game::TarnPool::PoolDictionary().contains(messageTemplate->ref.name));
    EXPECT_EQ(target.health->Health(), 95);
}

TEST_F(UnitHitMessagesTest, ATemplateWithoutAMessageIsNamedAndTheKillIsStillCredited) {
    CodeTemplate plain{SceneObject::Create("Plain")};
    messages->hitMessagePrefab = plain.ref;
    int kills = 0;
    attacker.attack->OnKillPerformed.Subscribe([&kills] { ++kills; });
    // One blow takes all 100 health, so the failing message and the kill fall in the same
    // ApplyDamage call. The failure is logged as a routine's and does not stop the attacker from
    // being told of its kill.
    Hit(100);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "A routine failed: the hit message template \"Plain\" has no HitMessage on its root"}));
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(game::TarnPool::PoolDictionary().contains("Plain")) << "nothing spawned";
}

TEST_F(UnitHitMessagesTest, AMessageWhoseObjectIsGoneByTheEndIsLeftAlone) {
    Hit(5);
    // The copy is destroyed in mid-flight, and 1.3 s then runs past its whole lifetime. The
    // animation steps and the return to the pool must each cope with an object that no longer
    // exists, without logging an error.
    world->Destroy(&Copy(0));
    Seconds(1.3f);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

}  // namespace
