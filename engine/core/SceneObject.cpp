/*
 * Builds, moves and tears down the nodes of the scene tree. Each node is owned through one
 * pointer, held in its parent's child list or its scene's root list, and a move passes that
 * pointer from list to list while the plain parent and scene pointers are kept in step. When a
 * node's effective active state has to change, World is told to switch the whole subtree.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Failure.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {}

SceneObject::~SceneObject() {
    // Children and components go with the object; their Refs die with them.
    _children.clear();
    // The world may already be gone when a scene object dies, and then there is no index to clean
    // up.
    ComponentIndex* index = World::Exists() ? &World::Current()._componentIndex : nullptr;
    for (auto it = _components.rbegin(); it != _components.rend(); ++it) {
        // Components go in reverse order of attachment, each leaving the index while it is still a
        // whole object.
        if (index != nullptr) index->Remove(**it);
        it->reset();
    }
    _components.clear();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    World& world = World::Current();
    return CreateIn(std::move(name), parent ? parent->GetScene() : world.ActiveScene(), parent);
}

SceneObject& SceneObject::CreateIn(std::string name, Scene& scene, SceneObject* parent) {
    World& world = World::Current();
    if (parent != nullptr && &parent->GetScene() != &scene)
        throw Failure("A child is created in its parent's scene: " + name + " under " + parent->GetName() + ".");
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name), scene));
    SceneObject& object = *owned;
    if (parent) {
        // Copied before any component is attached, so an object created under an inactive parent
        // is already inactive when its Transform arrives.
        object._activeInHierarchy = parent->_activeInHierarchy;
        object._parent = parent;
        parent->_children.push_back(std::move(owned));
    } else {
        scene._roots.push_back(std::move(owned));
    }
    // Must stay the first component added: GetTransform casts the front of the list without a
    // check.
    object.AddComponent<Transform>();
    if (world._batchDepth > 0) world._batchCreated.emplace_back(&object);
    return object;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw ArgumentOutOfRange("layer", "A layer is a number from 0 to 31.");
    _layer = layer;
}

Transform& SceneObject::GetTransform() const { return static_cast<Transform&>(*_components.front()); }

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active || _destroying) return;
    _activeSelf = active;
    // The own flag alone does not decide the effective state. Switching on under an inactive
    // parent only records the flag, and so does switching off an object that an ancestor already
    // keeps inactive.
    const bool parentActive = _parent == nullptr || _parent->_activeInHierarchy;
    World& world = World::Current();
    if (active && parentActive) world.ActivateTree(*this);
    if (!active && _activeInHierarchy) world.DeactivateTree(*this);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = _parent; o != nullptr; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::Attach(std::unique_ptr<Component> component, uint8_t hookMask) {
    if (_destroying) throw Failure("Cannot add a component to " + _name + " while it is being destroyed.");
    component->_sceneObject = this;
    component->_hookMask = hookMask;
    Component& c = *component;
    _components.push_back(std::move(component));
    // Comes last, when owner, hook mask and list entry are in place, because Awake and OnEnable
    // may follow at once.
    World::Current().OnComponentAttached(c);
}

std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    // Relies on the object being in the list its parent or scene pointer names. Ownership is moved
    // out before the erase, which would otherwise delete the object.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return owned;
}

void SceneObject::RefreshScene(Scene& scene) {
    _scene = &scene;
    for (auto& child : _children) child->RefreshScene(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent || _destroying) return;
    // Parenting under a descendant would close an ownership loop cut off from the scene.
    if (parent == this || (parent && parent->IsChildOf(*this)))
        throw Failure("Cannot parent " + _name + " under itself or one of its descendants.");
    Transform& t = GetTransform();
    // World values are derived through the parents, so they are read before the object leaves its
    // old one.
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    const Vector3 scale = t.LossyScale();
    const bool wasActive = _activeInHierarchy;

    std::unique_ptr<SceneObject> owned = DetachFromOwner();
    if (parent) {
        _parent = parent;
        // The new parent may belong to another scene, and every node below holds its own scene
        // pointer.
        RefreshScene(*parent->_scene);
        parent->_children.push_back(std::move(owned));
    } else {
        _scene->_roots.push_back(std::move(owned));
    }

    if (worldPositionStays) {
        t.SetPosition(position);
        t.SetRotation(rotation);
        const Vector3 parentScale = parent ? parent->GetTransform().LossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3. Under a parent scale of 0 no
        // local value can restore it, so the world value is kept as the local one.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        t.SetLocalScale({div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
    } else {
        t.SetLocalPosition(t.LocalPosition());  // the local values stay; mark the move for caches
    }

    // A move between two active parents, or two inactive ones, triggers neither walk.
    const bool nowActive = _activeSelf && (parent == nullptr || parent->_activeInHierarchy);
    World& world = World::Current();
    if (nowActive && !wasActive) world.ActivateTree(*this);
    if (!nowActive && wasActive) world.DeactivateTree(*this);
}

}  // namespace engine
