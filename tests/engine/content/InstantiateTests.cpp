// Copies of templates and of live objects: every registered field, references remapped inside the copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Failure.h"
#include "engine/core/Resources.h"

using namespace engine;
using namespace engine::content;

namespace contenttest {
namespace {

using Calls = std::vector<std::string>;

// Squad is built to hold references of each kind, both into its own tree and out of it, along with
// a disabled component and an inactive child.
class InstantiateTemplate : public ContentTest {
protected:
    void SetUp() override {
        // Strong and Shell lie outside the Squad tree, so copies must share them. Inside it,
        // target, buddy and anchor all name "Squad/Scout", and the type of the field decides
        // whether that gives the object, its ProbeUnit or its Transform.
        Write("assets/Strong.json", R"({"type": "ProbePreset", "fields": {"power": 9}})");
        Write("templates/Shell.json", R"({"name": "Shell"})");
        Write("templates/Squad.json", R"({"name": "Squad", "layer": 3, "transform": {"position": [0, 1, 0]},
            "components": [
                {"type": "ProbeUnit", "fields": {"health": 5, "title": "lead", "scores": [1, 2], "stance": "Charge",
                    "target": {"object": "Squad/Scout"}, "buddy": {"object": "Squad/Scout"},
                    "anchor": {"object": "Squad/Scout"}, "preset": {"asset": "Strong"}, "spawn": {"template": "Shell"},
                    "loadout": {"ammo": 3, "label": "kit", "holster": {"object": "Squad"}}}},
                {"type": "ProbeMarker", "enabled": false, "fields": {"weight": 2, "owner": {"object": "Squad/Scout"}}}],
            "children": [
                {"name": "Scout", "transform": {"position": [2, 0, 0]},
                 "components": [{"type": "ProbeUnit", "fields": {"health": 1, "target": {"object": "Squad"}}}]},
                {"name": "Spare", "active": false, "components": [{"type": "ProbeUnit"}]}]})");
    }

    Template& Squad() {
        ErrorSink errors;
        Template* t = ContentLibrary::Get().FindTemplate("Squad", errors);
        EXPECT_EQ(Lines(errors), std::vector<std::string>{});
        // Fatal assertions work only in functions returning void, so a throw stops the test here
        // instead of returning a reference to nothing.
        if (t == nullptr) throw Failure("the template did not load");
        return *t;
    }
};

TEST_F(InstantiateTemplate, CopiesEveryFieldAndPointsInnerReferencesAtTheCopy) {
    Template& squad = Squad();
    SceneObject& prototype = *squad.Prototype();
    // Two copies are needed to tell a reference remapped to its own tree from one that lands in
    // some other copy.
    SceneObject& a = Instantiate(squad);
    SceneObject& b = Instantiate(squad);
    ASSERT_EQ(a.ChildCount(), 2u);
    ASSERT_EQ(b.ChildCount(), 2u);
    SceneObject& aScout = a.GetChild(0);

    // With no parent given, the copy goes to the active scene and not to the one that holds the
    // prototype.
    EXPECT_EQ(&a.GetScene(), &world->ActiveScene());
    EXPECT_EQ(a.GetName(), "Squad");
    EXPECT_EQ(a.GetLayer(), 3);
    EXPECT_EQ(a.GetTransform().LocalPosition(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(aScout.GetName(), "Scout");
    // The local position (2, 0, 0) under a root at (0, 1, 0) gives (2, 1, 0), so the copied child
    // hangs from the copied root.
    EXPECT_EQ(aScout.GetTransform().Position(), Vector3(2.0f, 1.0f, 0.0f));
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_FALSE(a.GetChild(1).ActiveSelf());

    const ProbeUnit& u = *a.GetComponent<ProbeUnit>();
    EXPECT_EQ(u.health, 5);
    EXPECT_EQ(u.title, "lead");
    EXPECT_EQ(u.scores, (std::vector<int>{1, 2}));
    EXPECT_EQ(u.stance, Stance::Charge);
    EXPECT_EQ(u.loadout.ammo, 3);
    EXPECT_EQ(u.loadout.label, "kit");
    // Inside the tree: the copies (object, component, Transform, and inside a record).
    EXPECT_EQ(u.target.Get(), &aScout);
    EXPECT_EQ(u.buddy.Get(), aScout.GetComponent<ProbeUnit>());
    EXPECT_EQ(u.anchor.Get(), &aScout.GetTransform());
    EXPECT_EQ(u.loadout.holster.Get(), &a);
    // A reference from the child up to the root must be remapped as well, not just those pointing
    // down.
    EXPECT_EQ(aScout.GetComponent<ProbeUnit>()->target.Get(), &a);
    const ProbeMarker& m = *a.GetComponent<ProbeMarker>();
    // Being disabled is copied along with the fields, and it does not keep the marker's reference
    // from being remapped.
    EXPECT_FALSE(m.IsEnabled());
    EXPECT_EQ(m.weight, 2);
    EXPECT_EQ(m.owner.Get(), aScout.GetComponent<ProbeUnit>());
    // Outside the tree: shared.
    EXPECT_EQ(u.preset.Get(), Resources::Find("Strong"));
    // The spawn template is not copied: both references lead to the same one, and the name is kept
    // beside it.
    EXPECT_EQ(u.spawn.Get(), prototype.GetComponent<ProbeUnit>()->spawn.Get());
    EXPECT_EQ(u.spawn.name, "Shell");

    // Each copy has its own tree, and the prototype keeps its own.
    EXPECT_EQ(b.GetComponent<ProbeUnit>()->target.Get(), &b.GetChild(0));
    EXPECT_EQ(b.GetComponent<ProbeMarker>()->owner.Get(), b.GetChild(0).GetComponent<ProbeUnit>());
    EXPECT_EQ(prototype.GetComponent<ProbeUnit>()->target.Get(), &prototype.GetChild(0));
    // Changing one copy's list must show neither in the other copy nor in the prototype, which
    // later copies are made from.
    a.GetComponent<ProbeUnit>()->scores.push_back(9);
    EXPECT_EQ(b.GetComponent<ProbeUnit>()->scores, (std::vector<int>{1, 2}));
    EXPECT_EQ(prototype.GetComponent<ProbeUnit>()->scores, (std::vector<int>{1, 2}));
}

TEST_F(InstantiateTemplate, CopiesWakeLikeCreatedObjectsAndStartNextFrame) {
    Template& squad = Squad();
    // Taking the journal also empties it, so each later check sees just the calls made since the
    // one before.
    EXPECT_EQ(TakeJournal(), Calls{});  // the prototype never runs
    SceneObject& parent = SceneObject::Create("Holder");
    // Awake and OnEnable run within this call, and the parent gets both before the child gets
    // either.
    Instantiate(squad, &parent);
    // The inactive child sleeps; the disabled marker would not be enabled either.
    EXPECT_EQ(TakeJournal(), (Calls{"Squad.Awake", "Squad.OnEnable", "Scout.Awake", "Scout.OnEnable"}));
    // Start is held back until a frame runs, so it is missing from the journal before this step.
    Step();
    EXPECT_EQ(TakeJournal(), (Calls{"Squad.Start", "Scout.Start"}));
}

TEST_F(InstantiateTemplate, PoseOverloadPlacesTheRootBeforeAwake) {
    Template& squad = Squad();
    SceneObject& parent = SceneObject::Create("Holder");
    // The parent stands away from the origin to show that the given pose is in world space. Taken
    // as local, it would put the copy at x = 14 instead of 4.
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    const Quaternion turn = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    SceneObject& copy = Instantiate(squad, Vector3(4.0f, 5.0f, 6.0f), turn, &parent);
    EXPECT_EQ(copy.GetParent(), &parent);
    const ProbeUnit& root = *copy.GetComponent<ProbeUnit>();
    // Awake recorded this pose, so it proves that the root was placed first; reading the Transform
    // now would not. The given position also replaces the template's own (0, 1, 0).
    EXPECT_EQ(root.awakePosition, Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(root.awakeRotation, turn);
    // The child follows its placed parent already at its own Awake: (2, 0, 0) turned a quarter about Y.
    const ProbeUnit& scout = *copy.GetChild(0).GetComponent<ProbeUnit>();
    // The turn takes (2, 0, 0) to (0, 0, -2), and adding the root's (4, 5, 6) gives (4, 5, 4). The
    // rotation rounds, hence the tolerance.
    EXPECT_NEAR(scout.awakePosition.x, 4.0f, 1e-4f);
    EXPECT_NEAR(scout.awakePosition.y, 5.0f, 1e-4f);
    EXPECT_NEAR(scout.awakePosition.z, 4.0f, 1e-4f);
}

TEST_F(InstantiateTemplate, TemplateStartingInactiveGivesSleepingCopies) {
    Write("templates/Dormant.json", R"({"name": "Dormant", "active": false, "components": [{"type": "ProbeUnit"}]})");
    ErrorSink errors;
    Template* dormant = ContentLibrary::Get().FindTemplate("Dormant", errors);
    ASSERT_NE(dormant, nullptr) << errors.ToString();
    SceneObject& copy = Instantiate(*dormant);
    EXPECT_FALSE(copy.ActiveSelf());
    // Neither Awake nor OnEnable may run while the copy is inactive.
    EXPECT_EQ(TakeJournal(), Calls{});
    // The first activation brings the delayed Awake and then OnEnable, within the call.
    copy.SetActive(true);
    EXPECT_EQ(TakeJournal(), (Calls{"Dormant.Awake", "Dormant.OnEnable"}));
}

// Here the source is a live object built in code, so it may already have run and may refer to
// other objects in the scene.
class InstantiateObject : public ContentTest {};

TEST_F(InstantiateObject, ReferencesInsideFollowTheCopyAndReferencesOutsideStay) {
    SceneObject& outside = SceneObject::Create("Outside");
    ProbeUnit& outsideUnit = outside.AddComponent<ProbeUnit>();
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B", &a);
    ProbeUnit& au = a.AddComponent<ProbeUnit>();
    ProbeUnit& bu = b.AddComponent<ProbeUnit>();
    ProbeMarker& bm = b.AddComponent<ProbeMarker>();
    au.title = "alpha";
    au.scores = {4, 5};
    // Object A points down to its child and at itself, B points up at A and its parts, and A's
    // buddy and anchor lead outside. Copying A should remap the first two groups and leave the
    // last alone.
    au.target = &b;
    au.buddy = &outsideUnit;
    au.anchor = &outside.GetTransform();
    au.loadout.holster = &a;
    bu.anchor = &a.GetTransform();
    bu.buddy = &au;
    bm.owner = &au;
    bm.weight = 8;
    bm.SetEnabled(false);
    SceneObject& holder = SceneObject::Create("Holder");
    // Lets the originals start, then drops their calls, so that the journal below holds those of
    // the copy alone.
    Step();
    TakeJournal();

    SceneObject& copy = Instantiate(a, &holder);
    ASSERT_EQ(copy.ChildCount(), 1u);
    SceneObject& copyB = copy.GetChild(0);
    const ProbeUnit& cu = *copy.GetComponent<ProbeUnit>();
    const ProbeUnit& cbu = *copyB.GetComponent<ProbeUnit>();
    const ProbeMarker& cbm = *copyB.GetComponent<ProbeMarker>();
    EXPECT_EQ(copy.GetParent(), &holder);
    EXPECT_EQ(cu.title, "alpha");
    EXPECT_EQ(cu.scores, (std::vector<int>{4, 5}));
    EXPECT_EQ(cu.target.Get(), &copyB);
    // Outside belongs to no part of the copied tree, so the copy shares both the unit and the
    // Transform with the original.
    EXPECT_EQ(cu.buddy.Get(), &outsideUnit);
    EXPECT_EQ(cu.anchor.Get(), &outside.GetTransform());
    EXPECT_EQ(cu.loadout.holster.Get(), &copy);
    EXPECT_EQ(cbu.anchor.Get(), &copy.GetTransform());
    EXPECT_EQ(cbu.buddy.Get(), &cu);
    EXPECT_EQ(cbm.owner.Get(), &cu);
    EXPECT_EQ(cbm.weight, 8);
    EXPECT_FALSE(cbm.IsEnabled());
    // The original is untouched.
    EXPECT_EQ(au.target.Get(), &b);
    // Remapping must write to the copy only; the source's references still lead into its own tree.
    EXPECT_EQ(bm.owner.Get(), &au);
    EXPECT_EQ(TakeJournal(), (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    // The originals started in the earlier step and do not start again. The copies do, though
    // their sources were already running.
    Step();
    EXPECT_EQ(TakeJournal(), (Calls{"A.Start", "B.Start"}));
}

TEST_F(InstantiateObject, CopyUnderTheOriginalCopiesTheTreeAsItWas) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject::Create("B", &a).AddComponent<ProbeUnit>();
    // The copy becomes a child of the very object being copied. If the children were read after it
    // was attached, it would find itself among them.
    SceneObject& copy = Instantiate(a, &a);
    ASSERT_EQ(a.ChildCount(), 2u);
    EXPECT_EQ(&a.GetChild(1), &copy);
    ASSERT_EQ(copy.ChildCount(), 1u);
    EXPECT_EQ(copy.GetChild(0).GetName(), "B");
    // The original now holds B and the copy, while the copy holds just its own B.
    EXPECT_EQ(copy.GetChild(0).ChildCount(), 0u);

    // Also under a descendant of the original.
    SceneObject& deeper = Instantiate(a, &a.GetChild(0));
    // By now the original has two children, B and the first copy, so the new copy has two as well.
    // The first copy brings its one child along, and the copied B stays empty although the new
    // tree hangs under the original B.
    EXPECT_EQ(deeper.ChildCount(), 2u);
    EXPECT_EQ(deeper.GetChild(1).ChildCount(), 1u);
    EXPECT_EQ(deeper.GetChild(0).ChildCount(), 0u);
}

TEST_F(InstantiateObject, UnregisteredComponentIsAFailureThatLeavesNoPartialCopy) {
    SceneObject& crate = SceneObject::Create("Crate");
    crate.AddComponent<ProbeUnit>();
    // The component that cannot be copied sits on the child while the parent's is registered, so
    // the failure concerns just one part of the tree.
    SceneObject::Create("Lid", &crate).AddComponent<Unlisted>();
    const std::size_t roots = world->ActiveScene().RootCount();
    // The root count would miss a partial copy that is in no scene, but a unit left alive still
    // shows in this set.
    const std::size_t units = ProbeUnit::Live().size();
    TakeJournal();

    try {
        Instantiate(crate);
        // Reached only if the copy did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "copied a component the registry does not know";
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), "Cannot copy Lid: its component Unlisted is not registered.");
    }
    EXPECT_EQ(world->ActiveScene().RootCount(), roots);
    EXPECT_EQ(ProbeUnit::Live().size(), units);
    // The failed copy must not have woken, nor have been told that it was destroyed.
    EXPECT_EQ(TakeJournal(), Calls{});
    Step();
    // A copy keeps the name of its source, so a leftover one that still ran would show as a second
    // "Crate.Start".
    EXPECT_EQ(TakeJournal(), Calls{"Crate.Start"});
}

}  // namespace
}  // namespace contenttest
