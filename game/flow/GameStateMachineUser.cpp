/*
 * Connects a component to the state machine. Awake or StateMachine, whichever comes first, finds
 * the machine and binds the callbacks; from then on pushed states arrive as calls to the virtual
 * methods.
 */
#include "game/flow/GameStateMachineUser.h"

#include "game/frame/LazySugar.h"

namespace game {

void GameStateMachineUser::Awake() {
    if (!_gameStateMachine) {
        _gameStateMachine = LazySugar::FindLazy<GameStateMachine>();
        if (_gameStateMachine) BindCallbacks();
    }
}

GameStateMachine* GameStateMachineUser::StateMachine() {
    // Binding happens only together with a new find, so one machine does not get the same
    // callbacks twice.
    if (!_gameStateMachine) {
        _gameStateMachine = LazySugar::FindLazy<GameStateMachine>();
        if (_gameStateMachine) BindCallbacks();
    }
    return _gameStateMachine.Get();
}

void GameStateMachineUser::BindCallbacks() {
    GameStateMachine& m = *_gameStateMachine;
    // Guarded by this component: a destroyed user is never called back.
    m.On<RunningState>([this] { OnGameRun(); }, nullptr, this);
    m.On<ChestState>([this] { OnChest(); }, nullptr, this);
    m.On<PauseState>([this] { OnGamePause(); }, nullptr, this);
    m.On<WinState>([this] { OnGameWin(); }, nullptr, this);
    m.On<LoseState>([this] { OnGameLose(); }, nullptr, this);
    m.On<SceneLoading>([this] { OnPostgame(); }, nullptr, this);
    // Registered last on purpose: subscribers run in order of registration, so this follows the
    // win or lose callback above.
    m.On<WinState, LoseState>([this] { OnGameFinish(); }, nullptr, this);
}

}  // namespace game
