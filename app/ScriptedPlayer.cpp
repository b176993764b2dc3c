#include "app/ScriptedPlayer.h"

#include <cmath>

#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ClaimRewardOnClick.h"
#include "game/facades/CommonGameplayFacade.h"
#include "game/hud/Tutorial.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/levels/FinishScreenSceneLoader.h"
#include "game/skins/CloseSkinsWindowOnClick.h"
#include "game/skins/SkinForm.h"
#include "game/skins/TryBuyNextSkinOnClick.h"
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

// Which of the shown buttons a person taps first; the rest (the settings gear, the skins button) would stop the
// play. After a claim the skins window opens over the win window: the next skin is bought while the money covers
// it, then the window is closed, then the way out is taken: not while a claim is still under way, as the window
// it ends with would open over the next level's loading.
constexpr int kNotToTap = 5;
bool Affordable(const game::TryBuyNextSkinOnClick& buy) {
    const game::SkinForm* next = buy.GetNextSkinToBuy();
    game::GameProgressionDatabase* db = game::CommonLazyFacade::Db();
    return next != nullptr && db != nullptr && db->Money.Value() >= static_cast<float>(next->Cost());
}
int TapRank(const game::QButton& button, bool claimUnderWay) {
    if (const auto* overlay = button.GetComponent<game::Tutorial>()) return overlay->IsLocked() ? kNotToTap : 0;
    if (const auto* claim = button.GetComponent<game::ClaimRewardOnClick>()) return claim->IsClaimed() ? kNotToTap : 1;
    if (const auto* buy = button.GetComponent<game::TryBuyNextSkinOnClick>()) return Affordable(*buy) ? 2 : kNotToTap;
    if (button.GetComponent<game::CloseSkinsWindowOnClick>() != nullptr) return 3;
    if (const auto* wayOut = button.GetComponent<game::FinishScreenSceneLoader>())
        return wayOut->Was() || claimUnderWay ? kNotToTap : 4;
    return kNotToTap;
}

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
    if (TapButton(world)) {
        Release();
        return;
    }
    Steer(world);
}

bool ScriptedPlayer::TapButton(engine::World& world) {
    if (game::QButton* pressed = _pressed.Get()) {
        _input->PointerUp(pressed->GetComponent<engine::RectTransform>()->ScreenRect().center());
        _pressed.Reset();
        return true;
    }
    game::QButton* shown = NextButtonToTap(world);
    if (shown != _shown.Get()) {
        _shown = shown;
        _framesShown = 0;
    }
    if (shown == nullptr) return false;
    if (++_framesShown < kFramesBeforeTap) return true;
    _input->PointerDown(shown->GetComponent<engine::RectTransform>()->ScreenRect().center());
    _pressed = shown;
    // The same button again waits as long: a way out that let a tap go (the one after a claim) is tapped anew.
    _framesShown = 0;
    return true;
}

game::QButton* ScriptedPlayer::NextButtonToTap(engine::World& world) {
    _buttons.clear();
    world.FindObjectsOfType(_buttons);
    bool claimUnderWay = false;
    for (const game::QButton* b : _buttons)
        if (const auto* claim = b->GetComponent<game::ClaimRewardOnClick>())
            claimUnderWay = claimUnderWay || (claim->IsClaimed() && claim->IsActiveAndEnabled());
    game::QButton* best = nullptr;
    int bestRank = kNotToTap;
    for (game::QButton* b : _buttons) {
        if (!b->IsActiveAndEnabled() || !b->IsInteractive() || b->GetComponent<engine::RectTransform>() == nullptr)
            continue;
        const int rank = TapRank(*b, claimUnderWay);
        if (rank < bestRank) {
            best = b;
            bestRank = rank;
        }
    }
    return best;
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
