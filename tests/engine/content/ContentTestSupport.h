#pragma once
// Shared by the content tests: a few registered types that use every kind of field, a private content folder
// per test, and a world with a log capture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/Template.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace contenttest {

using engine::Ref;

// Every lifecycle call of the probe components, as "ObjectName.Hook", in call order.
std::vector<std::string>& Journal();

enum class Stance { Idle, Guard, Charge };

// A record nested in a component, with a reference of its own.
struct Loadout {
    int ammo = 0;
    std::string label;
    Ref<engine::SceneObject> holster;
};

class ProbePreset : public engine::Asset {
public:
    int power = 0;
    Ref<ProbePreset> next;
};

class OtherPreset : public engine::Asset {
public:
    float weight = 0.0f;
};

// A settings asset the way the game has them: one file in resources/, named after the type.
class ProbeSettings : public engine::Asset {
public:
    ProbeSettings() { ++constructed; }
    float volume = 0.5f;
    std::string greeting;
    static inline int constructed = 0;
};

// Registered as an abstract base: its field is inherited by ProbeUnit.
class ProbeBase : public engine::Component {
public:
    std::string tag;
};

class ProbeUnit : public ProbeBase {
public:
    ProbeUnit() { Live().insert(this); }
    ~ProbeUnit() override { Live().erase(this); }
    // Every ProbeUnit in existence, to tell that nothing of a failed load was left behind.
    static std::set<const ProbeUnit*>& Live();

    int health = 0;
    std::uint8_t rank = 0;
    float speed = 0.0f;
    std::string title;
    engine::Vector3 offset;
    engine::Color tint;
    Stance stance = Stance::Idle;
    std::vector<int> scores;
    Ref<engine::SceneObject> target;
    Ref<ProbeUnit> buddy;
    Ref<engine::Transform> anchor;
    Ref<ProbePreset> preset;
    engine::content::TemplateRef spawn;
    Loadout loadout;
    std::vector<std::optional<Loadout>> spares;  // a list with gaps

    // Where the object stood when Awake ran.
    engine::Vector3 awakePosition;
    engine::Quaternion awakeRotation;

    void Awake() override {
        awakePosition = GetTransform().Position();
        awakeRotation = GetTransform().Rotation();
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { Journal().push_back(GetSceneObject().GetName() + "." + hook); }
};

// A second registered component, to refer to across objects.
class ProbeMarker : public engine::Component {
public:
    int weight = 0;
    Ref<ProbeUnit> owner;
};

// Deliberately left out of the registry.
class Unlisted : public engine::Component {};

// A fresh directory under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return _path; }
    // Writes a file under the directory, making the folders it needs.
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::string _path;
};

// The source tree's own content folder, found from this file's place in the tree.
std::filesystem::path RealContentDir();

// Every error of a sink as one line each.
std::vector<std::string> Lines(const engine::content::ErrorSink& errors);
// `text` with every "{root}" replaced by `root`.
std::string WithRoot(std::string text, const std::string& root);

// Points the content library and the scene manager at `root`; forgets what was loaded before.
void UseContent(const std::string& root);
// Leaves no content state behind for other suites: no loader, no loaded assets, no cached build list.
void ForgetContent();

// A private content folder, a log capture and a world per test.
class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        UseContent(dir.Path());
        Journal().clear();
        world = std::make_unique<engine::World>();
        // Short frames never add up to a fixed step.
        world->Clock().SetFixedDeltaTime(3600.0f);
    }
    ~ContentTest() override {
        world.reset();
        ForgetContent();
        Journal().clear();
    }

    void Write(const std::string& relative, const std::string& text) const { dir.Write(relative, text); }
    std::string Root(const std::string& text) const { return WithRoot(text, dir.Path()); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(0.01f);
    }
    static std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

    engine::CapturingSink log;  // before the world: it also hears the world's teardown
    TempDir dir;
    std::unique_ptr<engine::World> world;
};

}  // namespace contenttest
