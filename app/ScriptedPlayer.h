#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/math/Vector3.h"
#include "game/ui/QButton.h"
#include "game/units/UnitTag.h"

namespace app {

// Plays the game as a person would, through the input alone: steers the joystick toward the nearest living
// enemy along the navigation mesh (around obstacles), slows to a creep at about its weapon's shot distance so
// that it keeps facing the enemy while its weapon fires, and taps the button of a finish window once it shows
// (pointer down, then up a frame later, over the button's rect).
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(engine::Input& input) : _input(&input) {}

    // Before each frame: reads the scene and sets this frame's input.
    void BeforeFrame(engine::World& world);

private:
    bool TapFinishButton(engine::World& world);
    void Steer(engine::World& world);
    // The nearest enemy still alive; nullptr for none.
    game::Enemy* NearestLivingEnemy(engine::World& world, engine::Vector3 from);
    // Where to head for `to` from `from`: the next corner of the walk over the mesh, or `to` itself off the mesh.
    engine::Vector3 NextWaypoint(engine::Vector3 from, engine::Vector3 to);
    void Release();

    engine::Input* _input;
    engine::Ref<engine::Joystick> _joystick;
    std::vector<game::Enemy*> _enemies;      // reused every frame
    std::vector<game::QButton*> _buttons;    // reused every frame
    engine::Ref<game::QButton> _pressed;     // the button pressed last frame, released this one
    engine::Ref<engine::SceneObject> _tappedIn;  // the scene root of the last tap: one tap per window
    int _framesShown = 0;                    // how long a finish button has been on screen
};

}  // namespace app
