/*
 * Supplies the shared tween parameters from the loaded asset or from built-in defaults, and
 * registers them by name.
 */
#include "game/presentation/TweenSettings.h"

#include "engine/content/TypeRegistry.h"

namespace game {

const TweenSettings& TweenSettings::Current() {
    if (const TweenSettings* loaded = Instance()) return *loaded;
    // Built on the first call that finds no asset, then kept, so the returned reference stays
    // valid.
    static const TweenSettings defaults;
    return defaults;
}

RANKFIRE_ASSET(TweenSettings) {
    t.Field("killDelay", &TweenSettings::killDelay)
        .Field("UIPunch", &TweenSettings::UIPunch)
        .Field("GameplayPunch", &TweenSettings::GameplayPunch)
        .Field("UIShake", &TweenSettings::UIShake)
        .Field("GameplayShake", &TweenSettings::GameplayShake);
}

}  // namespace game
