/*
 * Holds the one list behind the type registry and looks entries up by type index. A lookup also
 * cleans up: a matching entry whose instance is gone is removed, and the caller sees it as absent.
 */
#include "game/frame/Refs.h"

namespace game {

namespace {
constexpr int kInitialCapacity = 32;
TarnList<Injection>& List() {
    static TarnList<Injection> list(kInitialCapacity);
    return list;
}
}  // namespace

TarnList<Injection>& Refs::Injections() { return List(); }

// Assigns into the same static list, so references to it stay valid. Type indexes are not
// restarted.
void Refs::Reset() { List() = TarnList<Injection>(kInitialCapacity); }

engine::Object* Refs::FindEntry(int32_t id) {
    TarnList<Injection>& list = List();
    for (int i = 0; i < list.Count; ++i) {
        Injection& entry = list.Components[static_cast<std::size_t>(i)];
        if (entry.Id != id) continue;
        // Stopping at the first match is enough because InjectAsSingle refuses a second live entry
        // for a type.
        if (engine::Object* live = entry.Instance.Get()) return live;
        // Close the gap so that the list stays a packed run of live-or-pending entries.
        for (int k = i; k + 1 < list.Count; ++k)
            list.Components[static_cast<std::size_t>(k)] = list.Components[static_cast<std::size_t>(k + 1)];
        // With three entries and a dead one at index 1, entry 2 moves to 1, Count becomes 2 and
        // slot 2 is blanked.
        --list.Count;
        list.Components[static_cast<std::size_t>(list.Count)] = Injection{};
        return nullptr;
    }
    return nullptr;
}

}  // namespace game
