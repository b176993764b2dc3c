/*
 * Appends each collected error to the given text after a newline; with no errors the text comes
 * back unchanged.
 */
#include "app/SceneLoadFailure.h"

namespace app {

std::string SceneLoadFailure(const std::string& what, const engine::content::ErrorSink& errors) {
    std::string failure = what;
    for (const auto& e : errors.Errors()) failure += "\n" + e.ToString();
    return failure;
}

}  // namespace app
