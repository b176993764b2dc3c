/*
 * Keeps each registered system in as many as three flat lists, one for each pass interface it
 * implements, and walks a list when its pass is called. All state sits in one process-wide
 * CoreState. Adding and removing edit the lists and then refresh the stored counts, which bound
 * the walk, so a count must not exceed the size of its list. Once the systems have run, the pass
 * invokes its extra action.
 */
#include "game/frame/TarnCacheCore.h"

#include <algorithm>

#include "game/frame/TarnCache.h"

namespace game {

namespace {
struct CoreState {
    std::vector<ListedSystem<ITarnRun>> runSystems;
    std::vector<ListedSystem<ITarnFixedRun>> fixedRunSystems;
    std::vector<ListedSystem<ITarnLateRun>> lateRunSystems;
    int32_t runCount = 0;
    int32_t fixedRunCount = 0;
    int32_t lateRunCount = 0;
    engine::Event<> onRun, onFixedRun, onLateRun;

    CoreState() {
        runSystems.reserve(256);
        fixedRunSystems.reserve(64);
        lateRunSystems.reserve(64);
    }
};
// Built on first use. The state never moves, which lets Pass hold references to a list and its
// count while systems change them.
CoreState& S() {
    static CoreState state;
    return state;
}

template <typename I>
void RemoveFirst(std::vector<ListedSystem<I>>& list, I* system) {
    auto it = std::find_if(list.begin(), list.end(), [system](const ListedSystem<I>& l) { return l.system == system; });
    // Erasing keeps the order of the remaining entries, and that is the order in which they run.
    if (it != list.end()) list.erase(it);
}

template <typename I>
void RemoveAll(std::vector<ListedSystem<I>>& list, I* system) {
    std::erase_if(list, [system](const ListedSystem<I>& l) { return l.system == system; });
}

// The walk every pass shares: the count is re-read before each step, so systems added during the pass run
// in it, and a removal shifts the ones behind it down a place.
template <typename I, typename Call>
void Pass(std::vector<ListedSystem<I>>& list, const int32_t& count, engine::Event<>& action, Call call) {
    // If the count is 3 and a system adds a fourth at step 1, the reference now reads 4 and the
    // fourth runs in this same pass.
    for (int32_t i = 0; i < count; ++i) {
        // A copy stays usable even if the call adds a system and the vector moves its storage.
        const ListedSystem<I> listed = list[static_cast<std::size_t>(i)];
        if (listed.IsActive()) call(listed.system);
    }
    // Reached even when the list is empty or no system in it is active.
    if (!action.Empty()) action.Invoke();
}
}  // namespace

void TarnCacheCore::AddSystem(ITarnCached* system) {
    CoreState& s = S();
    const auto* cache = dynamic_cast<const TarnCache*>(system);
    // The pointer aims into the system object itself, so the entry must leave the lists before
    // that object is destroyed. Switching the flag takes effect at the next walk without touching
    // the lists.
    const bool* flag = cache != nullptr ? &cache->_systemIsActiveInScene : nullptr;
    // The three tests are independent: a system with both Run and LateRun lands in two lists, and
    // one with only Init in none. Duplicates are not checked, so a system added twice runs twice
    // per pass.
    if (auto* r = dynamic_cast<ITarnRun*>(system)) s.runSystems.push_back({r, flag});
    if (auto* f = dynamic_cast<ITarnFixedRun*>(system)) s.fixedRunSystems.push_back({f, flag});
    if (auto* l = dynamic_cast<ITarnLateRun*>(system)) s.lateRunSystems.push_back({l, flag});
    UpdateCounts();
}

void TarnCacheCore::RemoveSystem(ITarnCached* system) {
    CoreState& s = S();
    // After two adds, one call here still leaves one entry in each list; RemoveSystemEverywhere
    // would leave none.
    if (auto* r = dynamic_cast<ITarnRun*>(system)) RemoveFirst(s.runSystems, r);
    if (auto* f = dynamic_cast<ITarnFixedRun*>(system)) RemoveFirst(s.fixedRunSystems, f);
    if (auto* l = dynamic_cast<ITarnLateRun*>(system)) RemoveFirst(s.lateRunSystems, l);
    UpdateCounts();
}

void TarnCacheCore::RemoveSystemEverywhere(ITarnCached* system) {
    CoreState& s = S();
    if (auto* r = dynamic_cast<ITarnRun*>(system)) RemoveAll(s.runSystems, r);
    if (auto* f = dynamic_cast<ITarnFixedRun*>(system)) RemoveAll(s.fixedRunSystems, f);
    if (auto* l = dynamic_cast<ITarnLateRun*>(system)) RemoveAll(s.lateRunSystems, l);
    UpdateCounts();
}

void TarnCacheCore::Run() {
    CoreState& s = S();
    Pass(s.runSystems, s.runCount, s.onRun, [](ITarnRun* r) { r->Run(); });
}

void TarnCacheCore::FixedRun() {
    CoreState& s = S();
    Pass(s.fixedRunSystems, s.fixedRunCount, s.onFixedRun, [](ITarnFixedRun* f) { f->FixedRun(); });
}

void TarnCacheCore::LateRun() {
    CoreState& s = S();
    Pass(s.lateRunSystems, s.lateRunCount, s.onLateRun, [](ITarnLateRun* l) { l->LateRun(); });
}

void TarnCacheCore::Reset() {
    ResetLists();
    ResetActions();
    UpdateCounts();
}

// The counts are left as they were, so UpdateCounts must follow before the next pass, as it does
// in Reset; otherwise the walk would index into an emptied list.
void TarnCacheCore::ResetLists() {
    CoreState& s = S();
    s.runSystems.clear();
    s.fixedRunSystems.clear();
    s.lateRunSystems.clear();
}

void TarnCacheCore::ResetActions() {
    CoreState& s = S();
    s.onRun.Clear();
    s.onFixedRun.Clear();
    s.onLateRun.Clear();
}

// Has to follow every change of a list's size, including one made through the live vectors that
// RunSystems() and its siblings return.
void TarnCacheCore::UpdateCounts() {
    CoreState& s = S();
    s.runCount = static_cast<int32_t>(s.runSystems.size());
    s.fixedRunCount = static_cast<int32_t>(s.fixedRunSystems.size());
    s.lateRunCount = static_cast<int32_t>(s.lateRunSystems.size());
}

std::vector<ListedSystem<ITarnRun>>& TarnCacheCore::RunSystems() { return S().runSystems; }
std::vector<ListedSystem<ITarnFixedRun>>& TarnCacheCore::FixedRunSystems() { return S().fixedRunSystems; }
std::vector<ListedSystem<ITarnLateRun>>& TarnCacheCore::LateRunSystems() { return S().lateRunSystems; }
int32_t TarnCacheCore::RunCount() { return S().runCount; }
int32_t TarnCacheCore::FixedRunCount() { return S().fixedRunCount; }
int32_t TarnCacheCore::LateRunCount() { return S().lateRunCount; }
engine::Event<>& TarnCacheCore::OnRun() { return S().onRun; }
engine::Event<>& TarnCacheCore::OnFixedRun() { return S().onFixedRun; }
engine::Event<>& TarnCacheCore::OnLateRun() { return S().onLateRun; }

}  // namespace game
