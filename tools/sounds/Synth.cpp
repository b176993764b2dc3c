/*
 * Generates and shapes sound at kRate. Noise, Oscillator and Filter carry state from call to call,
 * so an instance serves one signal and is called once per sample, in order; the envelopes and
 * Sweep depend only on their arguments. The functions that take Samples work on whole buffers:
 * Reverb builds a new one, the others change theirs in place, and of those only Add and CloseLoop
 * alter its length.
 */
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;
}

std::size_t Frames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
double Seconds(std::size_t frame) { return static_cast<double>(frame) / kRate; }

// The state must never be 0, which xorshift would repeat forever; the constructor swaps a 0 seed
// for 1, and these steps take no other state to 0. The division maps 1 to about -1 and the largest
// state to 1.
float Noise::Next() {
    // xorshift32: tiny, fast and the same everywhere.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(static_cast<double>(_state) / 2147483647.5 - 1.0);
}

// Adding up steps instead of computing frequency * t keeps the wave continuous when the frequency
// changes. The phase before the step is returned, so the first sample is at 0.
double Oscillator::Advance(double frequency) {
    const double phase = _phase;
    _phase += frequency / kRate;
    _phase -= std::floor(_phase);
    return phase;
}

float Oscillator::Sine(double frequency) { return static_cast<float>(std::sin(kTau * Advance(frequency))); }

float Oscillator::Triangle(double frequency) {
    const double p = Advance(frequency);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

float Oscillator::Saw(double frequency, int harmonics) {
    const double p = Advance(frequency);
    double sum = 0.0;
    // Harmonics above half the sample rate would alias, so the sum stops below it: at 2000 Hz only
    // k = 1 to 5 sound.
    for (int k = 1; k <= harmonics && k * frequency < kRate / 2.0; ++k) sum += std::sin(kTau * k * p) / k;
    return static_cast<float>(sum * 2.0 / std::numbers::pi);
}

float Oscillator::Square(double frequency, int harmonics) {
    const double p = Advance(frequency);
    double sum = 0.0;
    // `harmonics` bounds the highest number, not the count: 12 gives 1, 3, 5, 7, 9 and 11.
    for (int k = 1; k <= harmonics && k * frequency < kRate / 2.0; k += 2) sum += std::sin(kTau * k * p) / k;
    return static_cast<float>(sum * 4.0 / std::numbers::pi);
}

double AttackDecay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Held(double t, double attack, double sustain, double fall, double held, double release) {
    const double rise = std::min(1.0, t / attack);
    const double level = sustain + (1.0 - sustain) * std::exp(-t / fall);
    const double end = t < held ? 1.0 : std::exp(-(t - held) / release);
    return rise * level * end;
}

double Sweep(double t, double from, double to, double seconds) {
    // Equal ratios in equal times: halfway from 140 to 45 is about 79, the geometric mean. Both
    // ends must be above 0.
    return from * std::pow(to / from, std::clamp(t / seconds, 0.0, 1.0));
}

// The clamp keeps the tangent below its pole at half the sample rate. Low, Band and High each run
// a full step, so two outputs of the same sample must come from a single Process call.
Filter::Out Filter::Process(float in, double cutoff, double q) {
    // Simper's trapezoidal state-variable filter: stable however fast the cutoff moves.
    const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, kRate * 0.45) / kRate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const double v3 = in - _ic2;
    const double v1 = a1 * _ic1 + a2 * v3;
    const double v2 = _ic2 + a2 * _ic1 + a3 * v3;
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(in - k * v1 - v2)};
}

Samples Reverb(const Samples& dry, float wet, double tailSeconds) {
    // Schroeder's: four combs in parallel, two all-passes after them.
    const std::size_t combs[] = {Frames(0.0297), Frames(0.0371), Frames(0.0411), Frames(0.0437)};
    const std::size_t allPasses[] = {Frames(0.005), Frames(0.0017)};
    Samples out(dry.size() + Frames(tailSeconds), 0.0f);
    Samples room(out.size(), 0.0f);
    for (const std::size_t delay : combs) {
        // Each comb's echo falls by 60 dB over the tail.
        const double feedback = std::pow(0.001, Seconds(delay) / tailSeconds);
        Samples line(out.size(), 0.0f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float in = i < dry.size() ? dry[i] : 0.0f;
            line[i] = in + (i >= delay ? static_cast<float>(feedback) * line[i - delay] : 0.0f);
            room[i] += line[i] * 0.25f;
        }
    }
    for (const std::size_t delay : allPasses) {
        Samples passed(room.size(), 0.0f);
        for (std::size_t i = 0; i < room.size(); ++i) {
            const float delayedIn = i >= delay ? room[i - delay] : 0.0f;
            const float delayedOut = i >= delay ? passed[i - delay] : 0.0f;
            passed[i] = -0.7f * room[i] + delayedIn + 0.7f * delayedOut;
        }
        room = std::move(passed);
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = (i < dry.size() ? dry[i] : 0.0f) + wet * room[i];
    FadeOut(out, 0.05);
    return out;
}

void FadeOut(Samples& s, double seconds) {
    const std::size_t fade = std::min(s.size(), Frames(seconds));
    // i = 0 is the last sample, which becomes exactly 0.
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

void Saturate(Samples& s, float drive) {
    for (float& v : s) v = std::tanh(drive * v);
}

void Normalize(Samples& s, float peak) {
    float loudest = 0.0f;
    for (float v : s) loudest = std::max(loudest, std::abs(v));
    // A silent buffer stays as it is instead of dividing by 0.
    if (loudest > 0.0f)
        for (float& v : s) v *= peak / loudest;
}

void Add(Samples& into, const Samples& part, std::size_t at, float gain) {
    if (into.size() < at + part.size()) into.resize(at + part.size(), 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i) into[at + i] += gain * part[i];
}

void AddWrapped(Samples& into, const Samples& part, std::size_t at, float gain) {
    // `into` must already have its full length. With 10 frames, a 4-frame part at 8 lands on 8, 9,
    // 0 and 1.
    for (std::size_t i = 0; i < part.size(); ++i) into[(at + i) % into.size()] += gain * part[i];
}

// `s` must hold at least loopFrames + fade frames. The start becomes nearly the frames that
// followed the loop's end, so the jump from the last frame back to the first continues the sound.
void CloseLoop(Samples& s, std::size_t loopFrames, std::size_t fade) {
    for (std::size_t i = 0; i < fade; ++i) {
        // Equal power: noise keeps its level through the fade.
        const double x = (static_cast<double>(i) + 0.5) / fade;
        s[i] = static_cast<float>(s[i] * std::sin(x * std::numbers::pi / 2) +
                                  s[loopFrames + i] * std::cos(x * std::numbers::pi / 2));
    }
    s.resize(loopFrames);
}

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace sounds
