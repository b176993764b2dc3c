/*
 * Follows a run frame by frame and turns what it finds in the world into results. A new player
 * object opens a level, a win or lose state ends it, and the next player or Finish writes its text
 * line. That line waits in two halves, because the money and skin between them are read only when
 * it is written; the JSON record goes out at the result itself. Kills are counted through a
 * subscription to the player's attack.
 */
#include "app/LevelReport.h"

#include <typeindex>

#include "engine/content/SceneManager.h"
#include "engine/content/TypeRegistry.h"
#include "game/facades/CommonGameplayFacade.h"
#include "game/frame/Refs.h"
#include "game/persistence/GameProgressionDatabase.h"
#include "game/rules/EnemiesCounter.h"
#include "game/rules/GameSessionTimer.h"
#include "game/units/Unit.h"
#include "game/units/UnitHealth.h"
#include "game/weapons/UnitWeaponAttack.h"
#include "game/weapons/WeaponPreset.h"
#include "game/weapons/WeaponType.h"
#include "game/weapons/evolution/WeaponPrefabContainer.h"

namespace app {

namespace {

std::string WeaponTypeName(game::WeaponType type) {
    if (const auto* info = engine::content::TypeRegistry::Get().FindEnum(typeid(game::WeaponType)))
        for (const auto& [value, name] : info->values)
            if (value == static_cast<long long>(type)) return name;
    return "?";
}

}  // namespace

LevelReport::~LevelReport() { Unsubscribe(); }

void LevelReport::Unsubscribe() {
    // The subscribed callback holds `this`, so it must be removed before the report goes; an
    // attack that is already gone needs no unsubscribing.
    if (game::UnitAttack* attack = _playerAttack.Get()) attack->OnKillPerformed.Unsubscribe(_killToken);
    _playerAttack.Reset();
}

void LevelReport::AfterFrame(engine::World& world) {
    game::Player* player = game::CommonGameplayFacade::Player();
    // Compares objects, so a level played again counts as a new one when its scene brings a new
    // player.
    if (player != nullptr && player != _player.Get()) StartLevel(world, *player);
    // After the result nothing more is taken until another player appears, so a state that lasts
    // for many frames ends the level once.
    if (!_player || _resultWritten) return;
    if (const game::GameStateMachine* machine = _machine.Get()) {
        if (machine->Was<game::WinState>())
            EndLevel(world, true);
        else if (machine->Was<game::LoseState>())
            EndLevel(world, false);
    }
}

void LevelReport::StartLevel(engine::World& world, game::Player& player) {
    WritePending(world);
    // Must come before the attack and token are replaced, as both are needed to remove the old
    // subscription.
    Unsubscribe();
    _player = &player;
    _scene = engine::content::SceneManager::ActiveSceneName();
    _machine = world.FindObjectOfType<game::GameStateMachine>();
    _startedAt = world.Clock().Time();
    _kills = 0;
    _resultWritten = false;
    ++_started;
    if (auto* progress = world.FindObjectOfType<game::GameProgressionDatabase>())
        _level = progress->PassedLevels.Value() + 1;
    if (const auto* unit = player.GetComponent<game::Unit>(); unit != nullptr && unit->unitAttack) {
        _playerAttack = unit->unitAttack;
        _killToken = unit->unitAttack->OnKillPerformed.Subscribe([this] { CountKill(); });
    }
}

LevelRecord LevelReport::Record(engine::World& world, bool won) const {
    LevelRecord r;
    r.index = _started;
    r.level = _level;
    r.scene = _scene;
    r.seconds = LevelSeconds(world);
    r.kills = _kills;
    // Enum values count from 0 and ranks from 1, so value 4 is rank 5; with no weapon the rank
    // stays 0.
    if (const auto* attack = _player->GetComponent<game::UnitWeaponAttack>())
        if (const game::WeaponPreset* preset = attack->CurrentPreset())
            r.weaponRank = static_cast<int>(preset->weaponType) + 1;
    // With five prefabs in the container, rank 5 is the last one.
    if (game::Refs::Has<game::WeaponPrefabContainer>())
        r.lastRank = r.weaponRank == static_cast<int>(game::Refs::Get<game::WeaponPrefabContainer>()->prefabsOnCurrentTypes.size());
    if (const auto* unit = _player->GetComponent<game::Unit>(); unit != nullptr && unit->unitHealth) {
        r.health = unit->unitHealth->Health();
        r.maxHealth = unit->unitHealth->MaxHealth();
    }
    // The cause of a win is worked out from the world, in this order: with no enemies left and the
    // clock also at zero, the end is Kills. Finish is what remains when neither holds.
    if (!won) {
        r.end = LevelEnd::Killed;
    } else if (const auto* counter = world.FindObjectOfType<game::EnemiesCounter>();
               counter != nullptr && counter->EnemyUnits.empty()) {
        r.end = LevelEnd::Kills;
    } else if (const auto* timer = world.FindObjectOfType<game::GameSessionTimer>();
               timer != nullptr && timer->timeToLose <= 0.0f) {
        r.end = LevelEnd::Clock;
    } else {
        r.end = LevelEnd::Finish;
    }
    return r;
}

void LevelReport::EndLevel(engine::World& world, bool won) {
    _resultWritten = true;
    ++_ended;
    const char* result = won ? "won" : "lost";
    if (_records != nullptr) {
        std::fputs(ToJsonLine(Record(world, won)).c_str(), _records);
        // Flushed at each level, so that the records so far have left the buffer if the process
        // ends early.
        std::fflush(_records);
    }
    std::string weapon = "none";
    if (const auto* attack = _player->GetComponent<game::UnitWeaponAttack>())
        if (const game::WeaponPreset* preset = attack->CurrentPreset()) {
            const game::WeaponType type = preset->weaponType;
            weapon = std::to_string(static_cast<int>(type) + 1) + " (" + WeaponTypeName(type) + ")";
        }
    char line[160];
    std::snprintf(line, sizeof line, "%-9s %-4s  kills %d  weapon rank %s  money ", _scene.c_str(), result, _kills,
                  weapon.c_str());
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "  %.1f s\n", LevelSeconds(world));
    _pendingHead = line;
    _pendingTail = seconds;
}

void LevelReport::WritePending(engine::World& world) {
    // An empty head means that no ended level waits: one left without a result gets no line, and a
    // second call writes nothing.
    if (_pendingHead.empty()) return;
    std::string money = "-";
    std::string skin = "-";
    if (auto* db = world.FindObjectOfType<game::GameProgressionDatabase>()) {
        money = std::to_string(static_cast<long long>(db->Money.Value()));
        skin = db->LastSelectedSkinName.Value();
    }
    std::fputs((_pendingHead + money + "  skin " + skin + _pendingTail).c_str(), _out);
    std::fflush(_out);
    _pendingHead.clear();
}

}  // namespace app
