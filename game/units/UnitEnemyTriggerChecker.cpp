/*
 * Keeps a list of touched weapon visitors in step with the collision callbacks: an enter appends
 * an entry, an exit removes one, and the counter moves with the list.
 */
#include "game/units/UnitEnemyTriggerChecker.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/weapons/hits/IWeaponVisitor.h"

namespace game {

namespace {

IWeaponVisitor* VisitorOf(const engine::Collision& collision) {
    return collision.collider ? collision.collider->GetSceneObject().GetComponent<IWeaponVisitor>() : nullptr;
}

}  // namespace

void UnitEnemyTriggerChecker::OnCollisionEnter(const engine::Collision& collision) {
    IWeaponVisitor* visitor = VisitorOf(collision);
    if (visitor == nullptr) return;
    EnteredVisitors.push_back(visitor);
    ++_enteredVisitorsCount;
}

void UnitEnemyTriggerChecker::OnCollisionExit(const engine::Collision& collision) {
    IWeaponVisitor* visitor = VisitorOf(collision);
    if (visitor == nullptr) return;
    // A visitor touched through two collisions is listed twice. The search stops at the first
    // match, so one exit removes one entry and the other stays until its own collision ends.
    const auto found = std::find(EnteredVisitors.begin(), EnteredVisitors.end(), visitor);
    // A collision that began before this component was listening has no entry to remove.
    if (found == EnteredVisitors.end()) return;
    EnteredVisitors.erase(found);
    --_enteredVisitorsCount;
}

RANKFIRE_COMPONENT(UnitEnemyTriggerChecker) {}

}  // namespace game
