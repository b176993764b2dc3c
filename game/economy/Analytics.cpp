/*
 * Reports the start and the finish of a level to the analytics service, and starts the social SDK
 * in the boot scene. Start records the time and the level id that OnGameFinish later reports, so
 * both events describe the same level. The SDK's callbacks go through global services, because
 * they can fire after this component is gone.
 */
#include "game/economy/Analytics.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/facades/CommonLazyFacade.h"
#include "game/levels/Level.h"
#include "game/persistence/QMath.h"
#include "platform/Services.h"

namespace game {

void Analytics::Awake() {
    GameStateMachineUser::Awake();
    if (IsBootScene()) StartSocialSdk();
}

void Analytics::Start() {
    _timeSinceStart = engine::Time::time();
    if (IsBootScene()) {
        // The boot scene clears the count and leaves before any level start is reported.
        CompletedLevelsCount.SetValue(0);
        return;
    }
    // Kept for the finish event: LevelId derives from the number of passed levels, which would
    // give another id if it rose before then.
    _levelId = LevelId();
    platform::Services::Analytics().LevelStarted({.levelId = _levelId,
                                                  .measureFrameRate = true,
                                                  .skin = CommonLazyFacade::Db()->LastSelectedSkinName.Value(),
                                                  .gameType = kGameType});
}

void Analytics::OnGameFinish() {
    const GameStateMachine* machine = StateMachine();
    // Anything other than a recorded win is reported as a loss, including a missing state machine.
    const bool won = machine != nullptr && machine->Was<WinState>();
    // Game time: time spent at a time scale of 0 does not count.
    const int32_t playTime = QMath::Round(engine::Time::time() - _timeSinceStart);
    platform::Services::Analytics().LevelFinished({.levelId = _levelId,
                                                   .result = won ? platform::LevelResult::Win : platform::LevelResult::Lose,
                                                   .playTimeSeconds = playTime,
                                                   .reason = "",
                                                   .enemy = "",
                                                   .gameType = kGameType});
}

bool Analytics::IsLevelScene() const { return Find<Level>() != nullptr; }

// Numbers start at 1: with 4 levels passed the current one is 5, and its id is "level_5".
int32_t Analytics::LevelNumber() { return CommonLazyFacade::Db()->PassedLevels.Value() + 1; }

std::string Analytics::LevelId() { return "level_" + std::to_string(LevelNumber()); }

void Analytics::StartSocialSdk() {
    platform::SocialSdk& social = platform::Services::Social();
    // An SDK that is already initialised, as when the boot scene is entered again, only needs
    // activating.
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The SDK outlives this scene: its callbacks hold nothing of the component.
    social.Initialize(
        [] {
            platform::SocialSdk& sdk = platform::Services::Social();
            if (sdk.IsInitialized()) sdk.ActivateApp();
            else engine::Log::Error("The social SDK failed to initialise; the game goes on without it");
        },
        [](bool shown) {
            // A time scale of 0 halts game time, so such a pause also stays out of the reported
            // play time. The callback may arrive while no world exists, hence the test.
            if (engine::World::Exists()) engine::Time::SetTimeScale(shown ? 1.0f : 0.0f);
        });
}

RANKFIRE_COMPONENT(Analytics) {}

}  // namespace game
