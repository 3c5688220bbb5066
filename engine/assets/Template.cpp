/*
 * Builds a detached object tree from a template's JSON, with nested templates and their overrides
 * merged in. BuildFile opens one template, BuildNode makes each object or takes it from a nested
 * template, and Apply then sets the node's keys and recurses into its children. Component fields
 * are only queued on the way, and Run reads them once the whole tree stands, then runs the
 * components' own checks. A nested template is built before the keys beside it are applied, so its
 * fields come earlier in the queue and the outer ones are read last. Errors collect in the
 * caller's list and building goes on past them.
 */
#include "engine/assets/Template.h"

#include <cstdio>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace hb {

HB_ASSET(Template, "Template");

using nlohmann::json;

// Builds a template's tree in two passes: first every object and component (nested templates
// included), then every field, so that references can point anywhere in the finished tree.
class TemplateBuilder {
public:
    explicit TemplateBuilder(LoadErrors& errors) : errors_(errors) {}

    std::unique_ptr<GameObject> Run(const Template& top) {
        auto tree = BuildFile(top);
        // BuildFile returns null only for a template that is already open. The fallback keeps the
        // result of Run non-null.
        if (!tree) tree = std::make_unique<GameObject>(top.assetId);
        // Queue order is what makes overrides work. If a nested template sets a field to 1 and the
        // outer node sets it to 5 on the same component, the entry with 1 is read first and the
        // entry with 5 after it.
        for (const Pending& p : pending_) {
            // Each entry is read with the root and asset finder of the file it was written in, so
            // a nested file's "#path" still starts at that file's own root object.
            FieldReader reader(p.file->file_, errors_, p.pointer);
            reader.SetTemplateRoot(p.root);
            reader.SetAssetFinder(p.file->assets_);
            // ReadFields returns nothing, so growth of the error list is the sign that this
            // component has a bad field.
            const std::size_t before = errors_.size();
            ComponentRegistry::Get().ReadFields(*p.component, *p.fields, reader);
            if (errors_.size() > before) badFields_.insert(p.component);
        }
        CheckLoaded();
        return tree;
    }

private:
    // Once every field of a component is read (overrides included), its own checks run, reported
    // against the last file that set its fields.
    void CheckLoaded() {
        // Later indices overwrite earlier ones. A component queued at 0 and again at 3 ends up
        // with 3, so its check runs once, at entry 3.
        std::unordered_map<const Component*, std::size_t> lastSet;
        for (std::size_t i = 0; i < pending_.size(); ++i) lastSet[pending_[i].component] = i;
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            const Pending& p = pending_[i];
            // A field already refused is reported once, at its own pointer.
            if (lastSet[p.component] != i || badFields_.count(p.component)) continue;
            const auto* info = ComponentRegistry::Get().Find(typeid(*p.component));
            if (!info || !info->onLoaded) continue;
            FieldReader reader(p.file->file_, errors_, p.pointer);
            reader.SetTemplateRoot(p.root);
            reader.SetAssetFinder(p.file->assets_);
            info->onLoaded(p.component, reader);
        }
    }

    // One "fields" block waiting for the second pass. The pointers own nothing: the component
    // belongs to the tree, and the JSON and file belong to a Template, so these must stay alive
    // and in place until Run returns.
    struct Pending {
        Component* component;
        const json* fields;
        const Template* file;
        std::string pointer;
        GameObject* root;  // where this file's "#path" references start
    };

    void Error(const Template& file, const std::string& pointer, std::string reason) {
        errors_.push_back({file.file_, pointer, std::move(reason)});
    }

    std::unique_ptr<GameObject> BuildFile(const Template& file) {
        // The stack holds only the templates open right now, compared by address. If A nests B and
        // B nests A, the stack is [A, B] when A comes up again, and it is refused. Using one
        // template twice side by side is fine, because the first use has been popped by then.
        for (const Template* open : stack_)
            if (open == &file) {
                Error(file, "", "template '" + file.assetId + "' nests itself");
                return nullptr;
            }
        stack_.push_back(&file);
        // The empty pointer and null root start afresh for each file, so error places and "#path"
        // references are relative to the nested file, not to the one that nests it.
        auto tree = BuildNode(file, file.root_, "", nullptr);
        stack_.pop_back();
        return tree;
    }

    // `root` is null when this node is its file's root.
    std::unique_ptr<GameObject> BuildNode(const Template& file, const json& node, const std::string& pointer,
                                          GameObject* root) {
        if (!node.is_object()) {
            Error(file, pointer, std::string("expected an object, got ") + FieldReader::KindName(node));
            // An empty object stands in for the bad node, so the remaining nodes are still built
            // and their errors show up in the same run.
            return std::make_unique<GameObject>();
        }
        std::unique_ptr<GameObject> object;
        bool fromTemplate = false;
        // This key is handled ahead of the others because it supplies the object they are applied
        // to.
        if (auto it = node.find("template"); it != node.end()) {
            if (const Template* inner = NestedTemplate(file, *it, pointer + "/template")) {
                object = BuildFile(*inner);
                // Stays false when the nested template could not be built. The node's entries then
                // add to a plain object and nothing is searched for a match.
                fromTemplate = object != nullptr;
            }
        }
        if (!object) object = std::make_unique<GameObject>();
        // The file's root node has no root passed in and so serves as its own. Nodes below it get
        // that same object.
        Apply(file, node, pointer, *object, root ? root : object.get(), fromTemplate);
        return object;
    }

    const Template* NestedTemplate(const Template& file, const json& value, const std::string& pointer) {
        if (!value.is_string()) {
            Error(file, pointer, std::string("expected a template id, got ") + FieldReader::KindName(value));
            return nullptr;
        }
        std::string id = value.get<std::string>();
        // One leading "@" is dropped, so "@templates/x" and "templates/x" name the same template.
        if (!id.empty() && id[0] == '@') id.erase(0, 1);
        const Asset* a = file.assets_ ? file.assets_(id) : nullptr;
        if (!a) {
            Error(file, pointer, "no template '" + id + "'");
            return nullptr;
        }
        // The cast tells an id that names another kind of asset from an id that names nothing, so
        // each gets its own message.
        const auto* t = dynamic_cast<const Template*>(a);
        if (!t) Error(file, pointer, "asset '" + id + "' is a " + AssetTypeName(*a) + ", not a Template");
        return t;
    }

    // Sets the node's keys on `object`; `existing` when the object came from a template, so that
    // components and children given here override the ones it has.
    void Apply(const Template& file, const json& node, const std::string& pointer, GameObject& object, GameObject* root,
               bool existing) {
        LoadErrors& errors = errors_;
        // nlohmann::json keeps object keys sorted by default, so keys are handled in alphabetical
        // order and not as written: "children" comes before "components", and "name" after both.
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const json& value = it.value();
            FieldReader reader(file.file_, errors, pointer);
            FieldReader::Scope scope(reader, key);
            // BuildNode has already used this key. It is skipped here so that it is not reported
            // as unknown.
            if (key == "template") continue;
            if (key == "name") {
                FieldCodec<std::string>::Read(value, reader, object.name);
            } else if (key == "layer") {
                // Starts from the object's present layer, so if the read leaves the variable
                // alone, the same layer is set again. A value outside the range, such as 32, is
                // reported and the object keeps its layer.
                int layer = object.layer;
                FieldCodec<int>::Read(value, reader, layer);
                if (layer < 0 || layer > 31) reader.Error("layer " + std::to_string(layer) + " is not in 0..31");
                else object.layer = layer;
            } else if (key == "active") {
                bool active = object.activeSelf();
                FieldCodec<bool>::Read(value, reader, active);
                object.SetActive(active);
            } else if (key == "transform") {
                ApplyTransform(value, reader, object);
            } else if (key == "components") {
                ApplyComponents(file, value, reader.pointer(), object, root, existing);
            } else if (key == "children") {
                ApplyChildren(file, value, reader.pointer(), object, root, existing);
            } else {
                reader.Error("unknown key '" + key + "' (an object has name, layer, active, transform, components, "
                             "children, template)");
            }
        }
    }

    static void ApplyTransform(const json& value, FieldReader& reader, GameObject& object) {
        if (!value.is_object()) return reader.Error(std::string("expected an object, got ") + FieldReader::KindName(value));
        // Only the parts given are written. An override with just "position" keeps the rotation
        // and scale that came from the nested template.
        Transform& t = object.transform();
        for (auto it = value.begin(); it != value.end(); ++it) {
            FieldReader::Scope scope(reader, it.key());
            if (it.key() == "position") {
                Vec3 p = t.localPosition();
                FieldCodec<Vec3>::Read(it.value(), reader, p);
                t.SetLocalPosition(p);
            } else if (it.key() == "rotation") {
                Quat q = t.localRotation();
                FieldCodec<Quat>::Read(it.value(), reader, q);
                t.SetLocalRotation(q);
            } else if (it.key() == "scale") {
                Vec3 s = t.localScale();
                FieldCodec<Vec3>::Read(it.value(), reader, s);
                t.SetLocalScale(s);
            } else {
                reader.Error("unknown key '" + it.key() + "' (a transform has position, rotation, scale)");
            }
        }
    }

    void ApplyComponents(const Template& file, const json& list, const std::string& pointer, GameObject& object,
                         GameObject* root, bool existing) {
        if (!list.is_array()) {
            Error(file, pointer, std::string("expected a list of components, got ") + FieldReader::KindName(list));
            return;
        }
        // Covers one node's list only, so each entry takes a different component. If the nested
        // template gives two components of a type and the node lists three entries of it, the
        // first two entries change those and the third adds a new one.
        std::set<const Component*> claimed;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = pointer + "/" + std::to_string(i);
            const json& entry = list[i];
            if (!entry.is_object()) {
                Error(file, at, std::string("expected a component object, got ") + FieldReader::KindName(entry));
                continue;
            }
            auto type = entry.find("type");
            // The error points at "/type" even when the key is absent, to show where it belongs.
            if (type == entry.end() || !type->is_string()) {
                Error(file, at + "/type", "a component needs a \"type\" string");
                continue;
            }
            const TypeInfo<Component>* info = ComponentRegistry::Get().Find(type->get<std::string>());
            if (!info) {
                Error(file, at + "/type", "unknown component type '" + type->get<std::string>() + "'");
                continue;
            }
            // On an object that did not come from a template nothing is searched, so two entries
            // of the same type make two components.
            Component* component = existing ? Claim(object, *info, claimed) : nullptr;
            if (!component) {
                if (!info->create) {
                    Error(file, at + "/type", "component type '" + info->name + "' cannot be created (abstract)");
                    continue;
                }
                // The raw pointer from create is wrapped at once and ownership passes to the
                // object. The returned pointer is only borrowed for the rest of this entry and for
                // the queue.
                component = object.AddComponent(std::unique_ptr<Component>(info->create()));
                // Marks the new component as taken, so a later entry of the same type adds another
                // and does not change this one.
                claimed.insert(component);
            }
            for (auto key = entry.begin(); key != entry.end(); ++key) {
                const std::string keyAt = at + "/" + key.key();
                if (key.key() == "type") continue;
                if (key.key() == "fields") {
                    // Queued and not read here, because a reference in the fields may name an
                    // object that has not been built yet.
                    pending_.push_back({component, &key.value(), &file, keyAt, root});
                } else if (key.key() == "enabled") {
                    if (!key.value().is_boolean()) Error(file, keyAt, "expected true or false");
                    else component->SetEnabled(key.value().get<bool>());
                } else {
                    Error(file, keyAt, "unknown key '" + key.key() + "' (a component has type, enabled, fields)");
                }
            }
        }
    }

    // The first component of exactly this registered type not yet overridden by this node.
    static Component* Claim(GameObject& object, const TypeInfo<Component>& info, std::set<const Component*>& claimed) {
        for (const auto& c : object.components()) {
            const Component& component = *c;  // typeid of a plain reference: nothing to evaluate twice
            // The registry keeps one TypeInfo per class, so comparing addresses is an exact type
            // test. A derived class has a different entry and does not match.
            if (claimed.count(c.get()) || ComponentRegistry::Get().Find(typeid(component)) != &info) continue;
            claimed.insert(c.get());
            return c.get();
        }
        return nullptr;
    }

    void ApplyChildren(const Template& file, const json& list, const std::string& pointer, GameObject& object,
                       GameObject* root, bool existing) {
        if (!list.is_array()) {
            Error(file, pointer, std::string("expected a list of children, got ") + FieldReader::KindName(list));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = pointer + "/" + std::to_string(i);
            const json& entry = list[i];
            // An entry overrides only if it has a string name, no "template" key and a matching
            // direct child. Anything else goes on to BuildNode, which also reports entries that
            // are not objects.
            if (existing && entry.is_object() && !entry.contains("template")) {
                if (auto name = entry.find("name"); name != entry.end() && name->is_string()) {
                    if (GameObject* child = DirectChild(object, name->get<std::string>())) {
                        // Passing true carries the override rules down to this child's own
                        // components and children. The root stays that of the overriding file,
                        // whose "#path" references are being set.
                        Apply(file, entry, at, *child, root, true);
                        continue;
                    }
                }
            }
            object.AddChild(BuildNode(file, entry, at, root));
        }
    }

    static GameObject* DirectChild(GameObject& object, const std::string& name) {
        // Only direct children are compared, and the first one wins when several share the name.
        for (const auto& c : object.children())
            if (c->name == name) return c.get();
        return nullptr;
    }

    LoadErrors& errors_;
    std::vector<const Template*> stack_;
    std::vector<Pending> pending_;
    // Components with at least one failed read. One failure in any file is enough to skip that
    // component's own checks.
    std::set<const Component*> badFields_;
};

// Each call gets a new builder, so the stack and queue start empty and nothing carries over
// between builds.
std::unique_ptr<GameObject> Template::Build(LoadErrors& errors) const { return TemplateBuilder(errors).Run(*this); }

bool Template::RootHasComponent(std::string_view type) const {
    // Follows the chain of nested templates through their JSON alone, without building anything.
    // Names are compared exactly, so a derived type does not count as its base, and the search
    // gives up with false after 64 templates.
    const Template* t = this;
    for (int depth = 0; t && depth < 64; ++depth) {  // a template nesting itself is reported elsewhere
        if (auto list = t->root_.find("components"); list != t->root_.end() && list->is_array())
            for (const nlohmann::json& c : *list)
                if (c.is_object() && c.contains("type") && c["type"].is_string() && c["type"].get<std::string>() == type)
                    return true;
        auto nested = t->root_.find("template");
        if (nested == t->root_.end() || !nested->is_string() || !t->assets_) return false;
        std::string id = nested->get<std::string>();
        if (!id.empty() && id[0] == '@') id.erase(0, 1);
        // An id that finds nothing, or an asset that is not a Template, makes this null, which
        // ends the loop and gives false.
        t = dynamic_cast<const Template*>(t->assets_(id));
    }
    return false;
}

std::unique_ptr<GameObject> Template::Build() const {
    LoadErrors errors;
    // The tree is returned even when there were problems, so callers of this overload learn of
    // them only from the printed lines.
    auto tree = Build(errors);
    for (const LoadError& e : errors) std::fprintf(stderr, "data error: %s\n", e.Message().c_str());
    return tree;
}

}  // namespace hb
