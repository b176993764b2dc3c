#pragma once
#include <string>
#include <string_view>

#include "engine/core/Failure.h"
#include "engine/core/TypeName.h"

namespace engine {

// What the caller cannot work without: `found` itself, or a NullReferenceError saying what is missing. The
// text is a view, so that a check that passes on a hot path makes no string.
template <typename T>
T& Required(T* found, std::string_view what) {
    if (found == nullptr) throw NullReferenceError(std::string(what));
    return *found;
}

// The same, naming the missing thing by its type (a service, a settings asset).
template <typename T>
T& Required(T* found) {
    if (found == nullptr) throw NullReferenceError(TypeName<T>());
    return *found;
}

}  // namespace engine
