#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {

// How one C++ field type is read from JSON. Every Read reports a wrong value through the reader
// and leaves the field unchanged.
template <class T, class Enable = void>
struct FieldCodec {
    // Any other class: a plain struct declared with HB_STRUCT, read from a JSON object.
    static void Read(const nlohmann::json& v, FieldReader& r, T& out) {
        // Stops the build for a type no specialisation takes and that is not a class, such as
        // int*. A class without a declaration compiles, and is reported when the value is read.
        static_assert(std::is_class_v<T>, "this field type cannot be read from data");
        const TypeInfo<void>* info = StructRegistry::Get().Find(typeid(T));
        if (!info) {
            r.Error(std::string("field type ") + typeid(T).name() + " has no HB_STRUCT declaration");
            return;
        }
        // Passes the struct's own address; OwnerOf in FieldList casts it straight back to the
        // struct type when there is no root class.
        StructRegistry::Get().ReadFields(*info, &out, v, r);
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& v, FieldReader& r, bool& out) {
        // The numbers 0 and 1 are not taken as booleans.
        if (!v.is_boolean()) return r.Error(std::string("expected true or false, got ") + FieldReader::KindName(v));
        out = v.get<bool>();
    }
};

// Accepts a float without a fraction, so 3.0 reads as 3 while 3.5 is an error.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& v, FieldReader& r, T& out) {
        if (!v.is_number()) return r.Error(std::string("expected an integer, got ") + FieldReader::KindName(v));
        const double d = v.get<double>();
        if (!v.is_number_integer() && !v.is_number_unsigned() && d != std::floor(d))
            return r.Error("expected an integer, got " + v.dump());
        // The range is checked before converting, since casting a double that does not fit is
        // undefined behaviour. For uint8_t, 300 is above 255 and -1 is below 0, so both are
        // refused.
        if (d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
            d > static_cast<double>(std::numeric_limits<T>::max()))
            return r.Error("integer " + v.dump() + " is out of range");
        // Integers are fetched directly rather than through d, because a double holds each integer
        // exactly only up to 2^53.
        out = v.is_number_float() ? static_cast<T>(d) : v.get<T>();
    }
};

namespace detail {
// Finite and within float range: beyond it a value becomes infinite (a floor at infinity).
bool ReadFloat(const nlohmann::json& v, FieldReader& r, float& out);
}  // namespace detail

template <>
struct FieldCodec<float> {
    static void Read(const nlohmann::json& v, FieldReader& r, float& out) { detail::ReadFloat(v, r, out); }
};
template <>
struct FieldCodec<double> {
    static void Read(const nlohmann::json& v, FieldReader& r, double& out) {
        float f = 0.0f;
        if (detail::ReadFloat(v, r, f)) out = v.get<double>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& v, FieldReader& r, std::string& out) {
        if (!v.is_string()) return r.Error(std::string("expected a string, got ") + FieldReader::KindName(v));
        out = v.get<std::string>();
    }
};

namespace detail {
// A declared name or, when the enum declared names, one of its values; false with an error.
bool ReadEnum(const nlohmann::json& v, FieldReader& r, const std::type_info& type, int64_t& out);
}  // namespace detail

// Enums by declared name or by number.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& v, FieldReader& r, E& out) {
        int64_t value = 0;
        // ReadEnum works on int64_t so that one function outside the template serves every enum
        // type; the cast happens only after it has accepted the value.
        if (detail::ReadEnum(v, r, typeid(E), value)) out = static_cast<E>(value);
    }
};

namespace detail {
// [x, y(, z(, w))]: exactly N numbers.
bool ReadNumbers(const nlohmann::json& v, FieldReader& r, float* out, int n, const char* what);
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& v, FieldReader& r, Vec2& out) {
        // The scratch array keeps the vector unchanged when a later element turns out to be wrong;
        // Vec3 and Vec4 do the same.
        float f[2];
        if (detail::ReadNumbers(v, r, f, 2, "[x, y]")) out = Vec2(f[0], f[1]);
    }
};
template <>
struct FieldCodec<Vec3> {
    static void Read(const nlohmann::json& v, FieldReader& r, Vec3& out) {
        float f[3];
        if (detail::ReadNumbers(v, r, f, 3, "[x, y, z]")) out = Vec3(f[0], f[1], f[2]);
    }
};
template <>
struct FieldCodec<Vec4> {
    static void Read(const nlohmann::json& v, FieldReader& r, Vec4& out) {
        float f[4];
        if (detail::ReadNumbers(v, r, f, 4, "[x, y, z, w]")) out = Vec4(f[0], f[1], f[2], f[3]);
    }
};
// Euler degrees [x, y, z] (applied z, x, y) or a quaternion {"x", "y", "z", "w"}.
template <>
struct FieldCodec<Quat> {
    static void Read(const nlohmann::json& v, FieldReader& r, Quat& out);
};
// [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& v, FieldReader& r, Color& out);
};

// Replaces the whole list rather than adding to it; an empty JSON list clears the field.
template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& v, FieldReader& r, std::vector<T>& out) {
        if (!v.is_array()) return r.Error(std::string("expected a list, got ") + FieldReader::KindName(v));
        std::vector<T> items;
        items.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Moves the error position to the element, so a wrong third item in /waves is reported
            // at /waves/2.
            FieldReader::Scope scope(r, i);
            // A separate item rather than a reference into the vector also works for
            // std::vector<bool>, whose elements are not real bools. An item that fails to read
            // stays at its default and still takes its place.
            T item{};
            FieldCodec<T>::Read(v[i], r, item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }
};

// "#path" inside the same template; null for none.
template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const nlohmann::json& v, FieldReader& r, Ref<GameObject>& out) {
        // null clears the reference, whereas a reference that cannot be resolved leaves the field
        // as it was.
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        std::string type;
        GameObject* o = r.ResolveObject(v, type);
        // ResolveObject has already recorded the reason.
        if (!o) return;
        // Without this test the suffix split off by ResolveObject would be dropped silently.
        // "#door" and "#door:GameObject" are both accepted.
        if (!type.empty() && type != "GameObject")
            return r.Error("an object reference takes no component type (got ':" + type + "')");
        out = o;
    }
};

namespace detail {
// Gives the name used in messages: the registered one, or the compiler's own type name when the
// class is not registered.
template <class C>
const char* ComponentTypeName() {
    const TypeInfo<Component>* info = ComponentRegistry::Get().Find(typeid(C));
    return info ? info->name.c_str() : typeid(C).name();
}
}  // namespace detail

// "#path:Type" inside the same template (":Type" may be left out: the first fitting component).
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Read(const nlohmann::json& v, FieldReader& r, Ref<C>& out) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        // The lambda captures nothing, so it converts to the plain function pointer
        // ResolveComponent takes. This lets that function stay outside the template and still test
        // for C.
        Component* c = r.ResolveComponent(v, detail::ComponentTypeName<C>(),
                                          [](const Component& x) {
                                              // Each component fits a Ref<Component>, so no cast
                                              // is needed.
                                              if constexpr (std::is_same_v<C, Component>) return true;
                                              else return dynamic_cast<const C*>(&x) != nullptr;
                                          });
        // The static_cast is valid because the lambda has already confirmed the type.
        if (c) out = static_cast<C*>(c);
    }
};

// A reference, or a list of them, to a component class the declaring file knows only by a forward
// declaration: the class is found by its registered name, so a lower module may hold references to
// a higher one's class without including it (FieldList::RefByName).
template <class T>
struct NamedRefCodec;

template <class C>
struct NamedRefCodec<Ref<C>> {
    static void Read(const nlohmann::json& v, FieldReader& r, Ref<C>& out, const std::string& type) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (Component* c = r.ResolveComponent(v, type)) out = Ref<C>::FromChecked(c);
    }
};

template <class C>
struct NamedRefCodec<std::vector<Ref<C>>> {
    static void Read(const nlohmann::json& v, FieldReader& r, std::vector<Ref<C>>& out, const std::string& type) {
        if (!v.is_array()) return r.Error(std::string("expected a list, got ") + FieldReader::KindName(v));
        std::vector<Ref<C>> items;
        items.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldReader::Scope scope(r, i);
            NamedRefCodec<Ref<C>>::Read(v[i], r, items.emplace_back(), type);
        }
        out = std::move(items);
    }
};

// "@id": an asset loaded from data/; null for none.
template <class T>
struct FieldCodec<const T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const nlohmann::json& v, FieldReader& r, const T*& out) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        const Asset* a = r.ResolveAsset(v);
        if (!a) return;
        // An id can name an asset of another kind, so the type is checked at run time. Types
        // derived from T are accepted.
        const T* typed = dynamic_cast<const T*>(a);
        if (!typed) {
            const TypeInfo<Asset>* want = AssetRegistry::Get().Find(typeid(T));
            return r.Error("asset '" + a->assetId + "' is a " + AssetTypeName(*a) + ", not a " +
                           (want ? want->name : std::string(typeid(T).name())));
        }
        out = typed;
    }
};

}  // namespace hb
