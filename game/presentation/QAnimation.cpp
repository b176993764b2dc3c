/*
 * Turns an animation's settings into one tween and drives it through small coroutines. Play and
 * Restart start BasePlayAndReplayBody, which waits out the delay of a first play, lets
 * InitAnimation build the tween through CreateTween when needed, then runs the given action on it
 * or hands it to the loop routine. A _plays of zero marks the next play as the first, and the
 * resets put it back there. Completion restarts the chained animations before it raises Completed.
 * Tweens and waits can outlive the component, so the routines hold a Ref to it and look again
 * after each wait.
 */
#include "game/presentation/QAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Waits.h"
#include "engine/tween/AnimationCurveCodec.h"
#include "engine/tween/TweenManager.h"
#include "game/health/HealthSugar.h"
#include "game/presentation/PairSugar.h"
#include "game/presentation/TweenSettings.h"

namespace game {

void QAnimation::Awake() {
    // Chained animations only ever play through their chain.
    for (const engine::Ref<QAnimation>& chained : _onComplete)
        if (QAnimation* next = chained.Get()) next->_playMode = AnimationPlayMode::PlayByScript;
}

void QAnimation::OnEnable() {
    // Headless there is no camera to become visible to: becoming active and enabled is the moment the
    // object can be seen.
    if (_playMode == AnimationPlayMode::PlayOnVisible && !_currentTween.IsActive()) Play();
}

void QAnimation::Start() {
    if (_playMode == AnimationPlayMode::PlayOnStart) Play();
}

void QAnimation::OnDestroy() {
    // Stopping just sets a flag; a waiting body sees it when it resumes and ends there.
    _loopRoutine.Stop();
    _basePlayAndReplayRoutine.Stop();
    Release(_currentTween);
    _currentTween = engine::Tween();
}

engine::Vector2 QAnimation::To() const { return PairOf(_to, to); }

engine::Vector2 QAnimation::Duration() const {
    // The asset's pair is used as it is, whatever isRandomnessSupported says, so a range in it is
    // drawn from even with randomness off.
    if (isDurationDataMode) {
        const DurationData* data = _durationData.Get();
        if (data == nullptr) throw engine::Failure("No duration data provided!");
        return data->Value();
    }
    return PairOf(_duration, duration);
}

engine::Vector2 QAnimation::StartDelay() const { return PairOf(_startDelay, startDelay); }
engine::Vector2 QAnimation::DelayBetweenYoyo() const { return PairOf(_delayBetweenYoyo, delayBetweenYoyo); }
engine::Vector2 QAnimation::DelayBetweenCycles() const { return PairOf(_delayBetweenCycles, delayBetweenCycles); }

float QAnimation::CalculatedDuration() {
    if (_calculatedDuration < 0.0f) _calculatedDuration = PairSugar::Draw(Duration());
    // The scale is applied on reading and not stored, so repeated calls don't compound it: a draw
    // of 0.5 in half mode gives 1.0 each time.
    return _calculatedDuration * DurationScale();
}

float QAnimation::CalculatedTo() {
    if (_calculatedTo < 0.0f) _calculatedTo = PairSugar::Draw(To());
    return _calculatedTo;
}

// With an own duration of 0.5 and two chained animations of 1.0 and 0.3, the result is 1.5,
// because chained animations start together and the longest decides. The durations drawn here are
// kept, so a tween already made with them agrees with the sum.
float QAnimation::ChainDuration() {
    const float own = CalculatedDuration();
    if (_measuring) return 0.0f;  // a chain that comes back here counts each animation once
    _measuring = true;
    float longest = 0.0f;
    for (const engine::Ref<QAnimation>& chained : _onComplete)
        if (QAnimation* next = chained.Get(); next != nullptr && !next->_measuring)
            longest = std::max(longest, next->ChainDuration());
    _measuring = false;
    return own + longest;
}

QAnimation& QAnimation::LastTweenInChain() {
    if (_measuring) return *this;
    // The branch that ends last closes the chain; on a tie the earlier one in the list.
    QAnimation* last = nullptr;
    float lastEnd = 0.0f;
    // Set before the branches are measured, so that a branch leading back here doesn't count this
    // animation again.
    _measuring = true;
    for (const engine::Ref<QAnimation>& chained : _onComplete) {
        QAnimation* next = chained.Get();
        if (next == nullptr || next->_measuring) continue;
        const float end = next->ChainDuration();
        // The null test lets the first branch win even with a length of zero, which the strict
        // comparison with lastEnd would reject.
        if (last == nullptr || end > lastEnd) {
            last = next;
            lastEnd = end;
        }
    }
    // The flag is still on during this descent, so a chain that loops back ends at the animation
    // before the repeat instead of recursing forever.
    QAnimation& result = last != nullptr ? last->LastTweenInChain() : *this;
    _measuring = false;
    return result;
}

QAnimation& QAnimation::Play() {
    StartPlayRoutine(false);
    return *this;
}

QAnimation& QAnimation::Restart() {
    StartPlayRoutine(true);
    return *this;
}

void QAnimation::StartPlayRoutine(bool restart) {
    // A routine still waiting out its start delay would otherwise run its action later, on top of
    // the new one.
    _basePlayAndReplayRoutine.Stop();
    // The tween is read when the action runs: the routine may have made a new one by then.
    const engine::Ref<QAnimation> self(this);
    if (restart)
        _basePlayAndReplayRoutine = BasePlayAndReplay([self] {
            if (QAnimation* a = self.Get()) a->_currentTween.Restart(true);
        });
    else
        _basePlayAndReplayRoutine = BasePlayAndReplay([self] {
            if (QAnimation* a = self.Get()) a->_currentTween.Play();
        });
}

QAnimation* QAnimation::Stop() {
    // Compares with an empty handle rather than asking IsActive, so a tween that was made and has
    // since been killed still returns this.
    if (_currentTween == engine::Tween()) return nullptr;
    // A pause between cycles lets the running leg end on its own; without one the animation halts at once.
    // Either way the loop goes no further: a paused tween would otherwise be replayed by its next leg.
    _loopRoutine.Stop();
    if (!(PairSugar::Draw(DelayBetweenCycles()) > 0.0f)) _currentTween.Pause();
    return this;
}

QAnimation& QAnimation::Play(engine::Vector3 endPoint, std::function<void()> onComplete) {
    // The end point has to be in place before InitAnimation, whose CreateTween reads it. Zeroing
    // _plays makes the following Play a first play again, with its start delay and its completion
    // handler.
    SetEndPoint(endPoint);
    _plays = 0;
    OnReset();
    InitAnimation();
    Play();
    if (onComplete) Completed.Subscribe(std::move(onComplete));
    return *this;
}

QAnimation& QAnimation::ReInit(bool killPrevious) {
    _plays = 0;
    OnReset();
    // Without the kill, InitAnimation releases the old tween, and one that is playing then runs on
    // to its end beside the new tween.
    if (killPrevious) _currentTween.Kill();
    InitAnimation();
    return *this;
}

QAnimation& QAnimation::SetTarget(engine::Transform& newTarget) {
    _target = &newTarget;
    OnSetTarget();
    return *this;
}

QAnimation& QAnimation::SetUpdateType(engine::TweenUpdateType type) {
    if (!_currentTween.IsActive()) throw engine::Failure("Cant set update type for tween if CurrentTween = null");
    _currentTween.SetUpdateType(type);
    return *this;
}

QAnimation& QAnimation::SetDuration(float d) {
    // Stops InitAnimation from clearing the value. The current tween keeps its length; the next
    // one made takes d, before DurationScale. A negative d counts as not drawn, so the next
    // reading draws from Duration and that draw is kept.
    _isCustomDuration = true;
    _calculatedDuration = d;
    return *this;
}

QAnimation& QAnimation::SetEndPoint(engine::Vector3 /*endPoint*/) { return *this; }

RoutineHandle QAnimation::PlayLooped() {
    return RoutineHandle::Start([this](RoutineHandle self) { return PlayLoopedBody(self); });
}

RoutineHandle QAnimation::BasePlayAndReplay(std::function<void()> callback) {
    // The lambda may hold callback by reference because Start calls it before returning. The
    // coroutine is the member function, which takes callback by value and so keeps it in its own
    // frame across waits; the lambda and its captures are gone by then.
    return RoutineHandle::Start(
        [this, &callback](RoutineHandle self) { return BasePlayAndReplayBody(self, std::move(callback)); });
}

RoutineHandle QAnimation::DoAfterStartDelay(std::function<void()> callback) {
    return RoutineHandle::Start(
        [this, &callback](RoutineHandle self) { return DoAfterStartDelayBody(self, std::move(callback)); });
}

// The routines are fire-and-forget: after every wait they end if this component is gone or they were stopped.
engine::Task QAnimation::BasePlayAndReplayBody(RoutineHandle self, std::function<void()> callback) {
    const engine::Ref<QAnimation> alive(this);
    const bool first = _plays == 0;
    if (first) OnBeforeFirstPlayAndInit();
    OnBeforePlayAndInit();
    // Leaving here doesn't raise _plays, so the next play after activation still counts as the
    // first.
    if (!Target().GetSceneObject().ActiveSelf()) co_return;

    // Replays skip the delay. As _plays is raised after the wait, a play stopped during the delay
    // leaves the next one a first play too.
    if (first && HasStartDelay()) {
        co_await engine::Seconds{PairSugar::Draw(StartDelay())};
        if (!alive || self.Stopped()) co_return;
    }
    // A relative animation gets a new tween at every play, so that it goes on from where the object is.
    if (!_currentTween.IsActive() || _isRelative) InitAnimation();
    if (first && _loops == 1) {
        // Set after InitAnimation so that it lands on the tween about to play. It captures a Ref
        // because a tween released while playing can complete after this component is gone.
        _currentTween.OnComplete([alive] {
            QAnimation* a = alive.Get();
            if (a == nullptr) return;
            a->RestartChainedIfHave();
            // A restarted animation may have destroyed this component, so the Ref is read again
            // before the event is raised.
            if ((a = alive.Get()) != nullptr) a->InvokeCompletion();
        });
    }
    ++_plays;
    if (IsLooped()) {
        // Two loop routines would drive the same tween against each other. The loop restarts the
        // tween itself, so callback goes unused here.
        _loopRoutine.Stop();
        _loopRoutine = PlayLooped();
    } else if (callback) {
        callback();
    }
}

engine::Task QAnimation::PlayLoopedBody(RoutineHandle self) {
    const engine::Ref<QAnimation> alive(this);
    _animationLoops = 0;
    // Each cycle is a forward and a backward leg and counts two.
    while (_loops == -1 || _animationLoops < _loops) {
        _currentTween.Restart(true);
        // The leg is timed by the clock, not by the tween's completion. CalculatedDuration returns
        // the kept draw, so the wait matches the tween as long as neither is renewed in between.
        co_await engine::Seconds{CalculatedDuration()};
        if (!alive || self.Stopped()) co_return;

        co_await engine::Seconds{PairSugar::Draw(DelayBetweenYoyo())};
        if (!alive || self.Stopped()) co_return;

        OnLoop();
        // Possible after the forward leg has finished because InitAnimation turned auto-kill off,
        // which keeps the tween alive.
        _currentTween.PlayBackwards();
        co_await engine::Seconds{CalculatedDuration()};
        if (!alive || self.Stopped()) co_return;

        _animationLoops += 2;
        // With _loops at 4 the counter reads 2 after the first cycle and 4 after the second, which
        // completes the animation. With -1 the two are never equal, as the counter is positive
        // here.
        if (_animationLoops == _loops && _destroyOnFinish) {
            RestartChainedIfHave();
            // Chained animations and event handlers can destroy this component, hence a test
            // before each further step.
            if (alive) InvokeCompletion();
            if (alive) DestroySelfAfterDelay();
            if (!alive) co_return;
        }

        co_await engine::Seconds{PairSugar::Draw(DelayBetweenCycles())};
        if (!alive || self.Stopped()) co_return;
    }
}

engine::Task QAnimation::DoAfterStartDelayBody(RoutineHandle self, std::function<void()> callback) {
    const engine::Ref<QAnimation> alive(this);
    co_await engine::Seconds{PairSugar::Draw(StartDelay())};
    if (!alive || self.Stopped()) co_return;
    if (callback) callback();
}

void QAnimation::InitAnimation() {
    // Has to come before CreateTween, which reads the duration and thereby draws the new one.
    if (!_isCustomDuration) _calculatedDuration = -1.0f;  // the new tween gets a new duration
    const engine::Tween previous = _currentTween;
    _currentTween = CreateTween();
    // An equal handle means CreateTween returned the tween already held, and releasing that would
    // end the one about to be played.
    if (previous != _currentTween) Release(previous);

    if (_isRelative) _currentTween.SetRelative(true);
    _currentTween.SetAutoKill(false);  // replayed by this component
    if (_ease == engine::Ease::Custom)
        _currentTween.SetEase(curve);
    else
        _currentTween.SetEase(_ease);
    if (_destroyOnFinish && _loops == 1) DestroySelfAfterDelay();
    if (isIncremental) {
        engine::Log::Info(isIncremental ? "True" : "False");
        _currentTween.SetLoops(-1, engine::LoopType::Incremental);
    }
}

void QAnimation::Release(engine::Tween tween) {
    if (!tween.IsActive()) return;
    if (tween.IsPlaying())
        tween.SetAutoKill(true);
    else
        tween.Kill();
}

void QAnimation::DestroySelfAfterDelay() {
    // The duration is the scaled one: 0.5 in half mode adds 1.0 to killDelay. The time runs from
    // this call, not from the start of play.
    const float delay = CalculatedDuration() + TweenSettings::Current().killDelay;
    HealthSugar::KillSelf(Target().GetSceneObject(), delay, false);
}

void QAnimation::InvokeCompletion() { Completed.Invoke(); }

void QAnimation::RestartChainedIfHave() {
    // A copy: a restarted animation may change this list from its handlers.
    const std::vector<engine::Ref<QAnimation>> chained = _onComplete;
    for (const engine::Ref<QAnimation>& next : chained)
        if (QAnimation* animation = next.Get()) animation->Restart();
}

void QAnimation::OnSpawn() {
    // A reused object begins like a new one, so its next play has the start delay and the
    // first-play hook again.
    _plays = 0;
    OnReset();
    InitAnimation();
}

void QAnimation::OnDespawn() {
    _plays = 0;
    OnReset();
    InitAnimation();
}

// Play is overloaded, so the cast is needed to choose the form without arguments.
RANKFIRE_ABSTRACT(QAnimation) {
    t.Field("_to", &QAnimation::_to)
        .Field("to", &QAnimation::to)
        .Field("_duration", &QAnimation::_duration)
        .Field("duration", &QAnimation::duration)
        .Field("_durationData", &QAnimation::_durationData)
        .Field("_startDelay", &QAnimation::_startDelay)
        .Field("startDelay", &QAnimation::startDelay)
        .Field("_delayBetweenYoyo", &QAnimation::_delayBetweenYoyo)
        .Field("delayBetweenYoyo", &QAnimation::delayBetweenYoyo)
        .Field("_delayBetweenCycles", &QAnimation::_delayBetweenCycles)
        .Field("delayBetweenCycles", &QAnimation::delayBetweenCycles)
        .Field("_loops", &QAnimation::_loops)
        .Field("_isRelative", &QAnimation::_isRelative)
        .Field("_destroyOnFinish", &QAnimation::_destroyOnFinish)
        .Field("_ease", &QAnimation::_ease)
        .Field("curve", &QAnimation::curve)
        .Field("_playMode", &QAnimation::_playMode)
        .Field("_onComplete", &QAnimation::_onComplete)
        .Field("isRandomnessSupported", &QAnimation::isRandomnessSupported)
        .Field("isDurationDataMode", &QAnimation::isDurationDataMode)
        .Field("isIncremental", &QAnimation::isIncremental)
        .Field("_target", &QAnimation::_target)
        .Method("Play", static_cast<QAnimation& (QAnimation::*)()>(&QAnimation::Play))
        .Method("Restart", &QAnimation::Restart)
        .Method("Stop", &QAnimation::Stop);
}

}  // namespace game
