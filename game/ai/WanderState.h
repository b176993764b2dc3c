#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/ai/AIBotsAnimator.h"
#include "game/ai/AIState.h"
#include "game/ai/RadialFloor.h"
#include "game/units/UnitHealth.h"

namespace game {

// Walks between random points of the level's floor, picking a new one after a while or when it gets stuck.
class WanderState final : public AIState {
public:
    WanderState(UnitHealth* unitHealth, engine::Transform& modelTransform, AIBotsAnimator* animator,
                engine::NavMeshAgent& navMeshAgent, game::RadialFloor* radialFloor);

    void OnEnter() override { ChangeDestination(); }
    void Tick() override;
    void OnExit() override {}

private:
    void ChangeDestination();
    engine::Vector3 RandomFloorPoint() const;

    engine::Ref<UnitHealth> _unitHealth;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<AIBotsAnimator> _animator;
    engine::Ref<engine::NavMeshAgent> _navMeshAgent;
    engine::Ref<game::RadialFloor> _radialFloor;
    float _timeOfNextDestinationChange = 0.0f;
};

}  // namespace game
