#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"

namespace hb {

// One editable field: its data name and how a JSON value is read into it. `object` points at the
// registry's root type (Component, Asset) or, for plain structs, at the struct itself.
struct FieldBinder {
    std::string name;
    std::function<void(void* object, const nlohmann::json& value, FieldReader& reader)> read;
};

// What the loader knows of one class: its data name, how to make one, its fields.
template <class Root>
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    Root* (*create)() = nullptr;                  // nullptr for abstract classes
    bool (*isInstance)(const Root*) = nullptr;    // the object is this class or derives from it
    void (*onLoaded)(Root*, FieldReader&) = nullptr;  // assets: checks after every field is read
    std::vector<FieldBinder> fields;
    std::vector<std::type_index> bases;           // classes whose declared fields this one inherits
};

// The classes of one family (components, assets, plain structs) by data name and by C++ type.
// Filled by static registrations before main and constant afterwards, so it needs no reset.
template <class Root>
class TypeRegistry {
public:
    static TypeRegistry& Get() {
        static TypeRegistry registry;
        return registry;
    }

    void Add(TypeInfo<Root> info) {
        if (byName_.count(info.name) || byType_.count(info.type)) return;  // first declaration wins
        types_.push_back(std::make_unique<TypeInfo<Root>>(std::move(info)));
        byName_.emplace(types_.back()->name, types_.back().get());
        byType_.emplace(types_.back()->type, types_.back().get());
    }

    const TypeInfo<Root>* Find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    // Every registered class, in registration order.
    std::vector<const TypeInfo<Root>*> All() const {
        std::vector<const TypeInfo<Root>*> all;
        for (const auto& t : types_) all.push_back(t.get());
        return all;
    }
    const TypeInfo<Root>* Find(std::type_index type) const {
        auto it = byType_.find(type);
        return it == byType_.end() ? nullptr : it->second;
    }

    // Own fields first, then the bases' (depth first).
    const FieldBinder* FindField(const TypeInfo<Root>& info, std::string_view field) const {
        for (const FieldBinder& f : info.fields)
            if (f.name == field) return &f;
        for (std::type_index base : info.bases)
            if (const TypeInfo<Root>* b = Find(base))
                if (const FieldBinder* f = FindField(*b, field)) return f;
        return nullptr;
    }

    // Reads every key of a JSON object into the object's declared fields; an unknown key or a
    // value of the wrong kind is an error at its pointer.
    void ReadFields(const TypeInfo<Root>& info, void* object, const nlohmann::json& fields,
                    FieldReader& reader) const {
        if (!fields.is_object()) {
            reader.Error(std::string("expected an object of fields, got ") + FieldReader::KindName(fields));
            return;
        }
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            FieldReader::Scope scope(reader, it.key());
            const FieldBinder* binder = FindField(info, it.key());
            if (!binder) {
                reader.Error("unknown field '" + it.key() + "' of " + info.name);
                continue;
            }
            binder->read(object, it.value(), reader);
        }
    }

    // The same for a live object of a registered class (found by its dynamic type).
    template <class R = Root>
        requires(!std::is_void_v<R>)
    void ReadFields(R& object, const nlohmann::json& fields, FieldReader& reader) const {
        const TypeInfo<Root>* info = Find(typeid(object));
        if (!info) {
            reader.Error(std::string("class ") + typeid(object).name() + " declares no fields");
            return;
        }
        ReadFields(*info, static_cast<void*>(static_cast<Root*>(&object)), fields, reader);
    }

private:
    std::vector<std::unique_ptr<TypeInfo<Root>>> types_;
    std::map<std::string, const TypeInfo<Root>*, std::less<>> byName_;
    std::map<std::type_index, const TypeInfo<Root>*> byType_;
};

class Component;
class Asset;
using ComponentRegistry = TypeRegistry<Component>;
using AssetRegistry = TypeRegistry<Asset>;
// Plain value structs used as field types (an entry of a list of pairs, say).
using StructRegistry = TypeRegistry<void>;

}  // namespace hb
