#include "engine/content/ContentContext.h"

namespace engine::content {

void ObjectIndex::AddTree(const std::string& path, SceneObject& root) {
    Add(path, root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        SceneObject& child = root.GetChild(i);
        AddTree(path + "/" + child.GetName(), child);
    }
}

std::string Describe(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

}  // namespace engine::content
