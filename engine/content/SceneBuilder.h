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
// LifecycleBatch. On errors the caller throws the whole result away with DestroyAll.
//
// An object: {"name": text, "active": bool, "layer": 0..31,
//             "transform": {"position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z]},
//             "components": [{"type": name, "enabled": bool, "fields": {...}}], "children": [objects]}
// or a template instance: {"template": name, "name": ..., "active": ..., "layer": ..., "transform": ...}.
class SceneBuilder {
public:
    SceneBuilder(std::string file, ErrorSink& errors);

    // Pass one for an array of objects at `pointer` (e.g. "/objects"), created in `scene` under `parent`.
    void BuildObjects(const Json& objects, const std::string& pointer, Scene& scene, SceneObject* parent);
    // Pass one for a single root object (a template file).
    SceneObject* BuildObject(const Json& object, const std::string& pointer, Scene& scene, SceneObject* parent,
                             const std::string& parentPath);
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

    void ReadTransform(const Json& j, SceneObject& object, ReadContext& ctx);
    void AddComponent(const Json& j, SceneObject& object, ReadContext& ctx);

    std::string _file;
    ErrorSink& _errors;
    ObjectIndex _index;
    std::vector<Ref<SceneObject>> _roots;
    std::vector<PendingFields> _pending;
};

}  // namespace engine::content
