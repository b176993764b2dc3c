#include "app/GameSession.h"

#include <stdexcept>

#include "app/ContentTools.h"
#include "app/SceneLoadFailure.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneManager.h"
#include "game/persistence/ComfortSettingsInForce.h"
#include "game/persistence/QMath.h"

namespace app {

namespace {

// Before the world exists: the content its first scene comes from.
const Options& WithContent(const Options& options) {
    game::QMath::FixSeed(options.seed);
    engine::content::ContentLibrary::Get().SetRoot(ContentRoot(options));
    engine::content::SceneManager::Reset();
    return options;
}

}  // namespace

GameSession::GameSession(const Options& options) : _services(WithContent(options).saveDir) {
    // The player's volumes, shake, vibration and hand, from the first frame on.
    game::ComfortSettingsInForce::Load();
    const auto& build = engine::content::SceneManager::BuildList();
    engine::content::ErrorSink errors;
    if (build.empty() || !engine::content::SceneManager::LoadSceneNow(build.front(), errors))
        throw std::runtime_error(SceneLoadFailure("the first scene of the build did not load", errors));
}

}  // namespace app
