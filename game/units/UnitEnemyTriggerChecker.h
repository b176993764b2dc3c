#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class IWeaponVisitor;

// A register of the hit targets whose bodies are touching this unit's: one entry per collision under way
// with an object that carries a weapon visitor. A collider that is disabled or destroyed ends its collisions,
// so no entry outlives its target.
class UnitEnemyTriggerChecker : public engine::Component {
public:
    UnitEnemyTriggerChecker() { EnteredVisitors.reserve(8); }

    std::vector<IWeaponVisitor*> EnteredVisitors;
    int32_t EnteredVisitorsCount() const { return _enteredVisitorsCount; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    int32_t _enteredVisitorsCount = 0;
};

}  // namespace game
