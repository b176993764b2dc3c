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

// One object of the source tree and the index of its parent among them (the root has none).
struct SourceNode {
    const SceneObject* object;
    std::size_t parent;
};
constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

// The source tree as it stands before anything is created, so that a copy placed under the original (or one
// of its descendants) is not copied into itself. Every component type is looked up here, so that one the
// registry does not know fails before any copy exists.
void CollectSource(const SceneObject& object, std::size_t parent, std::vector<SourceNode>& nodes,
                   std::vector<const TypeInfo*>& infos) {
    const std::size_t index = nodes.size();
    nodes.push_back({&object, parent});
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        const Component& c = object.GetComponentAt(i);
        const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(c)));
        if (info == nullptr || !info->createComponent)
            throw Failure("Cannot copy " + object.GetName() + ": its component " + ShortTypeName(typeid(c)) +
                          " is not registered.");
        infos.push_back(info);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectSource(object.GetChild(i), index, nodes, infos);
}

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// Destroys a copy that fails part-way (a component's constructor throws) before anything of it runs.
struct PartialCopy {
    Ref<SceneObject> root;
    bool complete = false;
    ~PartialCopy() {
        if (SceneObject* o = root.Get(); o && !complete) World::Current().DestroyImmediate(o);
    }
};

SceneObject& Copy(const SceneObject& original, SceneObject* parent, Scene& scene, bool rootActive,
                  const Pose* pose = nullptr) {
    std::vector<SourceNode> nodes;
    std::vector<const TypeInfo*> infos;
    CollectSource(original, kNoParent, nodes, infos);

    World& world = World::Current();
    World::LifecycleBatch batch(world);
    PartialCopy partial;
    CloneContext ctx;
    std::vector<Copied> components;
    components.reserve(infos.size());
    std::vector<SceneObject*> copies(nodes.size());
    std::size_t nextInfo = 0;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const SceneObject& from = *nodes[n].object;
        SceneObject& to = SceneObject::CreateIn(from.GetName(), scene, n == 0 ? parent : copies[nodes[n].parent]);
        copies[n] = &to;
        if (n == 0) partial.root = Ref<SceneObject>(&to);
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
            const TypeInfo* info = infos[nextInfo++];
            Component& copy = to.AddComponent(info->createComponent(), info->hookMask);
            copy.SetEnabled(c.IsEnabled());
            ctx.copies[&c] = &copy;
            components.push_back({&c, &copy, info});
        }
    }
    for (const Copied& c : components)
        for (const FieldInfo& f : c.info->fields)
            f.copy(c.info->self(const_cast<Component*>(c.from)), c.info->self(c.to), ctx);
    SceneObject& root = *copies.front();
    // Placed before the batch closes, so that Awake already sees the copy where it stands.
    if (pose) root.GetTransform().SetPositionAndRotation(pose->position, pose->rotation);
    for (std::size_t n = 0; n < nodes.size(); ++n)
        copies[n]->SetActive(n == 0 ? rootActive : nodes[n].object->ActiveSelf());
    partial.complete = true;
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
