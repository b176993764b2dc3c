/*
 * Collects type and enum descriptions and answers lookups by name or C++ type. Registrars wait in
 * a queue until the first Get runs them and merges base fields into the types; after that, Enqueue
 * applies a registrar directly and merges again. Fields are therefore flattened into each type,
 * while methods stay on the type that declared them and are found by walking its bases.
 */
#include "engine/content/TypeRegistry.h"

#include <algorithm>
#include <set>

#include "engine/core/Failure.h"

namespace engine::content {

namespace {
// A function-local static is created on first use, so initialisers in other source files can push
// before this file's own statics are set up.
std::vector<TypeRegistry::Registrar>& Pending() {
    static std::vector<TypeRegistry::Registrar> pending;
    return pending;
}
// Set once the registry has been assembled; later registrations go straight in.
TypeRegistry* g_assembled = nullptr;
}  // namespace

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    if (!registry._assembled) {
        // Set before the registrars run, so that one calling Get receives the partly filled
        // registry instead of starting the assembly again.
        registry._assembled = true;
        std::vector<Registrar> queued;
        queued.swap(Pending());
        for (auto& r : queued) r(registry);
        registry.ResolveBases();
        g_assembled = &registry;
    }
    return registry;
}

bool TypeRegistry::Enqueue(Registrar registrar) {
    // Static initialisers only queue; the registry is assembled on its first use, after all of them ran. A
    // type registered after that (an initialiser that ran late) is added at once, or it would never be found.
    if (g_assembled != nullptr) {
        registrar(*g_assembled);
        g_assembled->ResolveBases();
        return true;
    }
    Pending().push_back(std::move(registrar));
    return true;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (_byName.contains(info.name)) throw Failure("The type \"" + info.name + "\" is registered twice.");
    // Each entry has its own allocation, so the pointers in both maps and the returned reference
    // stay valid when the vector grows.
    _types.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo& added = *_types.back();
    _byName[added.name] = &added;
    _byType[added.type] = &added;
    return added;
}

void TypeRegistry::AddEnum(std::type_index type, EnumInfo info) { _enums[type] = std::move(info); }

void TypeRegistry::ResolveBases() {
    // Prepend each base's fields, bases of bases first; a type's own fields keep the last word.
    std::set<const TypeInfo*> done;
    // Only names the type lacks are copied: base fields a, b and own fields b, c give a, b, c,
    // with the type's own b. A repeated run finds those names present and adds nothing, which lets
    // late registrations call this again.
    std::function<void(TypeInfo&)> resolve = [&](TypeInfo& t) {
        if (done.contains(&t)) return;
        done.insert(&t);
        std::vector<FieldInfo> inherited;
        for (std::type_index b : t.bases) {
            auto it = _byType.find(b);
            if (it == _byType.end()) throw Failure("The base of \"" + t.name + "\" is not registered.");
            resolve(*it->second);
            for (const FieldInfo& f : it->second->fields)
                if (!t.FindField(f.name) &&
                    std::none_of(inherited.begin(), inherited.end(), [&](const FieldInfo& g) { return g.name == f.name; }))
                    inherited.push_back(f);
        }
        t.fields.insert(t.fields.begin(), inherited.begin(), inherited.end());
    };
    for (auto& t : _types) resolve(*t);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

// Searches depth first: own methods, then each base with all its ancestors, in the order the bases
// were registered.
const MethodInfo* TypeRegistry::FindMethod(const TypeInfo& type, const std::string& name) const {
    for (const MethodInfo& m : type.methods)
        if (m.name == name) return &m;
    for (const std::type_index& base : type.bases)
        if (const TypeInfo* info = Find(base))
            if (const MethodInfo* m = FindMethod(*info, name)) return m;
    return nullptr;
}

std::string TypeRegistry::DescribeMethods(const TypeInfo& type) const {
    std::string out;
    for (const MethodInfo& m : type.methods) out += (out.empty() ? "" : ", ") + m.name + m.signature;
    for (const std::type_index& base : type.bases)
        if (const TypeInfo* info = Find(base))
            if (std::string more = DescribeMethods(*info); !more.empty()) out += (out.empty() ? "" : ", ") + more;
    return out;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = _enums.find(type);
    return it == _enums.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : _types) out.push_back(t.get());
    return out;
}

}  // namespace engine::content
