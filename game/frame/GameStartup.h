#pragma once
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Joystick.h"
#include "game/weapons/evolution/WeaponPrefabContainer.h"

namespace game {

struct GameSetup {
    int targetFrameRate = 60;  // frames per second
    bool applyFrameRate = true;
};

// The boot component of a level scene: fixes the frame rate and registers the scene's shared instances
// when created; empties the registry and the component cache when its scene goes.
class GameStartup : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    void LockFrameRate();
    void InjectComponents();

    GameSetup gameSetup;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::VirtualCamera> virtualCamera;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<WeaponPrefabContainer> weaponPrefabContainer;
};

}  // namespace game
