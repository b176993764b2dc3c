#pragma once
#include <string>
#include <utility>

namespace game {

// One state of an enemy's behaviour. The machine calls OnEnter on switching to it, Tick every step while it
// is current, OnExit on switching away.
class AIState {
public:
    virtual ~AIState() = default;

    // A readable name for the debug label; empty shows the state's class name instead.
    const std::string& Commentary() const { return _commentary; }

    virtual void OnEnter() = 0;
    virtual void Tick() = 0;
    virtual void OnExit() = 0;

protected:
    AIState() = default;
    explicit AIState(std::string commentary) : _commentary(std::move(commentary)) {}

    std::string _commentary;
};

}  // namespace game
