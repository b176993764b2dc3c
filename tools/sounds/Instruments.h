#pragma once
// Notes of the instruments that the stingers and the music play, each from its start to its silence.
#include <cstdint>

#include "tools/sounds/Synth.h"

namespace sounds {

// A soft bell: a sine with two partials that fade faster than it.
Samples Bell(double frequency, double decay);
// A brassy note held for `seconds`: a square behind a low-pass that opens with the attack, with vibrato
// (a fraction of the pitch) that sets in as it is held.
Samples Horn(double frequency, double seconds, double vibrato);
// A round synth bass: a saw and its sub octave, plucked.
Samples Bass(double frequency, double seconds);
// A warm pad: two slightly detuned saws, softened, swelling in and out.
Samples Pad(double frequency, double seconds);
Samples Kick();
Samples Snare(uint32_t seed);
Samples HiHat(uint32_t seed, double decay);

}  // namespace sounds
