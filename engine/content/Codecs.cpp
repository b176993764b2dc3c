// The parts of the codecs that need no template: numbers, colours, references, records and enums.
#include <cstdio>

#include "engine/content/TypeRegistry.h"

namespace engine::content {

std::string RangeOfFloat(double max) {
    char text[64];
    // Even for the largest double the text is about 35 characters long, well within the buffer.
    std::snprintf(text, sizeof text, "from %g to %g", -max, max);
    return text;
}

// Checks the shape of the whole array before converting anything, but a number out of range is
// found only while writing. For [1, 2, 1e39] the first two elements of `out` are already set when
// it returns false, so callers pass a local array and use it only on true.
bool ReadNumbers(const Json& j, float* out, std::size_t count, ReadContext& ctx) {
    bool ok = j.is_array() && j.size() == count;
    for (std::size_t i = 0; ok && i < count; ++i) ok = j[i].is_number();
    if (!ok) {
        ctx.Error("expected an array of " + std::to_string(count) + " numbers, got " + Describe(j));
        return false;
    }
    for (std::size_t i = 0; ok && i < count; ++i) ok = NumberAs(j[i], out[i]);
    if (!ok) {
        ctx.Error("expected an array of " + std::to_string(count) + " numbers " +
                  RangeOfFloat(std::numeric_limits<float>::max()) + ", got " + Describe(j));
        return false;
    }
    return true;
}

void Codec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        Color c;
        if (Color::TryParseHex(j.get<std::string>(), c)) out = c;
        else ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(j));
        return;
    }
    float v[4];
    // Three numbers are a colour without alpha, which becomes opaque. Any other length falls
    // through to the reader for four, whose error then names four numbers.
    if (j.is_array() && j.size() == 3) {
        if (ReadNumbers(j, v, 3, ctx)) out = {v[0], v[1], v[2], 1.0f};
        return;
    }
    if (ReadNumbers(j, v, 4, ctx)) out = {v[0], v[1], v[2], v[3]};
}

SceneObject* ReadObjectReference(const Json& j, ReadContext& ctx, bool componentKey) {
    // The size test refuses extra keys, so "component" is accepted only where the caller allows it
    // and only as text. Codec<Ref<T>> relies on this when it reads both keys as strings without
    // checking them again.
    const bool withComponent = componentKey && j.is_object() && j.contains("component") && j["component"].is_string();
    if (!j.is_object() || j.size() != (withComponent ? 2u : 1u) || !j.contains("object") || !j["object"].is_string()) {
        ctx.Error("expected {\"object\": \"path/to/object\"} or null, got " + Describe(j));
        return nullptr;
    }
    const std::string path = j["object"].get<std::string>();
    if (ctx.Objects() == nullptr) {
        ctx.Error("an asset cannot refer to scene objects (\"" + path + "\")");
        return nullptr;
    }
    const std::vector<Ref<SceneObject>>* found = ctx.Objects()->Find(path);
    if (found == nullptr || found->empty()) {
        ctx.Error("no object \"" + path + "\" in this file");
        return nullptr;
    }
    // A path shared by several objects is an error, because taking the first would tie the
    // reference to their order.
    if (found->size() > 1) {
        ctx.Error("the path \"" + path + "\" names " + std::to_string(found->size()) +
                  " objects; give them unique names");
        return nullptr;
    }
    return found->front().Get();
}

// Returns every match, since an object may hold several components of one name and the caller
// takes the first that casts to the type it needs. Accepting the short C++ name lets references
// written by WriteObjectReference be read back.
std::vector<Component*> ComponentsNamed(const SceneObject& object, const std::string& typeName) {
    std::vector<Component*> out;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.GetComponentAt(i);
        const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(c)));
        if ((info != nullptr && info->name == typeName) || ShortTypeName(typeid(c)) == typeName) out.push_back(&c);
    }
    return out;
}

Json WriteObjectReference(const Object* target, const SceneObject* holder, const DumpContext& ctx) {
    auto it = ctx.paths.find(holder);
    // A holder that is not among the dumped objects still gets a readable mark in place of a path.
    const std::string path = it == ctx.paths.end() ? "<outside: " + holder->GetName() + ">" : it->second;
    Json out{{"object", path}};
    // For a reference to the object itself, target and holder are the same and the key is left
    // out.
    if (target != holder) out["component"] = ShortTypeName(typeid(*target));
    return out;
}

// A target that was cloned along is replaced by its copy; one outside the clone stays shared with
// the original. The map must therefore hold a target's copy before the fields pointing at it are
// copied, or they would keep the original.
const Object* RemapReference(const Object* target, const CloneContext& ctx) {
    if (target == nullptr) return nullptr;
    auto it = ctx.copies.find(target);
    return it == ctx.copies.end() ? target : it->second;
}

void Codec<TemplateRef>::Read(const Json& j, TemplateRef& out, ReadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("template") || !j["template"].is_string()) {
        ctx.Error("expected {\"template\": name} or null, got " + Describe(j));
        return;
    }
    const std::string name = j["template"].get<std::string>();
    // A null template can mean a failure or one still being built, and only a grown error count
    // tells them apart. On failure `out` keeps its old value.
    const std::size_t before = ctx.Errors().Count();
    Template* t = ResolveTemplate(name, ctx);
    if (t == nullptr && ctx.Errors().Count() != before) return;
    // Without a template and without an error it is the one being built: TemplateRef::Get finds it by name.
    out.ref = Ref<Template>(t);
    out.name = name;
}

// Fields missing from the JSON keep the value they have, so {"AmplitudeGain": 1} leaves a new
// CameraNoise at FrequencyGain 1. An unknown or wrong field is reported and the loop goes on, so
// one read can report several mistakes.
void ReadFields(const Json& fields, void* self, const TypeInfo& info, ReadContext& ctx) {
    if (!fields.is_object()) {
        ctx.Error("expected an object of fields, got " + Describe(fields));
        return;
    }
    for (const auto& [key, value] : fields.items()) {
        ReadContext::Scope scope(ctx, key);
        const FieldInfo* field = info.FindField(key);
        if (field == nullptr) {
            ctx.Error("unknown field \"" + key + "\" of " + info.name);
            continue;
        }
        field->read(value, self, ctx);
    }
}

Json WriteFields(const void* self, const TypeInfo& info, const DumpContext& ctx) {
    Json out = Json::object();
    for (const FieldInfo& f : info.fields) out[f.name] = f.write(self, ctx);
    return out;
}

// The pointer carries no type, so `type` must be that of the object behind `record`: the field
// readers found through it write straight into that memory.
void ReadRecord(const Json& j, void* record, const std::type_info& type, ReadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(type));
    if (info == nullptr) {
        ctx.Error("the type " + FullTypeName(type) + " has no registered fields");
        return;
    }
    ReadFields(j, record, *info, ctx);
}

Json WriteRecord(const void* record, std::type_index type, const DumpContext& ctx) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    return info ? WriteFields(record, *info, ctx) : Json(nullptr);
}

// Copying field by field sends the references inside a record through RemapReference, which a
// plain assignment would skip. False means the type is not registered, and Codec then assigns the
// whole value.
bool CopyRecord(const void* from, void* to, std::type_index type, const CloneContext& ctx) {
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (info == nullptr) return false;
    for (const FieldInfo& f : info->fields) f.copy(from, to, ctx);
    return true;
}

// Names must match exactly, including case. They are gathered during the search, so when nothing
// matches the error can list them all, and `value` is left alone.
bool ReadEnum(const Json& j, long long& value, std::type_index type, ReadContext& ctx) {
    const EnumInfo* info = TypeRegistry::Get().FindEnum(type);
    if (info == nullptr) {
        ctx.Error("this enumeration has no registered names");
        return false;
    }
    std::string names;
    for (const auto& [v, text] : info->values) {
        if (j.is_string() && j.get<std::string>() == text) {
            value = v;
            return true;
        }
        names += (names.empty() ? "\"" : ", \"") + text + "\"";
    }
    ctx.Error("expected one of " + names + " (" + info->name + "), got " + Describe(j));
    return false;
}

// If two names share a value, the first registered is written. A value without a name is written
// as its number.
Json WriteEnum(long long value, std::type_index type) {
    const EnumInfo* info = TypeRegistry::Get().FindEnum(type);
    if (info != nullptr)
        for (const auto& [v, text] : info->values)
            if (v == value) return text;
    return value;
}

}  // namespace engine::content
