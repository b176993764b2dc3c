#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/pools/IPoolItem.h"
#include "game/presentation/AnimationPlayMode.h"
#include "game/presentation/DurationData.h"
#include "game/presentation/RoutineHandle.h"

namespace game {

// The game's configurable animation: a kind (move, rotate, scale, fade, jump, punch) turns the designer's
// settings into one tween, which this base owns and replays. On top of the tween it adds random ranges for
// every value, a delay before the first play, yoyo loops with pauses between the legs and between the cycles,
// follow-up animations started on completion, a completion event and removal of the object when finished.
//
// Every value that can be randomised exists twice: a single value and a (minimum, maximum) pair used instead
// when isRandomnessSupported is set; the properties below return the pair in use.
class QAnimation : public engine::Component, public IPoolItem {
public:
    engine::Vector2 _to{1.0f, 1.0f};
    float to = 1.0f;  // alpha, scale factor, distance or angle on the axis, punch strength
    engine::Vector2 _duration{0.5f, 0.5f};
    float duration = 0.5f;  // seconds
    engine::Ref<DurationData> _durationData;  // instead of both durations when isDurationDataMode
    engine::Vector2 _startDelay;  // seconds before the first play
    float startDelay = 0.0f;
    engine::Vector2 _delayBetweenYoyo;  // seconds between the forward and the backward leg of a loop
    float delayBetweenYoyo = 0.0f;
    engine::Vector2 _delayBetweenCycles;  // seconds after each backward leg
    float delayBetweenCycles = 0.0f;
    int _loops = 1;  // legs: 1 plays once, -1 cycles until stopped, above 1 cycles (two legs a cycle)
    bool _isRelative = false;
    bool _destroyOnFinish = false;  // remove the target's object once finished
    engine::Ease _ease = engine::Ease::InOutSine;
    engine::AnimationCurve curve;  // the ease when _ease is Custom
    AnimationPlayMode _playMode = AnimationPlayMode::PlayOnStart;
    std::vector<engine::Ref<QAnimation>> _onComplete;  // restarted when this one completes
    bool isRandomnessSupported = false;
    bool isDurationDataMode = false;
    bool isIncremental = false;  // the tween itself loops forever, each loop going on from the last
    engine::Ref<engine::Transform> _target;  // the own transform while none is set

    engine::Event<> Completed;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // The pairs in use. Duration fails with "No duration data provided!" in duration-data mode without an asset.
    engine::Vector2 To() const;
    engine::Vector2 Duration() const;
    engine::Vector2 StartDelay() const;
    engine::Vector2 DelayBetweenYoyo() const;
    engine::Vector2 DelayBetweenCycles() const;
    // Drawn once and kept: the duration until the next initialisation (or for good after SetDuration), the end
    // value until it is drawn negative.
    float CalculatedDuration();
    float CalculatedTo();
    // This one's duration plus the longest chain among those it starts (start delays not counted).
    float ChainDuration();
    // The animation whose end closes the chain that starts here: itself when nothing is chained.
    QAnimation& LastTweenInChain();

    engine::Ease Ease() const { return _ease; }
    engine::Transform& Target() const { return _target ? *_target : GetTransform(); }
    engine::Tween CurrentTween() const { return _currentTween; }
    bool IsPlaying() const { return _currentTween.IsPlaying(); }
    bool IsLooped() const { return _loops > 1 || _loops == -1; }
    bool HasStartDelay() const { return !(StartDelay() == engine::Vector2::zero()); }
    int Plays() const { return _plays; }

    QAnimation& Play();
    // Plays from the beginning, the tween's own delay included.
    QAnimation& Restart();
    // nullptr when no tween was ever made. With a pause between cycles the current leg runs out; without
    // one the tween stops where it is.
    QAnimation* Stop();
    // Back to the first-play state with a new tween towards endPoint; onComplete joins Completed.
    QAnimation& Play(engine::Vector3 endPoint, std::function<void()> onComplete = nullptr);
    QAnimation& ReInit(bool killPrevious);
    QAnimation& SetTarget(engine::Transform& newTarget);
    // Fails with "Cant set update type for tween if CurrentTween = null" before a tween exists.
    QAnimation& SetUpdateType(engine::TweenUpdateType type);
    // Kept across initialisations.
    QAnimation& SetDuration(float d);
    virtual QAnimation& SetEndPoint(engine::Vector3 endPoint);

    // The routines; each returns the running routine's handle.
    RoutineHandle PlayLooped();
    RoutineHandle BasePlayAndReplay(std::function<void()> callback);
    RoutineHandle DoAfterStartDelay(std::function<void()> callback);

    void InitAnimation();
    void DestroySelfAfterDelay();
    void InvokeCompletion();
    void RestartChainedIfHave();

    void OnSpawn() override;
    void OnDespawn() override;

protected:
    virtual engine::Tween CreateTween() = 0;
    virtual void OnLoop() {}
    virtual void OnReset() {}
    virtual void OnBeforePlayAndInit() {}
    virtual void OnBeforeFirstPlayAndInit() {}
    virtual void OnSetTarget() {}
    // How much longer than the drawn (or set) duration the animation runs; half-mode movements cover twice.
    virtual float DurationScale() const { return 1.0f; }

    // The pair of a value: the randomised one, or (single, single).
    engine::Vector2 PairOf(engine::Vector2 pair, float single) const {
        return isRandomnessSupported ? pair : engine::Vector2{single, single};
    }

private:
    engine::Task BasePlayAndReplayBody(RoutineHandle self, std::function<void()> callback);
    engine::Task PlayLoopedBody(RoutineHandle self);
    engine::Task DoAfterStartDelayBody(RoutineHandle self, std::function<void()> callback);
    void StartPlayRoutine(bool restart);
    // Hands a tween this component no longer drives back to the library: killed when idle, else killed by
    // the library when it finishes (this component turned its auto-kill off).
    static void Release(engine::Tween tween);

    float _calculatedDuration = -1.0f;  // negative: not drawn yet; holds the unscaled value
    bool _isCustomDuration = false;
    float _calculatedTo = -1.0f;
    engine::Tween _currentTween;
    RoutineHandle _loopRoutine;
    RoutineHandle _basePlayAndReplayRoutine;
    int _animationLoops = 0;
    int _plays = 0;
    bool _measuring = false;  // inside ChainDuration or LastTweenInChain: a chain that loops back stops here
};

}  // namespace game
