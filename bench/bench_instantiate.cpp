// Instantiating a template of 50 objects (each with two registered components holding a few fields and a
// reference inside the tree), 1,000 copies per iteration. The copies are destroyed after each iteration with
// the timer paused, so only instantiation is measured; "per_instantiation" is the time of one copy.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "support/AllocationCounter.h"

namespace benchinstantiate {

using engine::Ref;
using engine::SceneObject;

// hp, speed and offset are plain values, while peer has to be redirected to the matching object of
// the new copy. BM_InstantiateTemplate50 checks that on one copy before it times anything.
class BenchBody : public engine::Component {
public:
    int hp = 0;
    float speed = 0.0f;
    engine::Vector3 offset;
    Ref<SceneObject> peer;
};

// marks holds three numbers in the template, so copying it needs heap storage. link is written in
// the JSON as an object, but its type makes it refer to the BenchBody on that object.
class BenchTag : public engine::Component {
public:
    std::string label;
    std::vector<int> marks;
    engine::Color tint;
    Ref<BenchBody> link;
};

// The type names and field names registered here are the ones TemplateJson writes under "type" and
// "fields", so a rename has to be made in both places.
RANKFIRE_COMPONENT(BenchBody) {
    t.Field("hp", &BenchBody::hp)
        .Field("speed", &BenchBody::speed)
        .Field("offset", &BenchBody::offset)
        .Field("peer", &BenchBody::peer);
}
RANKFIRE_COMPONENT(BenchTag) {
    t.Field("label", &BenchTag::label)
        .Field("marks", &BenchTag::marks)
        .Field("tint", &BenchTag::tint)
        .Field("link", &BenchTag::link);
}

constexpr int kObjects = 50;
constexpr int kCopies = 1000;

// A tree of kObjects objects, three children to a node; each body refers to its parent (the root to the last
// object) and each tag to the root's body.
std::string TemplateJson() {
    // References in the JSON name their target by its full path from the root. A parent has a
    // lower index than its children, so its path is ready when they need it: object 5 has parent
    // (5 - 1) / 3 = 1 and gets N0/N1/N5.
    std::vector<std::string> paths(kObjects);
    std::vector<std::vector<int>> children(kObjects);
    paths[0] = "N0";
    for (int i = 1; i < kObjects; ++i) {
        const int parent = (i - 1) / 3;
        paths[i] = paths[parent] + "/N" + std::to_string(i);
        children[parent].push_back(i);
    }
    // A lambda has no name for itself inside its body, so it is handed in as self. The written
    // return type is needed too, because the recursive call comes before the first return from
    // which a type could be deduced.
    auto node = [&](auto&& self, int i) -> std::string {
        // For the root, (0 - 1) / 3 would give 0 and a reference to itself. It gets object 49
        // instead, at N0/N1/N5/N16/N49, which makes one reference point down the tree while the
        // others point up.
        const std::string peer = paths[i == 0 ? kObjects - 1 : (i - 1) / 3];
        std::string out = "{\"name\": \"N" + std::to_string(i) + "\", \"transform\": {\"position\": [" +
                          std::to_string(i) + ", 0, 1]}, \"components\": [" +
                          "{\"type\": \"BenchBody\", \"fields\": {\"hp\": " + std::to_string(100 + i) +
                          ", \"speed\": 2.5, \"offset\": [1, 2, 3], \"peer\": {\"object\": \"" + peer + "\"}}}, " +
                          "{\"type\": \"BenchTag\", \"fields\": {\"label\": \"unit " + std::to_string(i) +
                          "\", \"marks\": [1, 2, 3], \"tint\": \"#336699\", \"link\": {\"object\": \"N0\"}}}]";
        // Objects 17 to 49 are leaves, since the last parent is (49 - 1) / 3 = 16; they leave the
        // key out.
        if (!children[i].empty()) {
            out += ", \"children\": [";
            for (std::size_t k = 0; k < children[i].size(); ++k) out += (k ? ", " : "") + self(self, children[i][k]);
            out += "]";
        }
        return out + "}";
    };
    return node(node, 0);
}

std::size_t CountObjects(const SceneObject& o) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) n += CountObjects(o.GetChild(i));
    return n;
}

// Points the content library at a temporary directory holding only the generated template, for as
// long as this object lives.
struct Content {
    std::string dir;
    Content() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rankfire-bench-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the string's own
        // buffer, and dir is taken from it afterwards.
        if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
        std::filesystem::create_directories(dir + "/templates");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the library is given its root.
        std::ofstream(dir + "/templates/Squad50.json") << TemplateJson();
        engine::content::ContentLibrary::Get().SetRoot(dir);
        engine::content::SceneManager::Reset();
    }
    ~Content() {
        engine::content::ContentLibrary::Get().SetRoot("");
        engine::Resources::SetLoader(nullptr);
        // With an error code remove_all reports a failed deletion instead of throwing, and an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_InstantiateTemplate50(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    // Declared before the world so that it is destroyed after it: the library's root and the
    // resource loader are reset only once the world is gone.
    Content content;
    engine::World world;
    engine::content::ErrorSink errors;
    engine::content::Template* squad = engine::content::ContentLibrary::Get().FindTemplate("Squad50", errors);
    if (squad == nullptr || !errors.Empty()) {
        state.SkipWithError(("the template did not load: " + errors.ToString()).c_str());
        return;
    }
    // One copy checked before timing: the whole tree, and references pointing into the copy.
    {
        SceneObject& probe = engine::content::Instantiate(*squad);
        const bool whole = CountObjects(probe) == kObjects;
        // Two kinds of reference are tested: the root's link to its own component, and the peer of
        // N1, which must be this probe and not the template's root or another copy.
        const bool inside = probe.GetComponent<BenchTag>()->link.Get() == probe.GetComponent<BenchBody>() &&
                            probe.GetChild(0).GetComponent<BenchBody>()->peer.Get() == &probe;
        world.DestroyImmediate(&probe);
        if (!whole || !inside) {
            state.SkipWithError("the copy is not a faithful one");
            return;
        }
    }

    std::vector<SceneObject*> copies;
    // Reserved here so that push_back does not allocate inside the counted scope; clear() keeps
    // the capacity for the next iteration.
    copies.reserve(kCopies);
    std::size_t allocations = 0;
    for (auto _ : state) {
        {
            support::AllocationScope counted;
            for (int i = 0; i < kCopies; ++i) copies.push_back(&engine::content::Instantiate(*squad));
            allocations += counted.Count();
        }
        state.PauseTiming();
        for (auto it = copies.rbegin(); it != copies.rend(); ++it) world.DestroyImmediate(*it);
        copies.clear();
        state.ResumeTiming();
    }
    const auto made = static_cast<double>(state.iterations()) * kCopies;
    state.SetItemsProcessed(state.iterations() * kCopies);
    // A rate is copies per second, and kInvert turns it into seconds per copy: 5,000 copies in 0.5
    // s are 10,000 a second, shown as 100 microseconds.
    state.counters["per_instantiation"] =
        benchmark::Counter(made, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_instantiation"] = static_cast<double>(allocations) / made;
}
BENCHMARK(BM_InstantiateTemplate50)->Unit(benchmark::kMillisecond);

}  // namespace benchinstantiate
