#pragma once
#include <string>
#include <vector>

#include "engine/content/ContentContext.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine::content {

// Builds scene objects from their JSON description in two passes: first every object and component (so that
// any of them can be referred to), then every field. Nothing runs meanwhile: the caller holds a
// LifecycleBatch. On errors the caller throws the whole result away with DestroyAll, before the batch closes.
// A failure thrown part-way through (by a component's constructor, say) is one more error of the file.
//
// An object: {"name": text, "active": bool, "layer": 0..31,
//             "transform": {"position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z]},
//             "components": [{"type": name, "enabled": bool, "fields": {...}}], "children": [objects]}
// or a template instance: {"template": name, "name": ..., "active": ..., "layer": ..., "transform": ...}.
class SceneBuilder {
public:
    SceneBuilder(std::string file, ErrorSink& errors);

    // Both passes for the objects of a scene file (its "objects", at `pointer`), created in `scene`.
    void BuildScene(const Json& objects, const std::string& pointer, Scene& scene);
    // Both passes for the one root object of a template file; nullptr when there is none.
    SceneObject* BuildRoot(const Json& object, Scene& scene);

    // The passes one by one. Pass one for an array of objects at `pointer`, created in `scene` under `parent`.
    void BuildObjects(const Json& objects, const std::string& pointer, Scene& scene, SceneObject* parent);
    // Pass two. The JSON given to pass one must still live.
    void ReadFields();

    const std::vector<Ref<SceneObject>>& Roots() const { return _roots; }
    const ObjectIndex& Objects() const { return _index; }
    void DestroyAll();

private:
    struct PendingFields {
        Ref<Component> component;
        const TypeInfo* info;
        const Json* fields;
        std::string pointer;
    };

    // Runs one build, turning a failure it throws into an error of the file at the place it was reached.
    template <typename F>
    void Guarded(F&& build);
    SceneObject* BuildObject(const Json& object, const std::string& pointer, Scene& scene, SceneObject* parent,
                             const std::string& parentPath);
    SceneObject* BuildInstance(const Json& j, const std::string& pointer, Scene& scene, SceneObject* parent);
    void ReadTransform(const Json& j, SceneObject& object, ReadContext& ctx);
    void AddComponent(const Json& j, SceneObject& object, ReadContext& ctx);

    std::string _file;
    ErrorSink& _errors;
    ObjectIndex _index;
    std::vector<Ref<SceneObject>> _roots;
    std::vector<PendingFields> _pending;
    // The pointer of the object, component or fields being built, for a failure thrown there.
    std::string _at;
};

}  // namespace engine::content
