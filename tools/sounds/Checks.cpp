/*
 * Judges 16-bit samples in two steps: Measured reduces them to a few figures, then Problems holds
 * those and the two end samples against fixed limits and joins the complaints into one text.
 */
#include "tools/sounds/Checks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sounds {

namespace {
constexpr float kFull = 32767.0f;
constexpr float kSilent = 0.01f;    // what a one-shot may start and end at
constexpr float kSeamSteps = 4.0f;  // how many typical steps a loop's wrap may jump
}  // namespace

Measure Measured(const std::vector<int16_t>& samples) {
    Measure m;
    if (samples.empty()) return m;
    double steps = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int v = samples[i];
        m.peak = std::max(m.peak, static_cast<float>(std::abs(v)) / kFull);
        if (v >= 32767 || v <= -32767) ++m.clipped;
        if (i > 0) steps += std::pow(static_cast<double>(v - samples[i - 1]) / kFull, 2.0);
    }
    m.wrapStep = static_cast<float>(std::abs(samples.front() - samples.back())) / kFull;
    // n samples have n - 1 steps between them; a single sample has none, so the division by zero
    // is avoided.
    m.typicalStep =
        samples.size() > 1 ? static_cast<float>(std::sqrt(steps / static_cast<double>(samples.size() - 1))) : 0.0f;
    return m;
}

std::string Problems(const std::vector<int16_t>& samples, bool loop) {
    if (samples.empty()) return "it is empty";
    const Measure m = Measured(samples);
    std::string problems;
    auto add = [&](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
    if (m.clipped > 0) add(std::to_string(m.clipped) + " samples clip");
    // The limit follows the sound's own movement: a typical step of 0.01 allows a wrap of up to
    // 0.04. A constant loop has 0 on both sides and passes.
    if (loop && m.wrapStep > kSeamSteps * m.typicalStep)
        add("it clicks where it wraps: a step of " + std::to_string(m.wrapStep) + " against a typical " +
            std::to_string(m.typicalStep));
    // 0.01 of full scale is 327.67, so an end sample of 327 passes and 328 is reported.
    if (!loop && std::abs(samples.front()) / kFull > kSilent) add("it starts with a click");
    if (!loop && std::abs(samples.back()) / kFull > kSilent) add("it ends with a click");
    return problems;
}

}  // namespace sounds
