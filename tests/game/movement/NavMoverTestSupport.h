#pragma once
// Units walked by the navigation mover over a real baked floor: a 20 x 20 m box top at y = 0, centred on the
// origin, in a world with the dispatcher's entry.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "game/frame/TarnCacheInstallMachine.h"
#include "game/movement/UnitMovableNavMeshAgentAttached.h"
#include "game/movement/UnitMovableState.h"
#include "game/movement/UnitMovableTarget.h"
#include "game/units/UnitTestSupport.h"

namespace gametest {

// A target the test moves by hand.
class MovedTarget final : public game::UnitMovableTarget {
public:
    engine::Vector3 position = engine::Vector3::zero();
    engine::Vector3 GetTargetPosition() const override { return position; }
};

struct Walker {
    UnitParts parts;
    game::UnitMovableNavMeshAgentAttached* mover = nullptr;
    engine::NavMeshAgent* agent = nullptr;

    engine::Vector3 Position() const { return parts.root->GetTransform().Position(); }
};

class NavMoverTest : public UnitWorldTest {
protected:
    void SetUp() override {
        UnitWorldTest::SetUp();
        world->Extension<engine::NavigationWorld>();
        engine::SceneObject& floor = engine::SceneObject::Create("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        auto& ground = floor.AddComponent<engine::BoxCollider>();
        ground.size = {20, 1, 20};
        ground.RefreshShape();
        floor.AddComponent<engine::NavMeshSurface>();
    }

    // An enemy with the navigation mover and its agent on its root, left inactive like BuildUnit's units, so
    // that the unit installs on SetActive(true); `target` and `state` must outlive it.
    template <typename AttackKind = game::UnitNoAttack>
    Walker BuildWalker(const std::string& name, engine::Vector3 position, game::UnitMovableTarget& target,
                       game::UnitMovableState& state, int health = 50, int damage = 5, float speed = 3.5f) {
        Walker w;
        w.parts = BuildUnit<game::EnemyUnit, game::UnitDeathEmpty, game::UnitDamageable, AttackKind,
                            game::UnitMovableNavMeshAgentAttached>(name, health, damage, speed);
        w.parts.root->GetTransform().SetPosition(position);
        w.agent = &w.parts.root->AddComponent<engine::NavMeshAgent>();
        w.agent->SetEnabled(false);  // as templates have it: the mover enables it once it has placed it
        w.mover = static_cast<game::UnitMovableNavMeshAgentAttached*>(w.parts.movable);
        w.mover->unitAgent = w.agent;
        w.mover->unitMovableTarget = &target;
        w.mover->unitMovableState = &state;
        w.parts.root->AddComponent<game::TarnCacheInstallMachine>();
        return w;
    }
};

}  // namespace gametest
