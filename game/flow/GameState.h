#pragma once
#include <string>
#include <typeinfo>

#include "engine/core/TypeName.h"

namespace game {

// A step of the level's flow. The machine keeps them in an append-only history.
class GameState {
public:
    virtual ~GameState() = default;
    // The short type name, e.g. "WinState".
    virtual std::string ToString() const { return engine::ShortTypeName(typeid(*this)); }
    // Run by Push on the new state.
    virtual void Action() {}
    // Exact type only: a subclass of T does not count.
    template <typename T>
    bool Is() const {
        return typeid(*this) == typeid(T);
    }
};

class RunningState : public GameState {};
class WinState : public GameState {};
class LoseState : public GameState {};
class SceneLoading : public GameState {};
class PauseState : public GameState {};
class ChestState : public GameState {};

enum class CommonGameState { None = 0, Running = 1 };

}  // namespace game
