/*
 * Checks that navigation components and bake settings can be filled from JSON under their
 * registered type names. ReadAs looks the type up in the registry, creates an instance and reads
 * the fields into it, collecting problems in an ErrorSink. The test then casts each object back to
 * its class and compares the fields with the JSON.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/ContentContext.h"
#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"

namespace navtest {
namespace {

using namespace engine;

// Reads the fields into a fresh instance made by the registry, as a content file would.
template <typename T>
std::unique_ptr<Object> ReadAs(const char* type, const char* json, content::ErrorSink& errors) {
    const content::TypeInfo* info = content::TypeRegistry::Get().Find(type);
    // EXPECT rather than ASSERT, because ASSERT macros return without a value and this function
    // has to return one. That is why the null check below leaves by hand.
    EXPECT_NE(info, nullptr) << type;
    if (!info) return nullptr;
    std::unique_ptr<Object> made;
    // A type has a factory for components or one for assets; the bake settings are read through
    // this same helper as the components are.
    if (info->createComponent) made = info->createComponent();
    else if (info->createAsset) made = info->createAsset();
    EXPECT_NE(dynamic_cast<T*>(made.get()), nullptr) << type;
    content::ReadContext ctx("navigation.json", errors, nullptr);
    content::ReadFields(content::Json::parse(json), info->self(made.get()), *info, ctx);
    return made;
}

TEST(NavigationContentTest, DesignersSetEveryAgentAndBakeField) {
    // The four reads share this sink, so one check after them covers them together, and a failure
    // prints the collected messages before any field is compared.
    content::ErrorSink errors;
    auto agentObject = ReadAs<NavMeshAgent>("NavMeshAgent", R"({"speed": 5, "angularSpeed": 240, "acceleration": 12,
        "stoppingDistance": 1.5, "radius": 0.4, "height": 1.8, "areaMask": 5, "isStopped": true})", errors);
    auto settingsObject = ReadAs<NavMeshBakeSettings>("NavMeshBakeSettings", R"({"agentRadius": 0.3,
        "agentHeight": 1.7, "agentMaxClimb": 0.25, "agentMaxSlope": 30, "cellSize": 0.15, "cellHeight": 0.05})", errors);
    auto obstacleObject =
        ReadAs<NavMeshObstacle>("NavMeshObstacle", R"({"center": [0, 1, 0], "size": [2, 2, 3], "carve": false})", errors);
    auto surfaceObject = ReadAs<NavMeshSurface>("NavMeshSurface", R"({"area": 4})", errors);
    ASSERT_TRUE(errors.Empty()) << errors.ToString();

    const auto& agent = dynamic_cast<const NavMeshAgent&>(*agentObject);
    EXPECT_EQ(agent.speed, 5.0f);
    EXPECT_EQ(agent.angularSpeed, 240.0f);
    EXPECT_EQ(agent.acceleration, 12.0f);
    EXPECT_EQ(agent.stoppingDistance, 1.5f);
    EXPECT_EQ(agent.radius, 0.4f);
    EXPECT_EQ(agent.height, 1.8f);
    // 5 is binary 101, areas 0 and 2, so the mask is read as a plain number and not as a list of
    // areas.
    EXPECT_EQ(agent.areaMask, 5u);
    EXPECT_TRUE(agent.isStopped);
    const auto& settings = dynamic_cast<const NavMeshBakeSettings&>(*settingsObject);
    EXPECT_EQ(settings.agentRadius, 0.3f);
    EXPECT_EQ(settings.agentHeight, 1.7f);
    EXPECT_EQ(settings.agentMaxClimb, 0.25f);
    EXPECT_EQ(settings.agentMaxSlope, 30.0f);
    EXPECT_EQ(settings.cellSize, 0.15f);
    EXPECT_EQ(settings.cellHeight, 0.05f);
    const auto& obstacle = dynamic_cast<const NavMeshObstacle&>(*obstacleObject);
    EXPECT_EQ(obstacle.center, Vector3(0, 1, 0));
    EXPECT_EQ(obstacle.size, Vector3(2, 2, 3));
    EXPECT_FALSE(obstacle.carve);
    EXPECT_EQ(dynamic_cast<const NavMeshSurface&>(*surfaceObject).area, 4);
}

}  // namespace
}  // namespace navtest
