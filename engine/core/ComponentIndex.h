#pragma once
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The components attached in a world and not yet freed, grouped by their dynamic type, so that a find learns
// from one type check per group which components could answer it instead of walking every object. It knows
// nothing of scenes, activity or order: the world decides which candidates a find may see.
class ComponentIndex {
public:
    void Add(Component& component);
    // Nothing happens for a component that is not indexed.
    void Remove(Component& component);

    // Calls visit(component) for every indexed component that is a T, group by group, until visit returns true.
    template <typename T, typename F>
    void ForEachOfType(F&& visit) const {
        for (const Group& group : _groups) {
            if (group.members.empty() || dynamic_cast<const T*>(group.members.front()) == nullptr) continue;
            for (Component* member : group.members)
                if (visit(*member)) return;
        }
    }

private:
    struct Group {
        std::vector<Component*> members;
    };

    std::unordered_map<std::type_index, std::uint32_t> _groupOf;
    std::vector<Group> _groups;
};

}  // namespace engine
