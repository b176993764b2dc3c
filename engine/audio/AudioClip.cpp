#include "engine/audio/AudioClip.h"

#include <optional>

#include "engine/audio/WavReader.h"
#include "engine/content/ContentFilePath.h"
#include "engine/content/TypeRegistry.h"

namespace engine::content {

// The file is decoded while the asset reads, so that a missing or broken sound is a load error naming the
// asset file and the field, like any other content mistake. Declared before the registration below, the only
// place that reads a clip file.
template <>
struct Codec<AudioClipFile> {
    static void Read(const Json& j, AudioClipFile& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return;
        }
        const std::optional<std::string> full = ReadContentFilePath(j, "a WAV file", ctx);
        if (!full) return;
        AudioSamples samples;
        std::string error;
        if (!ReadWavFile(*full, samples, error)) {
            ctx.Error(error);
            return;
        }
        out.path = j.get<std::string>();
        out.data = std::make_shared<const AudioSamples>(std::move(samples));
    }
    static Json Write(const AudioClipFile& v, const DumpContext&) {
        return v.path.empty() ? Json(nullptr) : Json(v.path);
    }
    static void Copy(const AudioClipFile& from, AudioClipFile& to, const CloneContext&) { to = from; }
};

}  // namespace engine::content

namespace engine {

RANKFIRE_ASSET(AudioClip) { t.Field("file", &AudioClip::file).Field("length", &AudioClip::length); }

}  // namespace engine
