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
    bool seedRandom = false;  // the boot scene's: seeds the random generator once per launch
};

// The boot component of a level scene: fixes the frame rate and registers the scene's shared instances
// when created; empties the registry and the component cache when its scene goes. In the boot scene it also
// seeds the random generator.
class GameStartup : public engine::Component {
public:
    void Awake() override;
    // Not at creation: the seed takes the frame's duration, which is 0 before the first frame.
    void Start() override;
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
