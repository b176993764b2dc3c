#pragma once
#include <functional>
#include <string>
#include <utility>

#include "FrameTestSupport.h"
#include "game/frame/TarnCache.h"
#include "game/frame/TarnInterfaces.h"

namespace gametest {

// A system that records each call as "<name>.<pass>"; `after` runs once the call is recorded, so a test can
// make a system register, remove or fail from inside a pass.
class Probe : public game::TarnCache {
public:
    Probe(Calls& calls, std::string name) : _calls(&calls), _name(std::move(name)) {}

    std::function<void(const std::string& pass)> after;

protected:
    void Record(const std::string& pass) {
        _calls->push_back(_name + "." + pass);
        auto hook = after;  // the hook may replace itself
        if (hook) hook(pass);
    }

private:
    Calls* _calls;
    std::string _name;
};

class RunProbe : public Probe, public game::ITarnRun {
public:
    using Probe::Probe;
    void Run() override { Record("run"); }
};

class FixedProbe : public Probe, public game::ITarnFixedRun {
public:
    using Probe::Probe;
    void FixedRun() override { Record("fixed"); }
};

class LateProbe : public Probe, public game::ITarnLateRun {
public:
    using Probe::Probe;
    void LateRun() override { Record("late"); }
};

class RunLateProbe : public Probe, public game::ITarnRun, public game::ITarnLateRun {
public:
    using Probe::Probe;
    void Run() override { Record("run"); }
    void LateRun() override { Record("late"); }
};

// Init records whether the flag was already on, which it must not be.
class InitRunProbe : public Probe, public game::ITarnInit, public game::ITarnRun {
public:
    using Probe::Probe;
    void Init() override { Record(IsActive() ? "init(active)" : "init"); }
    void Run() override { Record("run"); }
};

// Registers by hand, as an install machine would, and switches the flag on.
inline void Register(Probe& probe) {
    game::TarnCacheCore::AddSystem(&probe);
    probe.SetTarnCacheSystemActive(true);
}

}  // namespace gametest
