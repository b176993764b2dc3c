#pragma once
// Shared by the core and task tests: a world per test, a log capture, and a component that records its hooks.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace coretest {

using Calls = std::vector<std::string>;

// Appends "tag.Hook" for every lifecycle call; an action can be hung on any hook.
class Recorder : public engine::Component {
public:
    Recorder(Calls& calls, std::string tag) : _calls(&calls), _tag(std::move(tag)) {}

    // Runs right after the hook is recorded. It may destroy this component, so nothing is read afterwards.
    std::map<std::string, std::function<void()>> actions;

    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void FixedUpdate() override { Hook("FixedUpdate"); }
    void Update() override { Hook("Update"); }
    void LateUpdate() override { Hook("LateUpdate"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }

    const std::string& Tag() const { return _tag; }

private:
    void Hook(const char* hook) {
        _calls->push_back(_tag + "." + hook);
        if (auto it = actions.find(hook); it != actions.end()) {
            std::function<void()> action = it->second;  // a copy: the action may free this component
            action();
        }
    }

    Calls* _calls;
    std::string _tag;
};

// Wraps an action so that it runs only the first time.
inline std::function<void()> Once(std::function<void()> action) {
    auto done = std::make_shared<bool>(false);
    return [done, action = std::move(action)] {
        if (*done) return;
        *done = true;
        action();
    };
}

// A frame of game time well below anything the tests wait for.
constexpr float kShortFrame = 0.01f;

class WorldTest : public ::testing::Test {
protected:
    // Short frames never add up to a fixed step here; tests of fixed steps set the usual 0.02 s back.
    WorldTest() { world.Clock().SetFixedDeltaTime(3600.0f); }

    // Returns the calls recorded since the last Take, and forgets them.
    Calls Take() { return std::exchange(calls, {}); }

    // An object with one recorder per tag, in order.
    engine::SceneObject& Make(const std::string& name, std::initializer_list<const char*> tags,
                              engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = engine::SceneObject::Create(name, parent);
        for (const char* tag : tags) o.AddComponent<Recorder>(calls, tag);
        return o;
    }
    static Recorder& Rec(engine::SceneObject& o, std::size_t index = 0) {
        return *o.GetComponents<Recorder>().at(index);
    }

    Calls calls;
    engine::CapturingSink log;  // before the world: it also hears the world's teardown
    engine::World world;
};

}  // namespace coretest
