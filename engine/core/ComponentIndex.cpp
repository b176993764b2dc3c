/*
 * Groups components by their exact runtime class and records group and slot in each component, so
 * that removal needs no search.
 */
#include "engine/core/ComponentIndex.h"

namespace engine {

void ComponentIndex::Add(Component& c) {
    if (c._indexGroup != Component::kNotIndexed) return;
    auto [it, made] = _groupOf.try_emplace(std::type_index(typeid(c)), static_cast<std::uint32_t>(_groups.size()));
    if (made) _groups.emplace_back();
    std::vector<Component*>& members = _groups[it->second].members;
    c._indexGroup = it->second;
    c._indexSlot = static_cast<std::uint32_t>(members.size());
    members.push_back(&c);
}

void ComponentIndex::Remove(Component& c) {
    if (c._indexGroup == Component::kNotIndexed || c._indexGroup >= _groups.size()) return;
    std::vector<Component*>& members = _groups[c._indexGroup].members;
    if (c._indexSlot >= members.size() || members[c._indexSlot] != &c) return;
    // Order within a group means nothing, so the last member fills the gap.
    Component* last = members.back();
    members[c._indexSlot] = last;
    // The moved member must learn its new slot: removing B from A, B, C leaves A, C with C at slot
    // 1. If the last one is removed, it just overwrites itself.
    last->_indexSlot = c._indexSlot;
    members.pop_back();
    c._indexGroup = Component::kNotIndexed;
}

}  // namespace engine
