/*
 * Synthesizes single notes and drum hits as sample buffers. Each function sets up fresh
 * oscillators, noise and filters and lets Made call a lambda once per sample in time order, which
 * matters because each call moves their state on. The buffer runs some time constants into the
 * decay or release, and FadeOut brings what is left to zero.
 */
#include "tools/sounds/Instruments.h"

#include <algorithm>
#include <cmath>

namespace sounds {

Samples Bell(double frequency, double decay) {
    Oscillator first, second, third;
    Samples s = Made(decay * 5.0, [&](double t) {
        // Each partial has its own Oscillator, since a call to Sine also advances the phase. The
        // shared envelope multiplies the partials' own decays, so the second falls as
        // exp(-3t/decay) and the third as exp(-5t/decay).
        const double v = first.Sine(frequency) + 0.4 * second.Sine(2.0 * frequency) * std::exp(-t / (decay * 0.5)) +
                         0.15 * third.Sine(3.0 * frequency) * std::exp(-t / (decay * 0.25));
        return v * AttackDecay(t, 0.004, decay);
    });
    FadeOut(s, decay);
    return s;
}

Samples Horn(double frequency, double seconds, double vibrato) {
    Oscillator tone, wobble;
    Filter soften;
    Samples s = Made(seconds + 0.5, [&](double t) {
        const double pitch = frequency * (1.0 + vibrato * wobble.Sine(5.5) * std::min(1.0, t / 0.3));
        const double env = Held(t, 0.02, 0.75, 0.1, seconds, 0.08);
        // The cutoff starts at 3400 Hz and settles toward 900 Hz.
        return env * soften.Low(tone.Square(pitch), 900.0 + 2500.0 * std::exp(-t / 0.15));
    });
    FadeOut(s, 0.01);
    return s;
}

Samples Bass(double frequency, double seconds) {
    Oscillator saw, sub;
    Filter soften;
    Samples s = Made(seconds + 0.08, [&](double t) {
        const double env = Held(t, 0.005, 0.6, 0.12, seconds, 0.02);
        const double cutoff = 350.0 + 900.0 * std::exp(-t / 0.08);
        return env * (0.7 * soften.Low(saw.Saw(frequency), cutoff, 1.1) + 0.5 * sub.Sine(frequency / 2));
    });
    FadeOut(s, 0.01);
    return s;
}

Samples Pad(double frequency, double seconds) {
    Oscillator a, b;
    Filter soften;
    Samples s = Made(seconds + 0.6, [&](double t) {
        const double swell = Held(t, 0.25, 1.0, 1.0, seconds, 0.15);
        // At 220 Hz the saws run at 220.66 and 219.34 Hz, which beat about 1.3 times a second.
        const float v = 0.5f * (a.Saw(frequency * 1.003, 8) + b.Saw(frequency * 0.997, 8));
        return swell * soften.Low(v, 1400, 0.8);
    });
    FadeOut(s, 0.02);
    return s;
}

Samples Kick() {
    Oscillator body;
    Samples s = Made(0.35, [&](double t) { return body.Sine(Sweep(t, 140, 45, 0.09)) * AttackDecay(t, 0.002, 0.12); });
    FadeOut(s, 0.01);
    return s;
}

Samples Snare(uint32_t seed) {
    Noise noise(seed);
    Filter rattle;
    Oscillator skin;
    Samples s = Made(0.25, [&](double t) {
        const double snares = rattle.Band(noise.Next(), 2200, 0.7) * AttackDecay(t, 0.001, 0.07);
        const double head = skin.Sine(Sweep(t, 240, 180, 0.05)) * AttackDecay(t, 0.001, 0.04);
        return 0.9 * snares + 0.5 * head;
    });
    FadeOut(s, 0.01);
    return s;
}

Samples HiHat(uint32_t seed, double decay) {
    Noise noise(seed);
    Filter metal;
    Samples s =
        Made(decay * 6.0, [&](double t) { return metal.High(noise.Next(), 7000) * AttackDecay(t, 0.0005, decay); });
    FadeOut(s, 0.005);
    return s;
}

}  // namespace sounds
