#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/content/ContentContext.h"

namespace engine::content {

// The file a field names by its path under the content folder (a sound, a picture), as the path to open. A value
// that is no such path, or a path that leaves the folder, is an error on `ctx` and gives nothing; `kind` says
// what the field expects ("a WAV file"). The caller handles null, which names no file.
std::optional<std::string> ReadContentFilePath(const Json& j, const std::string& kind, ReadContext& ctx);

// The codec of a field that names a file under the content folder and holds it decoded: `File` has the `path`
// and the `data`, a shared pointer to the `Data` that `ReadFile` decodes (false with the reason on failure).
// The file is decoded while its asset reads, so that a missing or broken one is a load error naming the asset
// file and the field, like any other content mistake; null names no file. Written back as the path.
template <typename File, typename Data, bool (*ReadFile)(const std::string&, Data&, std::string&), const char* Kind>
struct ContentFileCodec {
    static void Read(const Json& j, File& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return;
        }
        const std::optional<std::string> full = ReadContentFilePath(j, Kind, ctx);
        if (!full) return;
        Data data;
        std::string error;
        if (!ReadFile(*full, data, error)) {
            ctx.Error(error);
            return;
        }
        out.path = j.get<std::string>();
        out.data = std::make_shared<const Data>(std::move(data));
    }
    static Json Write(const File& v, const DumpContext&) { return v.path.empty() ? Json(nullptr) : Json(v.path); }
    static void Copy(const File& from, File& to, const CloneContext&) { to = from; }
};

}  // namespace engine::content
