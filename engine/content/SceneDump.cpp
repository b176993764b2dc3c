#include "engine/content/SceneDump.h"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine::content {

namespace {
// Rotations are held as quaternions, so the Euler angles read back differ from those written in the last
// digits; angles to a thousandth of a degree make loading a dump and dumping it again give the same text.
double DumpAngle(float degrees) {
    double rounded = std::round(static_cast<double>(degrees) * 1000.0) / 1000.0;
    if (rounded >= 360.0) rounded -= 360.0;
    return rounded + 0.0;  // no -0
}

void IndexPaths(const SceneObject& o, const std::string& path, DumpContext& ctx) {
    ctx.paths[&o] = path;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        IndexPaths(o.GetChild(i), path + "/" + o.GetChild(i).GetName(), ctx);
}

Json DumpObject(const SceneObject& o, const DumpContext& ctx) {
    const Transform& t = o.GetTransform();
    Json out{{"name", o.GetName()}};
    if (!o.ActiveSelf()) out["active"] = false;
    if (o.GetLayer() != 0) out["layer"] = o.GetLayer();
    const Vector3 p = t.LocalPosition(), r = t.LocalEulerAngles(), s = t.LocalScale();
    out["transform"] = {{"position", {p.x, p.y, p.z}},
                        {"rotation", {DumpAngle(r.x), DumpAngle(r.y), DumpAngle(r.z)}},
                        {"scale", {s.x, s.y, s.z}}};
    Json components = Json::array();
    for (std::size_t i = 1; i < o.ComponentCount(); ++i) {
        const Component& c = o.GetComponentAt(i);
        const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(c)));
        Json entry{{"type", info ? info->name : ShortTypeName(typeid(c))}};
        if (!c.IsEnabled()) entry["enabled"] = false;
        if (info && !info->fields.empty())
            entry["fields"] = WriteFields(info->self(const_cast<Component*>(&c)), *info, ctx);
        components.push_back(std::move(entry));
    }
    if (!components.empty()) out["components"] = std::move(components);
    if (o.ChildCount() > 0) {
        Json children = Json::array();
        for (std::size_t i = 0; i < o.ChildCount(); ++i) children.push_back(DumpObject(o.GetChild(i), ctx));
        out["children"] = std::move(children);
    }
    return out;
}
}  // namespace

Json DumpObjects(const std::vector<const SceneObject*>& roots) {
    DumpContext ctx;
    for (const SceneObject* root : roots) IndexPaths(*root, root->GetName(), ctx);
    Json objects = Json::array();
    for (const SceneObject* root : roots) objects.push_back(DumpObject(*root, ctx));
    return Json{{"objects", std::move(objects)}};
}

Json DumpSceneFile(const std::string& name, ErrorSink& errors) {
    // The sink may already hold errors of other files (the content check): only this scene's count.
    const std::size_t before = errors.Count();
    const std::string path = ContentLibrary::Get().SceneFile(name, errors);
    if (path.empty()) return Json();
    std::optional<Json> j = ContentLibrary::ReadJsonFile(path, errors);
    if (!j) return Json();
    if (!j->is_object() || !j->contains("objects")) {
        errors.Add(path, "", "expected {\"objects\": [...]}");
        return Json();
    }
    // As strict as loading it: the content check relies on this.
    for (const auto& [key, value] : j->items())
        if (key != "objects") errors.Add(path, "/" + key, "unknown key \"" + key + "\" of a scene");
    World& world = World::Current();
    Scene aside(name, -1);
    World::LifecycleBatch batch(world);
    SceneBuilder builder(path, errors);
    builder.BuildScene((*j)["objects"], "/objects", aside);
    Json out;
    if (errors.Count() == before) {
        std::vector<const SceneObject*> roots;
        for (const auto& r : builder.Roots())
            if (r) roots.push_back(r.Get());
        out = DumpObjects(roots);
    }
    // Built only to be seen: it never runs.
    builder.DestroyAll();
    return out;
}

}  // namespace engine::content
