#include "engine/content/Instantiate.h"

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Failure.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine::content {

namespace {
struct Copied {
    const Component* from;
    Component* to;
    const TypeInfo* info;
};

SceneObject& CopyTree(const SceneObject& from, SceneObject* parent, Scene& scene, CloneContext& ctx,
                      std::vector<Copied>& components, std::vector<std::pair<SceneObject*, bool>>& activity) {
    SceneObject& to = SceneObject::CreateIn(from.GetName(), scene, parent);
    to.SetLayer(from.GetLayer());
    const Transform& ft = from.GetTransform();
    Transform& tt = to.GetTransform();
    tt.SetLocalPosition(ft.LocalPosition());
    tt.SetLocalRotation(ft.LocalRotation());
    tt.SetLocalScale(ft.LocalScale());
    ctx.copies[&from] = &to;
    ctx.copies[&ft] = &tt;
    for (std::size_t i = 1; i < from.ComponentCount(); ++i) {
        const Component& c = from.GetComponentAt(i);
        const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(c)));
        if (info == nullptr || !info->createComponent)
            throw Failure("Cannot copy " + from.GetName() + ": its component " + ShortTypeName(typeid(c)) +
                          " is not registered.");
        Component& copy = to.AddComponent(info->createComponent(), info->hookMask);
        copy.SetEnabled(c.IsEnabled());
        ctx.copies[&c] = &copy;
        components.push_back({&c, &copy, info});
    }
    activity.emplace_back(&to, from.ActiveSelf());
    for (std::size_t i = 0; i < from.ChildCount(); ++i)
        CopyTree(from.GetChild(i), &to, scene, ctx, components, activity);
    return to;
}

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

SceneObject& Copy(const SceneObject& original, SceneObject* parent, Scene& scene, bool rootActive,
                  const Pose* pose = nullptr) {
    World& world = World::Current();
    World::LifecycleBatch batch(world);
    CloneContext ctx;
    std::vector<Copied> components;
    std::vector<std::pair<SceneObject*, bool>> activity;
    SceneObject& root = CopyTree(original, parent, scene, ctx, components, activity);
    for (const Copied& c : components)
        for (const FieldInfo& f : c.info->fields)
            f.copy(c.info->self(const_cast<Component*>(c.from)), c.info->self(c.to), ctx);
    // Placed before the batch closes, so that Awake already sees the copy where it stands.
    if (pose) root.GetTransform().SetPositionAndRotation(pose->position, pose->rotation);
    for (auto& [object, active] : activity) object->SetActive(object == &root ? rootActive : active);
    return root;
}

Scene& SceneFor(SceneObject* parent) { return parent ? parent->GetScene() : World::Current().ActiveScene(); }

const SceneObject& PrototypeOf(const Template& source) {
    const SceneObject* prototype = source.Prototype();
    if (prototype == nullptr)
        throw NullReferenceError("The template \"" + source.GetName() + "\" has no prototype in this world.");
    return *prototype;
}
}  // namespace

SceneObject& Instantiate(const Template& source, SceneObject* parent, Scene& scene) {
    return Copy(PrototypeOf(source), parent, scene, source.rootActive);
}

SceneObject& Instantiate(const Template& source, SceneObject* parent) {
    return Instantiate(source, parent, SceneFor(parent));
}

SceneObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation, SceneObject* parent) {
    const Pose pose{position, rotation};
    return Copy(PrototypeOf(source), parent, SceneFor(parent), source.rootActive, &pose);
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
    return Copy(original, parent, SceneFor(parent), original.ActiveSelf());
}

SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, SceneObject* parent) {
    const Pose pose{position, rotation};
    return Copy(original, parent, SceneFor(parent), original.ActiveSelf(), &pose);
}

}  // namespace engine::content
