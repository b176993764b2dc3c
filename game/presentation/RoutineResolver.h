#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/frame/ILazy.h"
#include "game/presentation/RoutineHandle.h"

namespace game {

// Running tweens and routines by string id, so that starting one under an id replaces the one that ran there.
// The scene's one instance is found (or made) through LazySugar::FindLazy.
class RoutineResolver : public engine::Component, public ILazy {
public:
    // Pauses and kills the tween stored under the id, stores this one and plays it.
    void Run(engine::Tween tween, const std::string& id);
    // Stops the routine stored under the id and stores this one.
    void Run(RoutineHandle routine, const std::string& id);

    // The stored entry, or an empty handle.
    engine::Tween GetTween(const std::string& id) const;
    RoutineHandle GetRoutine(const std::string& id) const;
    bool IsTweenPlaying(const std::string& id) const;

    // Both keep the entry.
    void StopTween(const std::string& id);
    void StopRoutine(const std::string& id);

private:
    std::unordered_map<std::string, engine::Tween> _tweens;
    std::unordered_map<std::string, RoutineHandle> _routines;
};

}  // namespace game
