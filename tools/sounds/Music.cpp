#include "tools/sounds/Music.h"

#include <cstdint>

#include "tools/sounds/Instruments.h"

namespace sounds {

namespace {

constexpr double kBeat = 0.6;  // 100 beats a minute
constexpr int kBars = 8;

struct Chord {
    int bass;         // MIDI note of the bass
    int pad[3];       // the chord, close around middle C
    int arpeggio[4];  // chord tones an octave up, in the order the arpeggio plays them
};

// A minor, F, C, G, twice: the second time a melody comes in over it.
const Chord kProgression[] = {
    {45, {57, 60, 64}, {69, 72, 76, 72}},  // Am
    {41, {57, 60, 65}, {65, 69, 72, 69}},  // F
    {48, {55, 60, 64}, {67, 72, 76, 72}},  // C
    {43, {55, 59, 62}, {67, 71, 74, 71}},  // G
};
// The melody of bars 5 to 8, a note on each beat (0: rest).
const int kMelody[4][4] = {{76, 74, 72, 69}, {72, 0, 69, 77}, {76, 79, 76, 72}, {74, 71, 74, 0}};
// Eighths of a bar on which the bass plays, 1 for the root, 2 for its octave.
const int kBassLine[8] = {1, 1, 0, 1, 2, 1, 0, 1};

std::size_t At(int bar, double beats) { return Frames((bar * 4 + beats) * kBeat); }

}  // namespace

Samples LevelMusic() {
    Samples mix(Frames(kBars * 4 * kBeat), 0.0f);
    uint32_t seed = 100;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[bar % 4];
        for (const int note : chord.pad) AddWrapped(mix, Pad(Note(note), 4 * kBeat - 0.1), At(bar, 0), 0.11f);
        for (int eighth = 0; eighth < 8; ++eighth) {
            if (kBassLine[eighth] == 0) continue;
            const int note = chord.bass + (kBassLine[eighth] == 2 ? 12 : 0);
            AddWrapped(mix, Bass(Note(note), kBeat / 2 - 0.05), At(bar, eighth * 0.5), 0.30f);
        }
        for (int eighth = 0; eighth < 8; ++eighth)
            AddWrapped(mix, Bell(Note(chord.arpeggio[eighth % 4]), 0.18), At(bar, eighth * 0.5), 0.07f);
        if (bar >= 4)
            for (int beat = 0; beat < 4; ++beat)
                if (const int note = kMelody[bar - 4][beat]; note != 0)
                    AddWrapped(mix, Horn(Note(note), kBeat * 0.8, 0.008), At(bar, beat), 0.10f);
        // The beat: kick on one and three (and the last eighth before three), snare on two and four, hats on
        // every eighth, open on the off-beats; the last bar rolls into the next round.
        for (const double beat : {0.0, 1.5, 2.0}) AddWrapped(mix, Kick(), At(bar, beat), 0.55f);
        for (const double beat : {1.0, 3.0}) AddWrapped(mix, Snare(++seed), At(bar, beat), 0.32f);
        if (bar == kBars - 1)
            for (const double beat : {3.25, 3.5, 3.75}) AddWrapped(mix, Snare(++seed), At(bar, beat), 0.2f);
        for (int eighth = 0; eighth < 8; ++eighth)
            AddWrapped(mix, HiHat(++seed, eighth % 2 == 1 ? 0.06 : 0.025), At(bar, eighth * 0.5),
                       eighth % 2 == 1 ? 0.10f : 0.07f);
    }
    return mix;
}

}  // namespace sounds
