/*
 * Replaces the unit's aiming zone when its weapon changes. InstallTrigger destroys the old zone,
 * spawns the new one under the zone root, hands its scanners to the unit's container through
 * TryGetQRays, fits the fan and then announces the zone. The view model carries the current zone
 * between these steps.
 */
#include "game/weapons/evolution/UnitInstallTriggerZoneWeapon.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/World.h"
#include "game/pools/TarnPool.h"

namespace game {

void UnitInstallTriggerZoneWeapon::OnEnable() {
    _onWeaponChanged.Bind(*weaponContainer, weaponContainer->OnWeaponChanged, this,
                          [this](Weapon* weapon) { InstallTrigger(*weapon); });
}

void UnitInstallTriggerZoneWeapon::InstallTrigger(Weapon& newWeapon) {
    const engine::content::TemplateRef& zoneTemplate = newWeapon.Preset().triggerZonePrefab;
    if (!zoneTemplate) return;
    // Fetched before the old zone is destroyed, so if this throws, the unit still has its current
    // zone.
    engine::SceneObject& prototype = zoneTemplate.RequirePrototype("aiming zone");
    UnitTriggerZoneViewModel& view = *viewModel;
    if (engine::Transform* old = view.currentTriggerZone.Get()) engine::World::Current().Destroy(&old->GetSceneObject());
    engine::SceneObject& zone = TarnPool::Spawn(prototype, view.triggerZoneRoot.Get(),
                                                engine::Quaternion::identity(), false);
    // The pool places with a world rotation; the zone must face the way the unit faces now, whatever that is.
    zone.GetTransform().SetLocalRotation(engine::Quaternion::identity());
    // Has to be stored before TryGetQRays, which looks for the scanners under this transform.
    view.currentTriggerZone = &zone.GetTransform();
    TryGetQRays();
    TriggerZoneModel* model = zone.GetComponent<TriggerZoneModel>();
    // After the scanners' lengths are scaled, so that the fan shows how far they reach.
    if (model != nullptr) model->FitToRays();
    // Comes last, so that listeners find the scanners scaled and the fan fitted. The model is null
    // when the zone's root has no TriggerZoneModel.
    OnZoneInstalled.Invoke(model);
}

void UnitInstallTriggerZoneWeapon::TryGetQRays() {
    const engine::Transform* zone = viewModel->currentTriggerZone.Get();
    if (zone == nullptr) return;
    const std::vector<QRay*> found = zone->GetSceneObject().GetComponentsInChildren<QRay>();
    if (found.empty()) return;
    QRayContainer& container = *qRayContainer;
    // Replaces the list instead of adding to it, so the previous zone's scanners drop out.
    container.qRays.assign(found.begin(), found.end());
    container.SetSearchLayer(unitWeaponAttack->searchLayer);
    container.SetCheckDelay(unitWeaponAttack->checkForAttackDelay);
    // Multiplies the present length, so calling this twice on one zone scales twice: with a factor
    // of 1.5, a length of 4 becomes 6 and then 9.
    for (QRay* ray : found) ray->SetDistance(ray->Distance() * _raysLengthFactor);
}

RANKFIRE_COMPONENT(UnitInstallTriggerZoneWeapon) {
    t.Field("unitWeaponAttack", &UnitInstallTriggerZoneWeapon::unitWeaponAttack)
        .Field("weaponContainer", &UnitInstallTriggerZoneWeapon::weaponContainer)
        .Field("viewModel", &UnitInstallTriggerZoneWeapon::viewModel)
        .Field("qRayContainer", &UnitInstallTriggerZoneWeapon::qRayContainer)
        .Field("_raysLengthFactor", &UnitInstallTriggerZoneWeapon::_raysLengthFactor);
}

}  // namespace game
