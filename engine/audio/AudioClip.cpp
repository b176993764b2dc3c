#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/audio/WavReader.h"
#include "engine/content/ContentLibrary.h"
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
        if (!j.is_string() || j.get<std::string>().empty()) {
            ctx.Error("expected the path of a WAV file under the content folder or null, got " + Describe(j));
            return;
        }
        const std::string path = j.get<std::string>();
        const std::filesystem::path relative(path);
        // Content travels as a folder: a path out of it would work on one machine only.
        const std::filesystem::path normal = relative.lexically_normal();
        if (relative.is_absolute() || (!normal.empty() && *normal.begin() == "..")) {
            ctx.Error("expected a path inside the content folder, got \"" + path + "\"");
            return;
        }
        const std::string& root = ContentLibrary::Get().Root();
        const std::string full = root.empty() ? path : root + "/" + path;
        AudioSamples samples;
        std::string error;
        if (!ReadWavFile(full, samples, error)) {
            ctx.Error(error);
            return;
        }
        out.path = path;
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
