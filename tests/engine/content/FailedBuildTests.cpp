// A scene or template whose build fails part-way is an error of its file and leaves nothing behind: no object,
// no collider in the physics world, no agent in the crowd (which the next frames would step).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using namespace engine::content;

namespace contenttest {
namespace {

// A component that cannot be made: its constructor throws, as any code run while building might.
class Unmakeable : public Component {
public:
    Unmakeable() { throw Failure("the part is missing"); }
};
RANKFIRE_COMPONENT(Unmakeable) {}

// One that can be made until it is told to fail: a prototype holds it, and a later copy of it fails.
class WearingOut : public Component {
public:
    WearingOut() {
        if (worn) throw Failure("worn out");
    }
    static inline bool worn = false;
};
RANKFIRE_COMPONENT(WearingOut) {}

// A wall with a collider and a walker with an agent, at the origin, then what cannot be built.
const std::string kWallAndWalker = R"({"name": "Wall", "components": [{"type": "ProbeUnit"},
        {"type": "BoxCollider", "fields": {"size": [2, 2, 2]}}]},
    {"name": "Walker", "components": [{"type": "NavMeshAgent"}]})";

class FailedBuild : public ContentTest {
protected:
    void SetUp() override {
        Write("scenes/build.json", R"({"scenes": ["Level"]})");
        Write("templates/Turret.json", R"({"name": "Turret", "children": [)" + kWallAndWalker +
                                           R"(, {"name": "Core", "components": [{"type": "Unmakeable"}]}]})");
    }

    // Nothing of the build is left: no object in any scene, no collider, and frames (which step the crowd's
    // agents) run clean.
    void TearDown() override { WearingOut::worn = false; }

    void ExpectNothingLeft(std::size_t prototypes = 0) {
        EXPECT_EQ(world->ActiveScene().RootCount(), 0u);
        EXPECT_EQ(world->PrototypeScene().RootCount(), prototypes);
        EXPECT_EQ(world->PersistentScene().RootCount(), 0u);
        EXPECT_TRUE(ProbeUnit::Live().empty());
        EXPECT_FALSE(PhysicsWorld::Get().CheckSphere(Vector3::zero(), 0.5f));
        Step(3);
        EXPECT_EQ(TakeJournal(), std::vector<std::string>{});
        EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    }
};

TEST_F(FailedBuild, ASceneThatCannotBeBuiltIsAnErrorAndLeavesNothingRegistered) {
    Write("scenes/Level.json",
          R"({"objects": [)" + kWallAndWalker + R"(, {"name": "Core", "components": [{"type": "Unmakeable"}]}]})");
    ErrorSink errors;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Level", errors));
    EXPECT_EQ(Lines(errors), std::vector<std::string>{Root(
                                 "{root}/scenes/Level.json: /objects/2/components/0: could not be built: the part is "
                                 "missing")});
    ExpectNothingLeft();
}

TEST_F(FailedBuild, ATemplateThatCannotBeBuiltIsAnErrorAndLeavesNoPrototype) {
    Write("scenes/Level.json", R"({"objects": [{"template": "Turret"}]})");
    const std::string turretError =
        Root("{root}/templates/Turret.json: /children/2/components/0: could not be built: the part is missing");
    ErrorSink errors;
    EXPECT_EQ(ContentLibrary::Get().FindTemplate("Turret", errors), nullptr);
    EXPECT_EQ(Lines(errors), std::vector<std::string>{turretError});
    ExpectNothingLeft();

    ErrorSink sceneErrors;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Level", sceneErrors));
    EXPECT_EQ(Lines(sceneErrors),
              (std::vector<std::string>{Root("{root}/scenes/Level.json: /objects/0/template: no usable template "
                                             "\"Turret\""),
                                        turretError}));
    ExpectNothingLeft();
}

TEST_F(FailedBuild, ACopyOfATemplateThatFailsPartWayIsDestroyedBeforeItRuns) {
    Write("templates/Spare.json", R"({"name": "Spare", "components": [{"type": "BoxCollider"}],
        "children": [{"name": "Cog", "components": [{"type": "WearingOut"}]}]})");
    Write("scenes/Level.json", R"({"objects": [{"template": "Spare"}]})");
    ErrorSink errors;
    ASSERT_NE(ContentLibrary::Get().FindTemplate("Spare", errors), nullptr) << errors.ToString();
    WearingOut::worn = true;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Level", errors));
    EXPECT_EQ(Lines(errors),
              std::vector<std::string>{Root("{root}/scenes/Level.json: /objects/0: could not be built: worn out")});
    // Only the prototype, which never runs, is left.
    ExpectNothingLeft(1);
}

}  // namespace
}  // namespace contenttest
