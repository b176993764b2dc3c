#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/ContentContext.h"
#include "engine/content/Template.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::content {

// How a value of type T is read from JSON, written back and copied into a clone. Read reports what is wrong
// through the context and leaves the value as it was.
template <typename T, typename Enable = void>
struct Codec;

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};
// Class types with a codec of their own; every other plain class is a record.
template <typename T>
inline constexpr bool kIsRecord = std::is_class_v<T> && !std::is_base_of_v<Object, T> && !IsVector<T>::value &&
                                  !IsOptional<T>::value && !IsRef<T>::value && !std::is_same_v<T, std::string> &&
                                  !std::is_same_v<T, Vector2> && !std::is_same_v<T, Vector3> &&
                                  !std::is_same_v<T, Color> && !std::is_same_v<T, TemplateRef>;

// Defined where the assets and templates are (ContentLibrary.cpp). nullptr with an error when there is no such
// thing or it does not load; ResolveTemplate gives nullptr without one for a template being built right now.
Asset* ResolveAsset(const std::string& name, ReadContext& ctx);
Template* ResolveTemplate(const std::string& name, ReadContext& ctx);
// Records and enums are found by type at run time (TypeRegistry.cpp via CodecSupport.cpp).
void ReadRecord(const Json& j, void* record, const std::type_info& type, ReadContext& ctx);
Json WriteRecord(const void* record, std::type_index type, const DumpContext& ctx);
bool CopyRecord(const void* from, void* to, std::type_index type, const CloneContext& ctx);
bool ReadEnum(const Json& j, long long& value, std::type_index type, ReadContext& ctx);
Json WriteEnum(long long value, std::type_index type);

template <typename T>
struct PlainCopy {
    static void Copy(const T& from, T& to, const CloneContext&) { to = from; }
};

template <>
struct Codec<bool> : PlainCopy<bool> {
    static void Read(const Json& j, bool& out, ReadContext& ctx) {
        if (j.is_boolean()) out = j.get<bool>();
        else ctx.Error("expected true or false, got " + Describe(j));
    }
    static Json Write(bool v, const DumpContext&) { return v; }
};

inline bool IsWholeNumber(double d) { return std::isfinite(d) && std::trunc(d) == d; }

template <typename I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> : PlainCopy<I> {
    static void Read(const Json& j, I& out, ReadContext& ctx) {
        // A whole number written as a float (3.0, 1e30) is taken as the number it is; it is never cast to an
        // integer type before the range check, which would be undefined for large values.
        long double v = 0;
        if (j.is_number_unsigned()) {
            v = static_cast<long double>(j.get<unsigned long long>());
        } else if (j.is_number_integer()) {
            v = static_cast<long double>(j.get<long long>());
        } else if (j.is_number_float() && IsWholeNumber(j.get<double>())) {
            v = static_cast<long double>(j.get<double>());
        } else {
            ctx.Error("expected an integer, got " + Describe(j));
            return;
        }
        if (v < static_cast<long double>(std::numeric_limits<I>::min()) ||
            v > static_cast<long double>(std::numeric_limits<I>::max())) {
            ctx.Error("expected an integer from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
                      std::to_string(std::numeric_limits<I>::max()) + ", got " + Describe(j));
            return;
        }
        out = static_cast<I>(v);
    }
    static Json Write(I v, const DumpContext&) { return v; }
};

// A JSON number as F, when F can hold it: a double may be far beyond a float (and converting it then is
// undefined). False, and `out` as it was, otherwise.
template <typename F>
bool NumberAs(const Json& j, F& out) {
    const double d = j.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max())) return false;
    out = static_cast<F>(d);
    return true;
}
// "from -3.40282e+38 to 3.40282e+38" for a float.
std::string RangeOfFloat(double max);

template <typename F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> : PlainCopy<F> {
    static void Read(const Json& j, F& out, ReadContext& ctx) {
        if (!j.is_number()) ctx.Error("expected a number, got " + Describe(j));
        else if (!NumberAs(j, out))
            ctx.Error("expected a number " + RangeOfFloat(static_cast<double>(std::numeric_limits<F>::max())) +
                      ", got " + Describe(j));
    }
    static Json Write(F v, const DumpContext&) { return v; }
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
    static void Read(const Json& j, std::string& out, ReadContext& ctx) {
        if (j.is_string()) out = j.get<std::string>();
        else ctx.Error("expected a text, got " + Describe(j));
    }
    static Json Write(const std::string& v, const DumpContext&) { return v; }
};

// Fixed-size arrays of numbers: [x, y] and [x, y, z].
bool ReadNumbers(const Json& j, float* out, std::size_t count, ReadContext& ctx);

template <>
struct Codec<Vector2> : PlainCopy<Vector2> {
    static void Read(const Json& j, Vector2& out, ReadContext& ctx) {
        float v[2];
        if (ReadNumbers(j, v, 2, ctx)) out = {v[0], v[1]};
    }
    static Json Write(Vector2 v, const DumpContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct Codec<Vector3> : PlainCopy<Vector3> {
    static void Read(const Json& j, Vector3& out, ReadContext& ctx) {
        float v[3];
        if (ReadNumbers(j, v, 3, ctx)) out = {v[0], v[1], v[2]};
    }
    static Json Write(Vector3 v, const DumpContext&) { return Json::array({v.x, v.y, v.z}); }
};

// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
template <>
struct Codec<Color> : PlainCopy<Color> {
    static void Read(const Json& j, Color& out, ReadContext& ctx);
    static Json Write(Color v, const DumpContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <typename E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static void Read(const Json& j, E& out, ReadContext& ctx) {
        long long v = 0;
        if (ReadEnum(j, v, typeid(E), ctx)) out = static_cast<E>(v);
    }
    static Json Write(E v, const DumpContext&) { return WriteEnum(static_cast<long long>(v), typeid(E)); }
};

template <typename T>
struct Codec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected an array, got " + Describe(j));
            return;
        }
        std::vector<T> values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope scope(ctx, i);
            Codec<T>::Read(j[i], values[i], ctx);
        }
        out = std::move(values);
    }
    static Json Write(const std::vector<T>& v, const DumpContext& ctx) {
        Json out = Json::array();
        for (const T& e : v) out.push_back(Codec<T>::Write(e, ctx));
        return out;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneContext& ctx) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) Codec<T>::Copy(from[i], to[i], ctx);
    }
};

// A value that may be left out: null is none.
template <typename T>
struct Codec<std::optional<T>> {
    static void Read(const Json& j, std::optional<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        T value{};
        const std::size_t errorsBefore = ctx.Errors().Count();
        Codec<T>::Read(j, value, ctx);
        if (ctx.Errors().Count() == errorsBefore) out = std::move(value);
    }
    static Json Write(const std::optional<T>& v, const DumpContext& ctx) {
        return v ? Codec<T>::Write(*v, ctx) : Json(nullptr);
    }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const CloneContext& ctx) {
        if (!from) {
            to.reset();
            return;
        }
        if (!to) to.emplace();
        Codec<T>::Copy(*from, *to, ctx);
    }
};

// References into the same file: {"object": "Root/Child"}; to a component of T's type on that object the
// same, or {"object": "Root/Child", "component": "Type"} to pick the component by its type (as dumps write
// it). To assets: {"asset": "Name"}. null is none.
SceneObject* ReadObjectReference(const Json& j, ReadContext& ctx, bool componentKey);
// The components of the object whose type is called `typeName` (registered or short C++ name), in order.
std::vector<Component*> ComponentsNamed(const SceneObject& object, const std::string& typeName);
Json WriteObjectReference(const Object* target, const SceneObject* holder, const DumpContext& ctx);
const Object* RemapReference(const Object* target, const CloneContext& ctx);

template <typename T>
struct Codec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string()) {
                ctx.Error("expected {\"asset\": name} or null, got " + Describe(j));
                return;
            }
            Asset* asset = ResolveAsset(j["asset"].get<std::string>(), ctx);
            if (asset == nullptr) return;
            T* typed = dynamic_cast<T*>(asset);
            if (typed == nullptr) {
                ctx.Error("the asset \"" + asset->GetName() + "\" is a " + ShortTypeName(typeid(*asset)) +
                          ", expected a " + TypeName<T>());
                return;
            }
            out = Ref<T>(typed);
        } else {
            SceneObject* object = ReadObjectReference(j, ctx, !std::is_same_v<T, SceneObject>);
            if (object == nullptr) return;
            if constexpr (std::is_same_v<T, SceneObject>) {
                out = Ref<T>(object);
            } else {
                const std::string path = j["object"].get<std::string>();
                T* component = nullptr;
                if (j.contains("component")) {
                    const std::string typeName = j["component"].get<std::string>();
                    const std::vector<Component*> named = ComponentsNamed(*object, typeName);
                    if (named.empty()) {
                        ctx.Error("the object \"" + path + "\" has no " + typeName);
                        return;
                    }
                    for (Component* c : named)
                        if ((component = dynamic_cast<T*>(c)) != nullptr) break;
                    if (component == nullptr) {
                        ctx.Error("the component " + typeName + " of \"" + path + "\" is not a " + TypeName<T>());
                        return;
                    }
                } else {
                    component = object->GetComponent<T>();
                    if (component == nullptr) {
                        ctx.Error("the object \"" + path + "\" has no " + TypeName<T>());
                        return;
                    }
                }
                out = Ref<T>(component);
            }
        }
    }
    static Json Write(const Ref<T>& v, const DumpContext& ctx) {
        T* target = v.Get();
        if (target == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Asset, T>) {
            return Json{{"asset", target->GetName()}};
        } else if constexpr (std::is_same_v<T, SceneObject>) {
            return WriteObjectReference(target, target, ctx);
        } else {
            return WriteObjectReference(target, &target->GetSceneObject(), ctx);
        }
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneContext& ctx) {
        T* target = from.Get();
        if constexpr (std::is_base_of_v<Asset, T>) {
            to = Ref<T>(target);
        } else {
            const Object* mapped = RemapReference(target, ctx);
            to = Ref<T>(mapped ? dynamic_cast<T*>(const_cast<Object*>(mapped)) : nullptr);
        }
    }
};

template <>
struct Codec<TemplateRef> {
    static void Read(const Json& j, TemplateRef& out, ReadContext& ctx);
    static Json Write(const TemplateRef& v, const DumpContext&) {
        return v.name.empty() ? Json(nullptr) : Json{{"template", v.name}};
    }
    static void Copy(const TemplateRef& from, TemplateRef& to, const CloneContext&) { to = from; }
};

// Any other class type is a record: a plain struct whose fields are registered with RANKFIRE_RECORD.
template <typename T>
struct Codec<T, std::enable_if_t<kIsRecord<T>>> {
    static void Read(const Json& j, T& out, ReadContext& ctx) { ReadRecord(j, &out, typeid(T), ctx); }
    static Json Write(const T& v, const DumpContext& ctx) { return WriteRecord(&v, typeid(T), ctx); }
    static void Copy(const T& from, T& to, const CloneContext& ctx) {
        if (!CopyRecord(&from, &to, typeid(T), ctx)) to = from;
    }
};

}  // namespace engine::content
