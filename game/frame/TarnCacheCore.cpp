#include "game/frame/TarnCacheCore.h"

#include <algorithm>

namespace game {

namespace {
struct CoreState {
    std::vector<ITarnRun*> runSystems;
    std::vector<ITarnFixedRun*> fixedRunSystems;
    std::vector<ITarnLateRun*> lateRunSystems;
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
CoreState& S() {
    static CoreState state;
    return state;
}

template <typename I>
void RemoveFirst(std::vector<I*>& list, I* system) {
    auto it = std::find(list.begin(), list.end(), system);
    if (it != list.end()) list.erase(it);
}

// The walk every pass shares: the count is re-read before each step, so systems added during the pass run
// in it, and a removal shifts the ones behind it down a place.
template <typename I, typename Call>
void Pass(std::vector<I*>& list, const int32_t& count, engine::Event<>& action, Call call) {
    for (int32_t i = 0; i < count; ++i) {
        I* system = list[static_cast<std::size_t>(i)];
        if (system->IsActive()) call(system);
    }
    if (!action.Empty()) action.Invoke();
}
}  // namespace

void TarnCacheCore::AddSystem(ITarnCached* system) {
    CoreState& s = S();
    if (auto* r = dynamic_cast<ITarnRun*>(system)) s.runSystems.push_back(r);
    if (auto* f = dynamic_cast<ITarnFixedRun*>(system)) s.fixedRunSystems.push_back(f);
    if (auto* l = dynamic_cast<ITarnLateRun*>(system)) s.lateRunSystems.push_back(l);
    UpdateCounts();
}

void TarnCacheCore::RemoveSystem(ITarnCached* system) {
    CoreState& s = S();
    if (auto* r = dynamic_cast<ITarnRun*>(system)) RemoveFirst(s.runSystems, r);
    if (auto* f = dynamic_cast<ITarnFixedRun*>(system)) RemoveFirst(s.fixedRunSystems, f);
    if (auto* l = dynamic_cast<ITarnLateRun*>(system)) RemoveFirst(s.lateRunSystems, l);
    UpdateCounts();
}

void TarnCacheCore::RemoveSystemEverywhere(ITarnCached* system) {
    CoreState& s = S();
    if (auto* r = dynamic_cast<ITarnRun*>(system)) std::erase(s.runSystems, r);
    if (auto* f = dynamic_cast<ITarnFixedRun*>(system)) std::erase(s.fixedRunSystems, f);
    if (auto* l = dynamic_cast<ITarnLateRun*>(system)) std::erase(s.lateRunSystems, l);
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

void TarnCacheCore::UpdateCounts() {
    CoreState& s = S();
    s.runCount = static_cast<int32_t>(s.runSystems.size());
    s.fixedRunCount = static_cast<int32_t>(s.fixedRunSystems.size());
    s.lateRunCount = static_cast<int32_t>(s.lateRunSystems.size());
}

std::vector<ITarnRun*>& TarnCacheCore::RunSystems() { return S().runSystems; }
std::vector<ITarnFixedRun*>& TarnCacheCore::FixedRunSystems() { return S().fixedRunSystems; }
std::vector<ITarnLateRun*>& TarnCacheCore::LateRunSystems() { return S().lateRunSystems; }
int32_t TarnCacheCore::RunCount() { return S().runCount; }
int32_t TarnCacheCore::FixedRunCount() { return S().fixedRunCount; }
int32_t TarnCacheCore::LateRunCount() { return S().lateRunCount; }
engine::Event<>& TarnCacheCore::OnRun() { return S().onRun; }
engine::Event<>& TarnCacheCore::OnFixedRun() { return S().onFixedRun; }
engine::Event<>& TarnCacheCore::OnLateRun() { return S().onLateRun; }

}  // namespace game
