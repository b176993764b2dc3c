#include "game/persistence/QMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/persistence/SaveStoreSugar.h"

namespace game {

namespace {
// Float to int32 by truncation, saturating instead of overflowing.
int32_t TruncateSaturated(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

bool& SeedFixed() {
    static bool fixed = false;
    return fixed;
}
}  // namespace

void QMath::FixSeed(std::optional<uint32_t> seed) {
    SeedFixed() = seed.has_value();
    if (seed) engine::Random::InitState(*seed);
}

void QMath::Init() {
    if (SeedFixed()) return;
    const int32_t n = SaveStoreSugar::Load(kSeedKey, 0);
    // Wraps at the top instead of overflowing: the counter only has to keep changing.
    SaveStoreSugar::Save(kSeedKey, static_cast<int32_t>(static_cast<uint32_t>(n) + 1u));
    // The real duration: a paused game (time scale 0) would otherwise seed every launch with 0.
    const float frameMilliseconds = engine::World::Current().Clock().UnscaledDeltaTime() * 1000.0f;
    const int32_t seed = TruncateSaturated(frameMilliseconds * static_cast<float>(n));
    engine::Random::InitState(static_cast<uint32_t>(seed));
}

int QMath::RandomInt(int a, int b) {
    return Round(engine::Random::Range(static_cast<float>(a), static_cast<float>(b)));
}

int QMath::RandomSign() { return engine::Random::Value() > 0.5f ? 1 : -1; }

int QMath::Round(float value) { return engine::Mathf::RoundToEvenInt(value); }

}  // namespace game
