#include "engine/audio/AudioClip.h"

#include "engine/audio/WavReader.h"
#include "engine/content/ContentFileCodec.h"
#include "engine/content/TypeRegistry.h"

namespace engine::content {

inline constexpr char kWavFile[] = "a WAV file";
// Declared before the registration below, the only place that reads a clip file.
template <>
struct Codec<AudioClipFile> : ContentFileCodec<AudioClipFile, AudioSamples, ReadWavFile, kWavFile> {};

}  // namespace engine::content

namespace engine {

RANKFIRE_ASSET(AudioClip) { t.Field("file", &AudioClip::file).Field("length", &AudioClip::length); }

}  // namespace engine
