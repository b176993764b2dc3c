#pragma once
#include "engine/camera/Camera.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "game/frame/TarnCache.h"
#include "game/hud/MarkerViewModel.h"
#include "game/hud/UnitMarkerCounter.h"
#include "game/units/Unit.h"
#include "game/units/UnitDeath.h"

namespace game {

// A unit's marker in the HUD: over the unit while it is well inside the screen, else an arrow pinned to the
// screen's edge band and turned toward it. UpdateUnitMarkers drives it; the unit's death removes its view.
//
// A unit behind the camera always counts as off the screen, whatever its projection: the mirrored projection
// of a point behind the lens would draw the mark over an empty spot. Its arrow sits on the band's edge on the
// side the unit is to in the camera's frame (left, right, above, below), at the bottom when straight behind.
class UnitMarker : public TarnCache, public ITarnInit {
public:
    static constexpr float BorderSizeXPercent = 0.05f;
    static constexpr float BorderSizeYPercent = 0.05f;
    static constexpr float UpdateDistanceTime = 0.2f;

    // A template with a MarkerViewModel on its root.
    engine::content::TemplateRef markerPrefab;
    engine::Ref<Unit> target;
    engine::Ref<UnitDeath> unitDeath;
    bool setRotation = true;

    float DistanceToPlayer = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

    // Creates the view one frame later, once the HUD and the player exist.
    void Init() override;

    void UpdateUnitMarker();
    void Disable();
    void DisposeMarker();

    void UpdateMarker(engine::Vector3 direction);
    bool IsTargetOffscreen();
    void PositionTargetOffscreen();
    void PositionTargetOnScreen();
    void SetRotation(engine::Vector3 direction);
    void SetDefaultRotation();
    void MatchView(bool offscreen);
    void SetMarkerView();
    void RemoveRectZPos();
    void TryUpdateDistanceToPlayer();

    static float BorderSizeX();
    static float BorderSizeY();

    bool IsMarkerOnScreen() const { return _viewModel && !_viewModel->offscreen; }
    MarkerViewModel* ViewModel() const { return _viewModel.Get(); }
    engine::Vector3 ScreenPos() const { return _screenPos; }
    engine::Vector3 RotationVector() const { return _rotationVector; }
    UnitMarkerCounter& GetUnitMarkerCounter();

private:
    static engine::Task InitAfterFrame(engine::Ref<UnitMarker> self);
    void CreateView();
    engine::Vector3 ProjectTarget() const;
    bool TargetIsBehindCamera() const;
    // Where the arrow of a unit behind the camera goes, before the clamp to the band.
    engine::Vector2 BehindCameraPoint() const;
    void PlaceView(engine::Vector3 screenPoint);

    engine::Ref<MarkerViewModel> _viewModel;
    engine::Ref<UnitMarkerCounter> _unitMarkerCounter;
    float _updateDistanceTimer = 0.0f;
    engine::Vector3 _rotationVector;
    engine::Vector3 _screenPos;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::Transform> _playerTransform;
    bool _disabled = false;
    engine::Subscription _onDeath;
};

}  // namespace game
