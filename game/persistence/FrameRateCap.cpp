/*
 * Keeps the player's frame-rate choice in the platform's stored settings under a single key.
 * Reading and writing share one membership test but treat a bad value differently: a read logs it
 * and reports none, while a write throws before anything is stored.
 */
#include "game/persistence/FrameRateCap.h"

#include <algorithm>
#include <string>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "platform/Services.h"

namespace game {

bool FrameRateCap::IsChoice(int32_t framesPerSecond) {
    return std::find(kChoices.begin(), kChoices.end(), framesPerSecond) != kChoices.end();
}

std::optional<int32_t> FrameRateCap::Stored() {
    platform::StoredSettings& settings = platform::Services::Settings();
    // Leaves early so that a player who has never chosen a cap causes no error entry in the log.
    if (!settings.HasKey(kKey)) return std::nullopt;
    const int32_t stored = settings.GetInt(kKey);
    if (IsChoice(stored)) return stored;
    // Left as it is: the next choice the player makes replaces it.
    engine::Log::Error(std::string("stored settings: \"") + kKey + "\" is " + std::to_string(stored) +
                       ", not 30 or 60 frames per second; the frame rate is not capped");
    return std::nullopt;
}

void FrameRateCap::Store(int32_t framesPerSecond) {
    if (!IsChoice(framesPerSecond))
        throw engine::ArgumentOutOfRange("framesPerSecond", "a frame-rate cap is 30 or 60 frames per second, not " +
                                                                std::to_string(framesPerSecond));
    platform::Services::Settings().SetInt(kKey, framesPerSecond);
}

}  // namespace game
