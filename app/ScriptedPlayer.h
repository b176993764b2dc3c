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
// that it keeps facing the enemy while its weapon fires. It taps the start overlay, and on a finish window the
// claim button first and then the way out, each a moment after it shows (pointer down, then up a frame later,
// over the button's rect); the HUD's other buttons are left alone.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(engine::Input& input) : _input(&input) {}

    // Before each frame: reads the scene and sets this frame's input.
    void BeforeFrame(engine::World& world);

private:
    // Holds still while a button it means to tap is on screen, and taps it.
    bool TapButton(engine::World& world);
    // The shown button to tap next: the start overlay, then an unclaimed reward, then a way out not yet taken.
    game::QButton* NextButtonToTap(engine::World& world);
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
    engine::Ref<game::QButton> _shown;       // the button to tap next
    int _framesShown = 0;                    // how long it has been on screen
};

}  // namespace app
