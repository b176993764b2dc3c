#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

// A loaded scene: its name, build index and root objects, which it owns.
class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return _name; }
    int GetBuildIndex() const { return _buildIndex; }
    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& GetRoot(std::size_t index) const { return *_roots[index]; }

private:
    friend class SceneObject;
    friend class World;

    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace engine
