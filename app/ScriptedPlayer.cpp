#include "app/ScriptedPlayer.h"

#include <cmath>

#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ClaimRewardOnClick.h"
#include "game/facades/CommonGameplayFacade.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/frame/GameplaySettings.h"
#include "game/hud/Tutorial.h"
#include "game/levels/FinishScreenSceneLoader.h"
#include "game/movement/ObstacleTouchDetector.h"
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
// With a gun, an enemy this near is run from: a person steps out of a brute's reach, then turns to shoot again
// (the unit faces the way it walks, so it cannot shoot while running away).
constexpr float kBackOffDistance = 2.5f;
// Backing off that gets nowhere (against a wall, in a corner): when the player has gone less than this far in
// this long, a person turns and fights, and stands its ground for a while before it backs off again.
constexpr float kStuckDistance = 1.0f;
constexpr float kStuckCheckSeconds = 1.0f;
constexpr float kStandAfterBackOff = 1.5f;
// Shot distances up to this are a blade's: it has to close in.
constexpr float kBladeReach = 2.0f;
// Above the stick's dead zone, so that the model keeps turning toward the enemy, yet barely moving.
constexpr float kCreep = 0.2f;
constexpr float kDefaultShotDistance = 1.5f;
// Sight lines run at the units' chest height, over low things on the floor.
constexpr float kEyeHeight = 1.0f;
// Close enough to a place it went for.
constexpr float kArrived = 1.0f;
// How far a roaming probe may be from the mesh to count as a place on it.
constexpr float kSnapDistance = 2.0f;
// A roaming goal not reached by then (behind something the mesh walk misses) is given up for another.
constexpr float kRoamGoalSeconds = 5.0f;
// The walked grid's cells: about the stretch a person takes in at a glance while passing.
constexpr float kCellSize = 2.5f;
constexpr float kPi = 3.14159265f;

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
    game::Player* player = game::CommonGameplayFacade::Player();
    if (joystick == nullptr || player == nullptr) return;
    const engine::Vector3 from = player->GetTransform().Position();
    const float now = world.Clock().Time();
    if (player != _player.Get()) StartLevel(*player, from);
    MarkWalked(from);

    game::Enemy* seen = NearestVisibleEnemy(world, from);
    if (seen != _target.Get()) {
        // Out of sight: it is looked for where it was; a new one in sight is reacted to after a moment.
        if (game::Enemy* lost = _target.Get(); lost != nullptr && seen == nullptr) {
            _lastSeen = lost->GetTransform().Position();
            _hasLastSeen = true;
        }
        _target = seen;
        _reacted = false;
        std::uniform_real_distribution<float> reaction(kShortestReaction, kLongestReaction);
        _reactAt = now + reaction(_random);
    }
    game::Enemy* enemy = _target.Get();
    if (enemy != nullptr && !_reacted && now >= _reactAt) _reacted = true;
    if (enemy != nullptr && !_reacted) {
        // Still reacting: the hand goes on as it was.
        if (_stick.magnitude() > 0.0f)
            joystick->SetScriptedDirection(_stick);
        else
            Release();
        return;
    }
    if (enemy == nullptr) {
        Head(from, RoamGoal(from, now), 1.0f, false);
        return;
    }
    _hasLastSeen = false;
    _hasRoamGoal = false;
    const engine::Vector3 at = enemy->GetTransform().Position();
    const float shotDistance = ShotDistance(player->GetSceneObject());
    const float distance = FlatDistance(from, at);
    if (shotDistance > kBladeReach && distance < kBackOffDistance && now >= _standUntil) {
        if (!_backingOff || now - _backOffSince >= kStuckCheckSeconds) {
            const bool stuck = _backingOff && FlatDistance(from, _backOffFrom) < kStuckDistance;
            _backingOff = true;
            _backOffSince = now;
            _backOffFrom = from;
            if (stuck) _standUntil = now + kStandAfterBackOff;
        }
        if (now >= _standUntil) {
            Head(from, from + (from - at), 1.0f, true);
            return;
        }
    }
    _backingOff = false;
    const bool inReach = distance <= kHoldShare * shotDistance;
    Head(from, at, inReach ? kCreep : 1.0f, inReach);
}

void ScriptedPlayer::StartLevel(game::Player& player, engine::Vector3 at) {
    _player = &player;
    _target.Reset();
    _reacted = false;
    _hasLastSeen = false;
    _hasRoamGoal = false;
    _backingOff = false;
    _standUntil = 0.0f;
    _stick = {0.0f, 0.0f};
    _origin = at;
    _walked.fill(0);
}

void ScriptedPlayer::Head(engine::Vector3 from, engine::Vector3 toward, float speed, bool straight) {
    const engine::Vector3 to = straight ? toward : NextWaypoint(from, toward);
    engine::Vector2 stick{to.x - from.x, to.z - from.z};
    const float length = stick.magnitude();
    if (length < 1e-4f) {
        _stick = {0.0f, 0.0f};
        Release();
        return;
    }
    _stick = stick * (speed / length);
    _joystick->SetScriptedDirection(_stick);
}

game::Enemy* ScriptedPlayer::NearestVisibleEnemy(engine::World& world, engine::Vector3 from) {
    _enemies.clear();
    world.FindObjectsOfType(_enemies);
    game::Enemy* nearest = nullptr;
    float best = 0.0f;
    for (game::Enemy* e : _enemies) {
        const auto* unit = e->GetComponent<game::Unit>();
        if (unit == nullptr || !unit->unitHealth || unit->unitHealth->Health() <= 0) continue;
        const float d = FlatDistance(from, e->GetTransform().Position());
        if ((nearest == nullptr || d < best) && InSight(from, e->GetTransform().Position())) {
            nearest = e;
            best = d;
        }
    }
    return nearest;
}

bool ScriptedPlayer::InSight(engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 eye = from + engine::Vector3{0.0f, kEyeHeight, 0.0f};
    const engine::Vector3 direction = to + engine::Vector3{0.0f, kEyeHeight, 0.0f} - eye;
    const float distance = direction.magnitude();
    if (distance > kSightRange) return false;
    if (distance < 1e-4f) return true;
    // Only obstacles hide a unit: other units, pickups and the floor do not.
    const uint32_t notUnits = ~game::GameplaySettings::Require().unitsLayer;
    const int n = engine::PhysicsWorld::Get().RaycastAll(eye, direction, distance, _hits.data(),
                                                         static_cast<int>(_hits.size()), notUnits);
    for (int i = 0; i < n; ++i)
        if (const engine::SceneObject* hit = _hits[static_cast<size_t>(i)].GetSceneObject();
            hit != nullptr && hit->GetComponent<game::ObstacleColliderMark>() != nullptr)
            return false;
    return true;
}

engine::Vector3 ScriptedPlayer::RoamGoal(engine::Vector3 from, float now) {
    if (_hasLastSeen && FlatDistance(from, _lastSeen) > kArrived) return _lastSeen;
    _hasLastSeen = false;
    if (_hasRoamGoal && now < _roamGoalUntil && FlatDistance(from, _roamGoal) > kArrived) return _roamGoal;
    // Around the player, from a seeded first direction: the farthest point on the mesh not walked yet, else any.
    constexpr int kDirections = 12;
    constexpr float kReaches[] = {8.0f, 4.0f};
    const float first = std::uniform_real_distribution<float>(0.0f, 2.0f * kPi)(_random);
    bool found = false, foundUnwalked = false;
    engine::Vector3 goal = from;
    auto& navigation = engine::NavigationWorld::Get();
    for (const float reach : kReaches)
        for (int i = 0; i < kDirections && !foundUnwalked; ++i) {
            const float angle = first + 2.0f * kPi * static_cast<float>(i) / kDirections;
            const engine::Vector3 probe =
                from + engine::Vector3{reach * std::cos(angle), 0.0f, reach * std::sin(angle)};
            engine::NavMeshHit hit;
            if (!navigation.SamplePosition(probe, kSnapDistance, engine::kAllNavMeshAreas, hit)) continue;
            if (FlatDistance(from, hit.position) <= kArrived) continue;
            const bool unwalked = !Walked(hit.position);
            if (!found || unwalked) {
                goal = hit.position;
                found = true;
                foundUnwalked = unwalked;
            }
        }
    _roamGoal = goal;
    _hasRoamGoal = found;
    _roamGoalUntil = now + kRoamGoalSeconds;
    return goal;
}

namespace {
// The cell of `at` in a grid of kCellSize-metre cells centred on `origin`; -1 outside it.
int CellOf(engine::Vector3 origin, engine::Vector3 at, int cells) {
    const int x = static_cast<int>(std::floor((at.x - origin.x) / kCellSize)) + cells / 2;
    const int z = static_cast<int>(std::floor((at.z - origin.z) / kCellSize)) + cells / 2;
    return x < 0 || z < 0 || x >= cells || z >= cells ? -1 : z * cells + x;
}
}  // namespace

void ScriptedPlayer::MarkWalked(engine::Vector3 at) {
    if (const int cell = CellOf(_origin, at, kCells); cell >= 0) _walked[static_cast<size_t>(cell)] = 1;
}

bool ScriptedPlayer::Walked(engine::Vector3 at) const {
    const int cell = CellOf(_origin, at, kCells);
    return cell < 0 || _walked[static_cast<size_t>(cell)] != 0;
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
