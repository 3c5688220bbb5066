#pragma once
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/FieldRange.h"
#include "engine/assets/TypeRegistry.h"

namespace hb {

// What a declaration lambda receives: `f.Field("mass", &Rigidbody::mass)` names a member once;
// `f.Base<BaseEnemy>()` inherits every field the base class declared.
template <class Owner, class Root>
class FieldList {
public:
    // C may be a base of Owner because a pointer to an inherited member has the base's type:
    // &Boss::health is a `BaseEnemy::*` if BaseEnemy declares health. Member functions are ruled
    // out.
    template <class C, class T>
        requires(std::is_base_of_v<C, Owner> && !std::is_function_v<T>)
    FieldList& Field(const char* name, T C::*member) {
        // Hides the member's type behind a common signature; the codec is fixed here, where T is
        // still known.
        fields.push_back({name, [member](void* object, const nlohmann::json& value, FieldReader& reader) {
                              FieldCodec<T>::Read(value, reader, OwnerOf(object).*member);
                          }});
        return *this;
    }

    // The same with the values the field's meaning allows (FieldRange.h): data outside is refused.
    template <class C, class T>
        requires(std::is_base_of_v<C, Owner> && !std::is_function_v<T>)
    FieldList& Field(const char* name, T C::*member, FieldRange range) {
        fields.push_back({name, [member, range](void* object, const nlohmann::json& value, FieldReader& reader) {
                              const std::size_t errors = reader.ErrorCount();
                              T& field = OwnerOf(object).*member;
                              FieldCodec<T>::Read(value, reader, field);
                              if (reader.ErrorCount() == errors) detail::CheckRange(field, range, reader);
                          }});
        return *this;
    }

    // A Ref<T> or list of them where T is only declared here: `componentType` is T's data name.
    template <class C, class T>
        requires std::is_base_of_v<C, Owner>
    FieldList& RefByName(const char* name, T C::*member, const char* componentType) {
        fields.push_back({name, [member, type = std::string(componentType)](void* object, const nlohmann::json& value,
                                                                             FieldReader& reader) {
                              NamedRefCodec<T>::Read(value, reader, OwnerOf(object).*member, type);
                          }});
        return *this;
    }

    template <class B>
        requires std::is_base_of_v<B, Owner>
    FieldList& Base() {
        // Records only the base's type; its fields are not copied into this list.
        bases.emplace_back(typeid(B));
        return *this;
    }

    std::vector<FieldBinder> fields;
    std::vector<std::type_index> bases;

private:
    // The pointer must have been made from a Root*, or from an Owner* when Root is void. Going
    // through Root lets the compiler adjust the address when Root is not at the start of Owner; a
    // direct cast from void* would miss that.
    static Owner& OwnerOf(void* object) {
        if constexpr (std::is_void_v<Root>) {
            return *static_cast<Owner*>(object);
        } else {
            return static_cast<Owner&>(*static_cast<Root*>(object));
        }
    }
};

// Builds and registers the TypeInfo of one class; used through HB_COMPONENT, HB_ASSET, HB_STRUCT.
template <class Class, class Root>
struct TypeRegistration {
    explicit TypeRegistration(const char* name) : TypeRegistration(name, [](auto&) {}) {}

    template <class Declare>
    TypeRegistration(const char* name, Declare declare) {
        FieldList<Class, Root> list;
        declare(list);
        TypeInfo<Root> info;
        info.name = name;
        info.type = typeid(Class);
        info.fields = std::move(list.fields);
        info.bases = std::move(list.bases);
        if constexpr (!std::is_void_v<Root>) {
            // An abstract class, or one without a default constructor, gets no create function, so
            // code that creates by type name must test for it.
            if constexpr (!std::is_abstract_v<Class> && std::is_default_constructible_v<Class>)
                info.create = []() -> Root* { return new Class(); };
            // True for derived classes as well, unlike a comparison of type ids.
            info.isInstance = [](const Root* o) { return dynamic_cast<const Class*>(o) != nullptr; };
            // Classes opt in just by having an OnLoaded that takes a FieldReader&; an inherited
            // one counts.
            if constexpr (requires(Class& c, FieldReader& r) { c.OnLoaded(r); })
                info.onLoaded = [](Root* o, FieldReader& r) { static_cast<Class*>(o)->OnLoaded(r); };
        }
        TypeRegistry<Root>::Get().Add(std::move(info));
    }
};

}  // namespace hb

// Two levels are needed so that __LINE__ expands to its number before ## joins it, giving each
// registration in a file its own variable name.
#define HB_REGISTRY_CONCAT_INNER(a, b) a##b
#define HB_REGISTRY_CONCAT(a, b) HB_REGISTRY_CONCAT_INNER(a, b)

// A plain value struct used as a field type (read from a JSON object with these keys).
#define HB_STRUCT(Class, ...)                                                                       \
    static const ::hb::TypeRegistration<Class, void> HB_REGISTRY_CONCAT(hbStructRegistration_, __LINE__) { \
        #Class __VA_OPT__(, ) __VA_ARGS__                                                           \
    }
