/*
 * Reads, runs, writes and copies lists of method calls that designers attach to objects in content
 * files. Reading resolves each call to a target and a function with its arguments already bound,
 * so running it needs no lookup of names. The remaining JSON of each call is kept beside them,
 * because writing cannot recover a method name or arguments from a bound function. Which methods
 * can be called is decided by the type registry.
 */
#include "engine/content/DesignerAction.h"

#include <typeindex>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"

namespace engine::content {

void DesignerAction::Invoke() const {
    // Calls run in list order, and the target is checked just before its call: one that is gone,
    // perhaps through an earlier call, is skipped and the rest still run.
    for (const Call& call : _calls)
        if (Object* target = call.target.Get()) call.invoke(*target);
}

namespace {

const char* const kCallShape = "expected {\"object\": path, \"component\": type (optional), \"method\": name, \"args\": [...]}";

bool IsCallKey(const std::string& key) {
    return key == "object" || key == "component" || key == "method" || key == "args";
}

}  // namespace

void Codec<DesignerAction, void>::Read(const Json& j, DesignerAction& out, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected a list of calls, got " + Describe(j));
        return;
    }
    const TypeRegistry& registry = TypeRegistry::Get();
    std::vector<DesignerAction::Call> calls;
    // A broken call clears this and the loop goes on, so one load reports the mistakes of all
    // calls.
    bool whole = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadContext::Scope scope(ctx, i);
        const Json& c = j[i];
        bool shaped = c.is_object() && c.contains("object") && c.contains("method") && c["method"].is_string() &&
                      (!c.contains("component") || c["component"].is_string());
        // One key outside the known four spoils the call, so a misspelt "arg" is an error instead
        // of a call without arguments.
        if (shaped)
            for (const auto& [key, value] : c.items()) shaped = shaped && IsCallKey(key);
        if (!shaped) {
            ctx.Error(std::string(kCallShape) + ", got " + Describe(c));
            whole = false;
            continue;
        }
        SceneObject* object = nullptr;
        {
            ReadContext::Scope at(ctx, "object");
            // Only the path is passed on, in the same {"object": ...} form that Write takes it
            // from.
            object = ReadObjectReference(Json{{"object", c["object"]}}, ctx, false);
        }
        if (object == nullptr) {
            whole = false;
            continue;
        }
        // Without "component" the method is looked up on the scene object itself, which is how
        // SetActive is reached.
        Object* target = object;
        if (c.contains("component")) {
            ReadContext::Scope at(ctx, "component");
            const std::string typeName = c["component"].get<std::string>();
            const std::vector<Component*> named = ComponentsNamed(*object, typeName);
            if (named.empty()) {
                ctx.Error("the object \"" + c["object"].get<std::string>() + "\" has no " + typeName);
                whole = false;
                continue;
            }
            // With several components of that type, the call goes to the first.
            target = named.front();
        }
        // Uses the type the target has at run time, which may be derived from the one the file
        // names.
        const TypeInfo* type = registry.Find(std::type_index(typeid(*target)));
        const std::string method = c["method"].get<std::string>();
        const MethodInfo* info = type != nullptr ? registry.FindMethod(*type, method) : nullptr;
        if (info == nullptr) {
            ReadContext::Scope at(ctx, "method");
            const std::string what = type != nullptr ? type->name : ShortTypeName(typeid(*target));
            const std::string offered = type != nullptr ? registry.DescribeMethods(*type) : "";
            ctx.Error(what + " has no method \"" + method + "\" for designers" +
                      (offered.empty() ? " (it offers none)" : " (it offers " + offered + ")"));
            whole = false;
            continue;
        }
        const Json args = c.contains("args") ? c["args"] : Json::array();
        std::function<void(Object&)> bound;
        {
            ReadContext::Scope at(ctx, "args");
            // Binding at load time makes a wrong argument a content error at this place in the
            // file; an empty function signals the failure.
            bound = info->bind(args, ctx);
        }
        if (!bound) {
            whole = false;
            continue;
        }
        Json written = c;
        // The path is left out because Write derives it afresh from where the target then stands.
        written.erase("object");
        calls.push_back({Ref<Object>(target), std::move(bound), std::move(written)});
    }
    // An action with a broken call is left as it was: a half of it would run what the designer did not mean.
    if (whole) out._calls = std::move(calls);
}

Json Codec<DesignerAction, void>::Write(const DesignerAction& v, const DumpContext& ctx) {
    Json list = Json::array();
    for (const DesignerAction::Call& call : v._calls) {
        Object* target = call.target.Get();
        Json c = Json::object();
        if (target == nullptr) {
            c["object"] = nullptr;
        } else {
            const auto* asObject = dynamic_cast<const SceneObject*>(target);
            // The cast relies on Read, which stores only scene objects and components as targets.
            const SceneObject* holder = asObject != nullptr ? asObject : &static_cast<Component*>(target)->GetSceneObject();
            c["object"] = WriteObjectReference(target, holder, ctx)["object"];
        }
        // Added after "object", so the path comes first and the other keys keep their written
        // order.
        for (const auto& [key, value] : call.written.items()) c[key] = value;
        list.push_back(std::move(c));
    }
    return list;
}

void Codec<DesignerAction, void>::Copy(const DesignerAction& from, DesignerAction& to, const CloneContext& ctx) {
    // The bound functions receive their object as an argument, so the copy can take them unchanged
    // and only the targets need replacing.
    to._calls = from._calls;
    // Calls on objects inside the copied tree go to their copies; the rest keep their targets.
    for (DesignerAction::Call& call : to._calls) {
        auto it = ctx.copies.find(call.target.Get());
        if (it != ctx.copies.end()) call.target = Ref<Object>(it->second);
    }
}

// Showing and hiding an object is the call designers need most.
RANKFIRE_ABSTRACT(SceneObject) { t.Method("SetActive", &SceneObject::SetActive); }

}  // namespace engine::content
