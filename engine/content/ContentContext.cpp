#include "engine/content/ContentContext.h"

namespace engine::content {

void ObjectIndex::AddTree(const std::string& path, SceneObject& root) {
    Add(path, root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        SceneObject& child = root.GetChild(i);
        AddTree(path + "/" + child.GetName(), child);
    }
}

namespace {
constexpr std::size_t kDescribedLength = 40;

// Writes `value` as dump() would, but stops once past the length shown: a huge or deeply nested value costs
// no more than its first characters, and the recursion goes no deeper than that length.
void Render(const Json& value, std::string& out) {
    if (out.size() > kDescribedLength) return;
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (out.size() > kDescribedLength) return;
            if (!first) out += ',';
            first = false;
            out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) + ':';
            Render(member, out);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (out.size() > kDescribedLength) return;
            if (i > 0) out += ',';
            Render(value[i], out);
        }
        out += ']';
    } else {
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}
}  // namespace

std::string Describe(const Json& value) {
    std::string text;
    Render(value, text);
    if (text.size() > kDescribedLength) {
        // Cut before a whole character, never inside one.
        std::size_t cut = kDescribedLength - 3;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut) + "...";
    }
    return text;
}

}  // namespace engine::content
