#pragma once
#include <cstdio>
#include <string>

#include "app/LevelRecord.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/flow/GameStateMachine.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitTag.h"

namespace app {

// Watches the levels being played and writes one line for each that ends:
//   Level_2  won   kills 4  weapon rank 5 (Shotgun)  money 500  skin guy  12.4 s
// Kills, weapon rank and seconds are taken when the level's result is known; the line is written when the
// level is left (the next level starts, or Finish), so that its money and selected skin include the reward
// claimed and the skin bought at its end. With a `records` file, each level's LevelRecord goes there too, as a
// JSON line written (and flushed) at its result.
class LevelReport {
public:
    explicit LevelReport(std::FILE* out, std::FILE* records = nullptr) : _out(out), _records(records) {}
    ~LevelReport();
    LevelReport(const LevelReport&) = delete;
    LevelReport& operator=(const LevelReport&) = delete;

    // After each frame.
    void AfterFrame(engine::World& world);
    // At the end of the run: writes the line of a level that ended and was not left.
    void Finish(engine::World& world) { WritePending(world); }
    int LevelsEnded() const { return _ended; }
    int LevelsStarted() const { return _started; }
    // A level (a scene with a player) is in play.
    bool InLevel() const { return static_cast<bool>(_player); }
    // Game seconds since the level in play started.
    float LevelSeconds(const engine::World& world) const { return world.Clock().Time() - _startedAt; }

private:
    void StartLevel(engine::World& world, game::Player& player);
    void Unsubscribe();
    void EndLevel(engine::World& world, bool won);
    LevelRecord Record(engine::World& world, bool won) const;
    void WritePending(engine::World& world);
    void CountKill() { ++_kills; }

    std::FILE* _out;
    std::FILE* _records;
    std::string _scene;                 // the level in play
    engine::Ref<game::Player> _player;  // its player: gone once the scene is left
    engine::Ref<game::GameStateMachine> _machine;
    engine::Ref<game::UnitAttack> _playerAttack;
    engine::EventToken _killToken = 0;
    float _startedAt = 0.0f;
    int _kills = 0;
    bool _resultWritten = false;
    // The ended level's line around its money; empty once written.
    std::string _pendingHead, _pendingTail;
    int _ended = 0;
    int _started = 0;
    int _level = 0;  // the game's number of the level in play
};

}  // namespace app
