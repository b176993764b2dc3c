/*
 * Runs the two content commands and picks the folder that they and the game read from. Each
 * command sets that folder first, then makes a world, gathers errors in a sink and ends with an
 * exit code: errors go to stderr with code 1, results to stdout with code 0.
 */
#include "app/ContentTools.h"

#include <cstdio>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneDump.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"

namespace app {

namespace {
void PrintErrors(const engine::content::ErrorSink& errors) {
    for (const auto& e : errors.Errors()) std::fprintf(stderr, "%s\n", e.ToString().c_str());
}
void UseContent(const Options& options) {
    engine::content::ContentLibrary::Get().SetRoot(ContentRoot(options));
    engine::content::SceneManager::Reset();
}
}  // namespace

std::string ContentRoot(const Options& options) {
#ifdef RANKFIRE_CONTENT_DIR
    return options.contentDir.empty() ? std::string(RANKFIRE_CONTENT_DIR) : options.contentDir;
#else
    return options.contentDir.empty() ? std::string("content") : options.contentDir;
#endif
}

int CheckContent(const Options& options) {
    UseContent(options);
    engine::World world;
    engine::content::ErrorSink errors;
    const engine::content::ContentSummary summary = engine::content::CheckContent(errors);
    if (!errors.Empty()) {
        PrintErrors(errors);
        // One error reads "content: 1 error", two read "content: 2 errors".
        std::fprintf(stderr, "content: %zu error%s\n", errors.Count(), errors.Count() == 1 ? "" : "s");
        return 1;
    }
    std::printf("%s\n", summary.ToString().c_str());
    return 0;
}

int DumpScene(const Options& options) {
    UseContent(options);
    engine::World world;
    engine::content::ErrorSink errors;
    const engine::content::Json dump = engine::content::DumpSceneFile(options.dumpScene, errors);
    // Checked before printing, so a scene that raised errors leaves stdout empty.
    if (!errors.Empty()) {
        PrintErrors(errors);
        return 1;
    }
    // Indents by two spaces; `replace` puts U+FFFD in place of invalid UTF-8, where the default
    // handler would throw.
    std::printf("%s\n", dump.dump(2, ' ', false, engine::content::Json::error_handler_t::replace).c_str());
    return 0;
}

}  // namespace app
