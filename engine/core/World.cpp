#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
World* g_current = nullptr;
// Rounds of unloading a scene whose teardown hooks keep making objects in it.
constexpr int kMaxUnloadPasses = 100;
}  // namespace

World::World()
    : _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      _prototypes(std::make_unique<Scene>("Prototypes", -1)),
      _tasks(std::make_unique<TaskScheduler>()),
      _tweens(std::make_unique<TweenManager>()) {
    if (g_current != nullptr) throw Failure("Only one World can exist at a time.");
    g_current = this;
    _updates.reserve(256);
    _lateUpdates.reserve(64);
    _fixedUpdates.reserve(64);
    _pendingStart.reserve(256);
    _pendingDestroy.reserve(64);
    _objectWalk.reserve(256);
    _componentWalk.reserve(256);
    CreateScene("Untitled");
}

World::~World() {
    _tasks->KillAll();
    _tweens->KillAll();
    while (!_scenes.empty()) UnloadScene(*_scenes.back());
    while (_persistent->RootCount() > 0) DestroyObjectNow(_persistent->GetRoot(_persistent->RootCount() - 1));
    while (_prototypes->RootCount() > 0) DestroyObjectNow(_prototypes->GetRoot(_prototypes->RootCount() - 1));
    // Teardown hooks may have started routines or tweens of their own.
    _tasks->KillAll();
    _tweens->KillAll();
    // Extensions go after every object that used them.
    for (auto& e : _extensions) RemoveModule(*e);
    while (!_extensions.empty()) _extensions.pop_back();
    g_current = nullptr;
}

World& World::Current() {
    if (g_current == nullptr) throw NullReferenceError("No World exists.");
    return *g_current;
}

bool World::Exists() { return g_current != nullptr; }

void World::ReportFailure(const std::exception& failure, const Component* where) {
    if (where != nullptr)
        Log::Error(std::string(failure.what()) + " (in " + ShortTypeName(typeid(*where)) + " on " + where->GetName() + ")");
    else
        Log::Error(failure.what());
}

void World::Step(float realDelta) {
    _clock.BeginFrame(realDelta);
    ForEachModule([&](WorldModule& m) { m.BeginFrame(*this); });

    while (_clock.TakeFixedStep()) {
        _clock.SetInFixedStep(true);
        RunHookPass(_fixedUpdates, &Component::FixedUpdate);
        ForEachModule([&](WorldModule& m) { m.FixedStep(*this, _clock.FixedDeltaTime()); });
        _clock.SetInFixedStep(false);
    }

    RunStartPhase();
    RunHookPass(_updates, &Component::Update);
    _tasks->Resume(_clock);
    _tweens->Advance(_clock.DeltaTime(), _clock.UnscaledDeltaTime());
    RunHookPass(_lateUpdates, &Component::LateUpdate);
    // What was destroyed this frame is not drawn: a weapon replaced in the late pass does not show beside its
    // successor.
    RunDeferredDestruction();
    ForEachModule([&](WorldModule& m) { m.Render(*this); });

    CompactHookLists();
    // Actions queued by these actions wait for the next frame's end.
    std::vector<std::function<void()>> actions;
    actions.swap(_endOfFrame);
    for (auto& action : actions) {
        try {
            action();
        } catch (const std::exception& e) {
            ReportFailure(e, nullptr);
        }
    }
    ForEachModule([&](WorldModule& m) { m.EndFrame(*this); });
}

void World::Quit() {
    std::vector<Ref<Component>> all;
    ForEachObject([&](const SceneObject& o) {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) all.emplace_back(&o.GetComponentAt(i));
        return false;
    });
    for (auto& ref : all) {
        if (Component* c = ref.Get()) {
            try {
                c->OnApplicationQuit();
            } catch (const std::exception& e) {
                ReportFailure(e, c);
            }
        }
    }
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    Scene& scene = *_scenes.back();
    if (_activeScene == nullptr) _activeScene = &scene;
    return scene;
}

Scene& World::AttachScene(std::unique_ptr<Scene> scene) {
    _scenes.push_back(std::move(scene));
    _activeScene = _scenes.back().get();
    return *_activeScene;
}

void World::UnloadScene(Scene& scene) {
    // Each pass destroys every root the scene holds as it begins, however many, last first. Teardown hooks may
    // create objects in it (a lookup that creates what it misses): those go in the next pass, with their
    // notifications like the rest. Hooks that never stop creating are a fault of their own; what they still
    // made after the last pass lives on with the survivors of scene changes, since nothing here may be freed
    // without its notifications.
    std::vector<Ref<SceneObject>> roots;
    for (int pass = 0; scene.RootCount() > 0; ++pass) {
        if (pass == kMaxUnloadPasses) {
            Log::Error("The teardown of the scene \"" + scene.GetName() + "\" made objects in it for " +
                       std::to_string(kMaxUnloadPasses) + " passes; the " + std::to_string(scene.RootCount()) +
                       " made in the last pass survive it.");
            if (&scene != _persistent.get())
                while (scene.RootCount() > 0) DontDestroyOnLoad(scene.GetRoot(0));
            break;
        }
        roots.clear();
        for (std::size_t i = scene.RootCount(); i > 0; --i) roots.emplace_back(&scene.GetRoot(i - 1));
        for (const Ref<SceneObject>& root : roots)
            if (SceneObject* o = root.Get(); o && &o->GetScene() == &scene) DestroyObjectNow(*o);
    }
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == _scenes.end()) return;
    std::unique_ptr<Scene> dying = std::move(*it);
    _scenes.erase(it);
    if (_activeScene == &scene) _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
    dying.reset();
}

void World::DontDestroyOnLoad(SceneObject& root) {
    if (root.GetParent() != nullptr) throw Failure("Only root objects can survive scene changes: " + root.GetName());
    if (&root.GetScene() == _persistent.get()) return;
    std::unique_ptr<SceneObject> owned = root.DetachFromOwner();
    root.RefreshScene(*_persistent);
    _persistent->_roots.push_back(std::move(owned));
}

SceneObject* World::FindObject(std::string_view name) const {
    SceneObject* found = nullptr;
    ForEachObject([&](const SceneObject& o) {
        if (o.ActiveInHierarchy() && o.GetName() == name) found = const_cast<SceneObject*>(&o);
        return found != nullptr;
    });
    return found;
}

bool World::IsFindable(const Component& c, bool includeInactive) const {
    const SceneObject& object = c.GetSceneObject();
    if (c._destroying || !(includeInactive || object.ActiveInHierarchy())) return false;
    // The walk passes over objects being destroyed together with everything under them.
    for (const SceneObject* o = &object; o != nullptr; o = o->GetParent())
        if (o->IsBeingDestroyed()) return false;
    // Only loaded scenes are walked: neither the prototypes nor a scene still being built aside.
    const Scene* scene = &object.GetScene();
    if (scene == _persistent.get()) return true;
    return std::any_of(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == scene; });
}

void World::RemoveModule(WorldModule& module) {
    _modules.erase(std::remove(_modules.begin(), _modules.end(), &module), _modules.end());
}

void World::Destroy(Object* target, float delay) {
    if (target == nullptr || !target->IsAlive()) return;
    _pendingDestroy.push_back({Ref<Object>(target), _clock.Time() + (delay > 0.0f ? delay : 0.0f)});
}

void World::DestroyImmediate(Object* target) {
    if (target == nullptr || !target->IsAlive()) return;
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        DestroyObjectNow(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(*component);
    } else {
        throw Failure("Only scene objects and components can be destroyed.");
    }
}

void World::RunDeferredDestruction() {
    const float now = _clock.Time();
    bool taken = false;
    for (std::size_t i = 0; i < _pendingDestroy.size(); ++i) {
        if (_pendingDestroy[i].dueTime > now) continue;
        Ref<Object> target = _pendingDestroy[i].target;
        _pendingDestroy[i].target.Reset();
        taken = true;
        if (Object* o = target.Get()) {
            try {
                DestroyImmediate(o);
            } catch (const std::exception& e) {
                ReportFailure(e, nullptr);
            }
        }
    }
    if (taken) std::erase_if(_pendingDestroy, [](const PendingDestroy& p) { return !p.target; });
}

void World::CompactHookLists() {
    if (_destroyedComponents == 0) return;
    _destroyedComponents = 0;
    auto dead = [](const HookEntry& e) { return !e.component; };
    std::erase_if(_updates, dead);
    std::erase_if(_fixedUpdates, dead);
    std::erase_if(_lateUpdates, dead);
}

World::LifecycleBatch::LifecycleBatch(World& world) : _world(world) {
    ++_world._batchDepth;
}

World::LifecycleBatch::~LifecycleBatch() {
    if (--_world._batchDepth > 0) return;
    // Creation order is parent before child, so this is the order a scene load gives.
    std::vector<Ref<SceneObject>> created;
    created.swap(_world._batchCreated);
    for (auto& ref : created)
        if (SceneObject* o = ref.Get(); o && o->ActiveInHierarchy()) _world.ActivateTree(*o);
}

}  // namespace engine
