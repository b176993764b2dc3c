/*
 * Turns the JSON description of objects into live scene objects in two passes. The first walks the
 * tree depth first, creating objects, template copies and components, entering each object in the
 * index under its path and queuing the "fields" JSON of components. The second works through that
 * queue with the finished index, so a field may name an object that comes later in the file.
 * Mistakes go to the shared error sink with their JSON pointer and the build mostly carries on, so
 * one load can report several.
 */
#include "engine/content/SceneBuilder.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine::content {

namespace {
bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}
}  // namespace

// The sink is held by reference, so it must outlive the builder.
SceneBuilder::SceneBuilder(std::string file, ErrorSink& errors) : _file(std::move(file)), _errors(errors) {}

// Dropping the queue on a failure keeps a later ReadFields from filling components of a half-built
// tree. The error is placed by _at, which each step moves on before doing work that may throw.
template <typename F>
void SceneBuilder::Guarded(F&& build) {
    try {
        build();
    } catch (const std::exception& e) {
        _errors.Add(_file, _at, std::string("could not be built: ") + e.what());
        _pending.clear();
    }
}

// One guard spans both passes: a throw in the first skips the second, while errors merely reported
// in the first do not, so mistakes in fields still come out in the same load.
void SceneBuilder::BuildScene(const Json& objects, const std::string& pointer, Scene& scene) {
    Guarded([&] {
        BuildObjects(objects, pointer, scene, nullptr);
        ReadFields();
    });
}

// The pointer is empty because the root object is the whole document. A non-null result does not
// mean success: the root is also returned after reported errors or a failure in pass two, so the
// sink has to be checked.
SceneObject* SceneBuilder::BuildRoot(const Json& object, Scene& scene) {
    SceneObject* root = nullptr;
    Guarded([&] {
        root = BuildObject(object, "", scene, nullptr, "");
        if (root != nullptr) ReadFields();
    });
    return root;
}

// The empty parent path makes index paths start at these objects, even when a parent is given.
void SceneBuilder::BuildObjects(const Json& objects, const std::string& pointer, Scene& scene, SceneObject* parent) {
    if (!objects.is_array()) {
        _errors.Add(_file, pointer, "expected an array of objects, got " + Describe(objects));
        return;
    }
    for (std::size_t i = 0; i < objects.size(); ++i)
        BuildObject(objects[i], pointer + "/" + std::to_string(i), scene, parent, "");
}

// Returns nullptr only when the JSON is not an object or its template gives no copy. After other
// mistakes the object is still made, so that its remaining keys and children are checked too.
SceneObject* SceneBuilder::BuildObject(const Json& j, const std::string& pointer, Scene& scene, SceneObject* parent,
                                       const std::string& parentPath) {
    _at = pointer;
    // Takes a place relative to this object: "/name" under "/objects/2" is reported at
    // "/objects/2/name".
    auto error = [&](const std::string& at, const std::string& message) { _errors.Add(_file, pointer + at, message); };
    if (!j.is_object()) {
        error("", "expected an object, got " + Describe(j));
        return nullptr;
    }
    const bool isInstance = j.contains("template");
    for (const auto& [key, value] : j.items()) {
        const bool known = isInstance ? IsOneOf(key, {"template", "name", "active", "layer", "transform"})
                                      : IsOneOf(key, {"name", "active", "layer", "transform", "components", "children"});
        if (!known)
            error("/" + key, isInstance ? "a template instance takes only name, active, layer and transform"
                                        : "unknown key \"" + key + "\" of an object");
    }

    std::string name;
    if (j.contains("name")) {
        if (j["name"].is_string() && !j["name"].get<std::string>().empty()) name = j["name"].get<std::string>();
        else error("/name", "expected a non-empty text, got " + Describe(j["name"]));
    } else if (!isInstance) {
        error("", "an object needs a \"name\"");
    }

    SceneObject* object = nullptr;
    if (isInstance) {
        object = BuildInstance(j, pointer, scene, parent);
        if (object == nullptr) return nullptr;
        if (!name.empty()) object->SetName(name);
    } else {
        // A nameless object has already been reported; the "?" lets the build go on and look for
        // further errors.
        object = &SceneObject::CreateIn(name.empty() ? "?" : name, scene, parent);
    }
    if (parent == nullptr) _roots.emplace_back(object);
    // Taken after the renaming above, so the index holds the final name: "Win Window" under "HUD"
    // becomes "HUD/Win Window". An instance arrives with its descendants and is indexed as a tree,
    // whereas children of a plain object are indexed by their own BuildObject calls.
    const std::string path = parentPath.empty() ? object->GetName() : parentPath + "/" + object->GetName();
    if (isInstance) _index.AddTree(path, *object);
    else _index.Add(path, *object);

    // An absent key leaves what the object or template copy already has. The check is also
    // required because [] on a const Json must not be given a missing key.
    auto readAt = [&](const char* key, auto&& read) {
        if (j.contains(key)) read(j[key], pointer + "/" + key);
    };
    readAt("active", [&](const Json& v, const std::string& at) {
        if (v.is_boolean()) object->SetActive(v.get<bool>());
        else _errors.Add(_file, at, "expected true or false, got " + Describe(v));
    });
    readAt("layer", [&](const Json& v, const std::string& at) {
        // A number written 5.0 is a float and is refused. The range is tested before narrowing to
        // int, so a huge value cannot wrap into a valid layer.
        if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 31)
            object->SetLayer(static_cast<int>(v.get<long long>()));
        else
            _errors.Add(_file, at, "expected a layer from 0 to 31, got " + Describe(v));
    });
    readAt("transform", [&](const Json& v, const std::string& at) {
        // No index is passed, since a transform refers to no other object and the index is still
        // incomplete in this pass.
        ReadContext tctx(_file, _errors, nullptr);
        ReadContext::Scope s(tctx, at.substr(1));
        ReadTransform(v, *object, tctx);
    });
    if (!isInstance) {
        readAt("components", [&](const Json& v, const std::string& at) {
            if (!v.is_array()) {
                _errors.Add(_file, at, "expected an array of components, got " + Describe(v));
                return;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                ReadContext cctx(_file, _errors, nullptr);
                ReadContext::Scope s(cctx, (at + "/" + std::to_string(i)).substr(1));
                AddComponent(v[i], *object, cctx);
            }
        });
        readAt("children", [&](const Json& v, const std::string& at) {
            if (!v.is_array()) {
                _errors.Add(_file, at, "expected an array of objects, got " + Describe(v));
                return;
            }
            for (std::size_t i = 0; i < v.size(); ++i) BuildObject(v[i], at + "/" + std::to_string(i), scene, object, path);
        });
    }
    return object;
}

SceneObject* SceneBuilder::BuildInstance(const Json& j, const std::string& pointer, Scene& scene, SceneObject* parent) {
    const std::string at = pointer + "/template";
    if (!j["template"].is_string()) {
        _errors.Add(_file, at, "expected a template name, got " + Describe(j["template"]));
        return nullptr;
    }
    const std::string name = j["template"].get<std::string>();
    ContentLibrary& library = ContentLibrary::Get();
    // The template is being built, so this copy of it would have to hold itself: one error names the cycle,
    // the first time it is found.
    if (library.IsLoadingTemplate(name)) {
        if (!library.TemplateOnCurrentCycle(name))
            _errors.Add(_file, at, "the template \"" + name + "\" contains itself: " + library.NoteCycle(name));
        return nullptr;
    }
    // Collected apart, so that the error at this reference comes before those of the template
    // itself.
    ErrorSink templateErrors;
    Template* t = library.FindTemplate(name, templateErrors);
    if (t == nullptr) {
        // A template on a cycle already noted gets no second message here, as the cycle has its
        // own error.
        if (!library.TemplateOnCurrentCycle(name)) _errors.Add(_file, at, "no usable template \"" + name + "\"");
        _errors.AppendNew(templateErrors);
        return nullptr;
    }
    return &Instantiate(*t, parent, scene);
}

void SceneBuilder::ReadTransform(const Json& j, SceneObject& object, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected {\"position\", \"rotation\", \"scale\"}, got " + Describe(j));
        return;
    }
    Transform& t = object.GetTransform();
    for (const auto& [key, value] : j.items()) {
        ReadContext::Scope s(ctx, key);
        // This is the value the codec starts from: whatever it does not overwrite stays at the
        // current scale, or at zero for position and rotation.
        Vector3 v = key == "scale" ? t.LocalScale() : Vector3::zero();
        if (key != "position" && key != "rotation" && key != "scale") {
            ctx.Error("unknown key \"" + key + "\" of a transform (position, rotation, scale)");
            continue;
        }
        // A grown error count is how a failed read shows; the vector is then dropped rather than
        // applied half-read.
        const std::size_t before = ctx.Errors().Count();
        Codec<Vector3>::Read(value, v, ctx);
        if (ctx.Errors().Count() != before) continue;
        if (key == "position") t.SetLocalPosition(v);
        if (key == "rotation") t.SetLocalEulerAngles(v);
        if (key == "scale") t.SetLocalScale(v);
    }
}

void SceneBuilder::AddComponent(const Json& j, SceneObject& object, ReadContext& ctx) {
    // From here a throwing constructor is blamed on this component, not on the whole object.
    _at = ctx.Pointer();
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        ctx.Error("expected {\"type\": name, \"fields\": {...}}, got " + Describe(j));
        return;
    }
    for (const auto& [key, value] : j.items())
        if (key != "type" && key != "fields" && key != "enabled") {
            ReadContext::Scope s(ctx, key);
            ctx.Error("unknown key \"" + key + "\" of a component (type, enabled, fields)");
        }
    const std::string typeName = j["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (info == nullptr || info->kind != TypeKind::Component || !info->createComponent) {
        ReadContext::Scope s(ctx, "type");
        ctx.Error(info == nullptr ? "unknown component type \"" + typeName + "\""
                                  : "\"" + typeName + "\" is not a component type");
        return;
    }
    Component& component = object.AddComponent(info->createComponent(), info->hookMask);
    if (j.contains("enabled")) {
        ReadContext::Scope s(ctx, "enabled");
        if (j["enabled"].is_boolean()) component.SetEnabled(j["enabled"].get<bool>());
        else ctx.Error("expected true or false, got " + Describe(j["enabled"]));
    }
    // Only a pointer into the caller's JSON is queued, not a copy. The place is stored as text
    // because ctx is gone by pass two.
    if (j.contains("fields")) _pending.push_back({Ref<Component>(&component), info, &j["fields"], ctx.Pointer() + "/fields"});
}

void SceneBuilder::ReadFields() {
    for (const PendingFields& p : _pending) {
        Component* c = p.component.Get();
        // The component may have been destroyed since it was queued.
        if (c == nullptr) continue;
        _at = p.pointer;
        ReadContext ctx(_file, _errors, &_index);
        ReadContext::Scope s(ctx, p.pointer.substr(1));
        // Qualified because the member function of the same name hides the free one.
        engine::content::ReadFields(*p.fields, p.info->self(c), *p.info, ctx);
    }
    _pending.clear();
}

// Roots already gone are skipped through their Ref, and clearing both lists makes a second call do
// nothing.
void SceneBuilder::DestroyAll() {
    World& world = World::Current();
    for (const Ref<SceneObject>& root : _roots)
        if (SceneObject* o = root.Get()) world.DestroyImmediate(o);
    _roots.clear();
    _pending.clear();
}

}  // namespace engine::content
