// A location's layouts: the one for the level's place in its location is the only one in play, from the bake
// of the navigation mesh on; the shipped locations each carry four, every one with enemies and the last with a
// boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavigationWorld.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/levels/LocationLayouts.h"
#include "game/rules/EnemiesCounter.h"
#include "game/units/Unit.h"
#include "game/units/UnitDamageable.h"
#include "game/units/UnitHealth.h"

namespace levelstest {
namespace {

using game::GameProgressionDatabase;
using game::LocationLayouts;

TEST(LocationLayoutsTest, ThePlaceInTheLocationPicksTheLayout) {
    struct Case {
        int passed;
        int perLocation;
        std::size_t layouts;
        std::size_t index;
    };
    const Case cases[] = {
        {0, 4, 4, 0},  {1, 4, 4, 1}, {3, 4, 4, 3},  // the first location, level by level
        {4, 4, 4, 0},  {7, 4, 4, 3},                 // the second location starts over
        {13, 4, 4, 1},                               // the loop range keeps counting places
        {2, 4, 2, 1},  {3, 4, 2, 1},                 // fewer layouts: the last serves the later places
        {5, 4, 1, 0},                                // one layout serves every level
        {2, 0, 4, 2},  {5, 0, 4, 3},                // no locations: the level's number is its place
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocationLayouts::LayoutIndex(c.passed, c.perLocation, c.layouts), c.index)
            << c.passed << " passed, " << c.perLocation << " a location, " << c.layouts << " layouts";
}

// A floor and two layouts, each with one carving crate: the first at x = -5, the second at x = +5.
class LocationLayoutsSceneTest : public LevelsTest {
protected:
    static std::string Crate(float x) {
        return R"({"name": "Crate", "transform": {"position": [)" + std::to_string(x) + R"(, 1, 0]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [2, 2, 2]}},
            {"type": "NavMeshObstacle", "fields": {"size": [2, 2, 2], "carve": true}}]})";
    }
    void LaunchAfter(int passed) {
        WriteBoot();
        WriteLevels(R"({"name": "Floor", "transform": {"position": [0, -0.5, 0]}, "components": [
                {"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}, {"type": "NavMeshSurface"}]},
            {"name": "Layouts", "components": [{"type": "LocationLayouts"}], "children": [
                {"name": "Layout 1", "children": [)" +
                    Crate(-5) + R"(]},
                {"name": "Layout 2", "children": [)" +
                    Crate(5) + R"(]}]})");
        saves->SaveInt(GameProgressionDatabase::kPassedLevelsKey, passed);
        Launch("Level_1");
    }
    // Whether the mesh covers the floor point under x (a crate's carve leaves no mesh within its half size).
    static bool Walkable(float x) {
        engine::NavMeshHit hit;
        return engine::NavigationWorld::Get().SamplePosition({x, 0, 0}, 0.5f, engine::kAllNavMeshAreas, hit);
    }
};

TEST_F(LocationLayoutsSceneTest, OnlyTheChosenLayoutsCrateCarvesTheBakedMesh) {
    struct Case {
        int passed;
        bool westCarved;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        LaunchAfter(c.passed);
        EXPECT_EQ(!Walkable(-5), c.westCarved) << c.passed << " passed";
        EXPECT_EQ(!Walkable(5), !c.westCarved) << c.passed << " passed";
        EXPECT_TRUE(Walkable(0)) << "between the crates";
    }
}

// The game's own levels: each location's layouts, in play one after the other.
class ShippedLocationLayoutsTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }
    // Starts the level played after `passed` levels and lets its enemies and the spawner's arrive.
    void PlayAfter(int passed, const std::string& scene) {
        saves->SaveInt(GameProgressionDatabase::kPassedLevelsKey, passed);
        Launch(scene);
        TapToStart();
        StepSeconds(0.5f);
    }
    std::vector<std::string> ActiveLayouts() {
        std::vector<std::string> names;
        const engine::SceneObject& layouts = Find<LocationLayouts>().GetSceneObject();
        for (std::size_t i = 0; i < layouts.ChildCount(); ++i)
            if (layouts.GetChild(i).ActiveInHierarchy()) names.push_back(layouts.GetChild(i).GetName());
        return names;
    }
};

TEST_F(ShippedLocationLayoutsTest, EveryLayoutPlaysWithItsEnemiesAndTheLastHasABoss) {
    for (int location = 1; location <= 3; ++location) {
        float mostToughness = 0.0f;
        for (int place = 1; place <= 4; ++place) {
            const std::string scene = "Level_" + std::to_string(location);
            SCOPED_TRACE(scene + ", level " + std::to_string(place) + " of the location");
            PlayAfter((location - 1) * 4 + place - 1, scene);
            ASSERT_EQ(Find<LocationLayouts>().GetSceneObject().ChildCount(), 4u);
            EXPECT_EQ(ActiveLayouts(), std::vector<std::string>{"Layout " + std::to_string(place)});

            const auto& enemies = Find<game::EnemiesCounter>().EnemyUnits;
            EXPECT_GE(enemies.size(), 2u);
            // The pressure is in how much damage the enemies take to kill, armour and bosses' halving counted.
            int bosses = 0;
            float toughness = 0.0f;
            for (const auto& enemy : enemies) {
                ASSERT_TRUE(enemy);
                float factor = 1.0f;
                if (const auto* boss = dynamic_cast<game::UnitBossDamageable*>(enemy->unitDamageable.Get())) {
                    ++bosses;
                    factor = static_cast<float>(boss->damageDivisor);
                } else if (const auto* armour =
                               dynamic_cast<game::UnitMultiplierDamageable*>(enemy->unitDamageable.Get())) {
                    factor = 1.0f / armour->damageMultiplier;
                }
                toughness += factor * static_cast<float>(enemy->unitHealth->MaxHealth());
            }
            if (place < 4) EXPECT_EQ(bosses, 0);
            else EXPECT_GE(bosses, 1) << "the location ends with a boss fight";
            // How hard each of the first three is comes from where things stand as much as from what they are
            // (the balance report measures that); the boss fight takes the most of all to clear.
            if (place == 4) {
                EXPECT_GT(toughness, mostToughness) << "the boss fight takes the most to clear";
            }
            mostToughness = std::max(mostToughness, toughness);
        }
    }
}

}  // namespace
}  // namespace levelstest
