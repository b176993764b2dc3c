#include "tools/sounds/Effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sounds/Instruments.h"

namespace sounds {

namespace {

// A gunshot: a bright crack, the noisy body of the blast and a falling low thump, pushed into saturation.
struct Gun {
    struct Burst {
        double cutoff, decay;
        float level;
    };
    struct Thump {
        double from, to, decay;
        float level;
    };
    double seconds;
    Burst crack;  // high-passed noise
    Burst body;   // band-passed noise
    Thump thump;  // a sine falling in pitch
    float drive;
    float room;  // reverb
    double tail;
    uint32_t seed;
};

Samples Shot(const Gun& g) {
    Noise noise(g.seed);
    Filter crackFilter, bodyFilter;
    Oscillator thump;
    Samples s = Made(g.seconds, [&](double t) {
        const float n = noise.Next();
        const double crack = crackFilter.High(n, g.crack.cutoff) * AttackDecay(t, 0.0005, g.crack.decay);
        const double body = bodyFilter.Band(n, g.body.cutoff, 0.9) * AttackDecay(t, 0.001, g.body.decay);
        const double low = thump.Sine(Sweep(t, g.thump.from, g.thump.to, 0.12)) * AttackDecay(t, 0.001, g.thump.decay);
        return g.crack.level * crack + g.body.level * body + g.thump.level * low;
    });
    Saturate(s, g.drive);
    return Reverb(s, g.room, g.tail);
}

}  // namespace

Samples PistolShot() {
    return Shot({.seconds = 0.25,
                 .crack = {1800, 0.018, 0.6f},
                 .body = {950, 0.05, 1.2f},
                 .thump = {190, 55, 0.045, 0.9f},
                 .drive = 1.6f,
                 .room = 0.12f,
                 .tail = 0.25,
                 .seed = 11});
}

Samples SubmachineGunShot() {
    return Shot({.seconds = 0.14,
                 .crack = {2200, 0.012, 0.6f},
                 .body = {1400, 0.03, 1.1f},
                 .thump = {230, 80, 0.03, 0.7f},
                 .drive = 1.5f,
                 .room = 0.08f,
                 .tail = 0.15,
                 .seed = 12});
}

Samples AssaultRifleShot() {
    return Shot({.seconds = 0.3,
                 .crack = {2000, 0.02, 0.7f},
                 .body = {750, 0.07, 1.3f},
                 .thump = {160, 45, 0.06, 1.0f},
                 .drive = 2.0f,
                 .room = 0.14f,
                 .tail = 0.3,
                 .seed = 13});
}

Samples ShotgunShot() {
    // A wide blast: its low-passed noise closes from bright to dull as it dies.
    Noise noise(14);
    Filter blast, crackFilter;
    Oscillator boom;
    Samples s = Made(0.8, [&](double t) {
        const float n = noise.Next();
        const double body = blast.Low(n, Sweep(t, 5000, 350, 0.35)) * AttackDecay(t, 0.001, 0.13);
        const double crack = crackFilter.High(n, 2500) * AttackDecay(t, 0.0005, 0.02);
        const double low = boom.Sine(Sweep(t, 130, 38, 0.2)) * AttackDecay(t, 0.002, 0.12);
        return 1.6 * body + 0.5 * crack + 1.1 * low;
    });
    Saturate(s, 2.2f);
    return Reverb(s, 0.18f, 0.45);
}

Samples SniperRifleShot() {
    // A hard crack that echoes far.
    return Shot({.seconds = 0.45,
                 .crack = {2600, 0.016, 1.0f},
                 .body = {600, 0.09, 1.2f},
                 .thump = {110, 32, 0.11, 1.1f},
                 .drive = 2.4f,
                 .room = 0.35f,
                 .tail = 0.9,
                 .seed = 15});
}

Samples KnifeSwish() {
    // Air cut by a blade: band-passed noise whose centre rises through the swing.
    const double seconds = 0.28;
    Noise noise(16);
    Filter air;
    Samples s = Made(seconds, [&](double t) {
        const double swing = std::pow(std::sin(std::numbers::pi * t / seconds), 2.0);
        return air.Band(noise.Next(), Sweep(t, 500, 3800, seconds), 2.2) * swing;
    });
    return s;
}

Samples FlamethrowerLoop() {
    // A roar of low-passed noise over a rumble, breathing at rates that fit the loop a whole number of times.
    const double seconds = 2.0, fade = 0.25;
    Noise noise(17), pops(18);
    Filter roar, rumble, crackle;
    Oscillator slow, fast;
    Samples s = Made(seconds + fade, [&](double) {
        const float n = noise.Next();
        const double breathe = 0.8 + 0.12 * slow.Sine(1.0) + 0.08 * fast.Sine(3.5);
        const float pop = pops.Next() > 0.9985f ? pops.Next() * 2.5f : 0.0f;
        return breathe * (0.9 * roar.Low(n, 1100, 0.9) + 1.4 * rumble.Band(n, 180, 1.2)) +
               0.5 * crackle.Band(pop, 2500, 3.0);
    });
    CloseLoop(s, Frames(seconds), Frames(fade));
    return s;
}

Samples RocketLaunch() {
    // A whoosh that rises and rushes away over a low rumble, after the thump of the motor lighting.
    const double seconds = 1.0;
    Noise noise(19);
    Filter whoosh, rumble;
    Oscillator thump;
    Samples s = Made(seconds, [&](double t) {
        const float n = noise.Next();
        const double env = std::min(1.0, t / 0.06) * std::pow(1.0 - t / seconds, 1.5);
        const double rush = whoosh.Band(n, Sweep(t, 350, 2600, 0.7), 1.4) * env;
        const double low = rumble.Low(n, 220) * env;
        const double light = thump.Sine(Sweep(t, 150, 60, 0.1)) * AttackDecay(t, 0.002, 0.05);
        return 1.2 * rush + 1.6 * low + 0.8 * light;
    });
    Saturate(s, 1.4f);
    return s;
}

Samples RocketExplosion() {
    // A deep blast: noise behind a closing low-pass, a falling sub boom and scattered debris.
    Noise noise(20), debris(21);
    Filter blast, bits;
    Oscillator boom;
    Samples s = Made(1.3, [&](double t) {
        const float n = noise.Next();
        const double body = blast.Low(n, Sweep(t, 6000, 140, 0.8)) * AttackDecay(t, 0.002, 0.35);
        const double low = boom.Sine(Sweep(t, 75, 28, 0.6)) * AttackDecay(t, 0.004, 0.3);
        const float grain = debris.Next() > 0.997f ? debris.Next() : 0.0f;
        const double scatter = bits.Band(grain * 8.0f, 1800, 2.0) * AttackDecay(t, 0.05, 0.25);
        return 1.8 * body + 1.3 * low + 0.6 * scatter;
    });
    Saturate(s, 2.6f);
    return Reverb(s, 0.22f, 0.6);
}

Samples UnitHit() {
    // A thud with a slap on top.
    Noise noise(22);
    Filter slap;
    Oscillator thud;
    Samples s = Made(0.16, [&](double t) {
        const double low = thud.Sine(Sweep(t, 170, 70, 0.08)) * AttackDecay(t, 0.001, 0.045);
        const double high = slap.Band(noise.Next(), 1300, 1.0) * AttackDecay(t, 0.0005, 0.012);
        return 1.0 * low + 1.2 * high;
    });
    Saturate(s, 1.3f);
    return s;
}

Samples EnemyDeath() {
    // A wail that falls and fades, wobbling as it goes, over a puff of noise.
    const double seconds = 0.75;
    Noise noise(23);
    Filter tone, puff;
    Oscillator voice, wobble;
    Samples s = Made(seconds, [&](double t) {
        const double pitch = Sweep(t, 420, 70, seconds) * (1.0 + 0.04 * wobble.Sine(8.0));
        const double env = std::min(1.0, t / 0.01) * std::pow(1.0 - t / seconds, 1.2);
        const double wail = tone.Low(voice.Saw(pitch), 1600, 1.2) * env;
        const double air = puff.Band(noise.Next(), 700, 0.8) * AttackDecay(t, 0.002, 0.08);
        return 1.0 * wail + 0.6 * air;
    });
    return s;
}

Samples PlayerHurt() {
    // An "oof": a low buzz through two vowel formants, cut short, over the slap of the hit.
    const double seconds = 0.32;
    Noise noise(24);
    Filter first, second, slap;
    Oscillator buzz;
    Samples s = Made(seconds, [&](double t) {
        const float v = buzz.Saw(Sweep(t, 165, 105, seconds), 30);
        const double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.11) * (1.0 - t / seconds);
        const double vowel = (first.Band(v, 650, 4.0) + 0.7 * second.Band(v, 1100, 5.0)) * env;
        const double hit = slap.Band(noise.Next(), 1500, 1.0) * AttackDecay(t, 0.0005, 0.015);
        return 1.5 * vowel + 0.7 * hit;
    });
    return s;
}

Samples UnitSpawn() {
    // A shimmer rising into place: a sine sweeping up an octave and a half with a quick vibrato, over a rush
    // of air that opens as it rises.
    const double seconds = 0.38;
    Noise noise(25);
    Filter air;
    Oscillator tone, shimmer;
    Samples s = Made(seconds, [&](double t) {
        const double pitch = Sweep(t, 330, 990, seconds) * (1.0 + 0.03 * shimmer.Sine(14.0));
        const double env = std::min(1.0, t / 0.03) * (1.0 - t / seconds);
        const double rush = air.Band(noise.Next(), Sweep(t, 600, 3200, seconds), 1.5) * env;
        return 0.9 * tone.Sine(pitch) * env + 0.5 * rush;
    });
    return Reverb(s, 0.2f, 0.3);
}

Samples WeaponEvolve() {
    // A rising arpeggio of bells (C major up to the octave and beyond) in a bright room.
    Samples s;
    const int notes[] = {72, 76, 79, 84, 88};
    for (int k = 0; k < 5; ++k) Add(s, Bell(Note(notes[k]), 0.12 + 0.04 * k), Frames(0.07 * k), 0.5f);
    return Reverb(s, 0.3f, 0.4);
}

Samples WinStinger() {
    // A fanfare: four rising notes, then the major chord held.
    Samples s;
    const int run[] = {67, 72, 76, 79};
    for (int k = 0; k < 4; ++k) Add(s, Horn(Note(run[k]), 0.11, 0.0), Frames(0.13 * k), 0.45f);
    for (const int note : {72, 76, 79, 84}) Add(s, Horn(Note(note), 1.0, 0.006), Frames(0.55), 0.3f);
    return Reverb(s, 0.25f, 0.6);
}

Samples LoseStinger() {
    // A slow falling line that sags into a low minor chord.
    Samples s;
    const int line[] = {67, 66, 65, 64};
    for (int k = 0; k < 4; ++k) Add(s, Horn(Note(line[k]), 0.26, 0.01), Frames(0.3 * k), 0.42f);
    for (const int note : {52, 55, 59}) Add(s, Horn(Note(note), 0.55, 0.012), Frames(1.2), 0.35f);
    return Reverb(s, 0.25f, 0.6);
}

Samples UiClick() {
    // A short, soft tick.
    Noise noise(25);
    Filter tick;
    Oscillator blip;
    Samples s = Made(0.05, [&](double t) {
        const double tone = blip.Sine(Sweep(t, 1900, 1200, 0.03)) * AttackDecay(t, 0.0008, 0.012);
        const double edge = tick.High(noise.Next(), 4000) * AttackDecay(t, 0.0003, 0.003);
        return 1.0 * tone + 0.3 * edge;
    });
    return s;
}

}  // namespace sounds
