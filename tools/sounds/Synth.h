#pragma once
// The building blocks the sounds are made of: noise, oscillators, envelopes, filters and a small reverb, all
// deterministic, so the same source makes the same samples on every run.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sounds {

constexpr int kRate = 22050;  // every sound's sample rate
using Samples = std::vector<float>;

std::size_t Frames(double seconds);
double Seconds(std::size_t frame);

// `seconds` of sound: `sample(t)` for each sample's time in seconds, in order.
template <typename Sample>
Samples Made(double seconds, Sample&& sample) {
    Samples s(Frames(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(sample(Seconds(i)));
    return s;
}

// White noise in -1 .. 1 from a seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed != 0 ? seed : 1) {}
    float Next();

private:
    uint32_t _state;
};

// A phase that advances by a frequency that may change from sample to sample (sweeps, vibrato).
class Oscillator {
public:
    float Sine(double frequency);
    float Triangle(double frequency);
    // Band-limited enough for our rates: the sum of the first harmonics.
    float Saw(double frequency, int harmonics = 12);
    float Square(double frequency, int harmonics = 12);

private:
    double Advance(double frequency);
    double _phase = 0.0;  // 0 .. 1
};

// Zero at t = 0, rising to 1 over `attack` seconds, then falling by e every `decay` seconds.
double AttackDecay(double t, double attack, double decay);
// A held note's level: rising over `attack`, falling from 1 toward `sustain` by e every `fall` seconds while it
// is held for `held` seconds, then dying by e every `release` seconds.
double Held(double t, double attack, double sustain, double fall, double held, double release);
// From `from` to `to` over `seconds`, evenly in pitch.
double Sweep(double t, double from, double to, double seconds);

// A state-variable filter (low, band and high pass at once) whose cutoff may move every sample.
class Filter {
public:
    struct Out {
        float low, band, high;
    };
    Out Process(float in, double cutoff, double q = 0.707);
    float Low(float in, double cutoff, double q = 0.707) { return Process(in, cutoff, q).low; }
    float Band(float in, double cutoff, double q = 0.707) { return Process(in, cutoff, q).band; }
    float High(float in, double cutoff, double q = 0.707) { return Process(in, cutoff, q).high; }

private:
    double _ic1 = 0.0, _ic2 = 0.0;
};

// `dry` with a room's echo mixed in at `wet`; the result is longer by the tail it rings out, and fades out.
Samples Reverb(const Samples& dry, float wet, double tailSeconds);
// tanh saturation: loud parts round off instead of clipping.
void Saturate(Samples& s, float drive);
// The last `seconds` fall evenly to silence, so the sound ends without a click.
void FadeOut(Samples& s, double seconds);
// Scales so that the loudest sample is `peak` (below 1: never clips).
void Normalize(Samples& s, float peak);
// Adds `part` into `into` from `at` on, lengthening `into` where the part rings past its end.
void Add(Samples& into, const Samples& part, std::size_t at, float gain = 1.0f);
// Adds `part` into `into` from `at` on, wrapping past the end: what rings over the end of a loop is heard at
// its start, so a loop made this way wraps without a seam.
void AddWrapped(Samples& into, const Samples& part, std::size_t at, float gain = 1.0f);
// Makes a loop of the first `loopFrames` frames: the `fade` frames after them are cross-faded into the start.
void CloseLoop(Samples& s, std::size_t loopFrames, std::size_t fade);
// Frequency of a note: MIDI numbering, 69 is A4 at 440 Hz.
double Note(int midi);

}  // namespace sounds
