/*
 * Keeps an agent walking between random points of a circular floor. Entering the state and both
 * tests in Tick lead to ChangeDestination, which sets the target, the speeds and the time of the
 * next change together.
 */
#include "game/ai/WanderState.h"

#include "engine/core/Random.h"
#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "game/ai/GeneralAISettings.h"
#include "game/presentation/PairSugar.h"

namespace game {

WanderState::WanderState(UnitHealth* unitHealth, engine::Transform& modelTransform, AIBotsAnimator* animator,
                         engine::NavMeshAgent& navMeshAgent, game::RadialFloor* radialFloor)
    : _unitHealth(unitHealth),
      _transform(&modelTransform),
      _animator(animator),
      _navMeshAgent(&navMeshAgent),
      _radialFloor(radialFloor) {}

void WanderState::Tick() {
    const GeneralAISettings& settings = GeneralAISettings::Require();
    // A fresh destination leaves the agent slow for a moment, so it is drawn again until the agent speeds up.
    if (_navMeshAgent->Velocity().magnitude() <= settings.stuckSpeed) ChangeDestination();
    // A redraw just above has already pushed this time forward, so the two tests normally do not
    // both fire in one tick.
    if (engine::Time::time() > _timeOfNextDestinationChange) ChangeDestination();
}

void WanderState::ChangeDestination() {
    UnitHealth* health = _unitHealth.Get();
    // Without a health component the agent keeps its present destination, speeds and timer.
    if (health == nullptr) return;
    const GeneralAISettings& settings = GeneralAISettings::Require();
    // A unit with no health left is sent to the world origin, and the floor is not consulted.
    const engine::Vector3 destination = health->Health() <= 0 ? engine::Vector3::zero() : RandomFloorPoint();
    _timeOfNextDestinationChange = engine::Time::time() + PairSugar::Draw(settings.enemyWanderDestinationDuration);
    engine::NavMeshAgent& agent = *_navMeshAgent;
    agent.SetDestination(destination);
    agent.speed = PairSugar::Draw(settings.wanderSpeed);
    agent.angularSpeed = PairSugar::Draw(settings.wanderAngularSpeed);
    if (AIBotsAnimator* animator = _animator.Get()) animator->SetToWalking();
}

engine::Vector3 WanderState::RandomFloorPoint() const {
    const game::RadialFloor& floor = engine::Required(_radialFloor.Get(), "the level's RadialFloor for wandering");
    const engine::Vector2 u = engine::Random::InsideUnitCircle();
    const engine::Vector3 centre = floor.GetTransform().Position();
    // The circle's y becomes the world's z, and the height stays the model's own. With a centre x
    // of 10, a radius of 8 and u.x of 0.5, x is 14.
    return {centre.x + u.x * floor.floorRadius, _transform->Position().y, centre.z + u.y * floor.floorRadius};
}

}  // namespace game
