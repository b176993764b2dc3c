/*
 * Runs a routine's body in a frame whose EndMark records its end.
 */
#include "game/presentation/RoutineHandle.h"

namespace game {

engine::Task RoutineHandle::Track(std::shared_ptr<State> state, engine::Task body) {
    const EndMark mark{std::move(state)};
    co_await std::move(body);
}

}  // namespace game
