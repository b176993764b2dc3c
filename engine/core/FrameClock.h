#pragma once
#include <cstdint>

namespace engine {

// The world's time. Scaled values stop while the time scale is 0; unscaled and real ones do not.
class FrameClock {
public:
    // Frame deltas above this are clamped, so that a stall does not turn into a leap of game time.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    // Scaled seconds since the world started.
    float Time() const { return static_cast<float>(_time); }
    // The same in full precision, for schedules that must not drift over long runs.
    double TimePrecise() const { return _time; }
    float UnscaledTime() const { return static_cast<float>(_unscaledTime); }
    // Real seconds since the world started, as fed by the frame loop.
    double RealtimeSinceStartup() const { return _realtime; }
    int FrameCount() const { return _frameCount; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float dt) { _fixedDeltaTime = dt > 0.0f ? dt : _fixedDeltaTime; }
    bool InFixedStep() const { return _inFixedStep; }
    // -1: as fast as possible. The window's loop paces itself by it; headless runs ignore it.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Frame loop bookkeeping.
    void BeginFrame(float realDelta) {
        if (realDelta < 0.0f) realDelta = 0.0f;
        _realtime += realDelta;
        _unscaledDeltaTime = realDelta > kMaximumDeltaTime ? kMaximumDeltaTime : realDelta;
        _deltaTime = _unscaledDeltaTime * _timeScale;
        _time += _deltaTime;
        _unscaledTime += _unscaledDeltaTime;
        _fixedAccumulator += _deltaTime;
        ++_frameCount;
    }
    // True while another fixed step of game time is due; consumes it. Steps are game time, so none come
    // while the time scale is 0.
    bool TakeFixedStep() {
        if (_fixedAccumulator + 1e-6f < _fixedDeltaTime) return false;
        _fixedAccumulator -= _fixedDeltaTime;
        return true;
    }
    void SetInFixedStep(bool in) { _inFixedStep = in; }

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _realtime = 0.0;
    float _fixedDeltaTime = 0.02f;
    float _fixedAccumulator = 0.0f;
    int _frameCount = 0;
    int _targetFrameRate = -1;
    bool _inFixedStep = false;
};

}  // namespace engine
