#include "app/ScriptedPlayer.h"

#include <cmath>

#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/facades/CommonGameplayFacade.h"
#include "game/levels/FinishScreenSceneLoader.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"
#include "game/weapons/UnitWeaponAttack.h"
#include "game/weapons/WeaponPreset.h"

namespace app {

namespace {

// A person looks at a finish window for a moment before tapping it.
constexpr int kFramesBeforeTap = 20;
// Within this share of the shot distance the player creeps rather than runs.
constexpr float kHoldShare = 0.8f;
// Above the stick's dead zone, so that the model keeps turning toward the enemy, yet barely moving.
constexpr float kCreep = 0.2f;
constexpr float kDefaultShotDistance = 1.5f;

float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

float ShotDistance(const engine::SceneObject& player) {
    const auto* attack = player.GetComponent<game::UnitWeaponAttack>();
    const game::WeaponPreset* preset = attack != nullptr ? attack->CurrentPreset() : nullptr;
    return preset != nullptr && preset->recommendedShotDistance > 0.0f ? preset->recommendedShotDistance
                                                                       : kDefaultShotDistance;
}

}  // namespace

void ScriptedPlayer::BeforeFrame(engine::World& world) {
    if (!_joystick) _joystick = world.FindObjectOfType<engine::Joystick>();
    if (TapFinishButton(world)) {
        Release();
        return;
    }
    Steer(world);
}

bool ScriptedPlayer::TapFinishButton(engine::World& world) {
    if (game::QButton* pressed = _pressed.Get()) {
        const engine::Vector2 at = pressed->GetComponent<engine::RectTransform>()->ScreenRect().center();
        _input->PointerUp(at);
        _pressed.Reset();
        return true;
    }
    _buttons.clear();
    world.FindObjectsOfType(_buttons);
    game::QButton* shown = nullptr;
    for (game::QButton* b : _buttons)
        // A finish window's way out only: the HUD's other buttons (the settings gear) would stop the play.
        if (b->IsActiveAndEnabled() && b->IsInteractive() && b->GetComponent<engine::RectTransform>() != nullptr &&
            b->GetComponent<game::FinishScreenSceneLoader>() != nullptr) {
            shown = b;
            break;
        }
    if (shown == nullptr) {
        _framesShown = 0;
        return false;
    }
    engine::SceneObject* root = &shown->GetSceneObject();
    while (root->GetParent() != nullptr) root = root->GetParent();
    if (_tappedIn.Get() == root) return true;  // tapped already; the scene is on its way out
    if (++_framesShown < kFramesBeforeTap) return true;
    _input->PointerDown(shown->GetComponent<engine::RectTransform>()->ScreenRect().center());
    _pressed = shown;
    _tappedIn = root;
    _framesShown = 0;
    return true;
}

void ScriptedPlayer::Steer(engine::World& world) {
    engine::Joystick* joystick = _joystick.Get();
    const game::Player* player = game::CommonGameplayFacade::Player();
    if (joystick == nullptr || player == nullptr) return;
    const engine::Vector3 from = player->GetTransform().Position();
    game::Enemy* enemy = NearestLivingEnemy(world, from);
    if (enemy == nullptr) {
        Release();
        return;
    }
    const engine::Vector3 at = enemy->GetTransform().Position();
    const bool inReach = FlatDistance(from, at) <= kHoldShare * ShotDistance(player->GetSceneObject());
    const engine::Vector3 toward = inReach ? at : NextWaypoint(from, at);
    engine::Vector2 stick{toward.x - from.x, toward.z - from.z};
    const float length = stick.magnitude();
    if (length < 1e-4f) {
        Release();
        return;
    }
    stick = stick * ((inReach ? kCreep : 1.0f) / length);
    joystick->SetScriptedDirection(stick);
}

game::Enemy* ScriptedPlayer::NearestLivingEnemy(engine::World& world, engine::Vector3 from) {
    _enemies.clear();
    world.FindObjectsOfType(_enemies);
    game::Enemy* nearest = nullptr;
    float best = 0.0f;
    for (game::Enemy* e : _enemies) {
        const auto* unit = e->GetComponent<game::Unit>();
        if (unit == nullptr || !unit->unitHealth || unit->unitHealth->Health() <= 0) continue;
        const float d = FlatDistance(from, e->GetTransform().Position());
        if (nearest == nullptr || d < best) {
            nearest = e;
            best = d;
        }
    }
    return nearest;
}

engine::Vector3 ScriptedPlayer::NextWaypoint(engine::Vector3 from, engine::Vector3 to) {
    constexpr int kCorners = 8;
    engine::Vector3 corners[kCorners];
    const int n = engine::NavigationWorld::Get().FindPath(from, to, engine::kAllNavMeshAreas, corners, kCorners);
    // The first corner is where the player stands; the next one not under its feet is the way on.
    for (int i = 0; i < n; ++i)
        if (FlatDistance(from, corners[i]) > 0.3f) return corners[i];
    return to;
}

void ScriptedPlayer::Release() {
    if (engine::Joystick* joystick = _joystick.Get()) joystick->ClearScriptedDirection();
}

}  // namespace app
