#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class IAlphaTarget;
class Transform;

// What a tween drives. Transform kinds write the target's transform; value kinds call a setter.
enum class TweenKind : uint8_t {
    Callback,       // nothing: a delayed call
    FloatValue,
    VectorValue,
    Position,       // world
    LocalPosition,
    Rotation,       // world Euler angles, component-wise
    LocalRotation,  // local Euler angles, component-wise
    LocalScale,
    Alpha,
    Jump,           // world position with hops
    LocalJump,      // local position with hops
    PunchPosition,  // local
    PunchScale,
    PunchRotation,  // local, Euler offsets
    ShakePosition,  // local
    ShakeRotation,  // local, Euler offsets
};

// Everything a factory knows about a new tween. Game code uses the factories of Tweens.h, not this.
struct TweenSetup {
    TweenKind kind = TweenKind::Callback;
    float duration = 0.0f;
    Transform* transform = nullptr;
    IAlphaTarget* alpha = nullptr;
    Object* target = nullptr;  // for liveness: the transform, or the alpha target's owner
    Vector3 from;              // value kinds only; others read it from the target when they start
    Vector3 to;                // end value, or punch / shake strength
    uint8_t axes = 0b111;      // x, y, z bits: which components a transform kind writes
    float power = 0.0f;        // jump height
    int count = 0;             // jumps, or vibrato
    float shape = 0.0f;        // punch elasticity, or shake randomness in degrees
    bool fadeOut = true;       // shake
    uint32_t seed = 0;         // shake
    Ease ease = Ease::OutQuad;
    TweenClock clock = TweenClock::Scaled;
    std::function<void(float)> setFloat;
    std::function<void(Vector3)> setVector;
    std::function<void()> action;  // a delayed call's callback
};

// Owns every tween of the world and advances them once a frame (phase 6 of World::Step); tweens moved to
// another update type advance in their own pass instead (AdvanceLate, AdvanceFixed, ManualUpdate).
//
// Tweens advance in creation order. A tween created during Advance (from a callback) first advances at the next
// call. Kills take effect at once (the handle reports dead, no callback of the tween runs again) but the slot is
// recycled only after the advance loop, so callbacks may create, kill, replay or KillAll freely.
//
// Storage is a pool of fixed-size chunks that never move; Advance allocates nothing, and the pool grows by a
// chunk only when a tween is created while it is full.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Scaled-clock tweens move by deltaTime, real-clock ones by unscaledDeltaTime. A call from inside a
    // callback of this manager's Advance is ignored.
    void Advance(float deltaTime, float unscaledDeltaTime);
    // The passes of the other update types, with the same rules as Advance. In the world's manager the late
    // pass runs after LateUpdate and the fixed one after each physics step (TweenUpdatePhases).
    void AdvanceLate(float deltaTime, float unscaledDeltaTime);
    void AdvanceFixed(float fixedDeltaTime, float unscaledFixedDeltaTime);
    void ManualUpdate(float deltaTime, float unscaledDeltaTime);
    // Kills every tween; tweens created by their OnKill callbacks survive.
    void KillAll();
    // Kills every tween made on this object (a transform tween's Transform, a fade's alpha owner, the object given
    // to SetTarget); returns how many.
    int Kill(const Object& target, bool complete = false);
    // Restarts every tween made on this object (as for Kill) that carries this id; returns how many.
    int Restart(const Object& target, std::string_view id, bool includeDelay = true);
    // Tweens alive (not killed), paused and complete ones included.
    std::size_t ActiveCount() const;
    // Slots in the pool, used or not.
    std::size_t Capacity() const { return _hot.size() * kChunkSize; }

    // The factories' way in.
    Tween Create(TweenSetup setup);

private:
    friend class Tween;

    static constexpr uint32_t kChunkShift = 10;
    static constexpr uint32_t kChunkSize = 1u << kChunkShift;

    // What Advance reads every frame, kept apart from the callbacks so the loop stays in cache.
    struct Hot {
        uint32_t generation = 1;  // bumped on kill: handles taken before see the tween dead
        uint32_t stamp = 0;       // bumped by every control call, so Advance notices a callback replaying it
        bool alive = false;
        bool playing = false;
        bool backwards = false;
        bool complete = false;
        bool started = false;  // start value captured
        bool relative = false;
        bool autoKill = true;
        bool hasTarget = false;
        bool recyclable = false;  // dead and its callbacks released: Compact may hand the slot out again
        TweenKind kind = TweenKind::Callback;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        TweenClock clock = TweenClock::Scaled;
        TweenUpdateType update = TweenUpdateType::Normal;
        uint8_t axes = 0b111;
        bool fadeOut = true;
        int loops = 1;
        int loopIndex = 0;
        float duration = 0.0f;
        double perSecond = 0.0;  // 1 / duration, or 0: the frame loop multiplies instead of dividing
        float delay = 0.0f;
        double delayElapsed = 0.0;
        double position = 0.0;  // seconds into the current loop; double so long loops keep their phase
        Ref<Object> target;
        Transform* transform = nullptr;
        IAlphaTarget* alpha = nullptr;
        Vector3 start, end, change;
        Vector3 to;
        Quaternion baseRotation;
        float power = 0.0f;
        int count = 0;
        float shape = 0.0f;
        uint32_t seed = 0;
    };
    struct Cold {
        std::function<void(float)> setFloat;
        std::function<void(Vector3)> setVector;
        std::function<void()> action;
        std::function<void()> onComplete;
        std::function<void()> onStepComplete;
        std::function<void()> onKill;
        AnimationCurve curve;
        std::string id;
    };

    Hot& HotAt(uint32_t index) { return _hot[index >> kChunkShift][index & (kChunkSize - 1)]; }
    const Hot& HotAt(uint32_t index) const { return _hot[index >> kChunkShift][index & (kChunkSize - 1)]; }
    Cold& ColdAt(uint32_t index) { return _cold[index >> kChunkShift][index & (kChunkSize - 1)]; }

    static TweenManager* Find(const Tween& handle);
    // The tween's slot while the handle is current, else nullptr.
    static Hot* Resolve(const Tween& handle);

    void AdvancePass(TweenUpdateType pass, float deltaTime, float unscaledDeltaTime);
    // Whether the tween is alive and made on this object.
    bool TargetIs(uint32_t index, const Object& target) const;
    void AddChunk();
    uint32_t Acquire();
    void Compact();
    bool CanCompact() const { return !_advancing && _callbackDepth == 0 && !_compacting; }

    void StepForward(uint32_t index, double dt);
    void StepBackward(uint32_t index, double dt);
    // Lands on the end of the current loop and runs the completion callbacks, then auto-kill.
    void Finish(uint32_t index, bool stepCallback);
    void Startup(Hot& h);
    void Render(uint32_t index);
    // True while the tween is the one that was being worked on (alive, not replayed by a callback) and its
    // target lives; a dead target kills the tween here.
    bool StillCurrent(uint32_t index, uint32_t generation, uint32_t stamp);
    // False, after killing the tween, when its target has died.
    bool TargetAlive(uint32_t index);
    void KillSlot(uint32_t index);
    void Invoke(const std::function<void()>& callback);
    template <typename Setter, typename Value>
    void CallSetter(const Setter& setter, Value value);
    // A callback replaced from inside itself is swapped only once it has returned.
    void AssignCallback(std::function<void()>& slot, std::function<void()> callback);
    void ApplyDeferredAssignments();

    // Handle operations.
    void DoRestart(uint32_t index, bool includeDelay);
    void DoComplete(uint32_t index);
    void DoGoto(uint32_t index, double seconds, bool andPlay);

    std::vector<std::unique_ptr<Hot[]>> _hot;
    std::vector<std::unique_ptr<Cold[]>> _cold;
    std::vector<uint32_t> _order;  // slot indices in creation order, dead ones until compacted
    std::vector<uint32_t> _free;   // recyclable slots, taken from the back
    std::size_t _dead = 0;         // killed but not yet compacted
    std::vector<const std::function<void()>*> _running;  // callbacks executing now, innermost last
    std::vector<std::pair<std::function<void()>*, std::function<void()>>> _deferred;
    uint32_t _serial;
    int _callbackDepth = 0;
    bool _advancing = false;
    bool _compacting = false;
};

}  // namespace engine

// The factories come with the manager, so one include reaches the whole library.
#include "engine/tween/Tweens.h"
