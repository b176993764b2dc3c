#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

class TaskScheduler;
class TweenManager;

// A subsystem stepped by the world at its phases of the frame (input, physics, render, ...).
class WorldModule {
public:
    virtual ~WorldModule() = default;
    virtual void BeginFrame(World&) {}                   // phase 1: input state for the frame
    virtual void FixedStep(World&, float /*dt*/) {}      // phase 2: after the FixedUpdate pass of each step
    virtual void Render(World&) {}                       // phase 9
    virtual void EndFrame(World&) {}                     // after phase 10
};

// The loaded scenes, time and the frame loop. One world exists at a time; World::Current() reaches it.
//
// One Step(realDelta):
//   1. input state for the frame (modules' BeginFrame);
//   2. fixed steps while the accumulator allows: FixedUpdate, then each module's FixedStep;
//   3. Start of components that have not started;
//   4. Update;
//   5. tasks resume;
//   6. tweens advance;
//   7. LateUpdate;
//   8. deferred destruction;
//   9. render (modules), so nothing destroyed this frame is drawn;
//  10. end of frame: the requested end-of-frame actions (scene changes).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    void Step(float realDelta);
    // Calls OnApplicationQuit on every live component; the caller then destroys the world.
    void Quit();

    FrameClock& Clock() { return _clock; }
    const FrameClock& Clock() const { return _clock; }

    // Scenes in load order. The persistent scene holds objects that survive scene changes; it is not counted.
    Scene& ActiveScene() const { return *_activeScene; }
    void SetActiveScene(Scene& scene) { _activeScene = &scene; }
    Scene& CreateScene(std::string name, int buildIndex = -1);
    // Adds a scene built aside (loading) to the loaded ones and makes it the active scene.
    Scene& AttachScene(std::unique_ptr<Scene> scene);
    std::size_t LoadedSceneCount() const { return _scenes.size(); }
    Scene& LoadedScene(std::size_t index) const { return *_scenes[index]; }
    // Destroys every object of the scene now, with their notifications, then forgets the scene.
    void UnloadScene(Scene& scene);
    Scene& PersistentScene() const { return *_persistent; }
    // Holds template prototypes: never listed, searched or stepped; its objects stay inactive.
    Scene& PrototypeScene() const { return *_prototypes; }
    void DontDestroyOnLoad(SceneObject& root);

    // Takes effect at the end of the frame (after the late pass); a delay counts scaled seconds.
    void Destroy(Object* target, float delay = 0.0f);
    void DestroyImmediate(Object* target);

    // Runs at the end of this frame, after deferred destruction (scene changes go here).
    void AtEndOfFrame(std::function<void()> action) { _endOfFrame.push_back(std::move(action)); }

    // Every T on objects active in the hierarchy (or all, when asked), in scene load order, then hierarchy order.
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        const Findable<T> findable = FirstFindable<T>(includeInactive);
        if (!findable.several) {
            if (findable.first != nullptr) out.push_back(findable.first);
            return;
        }
        ForEachObject([&](const SceneObject& o) {
            if (includeInactive || o.ActiveInHierarchy()) o.GetComponents(out);
            return false;
        });
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        const Findable<T> findable = FirstFindable<T>(includeInactive);
        if (!findable.several) return findable.first;
        T* found = nullptr;
        ForEachObject([&](const SceneObject& o) {
            if (includeInactive || o.ActiveInHierarchy()) found = o.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    // The first object with this name in load and hierarchy order, active ones only.
    SceneObject* FindObject(std::string_view name) const;

    // Once: a module that registers itself on construction (the Input) may also be made as an extension, and
    // running its frame hooks twice would latch its input twice a frame.
    void AddModule(WorldModule& module) {
        if (std::find(_modules.begin(), _modules.end(), &module) == _modules.end()) _modules.push_back(&module);
    }
    // A module the world owns, made on first use (physics, navigation): every world has one when asked.
    template <typename T>
    T& Extension() {
        for (auto& owned : _extensions)
            if (T* found = dynamic_cast<T*>(owned.get())) return *found;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        _extensions.push_back(std::move(made));
        AddModule(ref);
        return ref;
    }
    template <typename T>
    T* FindExtension() const {
        for (const auto& owned : _extensions)
            if (T* found = dynamic_cast<T*>(owned.get())) return found;
        return nullptr;
    }
    void RemoveModule(WorldModule& module);

    TaskScheduler& Tasks() { return *_tasks; }
    TweenManager& Tweens() { return *_tweens; }

    // While a batch is open, new objects and components get no lifecycle calls; closing the batch runs
    // Awake/OnEnable over everything created in it, so that loaders hand over complete trees.
    class LifecycleBatch {
    public:
        explicit LifecycleBatch(World& world);
        ~LifecycleBatch();
        LifecycleBatch(const LifecycleBatch&) = delete;
        LifecycleBatch& operator=(const LifecycleBatch&) = delete;

    private:
        World& _world;
    };

    // Failures raised inside a notification are logged and the frame goes on.
    static void ReportFailure(const std::exception& failure, const Component* where);

private:
    friend class SceneObject;
    friend class Component;

    struct HookEntry {
        Ref<Component> component;
    };
    struct PendingDestroy {
        Ref<Object> target;
        float dueTime;
    };

    template <typename F>
    void ForEachObject(F&& visit) const;

    // What the component index tells a find: the one component it may see, or that there are several, whose
    // order only the walk decides.
    template <typename T>
    struct Findable {
        T* first = nullptr;
        bool several = false;
    };
    template <typename T>
    Findable<T> FirstFindable(bool includeInactive) const {
        Findable<T> findable;
        Component* seen = nullptr;
        _componentIndex.ForEachOfType<T>([&](Component& c) {
            if (!IsFindable(c, includeInactive)) return false;
            if (seen != nullptr) findable.several = true;
            seen = &c;
            return findable.several;
        });
        if (!findable.several && seen != nullptr) findable.first = dynamic_cast<T*>(seen);
        return findable;
    }
    // Whether the ordered walk would hand this component out.
    bool IsFindable(const Component& component, bool includeInactive) const;
    // By index: a module made on first use during a pass (the screen, a registry) joins that pass at the end
    // instead of invalidating it.
    template <typename F>
    void ForEachModule(F&& visit) {
        for (std::size_t i = 0; i < _modules.size(); ++i) visit(*_modules[i]);
    }

    // Lifecycle, all in Lifecycle.cpp.
    void OnComponentAttached(Component& component);
    void ActivateTree(SceneObject& root);
    void DeactivateTree(SceneObject& root);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void CallAwake(Component& component);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void RunStartPhase();
    void RunHookPass(std::vector<HookEntry>& list, void (Component::*hook)());
    void RunDeferredDestruction();
    void CompactHookLists();

    FrameClock _clock;
    ComponentIndex _componentIndex;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _prototypes;
    Scene* _activeScene = nullptr;

    std::vector<HookEntry> _updates, _fixedUpdates, _lateUpdates, _pendingStart;
    std::vector<PendingDestroy> _pendingDestroy;
    std::vector<std::function<void()>> _endOfFrame;
    std::vector<WorldModule*> _modules;
    std::vector<std::unique_ptr<WorldModule>> _extensions;
    std::unique_ptr<TaskScheduler> _tasks;
    std::unique_ptr<TweenManager> _tweens;

    // Snapshots for walks that hooks may disturb; reused so that a walk allocates nothing after warm-up.
    std::vector<Ref<SceneObject>> _objectWalk;
    std::vector<Ref<Component>> _componentWalk;
    std::vector<Ref<SceneObject>> _batchCreated;
    int _batchDepth = 0;
    std::size_t _destroyedComponents = 0;
};

template <typename F>
void World::ForEachObject(F&& visit) const {
    // Depth first, parents before children; objects being destroyed are passed over.
    auto walk = [&](auto&& self, const SceneObject& o) -> bool {
        if (o.IsBeingDestroyed()) return false;
        if (visit(o)) return true;
        for (std::size_t i = 0; i < o.ChildCount(); ++i)
            if (self(self, o.GetChild(i))) return true;
        return false;
    };
    for (const auto& scene : _scenes)
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            if (walk(walk, scene->GetRoot(i))) return;
    for (std::size_t i = 0; i < _persistent->RootCount(); ++i)
        if (walk(walk, _persistent->GetRoot(i))) return;
}

}  // namespace engine
