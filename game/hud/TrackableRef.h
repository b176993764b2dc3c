#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/persistence/TrackableValue.h"

namespace game {

// A TrackableValue held by an engine object (the progression store, a reward), with that holder's liveness: a
// label may outlive the value it shows, and must then neither read it nor unsubscribe from it.
template <typename T>
struct TrackableRef {
    engine::Ref<engine::Object> holder;
    TrackableValue<T>* value = nullptr;

    TrackableRef() = default;
    TrackableRef(engine::Object& owner, TrackableValue<T>& held) : holder(&owner), value(&held) {}

    // The value while its holder lives, else nullptr.
    TrackableValue<T>* Get() const { return holder ? value : nullptr; }
};

}  // namespace game
