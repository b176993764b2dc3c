/*
 * Checks that a Ref follows the life of its target instead of dangling. Targets are made in the
 * fixture's world and destroyed either at the end of a frame or at once, after which the Ref must
 * read as null and throw when dereferenced. Refs of different static types are compared and
 * converted, with the target deciding the result. The last test makes a new object take over a
 * dead one's slot, where the slot number alone could not tell the two apart.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/Failure.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

using namespace engine;
using coretest::Recorder;

namespace {

class RefTest : public coretest::WorldTest {};

TEST_F(RefTest, TurnsFalseOnceTheTargetIsDestroyedAndThenRefusesToDereference) {
    SceneObject& o = Make("O", {"r"});
    Ref<SceneObject> object(&o);
    Ref<Recorder> component(&Rec(o));
    ASSERT_TRUE(object);
    EXPECT_EQ(&object->GetName(), &o.GetName());

    world.Destroy(&o);
    EXPECT_TRUE(object);  // deferred: still there until the end of the frame
    world.Step(coretest::kShortFrame);

    // Destroying the object took its component along, so the Ref to the component is dead too.
    for (bool alive : {static_cast<bool>(object), static_cast<bool>(component), object.IsAlive()})
        EXPECT_FALSE(alive);
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_TRUE(object == nullptr);
    EXPECT_THROW((void)object->GetName(), NullReferenceError);
    EXPECT_THROW((void)*component, NullReferenceError);
    // A Ref that never had a target throws the same error as one whose target died.
    EXPECT_THROW((void)Ref<Recorder>()->Tag(), NullReferenceError);
}

TEST_F(RefTest, ComparesByTargetAcrossViews) {
    SceneObject& o = Make("O", {"a", "b"});
    Ref<Recorder> a(&Rec(o, 0)), alsoA(&Rec(o, 0)), b(&Rec(o, 1));
    Ref<Component> aAsComponent = a;
    Ref<Object> aAsObject(static_cast<Object*>(&Rec(o, 0)));

    EXPECT_TRUE(a == alsoA);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(aAsComponent == a);
    EXPECT_TRUE(aAsObject == a);
    EXPECT_TRUE(a == &Rec(o, 0));
    EXPECT_FALSE(a == nullptr);
    EXPECT_TRUE(Ref<Recorder>() == nullptr);

    // Only the first component goes; b's target on the same object stays alive for the last
    // comparison.
    world.DestroyImmediate(&Rec(o, 0));
    // A destroyed target equals null and every other dead Ref, not a live one.
    EXPECT_TRUE(a == nullptr);
    EXPECT_TRUE(a == Ref<Recorder>());
    EXPECT_FALSE(a == b);
}

TEST_F(RefTest, AsViewsTheSameTargetAsAnotherTypeWhenItIsOne) {
    SceneObject& o = Make("O", {"r"});
    Ref<Component> component(&Rec(o));
    Ref<Recorder> recorder = component.As<Recorder>();
    ASSERT_TRUE(recorder);
    EXPECT_EQ(recorder->Tag(), "r");
    // The target is a Recorder and not a Transform, so As gives a null Ref and does not throw.
    EXPECT_FALSE(component.As<Transform>());
    EXPECT_TRUE(Ref<Object>(static_cast<Object*>(&o)).As<SceneObject>() == &o);

    world.DestroyImmediate(&o);
    EXPECT_FALSE(component.As<Recorder>());
}

TEST_F(RefTest, RefToARecycledSlotDoesNotSeeTheNewObject) {
    SceneObject& o = SceneObject::Create("Old");
    Ref<SceneObject> old(&o);
    // Read while the target lives, to recognise the slot when it is handed out again.
    const uint32_t slot = old.Slot();
    world.DestroyImmediate(&o);

    // Slots are reused; keep creating until one lands on the old slot.
    Ref<Object> reused;
    // The loop gives up after 64 objects, so a slot that is never reused fails the assertion below
    // and does not hang the test.
    for (int i = 0; i < 64 && !reused; ++i) {
        SceneObject& n = SceneObject::Create("New");
        // Each object brings a Transform with a slot of its own, so either of the two may land on
        // the old slot.
        if (n.LivenessSlot() == slot) reused = Ref<Object>(static_cast<Object*>(&n));
        if (n.GetTransform().LivenessSlot() == slot) reused = Ref<Object>(static_cast<Object*>(&n.GetTransform()));
    }
    ASSERT_TRUE(reused) << "no object reused the slot";
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_FALSE(old == reused);
    EXPECT_THROW((void)old->GetName(), NullReferenceError);
}

}  // namespace
