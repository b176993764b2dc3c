/*
 * Keeps one tween and one routine per string id in two separate maps, so the same id can name one
 * of each. Both Run overloads compare the new handle with the stored one through the getters and
 * stop the old one before overwriting it. A stopped entry stays in its map until the next Run
 * under that id.
 */
#include "game/presentation/RoutineResolver.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/TweenManager.h"

namespace game {

void RoutineResolver::Run(engine::Tween tween, const std::string& id) {
    // Handing in the tween already stored there must not kill it.
    if (GetTween(id) != tween) StopTween(id);
    _tweens[id] = tween;
    tween.Play();
}

void RoutineResolver::Run(RoutineHandle routine, const std::string& id) {
    // As with tweens, handing in the routine already stored leaves it running.
    if (GetRoutine(id) != routine) StopRoutine(id);
    _routines[id] = std::move(routine);
}

engine::Tween RoutineResolver::GetTween(const std::string& id) const {
    const auto it = _tweens.find(id);
    return it == _tweens.end() ? engine::Tween() : it->second;
}

RoutineHandle RoutineResolver::GetRoutine(const std::string& id) const {
    const auto it = _routines.find(id);
    return it == _routines.end() ? RoutineHandle() : it->second;
}

bool RoutineResolver::IsTweenPlaying(const std::string& id) const { return GetTween(id).IsPlaying(); }

void RoutineResolver::StopTween(const std::string& id) {
    const auto it = _tweens.find(id);
    if (it == _tweens.end()) return;
    it->second.Pause();
    it->second.Kill();
}

void RoutineResolver::StopRoutine(const std::string& id) {
    const auto it = _routines.find(id);
    if (it != _routines.end()) it->second.Stop();
}

RANKFIRE_COMPONENT(RoutineResolver) {}

}  // namespace game
