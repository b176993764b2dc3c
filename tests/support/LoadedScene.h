#pragma once
// A test that loads one scene written in JSON, with the game's own templates, assets and resources, into a
// world of its own, and steps it at 60 frames a second.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "platform/RecordingHaptics.h"
#include "platform/Services.h"
#include "support/DuelScene.h"
#include "support/GameStatics.h"

namespace support {

class LoadedSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ResetGameStatics();
        platform::Services::InstallHaptics(&haptics);
        LinkGameContent(dir.Path(), contenttest::RealContentDir());
    }
    void TearDown() override {
        world.reset();
        platform::Services::InstallHaptics(nullptr);
        contenttest::ForgetContent();
        ResetGameStatics();
    }

    // Loads the scene (the only one of the build list); a load failure fails the test with the errors.
    void Load(const std::string& name, const std::string& sceneJson) {
        dir.Write("scenes/build.json", R"({"scenes": [")" + name + R"("]})");
        dir.Write("scenes/" + name + ".json", sceneJson);
        contenttest::UseContent(dir.Path());
        world = std::make_unique<engine::World>();
        engine::content::ErrorSink errors;
        ASSERT_TRUE(engine::content::SceneManager::LoadSceneNow(name, errors)) << errors.ToString();
    }

    // "Name" or "Name/Child/Grandchild": the first object of that name, then down by child names.
    engine::SceneObject& Object(const std::string& path) {
        const std::size_t slash = path.find('/');
        engine::SceneObject* o = world->FindObject(path.substr(0, slash));
        for (std::size_t from = slash; o != nullptr && from != std::string::npos;) {
            const std::size_t next = path.find('/', from + 1);
            const std::string name = path.substr(from + 1, next == std::string::npos ? next : next - from - 1);
            engine::SceneObject* child = nullptr;
            for (std::size_t i = 0; i < o->ChildCount() && child == nullptr; ++i)
                if (o->GetChild(i).GetName() == name) child = &o->GetChild(i);
            o = child;
            from = next;
        }
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <typename T>
    T& On(const std::string& path) {
        T* c = Object(path).GetComponent<T>();
        if (c == nullptr) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }

    platform::RecordingHaptics haptics;
    contenttest::TempDir dir;
    std::unique_ptr<engine::World> world;
};

}  // namespace support
