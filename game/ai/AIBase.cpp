/*
 * Drives an enemy behaviour from Awake to the end of the level. Awake has the derived kind build
 * its machine, and Update then steps that machine every frame and the kind's own Tick at the
 * slower _tickDelay pace. The settings are fetched anew each frame, so the AI switch takes effect
 * at once.
 */
#include "game/ai/AIBase.h"

#include <typeinfo>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "game/frame/LazySugar.h"
#include "game/facades/SettingsFacade.h"

namespace game {

void AIBase::Awake() {
    GameStateMachineUser::Awake();
    const GeneralAISettings& settings = GeneralAISettings::Require();
    if (settings.fsmDebugEnabled) CreateDebugLabel(settings);
    // Looked up before InitStateMachine, so the kind can already use the hasher while it builds
    // its states.
    _hasher = LazySugar::FindLazy<UnitHasher>();
    InitStateMachine();
}

void AIBase::CreateDebugLabel(const GeneralAISettings& settings) {
    engine::content::Template& canvas =
        engine::Required(settings.debugCanvasPrefab.Get(), "GeneralAISettings.debugCanvasPrefab");
    engine::SceneObject& copy = engine::content::Instantiate(canvas, &GetSceneObject());
    copy.GetTransform().SetLocalPosition(engine::Vector3::zero());
    // Stays empty when the template holds no text label; UpdateDebugLabel then does nothing.
    _stateLabel = copy.GetComponentInChildren<engine::TextLabel>();
}

void AIBase::Update() {
    const GeneralAISettings& settings = GeneralAISettings::Require();
    // Without a machine its building failed, and said so when the behaviour was created.
    if (!IsEnabled() || !settings.isAIEnabled || !_fsm) return;
    _fsm->Tick();
    if (settings.fsmDebugEnabled) UpdateDebugLabel();
    if (_tickDelay <= 0.0f) {
        Tick();
        return;
    }
    const float now = engine::Time::time();
    if (now > _timeOfNextTick) {
        Tick();
        // Counted from this frame, not from the missed deadline, so late ticks are not caught up:
        // with a delay of 0.1, a tick at 2.03 allows the next one after 2.13.
        _timeOfNextTick = now + _tickDelay;
    }
}

void AIBase::UpdateDebugLabel() {
    engine::TextLabel* label = _stateLabel.Get();
    const AIState* state = _fsm->CurrentState();
    if (label == nullptr || state == nullptr) return;
    if (state->Commentary().empty() && state != _namedState) {
        // The class name is worked out once per state change, not every frame.
        _namedState = state;
        _stateClassName = engine::ShortTypeName(typeid(*state));
    }
    _labelText.assign(state->Commentary().empty() ? _stateClassName : state->Commentary());
    _labelText.append(GetAdditionalFsmDebugInfo());
    if (label->text != _labelText) label->text.assign(_labelText);
}

void AIBase::OnGameFinish() { SetEnabled(false); }

RANKFIRE_ABSTRACT(AIBase) { t.Field("_tickDelay", &AIBase::_tickDelay); }

}  // namespace game
