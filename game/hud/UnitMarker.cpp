/*
 * Keeps a HUD view on its unit's projected screen point, or pins it to the edge band when that
 * point is not well inside the screen. Enabling puts the marker on the counter's list, while Init
 * creates the view a frame later; until view, target, player and camera are all present,
 * UpdateUnitMarker does nothing. Each update then projects the target, takes the on-screen or
 * off-screen path to place and turn the view, and finally switches the arrow and the mark to
 * match.
 */
#include "game/hud/UnitMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/frame/Refs.h"
#include "game/hud/MarkerRoot.h"
#include "game/pools/TarnPool.h"

namespace game {

// The band scales with the screen: at 1920 by 1080 it is 96 pixels at the sides and 54 at the top
// and bottom.
float UnitMarker::BorderSizeX() { return static_cast<float>(engine::Screen::Width()) * BorderSizeXPercent; }
float UnitMarker::BorderSizeY() { return static_cast<float>(engine::Screen::Height()) * BorderSizeYPercent; }

UnitMarkerCounter& UnitMarker::GetUnitMarkerCounter() { return *Refs::HeldOrNotNull(_unitMarkerCounter); }

void UnitMarker::OnEnable() { GetUnitMarkerCounter().AllMarkers.push_back(this); }

void UnitMarker::OnDisable() {
    // Off the list, the driver no longer moves the view: left shown, it would hang where the unit last was.
    Disable();
    // The counter may already be gone when the whole scene is torn down.
    UnitMarkerCounter* counter = _unitMarkerCounter.Get();
    if (counter == nullptr) return;
    std::erase(counter->AllMarkers, this);
}

void UnitMarker::Init() { engine::TaskScheduler::Run(InitAfterFrame(engine::Ref<UnitMarker>(this))); }

// Static and given a Ref, so that a marker destroyed during the wait is noticed and creates no
// view.
engine::Task UnitMarker::InitAfterFrame(engine::Ref<UnitMarker> self) {
    // The HUD canvas and the player are placed in the same frame as the units.
    co_await engine::NextFrame{};
    if (UnitMarker* marker = self.Get()) marker->CreateView();
}

void UnitMarker::CreateView() {
    // The template and the root are both checked before the spawn, so a failure here leaves no
    // stray view in the HUD.
    const engine::SceneObject& prototype = markerPrefab.RequirePrototype("marker");
    if (prototype.GetComponent<MarkerViewModel>() == nullptr)
        throw engine::Failure("the marker template \"" + markerPrefab.name + "\" has no MarkerViewModel on its root");
    MarkerRoot* root = Refs::Get<MarkerRoot>(true);
    if (root == nullptr || !root->Parent)
        throw engine::Failure("the marker of \"" + GetName() + "\" finds no MarkerRoot with a Parent in the scene");
    engine::SceneObject& view =
        TarnPool::Spawn(prototype, &root->Parent->GetTransform(), engine::Quaternion::identity(), false, false);
    _viewModel = view.GetComponent<MarkerViewModel>();

    if (PlayerUnit* player = Refs::Get<PlayerUnit>(true)) _playerTransform = player->cachedTransform;
    _mainCamera = Refs::Get<engine::Camera>(true);
    if (_mainCamera) _cameraTransform = &_mainCamera->GetTransform();
    // A marker with no one to measure from or nothing to project through would stay still for the whole level.
    if (!_playerTransform) engine::Log::Error("The marker of \"" + GetName() + "\" finds no player unit: it stays hidden");
    if (!_mainCamera) engine::Log::Error("The marker of \"" + GetName() + "\" finds no camera: it stays hidden");

    // Bound last, once there is a view for the death to remove. A marker without a unitDeath
    // simply has no such trigger.
    if (unitDeath) _onDeath.Bind(*unitDeath, unitDeath->OnDeath, this, [this] { DisposeMarker(); });
}

void UnitMarker::UpdateUnitMarker() {
    if (!target || !target->cachedTransform || !_viewModel || !_playerTransform || !_mainCamera) return;
    // Measured from the player, not from the camera, so the arrow shows which way the target lies
    // from the player.
    const engine::Vector3 towardTarget = target->cachedTransform->Position() - _playerTransform->Position();
    UpdateMarker(towardTarget.normalized());
    TryUpdateDistanceToPlayer();
}

void UnitMarker::TryUpdateDistanceToPlayer() {
    // The timer starts at 0, so the first update measures at once. Overshoot is dropped: with
    // frames of 0.03 seconds it passes zero on the seventh, so the distance is refreshed every
    // 0.21 seconds.
    _updateDistanceTimer -= engine::Time::deltaTime();
    if (_updateDistanceTimer > 0.0f) return;
    _updateDistanceTimer = UpdateDistanceTime;
    DistanceToPlayer = engine::Vector3::Distance(target->cachedTransform->Position(), _playerTransform->Position());
}

void UnitMarker::UpdateMarker(engine::Vector3 direction) {
    const bool offscreen = IsTargetOffscreen();
    if (offscreen) {
        PositionTargetOffscreen();
        SetRotation(direction);
    } else {
        PositionTargetOnScreen();
        SetDefaultRotation();
    }
    MatchView(offscreen);
}

engine::Vector3 UnitMarker::ProjectTarget() const {
    const engine::Vector2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    return _mainCamera->WorldToScreenPoint(target->cachedTransform->Position(), screen);
}

// Only the sign matters, so the vector needs no normalizing. A target exactly level with the
// camera, where the product is 0, does not count as behind.
bool UnitMarker::TargetIsBehindCamera() const {
    const engine::Vector3 fromCamera = target->cachedTransform->Position() - _cameraTransform->Position();
    return engine::Vector3::Dot(fromCamera, _cameraTransform->Forward()) < 0.0f;
}

// The band's inner edge itself counts as off the screen: at a width of 1920, x = 96 is off and x =
// 97 is on.
bool UnitMarker::IsTargetOffscreen() {
    _screenPos = ProjectTarget();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const float bx = BorderSizeX(), by = BorderSizeY();
    return _screenPos.x <= bx || _screenPos.x >= width - bx || _screenPos.y <= by || _screenPos.y >= height - by ||
           TargetIsBehindCamera();
}

engine::Vector2 UnitMarker::BehindCameraPoint() const {
    const engine::Vector3 fromCamera = target->cachedTransform->Position() - _cameraTransform->Position();
    engine::Vector2 side{engine::Vector3::Dot(fromCamera, _cameraTransform->Right()),
                         engine::Vector3::Dot(fromCamera, _cameraTransform->Up())};
    // Straight behind, both parts are 0 and both reaches below would be infinite, and 0 times
    // infinity is not a number. Pointing down instead gives the middle of the bottom edge.
    if (side.x == 0.0f && side.y == 0.0f) side.y = -1.0f;
    // Out from the screen's centre along that side until the band's inner edge is met.
    const float halfWidth = static_cast<float>(engine::Screen::Width()) * 0.5f;
    const float halfHeight = static_cast<float>(engine::Screen::Height()) * 0.5f;
    // A zero part never meets its edge, so its infinite reach leaves the choice to the other axis.
    const float reachX = side.x != 0.0f ? (halfWidth - BorderSizeX()) / std::abs(side.x) : INFINITY;
    const float reachY = side.y != 0.0f ? (halfHeight - BorderSizeY()) / std::abs(side.y) : INFINITY;
    // The smaller reach is the edge met first. At 1920 by 1080 a side of (2, 1) gives 864 / 2 =
    // 432 and 486 / 1 = 486, so the point is (960 + 864, 540 + 432) = (1824, 972), on the right
    // edge.
    const float reach = std::min(reachX, reachY);
    return {halfWidth + side.x * reach, halfHeight + side.y * reach};
}

void UnitMarker::PositionTargetOffscreen() {
    _screenPos = ProjectTarget();
    if (TargetIsBehindCamera()) {
        const engine::Vector2 point = BehindCameraPoint();
        // Only x and y are replaced; z keeps the projected depth, which PlaceView uses.
        _screenPos.x = point.x;
        _screenPos.y = point.y;
    }
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const float bx = BorderSizeX(), by = BorderSizeY();
    // Each axis is clamped by itself, so a target far to the right keeps its height: at 1920 by
    // 1080, (2500, 400) becomes (1824, 400).
    if (_screenPos.x <= bx) _screenPos.x = bx;
    if (_screenPos.x >= width - bx) _screenPos.x = width - bx;
    if (_screenPos.y <= by) _screenPos.y = by;
    if (_screenPos.y >= height - by) _screenPos.y = height - by;
    PlaceView(_screenPos);
}

void UnitMarker::PositionTargetOnScreen() {
    _screenPos = ProjectTarget();
    PlaceView(_screenPos);
    // Has to follow PlaceView, which writes the projected depth into the local z.
    RemoveRectZPos();
}

void UnitMarker::PlaceView(engine::Vector3 screenPoint) {
    engine::SceneObject& view = _viewModel->GetSceneObject();
    engine::PlaceAtScreenPoint(view, {screenPoint.x, screenPoint.y});
    engine::Transform& transform = view.GetTransform();
    // Read after the placement, so that its x and y are kept and only z changes.
    const engine::Vector3 local = transform.LocalPosition();
    transform.SetLocalPosition({local.x, local.y, screenPoint.z});
}

void UnitMarker::RemoveRectZPos() {
    engine::Transform& transform = _viewModel->GetTransform();
    const engine::Vector3 local = transform.LocalPosition();
    transform.SetLocalPosition({local.x, local.y, 0.0f});
}

// Height is ignored: a direction along +z gives 90 degrees and one along -x gives 180.
void UnitMarker::SetRotation(engine::Vector3 direction) {
    if (!setRotation) return;
    // In world space, from the x axis toward the z axis, kept within -180 to 180 degrees.
    const float angle = std::fmod(std::atan2(direction.z, direction.x) * 57.29578f, 360.0f);
    _rotationVector.z = angle;
    _viewModel->GetTransform().SetLocalEulerAngles({_rotationVector.x, _rotationVector.y, angle});
}

void UnitMarker::SetDefaultRotation() { _viewModel->GetTransform().SetLocalEulerAngles(engine::Vector3::zero()); }

// The views are switched only on a change, not on every update. After Disable the stored state is
// shown again first, and a changed offscreen flag then switches it in the same call.
void UnitMarker::MatchView(bool offscreen) {
    if (_disabled) {
        _disabled = false;
        SetMarkerView();
    }
    if (_viewModel->offscreen != offscreen) {
        _viewModel->offscreen = offscreen;
        SetMarkerView();
    }
}

void UnitMarker::SetMarkerView() {
    const bool offscreen = _viewModel->offscreen;
    if (engine::SceneObject* arrow = _viewModel->offscreenView.Get()) arrow->SetActive(offscreen);
    if (engine::SceneObject* mark = _viewModel->onscreenView.Get()) mark->SetActive(!offscreen);
}

// Hides both views but leaves the offscreen flag alone, so that MatchView can restore them on the
// next update.
void UnitMarker::Disable() {
    if (!_viewModel || _disabled) return;
    _disabled = true;
    if (engine::SceneObject* arrow = _viewModel->offscreenView.Get()) arrow->SetActive(false);
    if (engine::SceneObject* mark = _viewModel->onscreenView.Get()) mark->SetActive(false);
}

void UnitMarker::DisposeMarker() {
    _onDeath.Reset();
    // Destroyed, not despawned: a pooled copy would come back on another unit with this one's state.
    if (MarkerViewModel* view = _viewModel.Get()) engine::World::Current().Destroy(&view->GetSceneObject());
    // With no view held, later calls to UpdateUnitMarker and Disable return early.
    _viewModel = nullptr;
    SetTarnCacheSystemActive(false);
}

RANKFIRE_COMPONENT(UnitMarker) {
    t.Field("markerPrefab", &UnitMarker::markerPrefab)
        .Field("target", &UnitMarker::target)
        .Field("unitDeath", &UnitMarker::unitDeath)
        .Field("setRotation", &UnitMarker::setRotation);
}

}  // namespace game
