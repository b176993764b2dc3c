#pragma once
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentContext.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace engine::content {

// One designer-set field: how to read it from JSON, write it back and copy it between instances.
struct FieldInfo {
    std::string name;
    std::function<void(const Json&, void* self, ReadContext&)> read;
    std::function<Json(const void* self, const DumpContext&)> write;
    std::function<void(const void* from, void* to, const CloneContext&)> copy;
};

enum class TypeKind { Component, Asset, Record, Abstract };

// A designer call bound to its arguments: what invoking it runs on the object it targets.
using BoundCall = std::function<void(Object& self)>;

// A method designers may call from content (a designer action). Its arguments are read and checked against it
// when the content loads and bound into the call, so that invoking it reads nothing and allocates nothing.
struct MethodInfo {
    std::string name;
    std::string signature;  // "(bool)": for messages
    // An empty call, with the errors reported through the context, when the arguments do not fit.
    std::function<BoundCall(const Json& args, ReadContext& ctx)> bind;
};

// What the registry knows of a type: its name, how to make one, and its fields (bases' first).
struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Record;
    std::type_index type = typeid(void);
    std::vector<std::type_index> bases;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;  // its own; a base's are found through the registry
    uint8_t hookMask = 0;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::unique_ptr<Asset>()> createAsset;
    // From an engine object of this type to the address its fields are relative to.
    std::function<void*(Object*)> self;

    const FieldInfo* FindField(const std::string& fieldName) const;
};

// Reads {"field": value, ...} into an instance (unknown fields are errors); writes all fields back.
void ReadFields(const Json& fields, void* self, const TypeInfo& info, ReadContext& ctx);
Json WriteFields(const void* self, const TypeInfo& info, const DumpContext& ctx);

template <typename C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <typename M, typename B>
    TypeBuilder& Field(const char* name, M B::*member);

    // Lets designer actions call `method` with arguments given in content. Take texts as const references, so
    // that a call copies nothing.
    template <typename B, typename R, typename... Args>
    TypeBuilder& Method(const char* name, R (B::*method)(Args...));

    // Inherits the fields registered for a base class (listed before this class's own).
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, C>);
        _info.bases.emplace_back(typeid(B));
        return *this;
    }

private:
    TypeInfo& _info;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<long long, std::string>> values;
};

// Every registered component, asset, record and enum type. Types register from static initialisers next to
// their classes; the registry is assembled on first use, so the order of those initialisers does not matter.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;
    // The designer method of that name on the type or its bases (nearest first); nullptr when none has it.
    const MethodInfo* FindMethod(const TypeInfo& type, const std::string& name) const;
    // Every designer method's name and signature on the type and its bases, for messages: "Show(), SetActive(bool)".
    std::string DescribeMethods(const TypeInfo& type) const;

    using Registrar = std::function<void(TypeRegistry&)>;
    // Queued until the registry is assembled, or run at once afterwards.
    static bool Enqueue(Registrar registrar);

    TypeInfo& Add(TypeInfo info);
    void AddEnum(std::type_index type, EnumInfo info);

    template <typename C>
    static bool AddComponent(const char* name, void (*fields)(TypeBuilder<C>&));
    template <typename C>
    static bool AddAsset(const char* name, void (*fields)(TypeBuilder<C>&));
    template <typename C>
    static bool AddRecord(const char* name, void (*fields)(TypeBuilder<C>&));
    template <typename C>
    static bool AddAbstract(const char* name, void (*fields)(TypeBuilder<C>&));
    template <typename E>
    static bool AddEnum(const char* name, std::vector<std::pair<E, std::string>> values);

private:
    TypeRegistry() = default;
    void ResolveBases();
    template <typename C>
    static bool AddType(const char* name, TypeKind kind, void (*fields)(TypeBuilder<C>&));

    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
    std::unordered_map<std::type_index, EnumInfo> _enums;
    bool _assembled = false;
};

}  // namespace engine::content

#include "engine/content/Codec.h"

namespace engine::content {

template <typename C>
template <typename M, typename B>
TypeBuilder<C>& TypeBuilder<C>::Field(const char* name, M B::*member) {
    static_assert(std::is_base_of_v<B, C> || std::is_same_v<B, C>);
    FieldInfo f;
    f.name = name;
    f.read = [member](const Json& j, void* self, ReadContext& ctx) {
        Codec<M>::Read(j, static_cast<C*>(self)->*member, ctx);
    };
    f.write = [member](const void* self, const DumpContext& ctx) {
        return Codec<M>::Write(static_cast<const C*>(self)->*member, ctx);
    };
    f.copy = [member](const void* from, void* to, const CloneContext& ctx) {
        Codec<M>::Copy(static_cast<const C*>(from)->*member, static_cast<C*>(to)->*member, ctx);
    };
    _info.fields.push_back(std::move(f));
    return *this;
}

namespace detail {
// How a designer reads an argument's type in a message.
template <typename T>
std::string DesignerTypeName() {
    if constexpr (std::is_same_v<T, std::string>) return "text";
    else return TypeName<T>();
}

template <typename Tuple, std::size_t... I>
bool ReadArguments(const Json& args, Tuple& values, ReadContext& ctx, std::index_sequence<I...>) {
    const std::size_t before = ctx.Errors().Count();
    (
        [&] {
            ReadContext::Scope scope(ctx, I);
            Codec<std::tuple_element_t<I, Tuple>>::Read(args[I], std::get<I>(values), ctx);
        }(),
        ...);
    return ctx.Errors().Count() == before;
}
}  // namespace detail

template <typename C>
template <typename B, typename R, typename... Args>
TypeBuilder<C>& TypeBuilder<C>::Method(const char* name, R (B::*method)(Args...)) {
    static_assert(std::is_base_of_v<B, C> || std::is_same_v<B, C>);
    static_assert(std::is_base_of_v<Object, C>, "designer actions call methods of components and scene objects");
    MethodInfo m;
    m.name = name;
    std::string signature;
    ((signature += (signature.empty() ? "" : ", ") + detail::DesignerTypeName<std::decay_t<Args>>()), ...);
    m.signature = "(" + signature + ")";
    m.bind = [method, signature = m.signature](const Json& args, ReadContext& ctx) -> BoundCall {
        constexpr std::size_t count = sizeof...(Args);
        if (!args.is_array() || args.size() != count) {
            ctx.Error("expected " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") + " " + signature +
                      ", got " + Describe(args));
            return {};
        }
        std::tuple<std::decay_t<Args>...> values{};
        if (!detail::ReadArguments(args, values, ctx, std::index_sequence_for<Args...>{})) return {};
        return [method, values](Object& self) {
            if (auto* target = dynamic_cast<B*>(&self))
                std::apply([&](const auto&... a) { (target->*method)(a...); }, values);
        };
    };
    _info.methods.push_back(std::move(m));
    return *this;
}

template <typename C>
bool TypeRegistry::AddType(const char* name, TypeKind kind, void (*fields)(TypeBuilder<C>&)) {
    return Enqueue([name, kind, fields](TypeRegistry& registry) {
        TypeInfo info;
        info.name = name;
        info.kind = kind;
        info.type = typeid(C);
        if constexpr (std::is_base_of_v<Object, C>) {
            info.self = [](Object* o) -> void* { return dynamic_cast<C*>(o); };
        } else {
            info.self = [](Object*) -> void* { return nullptr; };
        }
        // Bases (abstract, or with a protected constructor) get no factory: content can only name their kinds.
        if constexpr (std::is_base_of_v<Component, C> && std::is_default_constructible_v<C>) {
            if (kind == TypeKind::Component) {
                info.hookMask = HookMaskOf<C>();
                info.createComponent = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
            }
        }
        if constexpr (std::is_base_of_v<Asset, C> && std::is_default_constructible_v<C>) {
            if (kind == TypeKind::Asset) info.createAsset = [] { return std::unique_ptr<Asset>(std::make_unique<C>()); };
        }
        TypeInfo& added = registry.Add(std::move(info));
        TypeBuilder<C> builder(added);
        if (fields) fields(builder);
    });
}

template <typename C>
bool TypeRegistry::AddComponent(const char* name, void (*fields)(TypeBuilder<C>&)) {
    static_assert(std::is_base_of_v<Component, C> && !std::is_abstract_v<C>);
    return AddType<C>(name, TypeKind::Component, fields);
}
template <typename C>
bool TypeRegistry::AddAsset(const char* name, void (*fields)(TypeBuilder<C>&)) {
    static_assert(std::is_base_of_v<Asset, C> && !std::is_abstract_v<C>);
    return AddType<C>(name, TypeKind::Asset, fields);
}
template <typename C>
bool TypeRegistry::AddRecord(const char* name, void (*fields)(TypeBuilder<C>&)) {
    static_assert(!std::is_base_of_v<Object, C>, "records are plain values held inside components and assets");
    return AddType<C>(name, TypeKind::Record, fields);
}
template <typename C>
bool TypeRegistry::AddAbstract(const char* name, void (*fields)(TypeBuilder<C>&)) {
    return AddType<C>(name, TypeKind::Abstract, fields);
}
template <typename E>
bool TypeRegistry::AddEnum(const char* name, std::vector<std::pair<E, std::string>> values) {
    return Enqueue([name, values](TypeRegistry& registry) {
        EnumInfo info;
        info.name = name;
        for (const auto& [value, text] : values) info.values.emplace_back(static_cast<long long>(value), text);
        registry.AddEnum(typeid(E), std::move(info));
    });
}

}  // namespace engine::content

// One short block next to a class registers it:
//   RANKFIRE_COMPONENT(GameStateMachine) { t.Field("_startState", &GameStateMachine::_startState); }
#define RANKFIRE_CONCAT_(a, b) a##b
#define RANKFIRE_CONCAT(a, b) RANKFIRE_CONCAT_(a, b)
#define RANKFIRE_REGISTER_TYPE_(Kind, Type, Fn, Flag)                                          \
    static void Fn(::engine::content::TypeBuilder<Type>& t);                                   \
    [[maybe_unused]] static const bool Flag = ::engine::content::TypeRegistry::Kind<Type>(#Type, &Fn); \
    static void Fn([[maybe_unused]] ::engine::content::TypeBuilder<Type>& t)
#define RANKFIRE_REGISTER_(Kind, Type) \
    RANKFIRE_REGISTER_TYPE_(Kind, Type, RANKFIRE_CONCAT(rankfireFields_, __LINE__), RANKFIRE_CONCAT(rankfireRegistered_, __LINE__))
#define RANKFIRE_COMPONENT(Type) RANKFIRE_REGISTER_(AddComponent, Type)
#define RANKFIRE_ASSET(Type) RANKFIRE_REGISTER_(AddAsset, Type)
#define RANKFIRE_RECORD(Type) RANKFIRE_REGISTER_(AddRecord, Type)
#define RANKFIRE_ABSTRACT(Type) RANKFIRE_REGISTER_(AddAbstract, Type)
// RANKFIRE_ENUM(CommonGameState, {{CommonGameState::None, "None"}, {CommonGameState::Running, "Running"}});
#define RANKFIRE_ENUM(Type, ...)                                                        \
    [[maybe_unused]] static const bool RANKFIRE_CONCAT(rankfireRegistered_, __LINE__) = \
        ::engine::content::TypeRegistry::AddEnum<Type>(#Type, std::vector<std::pair<Type, std::string>> __VA_ARGS__)
