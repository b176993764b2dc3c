#pragma once
#include "app/CommandLine.h"

namespace app {

// `--record-audio FILE --seconds S`: plays without a window (the scripted player with --autoplay) for S game
// seconds, the world's voices mixed offline by OpenAL's loopback device into FILE, a 16-bit stereo WAV that
// appears whole or not at all. Needs no sound card. Prints how long it played; 1 with the reason when the mix
// cannot be made or written.
int RunAudioRecording(const Options& options);

}  // namespace app
