#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/ui/QButton.h"
#include "game/units/UnitTag.h"

namespace app {

// Plays the game as a person would, through the input alone, and no better: it goes for the nearest living
// enemy it can see (no obstacle between them), a reaction time after that enemy first came into sight, along
// the navigation mesh, and slows to a creep at about its weapon's shot distance so that it keeps facing the
// enemy while its weapon fires. With none in sight it heads for where it last saw one, else roams toward the
// parts of the level it has not walked yet. It taps the start overlay, and on a finish window the claim button
// first and then the way out, each a moment after it shows (pointer down, then up a frame later, over the
// button's rect); the HUD's other buttons are left alone. The same seed plays the same way.
class ScriptedPlayer {
public:
    // A person's reaction time to an enemy coming into sight, in seconds: drawn anew for each.
    static constexpr float kShortestReaction = 0.25f;
    static constexpr float kLongestReaction = 0.4f;
    // Farther than this an enemy is off the phone's screen.
    static constexpr float kSightRange = 20.0f;

    // Unseeded, it plays one way; the game around it varies all the same.
    ScriptedPlayer(engine::Input& input, std::optional<unsigned> seed) : _input(&input), _random(seed.value_or(0)) {}

    // Before each frame: reads the scene and sets this frame's input.
    void BeforeFrame(engine::World& world);
    // The enemy it is going for (reacted to and in sight, or reacting to); nullptr for none.
    game::Enemy* Target() const { return _target.Get(); }
    // It has reacted to its target and is heading for it.
    bool Hunting() const { return _target && _reacted; }

private:
    // Holds still while a button it means to tap is on screen, and taps it.
    bool TapButton(engine::World& world);
    // The shown button to tap next: the start overlay, then an unclaimed reward, then a way out not yet taken.
    game::QButton* NextButtonToTap(engine::World& world);
    void Steer(engine::World& world);
    // The nearest enemy still alive that the player can see from `from`; nullptr for none.
    game::Enemy* NearestVisibleEnemy(engine::World& world, engine::Vector3 from);
    // No obstacle on the straight line between the two, at the units' chest height.
    bool InSight(engine::Vector3 from, engine::Vector3 to);
    // Where to go with no enemy in sight: where one was last seen, else a part of the level not walked yet.
    engine::Vector3 RoamGoal(engine::Vector3 from, float now);
    void StartLevel(game::Player& player, engine::Vector3 at);
    void MarkWalked(engine::Vector3 at);
    bool Walked(engine::Vector3 at) const;
    // Sets the stick toward `toward` at `speed` (0 .. 1), over the mesh unless `straight`.
    void Head(engine::Vector3 from, engine::Vector3 toward, float speed, bool straight);
    // Where to head for `to` from `from`: the next corner of the walk over the mesh, or `to` itself off the mesh.
    engine::Vector3 NextWaypoint(engine::Vector3 from, engine::Vector3 to);
    void Release();

    engine::Input* _input;
    engine::Ref<engine::Joystick> _joystick;
    std::vector<game::Enemy*> _enemies;        // reused every frame
    std::vector<game::QButton*> _buttons;      // reused every frame
    std::array<engine::RaycastHit, 16> _hits;  // reused by every sight line
    engine::Ref<game::QButton> _pressed;       // the button pressed last frame, released this one
    engine::Ref<game::QButton> _shown;         // the button to tap next
    int _framesShown = 0;                      // how long it has been on screen

    std::mt19937 _random;
    engine::Ref<game::Player> _player;  // the level's player: a new one starts the level's memory afresh
    engine::Ref<game::Enemy> _target;
    float _reactAt = 0.0f;  // game time at which it moves for the target
    bool _reacted = false;
    bool _hasLastSeen = false;
    engine::Vector3 _lastSeen;
    bool _hasRoamGoal = false;
    engine::Vector3 _roamGoal;
    float _roamGoalUntil = 0.0f;  // a goal it cannot reach is given up then
    engine::Vector2 _stick;       // last frame's stick, kept while it reacts
    bool _backingOff = false;
    float _backOffSince = 0.0f;  // game time the current stretch of backing off began
    engine::Vector3 _backOffFrom;  // where it began
    float _standUntil = 0.0f;    // it fights from where it stands until then, however near the enemy
    // The level's floor in cells around where the player started: which it has walked.
    static constexpr int kCells = 64;
    engine::Vector3 _origin;
    std::array<uint8_t, kCells * kCells> _walked{};
};

}  // namespace app
