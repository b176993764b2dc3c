#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {

class AnimationCurve;
class Object;
class TweenManager;

// How a tween with several loops goes on after each loop:
//   Restart     jumps back to the start value;
//   Yoyo        plays the loop backwards, then forwards again, ...;
//   Incremental starts each loop where the last ended, so the end value keeps growing by (end - start).
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Which of the frame's times moves a tween: Scaled stops while the time scale is 0 (game pauses), Real does not
// (pause menus, delayed UI).
enum class TweenClock : uint8_t { Scaled, Real };

// Which pass of the frame moves a tween: Normal with the frame's tween phase, Late after the LateUpdate pass,
// Fixed in every physics step (by the fixed delta), Manual only through TweenManager::ManualUpdate.
enum class TweenUpdateType : uint8_t { Normal, Late, Fixed, Manual };

// A handle to a tween in its manager's pool: copy it freely. Once the tween is killed (or its slot reused by a
// later tween) the handle reports it dead and every call on it does nothing; it never dangles, even after the
// manager itself is gone.
//
// Setters return the handle so they chain: DOMove(t, to, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).
// Values that only matter at the tween's start (relative, delay) take effect if set before it starts.
class Tween {
public:
    Tween() = default;  // a handle to nothing

    // Exists and has not been killed.
    bool IsActive() const;
    // Active, not paused and not complete; a tween still waiting out its delay is playing.
    bool IsPlaying() const;
    // Active and at its end; only a tween with auto-kill off stays around in that state.
    bool IsComplete() const;
    bool IsBackwards() const;
    // Loops finished so far.
    int CompletedLoops() const;
    // Progress in [0, 1] through the current loop or, with includeLoops and a finite loop count, the whole tween.
    float ElapsedPercentage(bool includeLoops = true) const;

    Tween Play() const;
    Tween Pause() const;
    // Back to the start value and the first loop, playing forwards; with includeDelay the delay runs again.
    Tween Restart(bool includeDelay = true) const;
    // Plays towards the start and stops there (a rewound tween is not complete, and auto-kill leaves it alone).
    Tween PlayBackwards() const;
    Tween PlayForward() const;
    // Jumps to `seconds` into the tween (loops laid end to end, delay skipped). Fires no callback, kills nothing.
    Tween Goto(float seconds, bool andPlay = false) const;
    // Jumps to the end of the last loop (of the current one when looping forever), then completes as usual.
    void Complete() const;
    // Stops the tween for good, leaving the target as it is, or at the end first when complete is true.
    void Kill(bool complete = false) const;

    Tween SetEase(Ease ease) const;
    // Progress follows the curve over time 0..1; a curve that does not end at 1 lands elsewhere than the end.
    Tween SetEase(const AnimationCurve& curve) const;
    // The end value is taken as an offset from the start value captured when the tween starts.
    Tween SetRelative(bool relative = true) const;
    // On by default: the tween is killed when it completes. Off, it stays complete and can be replayed.
    Tween SetAutoKill(bool autoKill) const;
    // loops: 1 plays once (0 too), -1 or any negative forever.
    Tween SetLoops(int loops, LoopType loopType = LoopType::Restart) const;
    Tween SetDelay(float seconds) const;
    Tween SetUpdate(bool ignoreTimeScale) const;
    Tween SetClock(TweenClock clock) const;
    // Moves the tween to another pass of the frame; in the world's own manager the Late and Fixed passes run
    // by themselves from the first tween that asks for them.
    Tween SetUpdateType(TweenUpdateType type) const;
    // A name that TweenManager::Restart(target, id) looks tweens up by; several tweens may share one.
    Tween SetId(std::string id) const;
    // Binds a tween with no target of its own (a value tween or delayed call) to an object: it is killed when
    // the object dies and by TweenManager::Kill(object). Ignored by tweens that already have a target.
    Tween SetTarget(const Object& target) const;

    // Callbacks run inside the manager's Advance (or the call that caused them); they may create, kill or
    // replay tweens, this one included.
    Tween OnComplete(std::function<void()> callback) const;
    // At the end of every loop, the last one included, in either direction.
    Tween OnStepComplete(std::function<void()> callback) const;
    // Once, when the tween dies for any reason (killed, completed with auto-kill, target gone, KillAll).
    Tween OnKill(std::function<void()> callback) const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, uint32_t managerSerial, uint32_t index, uint32_t generation)
        : _manager(manager), _managerSerial(managerSerial), _index(index), _generation(generation) {}

    TweenManager* _manager = nullptr;
    uint32_t _managerSerial = 0;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

}  // namespace engine
