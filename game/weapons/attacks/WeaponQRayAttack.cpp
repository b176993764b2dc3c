/*
 * Turns hits already stored by the owner's ray scanners into visits on unit hit boxes.
 * TryPerformQRayAttack picks a stored hit according to the mode, and ScanHit checks it, raises the
 * events and passes it to the subclass's Accept. The firing coroutine waits for the recovery only
 * when that chain returns true.
 */
#include "game/weapons/attacks/WeaponQRayAttack.h"

#include "engine/content/TypeRegistry.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/flow/GameState.h"
#include "game/weapons/hits/IWeaponVisitor.h"
#include "game/weapons/hits/UnitHitBox.h"

namespace game {

namespace {

bool MatchIsOver() {
    const GameStateMachine* machine = CommonLazyFacade::StateMachine();
    // A missing state machine counts as a match still running, so attacks stay possible without
    // one.
    return machine != nullptr && machine->WasAny<WinState, LoseState>();
}

}  // namespace

void WeaponQRayAttack::SetupQRay(game::Unit& unit) {
    _qRayContainer = unit.GetSceneObject().GetComponentInChildren<QRayContainer>();
}

bool WeaponQRayAttack::TryPerformQRayAttack() {
    const QRayContainer* container = _qRayContainer.Get();
    if (MatchIsOver() || container == nullptr) return false;
    IWeaponVisitor* hitable = nullptr;
    switch (qRayAttackMode) {
        case QRayAttackMode::UseOnlyOneHitFromArray: {
            const auto hit = container->GetOneTargetHit();
            return hit && ScanHit(*hit, hitable);
        }
        case QRayAttackMode::HandleAllHits:
            for (const auto& ray : container->qRays) {
                const QRay* scanner = ray.Get();
                if (scanner == nullptr) continue;
                // The first stored hit decides and ends the loop, whatever it struck: with scanner
                // 0 empty, 1 on a wall and 2 on a unit, the result is false and scanner 2 is not
                // asked.
                if (const auto hit = scanner->GetHit()) return ScanHit(*hit, hitable);
            }
            return false;
    }
    return false;
}

// On return hitable holds whatever visitor was found, even one rejected for not being a
// UnitHitBox, so the bool is what tells success.
bool WeaponQRayAttack::ScanHit(const engine::RaycastHit& raycastHit, IWeaponVisitor*& hitable) {
    hitable = raycastHit.collider ? VisitorOn(raycastHit.GetSceneObject()) : nullptr;
    if (hitable == nullptr) return false;
    if (dynamic_cast<UnitHitBox*>(hitable) == nullptr) return false;
    // Both events go out before Accept, so listeners run before the target is visited.
    OnVisit.Invoke();
    OnAttackPerformed.Invoke();
    Accept(hitable, raycastHit);
    return true;
}

engine::Task WeaponQRayAttackBaseBehaviour::AttackEffect(float recovery) {
    if (!OwnerIsAlive()) co_return;
    if (TryPerformQRayAttack())
        co_await GameSeconds(recovery);
    else
        OnAttackDisposed.Invoke();
}

void WeaponFirearmsQRay::Accept(IWeaponVisitor* weaponVisitor, const engine::RaycastHit& hit) {
    if (weaponVisitor != nullptr) weaponVisitor->Visit(Owner(), *this, hit);
}

// Calls the Visit overload without a hit, so the target receives no hit point.
void WeaponFlamethrower::Accept(IWeaponVisitor* weaponVisitor, const engine::RaycastHit& /*hit*/) {
    if (weaponVisitor != nullptr) weaponVisitor->Visit(Owner(), *this);
}

RANKFIRE_ENUM(QRayAttackMode, {{QRayAttackMode::UseOnlyOneHitFromArray, "UseOnlyOneHitFromArray"},
                               {QRayAttackMode::HandleAllHits, "HandleAllHits"}});
RANKFIRE_ABSTRACT(WeaponQRayAttack) { t.Base<WeaponAttack>().Field("qRayAttackMode", &WeaponQRayAttack::qRayAttackMode); }
RANKFIRE_ABSTRACT(WeaponQRayAttackBaseBehaviour) { t.Base<WeaponQRayAttack>(); }
RANKFIRE_ABSTRACT(WeaponFirearmsQRay) { t.Base<WeaponQRayAttackBaseBehaviour>(); }
RANKFIRE_ABSTRACT(WeaponFlamethrower) { t.Base<WeaponQRayAttackBaseBehaviour>(); }

}  // namespace game
