#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;
class World;

// A node of a scene: name, own active flag, layer, parent and children, one Transform (always its first
// component) and further components in order. The scene owns its root objects, an object its children and
// its components.
class SceneObject : public Object {
public:
    // Created in the world's active scene, under `parent` when one is given.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // Created in the given scene (the parent, when given, must belong to it).
    static SceneObject& CreateIn(std::string name, Scene& scene, SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    int GetLayer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() const;
    SceneObject* GetParent() const { return _parent; }
    Scene& GetScene() const { return *_scene; }
    // Keeps the world position, rotation and scale unless `worldPositionStays` is false.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& GetChild(std::size_t index) const { return *_children[index]; }
    bool IsChildOf(const SceneObject& ancestor) const;
    bool IsBeingDestroyed() const { return _destroying; }

    std::size_t ComponentCount() const { return _components.size(); }
    Component& GetComponentAt(std::size_t index) const { return *_components[index]; }

    // Adds a component at run time: Awake and OnEnable follow at once when the object is active.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), HookMaskOf<T>());
        return ref;
    }
    // For factories that already know the hook mask (content registry).
    Component& AddComponent(std::unique_ptr<Component> component, uint8_t hookMask) {
        Component& ref = *component;
        Attach(std::move(component), hookMask);
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroying) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroying) out.push_back(t);
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }

    // Self first, then descendants depth first; objects not active in the hierarchy are passed over.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (const auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }

    // Self first, then ancestors up to the root; objects not active in the hierarchy are passed over.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o != nullptr; o = o->_parent)
            if (includeInactive || o->_activeInHierarchy)
                if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const {
        for (const SceneObject* o = this; o != nullptr; o = o->_parent)
            if (includeInactive || o->_activeInHierarchy) o->GetComponents(out);
    }
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInParent(out, includeInactive);
        return out;
    }

private:
    friend class World;
    friend class Scene;
    friend class Component;

    SceneObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component, uint8_t hookMask);
    std::unique_ptr<SceneObject> DetachFromOwner();
    void AdoptChild(std::unique_ptr<SceneObject> child);
    void RefreshScene(Scene& scene);

    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <typename T>
T* Component::GetComponent() const {
    return _sceneObject->GetComponent<T>();
}

}  // namespace engine
