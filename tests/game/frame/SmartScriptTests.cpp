/*
 * Checks the component lookups a script offers from its own object: on itself, downwards, upwards
 * and across the scene. The fixture builds one small hierarchy with marks at each level, some on
 * inactive objects, and the tests compare exact pointers and their order. Singular forms return
 * one match and can be told to fail on a miss, while plural forms return a list that may be empty.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FrameTestSupport.h"
#include "engine/core/Failure.h"
#include "game/flow/GameStateMachine.h"
#include "game/frame/SmartScript.h"

namespace gametest {
namespace {

class Mark : public engine::Component {};
class Looker : public game::SmartScript {};

// Root(Mark) > Self(Mark, Mark, Looker) > Child(Mark) > Grandchild [inactive](Mark)
//                                        > Hidden [inactive](Mark)
// Other(Mark), Stored [inactive](Mark)
class SmartScriptTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::SceneObject& root = engine::SceneObject::Create("Root");
        rootMark = &root.AddComponent<Mark>();
        engine::SceneObject& self = engine::SceneObject::Create("Self", &root);
        // Two marks on one object let the tests tell the first match, which Get returns, from the
        // full list of Gets.
        selfMark = &self.AddComponent<Mark>();
        selfMark2 = &self.AddComponent<Mark>();
        looker = &self.AddComponent<Looker>();
        engine::SceneObject& child = engine::SceneObject::Create("Child", &self);
        childMark = &child.AddComponent<Mark>();
        // The inactive marks are not stored in members because no lookup may return them; finding
        // one would lengthen a list and break the comparison.
        Inactive("Grandchild", &child).AddComponent<Mark>();
        Inactive("Hidden", &self).AddComponent<Mark>();
        otherMark = &engine::SceneObject::Create("Other").AddComponent<Mark>();
        Inactive("Stored").AddComponent<Mark>();
    }
    Mark *rootMark = nullptr, *selfMark = nullptr, *selfMark2 = nullptr, *childMark = nullptr, *otherMark = nullptr;
    Looker* looker = nullptr;
};

TEST_F(SmartScriptTest, LookupsSearchTheirOwnPartOfTheHierarchyPassingOverInactiveObjects) {
    EXPECT_EQ(looker->Get<Mark>(), selfMark);
    EXPECT_EQ(looker->Gets<Mark>(), (std::vector<Mark*>{selfMark, selfMark2}));
    // The own object's marks come first, then those below. Of the three objects below, only Child
    // counts, as Grandchild and Hidden are inactive.
    EXPECT_EQ(looker->ChildrenGets<Mark>(), (std::vector<Mark*>{selfMark, selfMark2, childMark}));
    // Upwards works the same way: own marks first, then Root's; Child and Other lie off that path.
    EXPECT_EQ(looker->ParentGets<Mark>(), (std::vector<Mark*>{selfMark, selfMark2, rootMark}));
    EXPECT_EQ(looker->Find<Mark>(), rootMark);
    EXPECT_EQ(looker->Finds<Mark>(), (std::vector<Mark*>{rootMark, selfMark, selfMark2, childMark, otherMark}));
}

TEST_F(SmartScriptTest, SingularHierarchyLookupsStartAtTheOwnObject) {
    // Without a Mark on the own object, the nearest one below or above answers.
    world->DestroyImmediate(selfMark);
    world->DestroyImmediate(selfMark2);
    // Called without an argument, the lookup allows a miss and gives null.
    EXPECT_EQ(looker->Get<Mark>(), nullptr);
    EXPECT_EQ(looker->ChildrenGet<Mark>(), childMark);
    EXPECT_EQ(looker->ParentGet<Mark>(), rootMark);
}

TEST_F(SmartScriptTest, SingularLookupThatFindsNothingFailsOnlyWhenNoneIsNotAllowed) {
    using Lookup = std::function<game::GameStateMachine*(bool canBeNull)>;
    // Wrapping each lookup in the same signature lets one loop check all four. The machine type is
    // used because no object in the hierarchy has one, so each search is bound to miss.
    const std::pair<const char*, Lookup> lookups[] = {
        {"Get", [&](bool n) { return looker->Get<game::GameStateMachine>(n); }},
        {"ChildrenGet", [&](bool n) { return looker->ChildrenGet<game::GameStateMachine>(n); }},
        {"ParentGet", [&](bool n) { return looker->ParentGet<game::GameStateMachine>(n); }},
        {"Find", [&](bool n) { return looker->Find<game::GameStateMachine>(n); }},
    };
    for (const auto& [name, lookup] : lookups) {
        // Adds the lookup's name to a failure inside the loop, which would otherwise not tell the
        // four apart.
        SCOPED_TRACE(name);
        EXPECT_EQ(lookup(true), nullptr);
        try {
            lookup(false);
            ADD_FAILURE() << "no failure";
        } catch (const engine::Failure& e) {
            // The message names the type sought and the object that asked, "Self", even for the
            // scene-wide Find.
            EXPECT_STREQ(e.what(), "Single NOT found game::GameStateMachine for Self!");
        }
    }
    // The plural forms answer with an empty array either way.
    EXPECT_TRUE(looker->Gets<game::GameStateMachine>(false).empty());
    EXPECT_TRUE(looker->ChildrenGets<game::GameStateMachine>(false).empty());
    EXPECT_TRUE(looker->ParentGets<game::GameStateMachine>(false).empty());
    EXPECT_TRUE(looker->Finds<game::GameStateMachine>(false).empty());
}

}  // namespace
}  // namespace gametest
