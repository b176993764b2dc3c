#pragma once
#include <string>

#include "engine/core/Failure.h"
#include "engine/core/TypeName.h"

namespace engine {

// What the caller cannot work without: `found` itself, or a NullReferenceError saying what is missing.
template <typename T>
T& Required(T* found, const std::string& what) {
    if (found == nullptr) throw NullReferenceError(what);
    return *found;
}

// The same, naming the missing thing by its type (a service, a settings asset).
template <typename T>
T& Required(T* found) {
    if (found == nullptr) throw NullReferenceError(TypeName<T>());
    return *found;
}

}  // namespace engine
