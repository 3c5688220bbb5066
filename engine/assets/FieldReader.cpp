/*
 * Turns references written as strings in JSON data into live objects, components and assets, and
 * records each failure with the place it was found. That place is a JSON pointer shared by the
 * reader and its Scope objects: a Scope adds one token and its end cuts the token off again, so
 * scopes must end in the reverse order of their creation. A component reference first yields an
 * object, then an optional type from the registry, then the first of the object's components that
 * passes both tests. A failed lookup returns null after its error is recorded.
 */
#include "engine/assets/FieldReader.h"

#include "engine/assets/Asset.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hb {
namespace {
// JSON pointer escaping: "~" -> "~0", "/" -> "~1".
void AppendToken(std::string& pointer, std::string_view key) {
    // The slash goes before each token, so an empty pointer stands for the whole document. Adding
    // "a/b" to "/fields" gives "/fields/a~1b".
    pointer += '/';
    for (char c : key) {
        if (c == '~') pointer += "~0";
        else if (c == '/') pointer += "~1";
        else pointer += c;
    }
}
// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string temporaries.
std::string Quoted(const std::string& text, char quote) {
    std::string out(1, quote);
    out += text;
    out += quote;
    return out;
}

// A string is shown with its text, so a reference that lacks its leading mark can be recognised in
// the message.
std::string Described(const nlohmann::json& value) {
    return value.is_string() ? Quoted(value.get<std::string>(), '"') : std::string(FieldReader::KindName(value));
}
}  // namespace

// length_ is taken in the initializer list, before the body makes the pointer longer. With "/a" it
// is 2, the pointer becomes "/a/b", and the destructor cuts it back to 2 characters.
FieldReader::Scope::Scope(FieldReader& reader, std::string_view key) : reader_(reader), length_(reader.pointer_.size()) {
    AppendToken(reader_.pointer_, key);
}

FieldReader::Scope::Scope(FieldReader& reader, std::size_t index) : reader_(reader), length_(reader.pointer_.size()) {
    AppendToken(reader_.pointer_, std::to_string(index));
}

void FieldReader::Error(std::string reason) { errors_.push_back({file_, pointer_, std::move(reason)}); }

bool FieldReader::HasErrorHere() const {
    // File and pointer must both match exactly, because readers for other files can write to the
    // same list. An error at "/a/0" does not count for "/a".
    for (const LoadError& e : errors_)
        if (e.file == file_ && e.pointer == pointer_) return true;
    return false;
}

const char* FieldReader::KindName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a bool";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "an unreadable value";
    }
}

GameObject* FieldReader::ResolveObject(const nlohmann::json& value, std::string& type) {
    // The order of the tests matters: get_ref throws on a value that is not a string, and the
    // first character may be read only once the string is known not to be empty.
    if (!value.is_string() || value.get_ref<const std::string&>().empty() || value.get_ref<const std::string&>()[0] != '#') {
        Error(std::string("expected a reference \"#path\" or \"#path:Type\", got ") +
              Described(value));
        return nullptr;
    }
    if (!templateRoot_) {
        Error("a \"#\" reference is only allowed inside a template");
        return nullptr;
    }
    std::string_view text = value.get_ref<const std::string&>();
    text.remove_prefix(1);
    std::string_view path = text;
    type.clear();
    // The last colon splits the text, so "#a:b/c:T" gives the path "a:b/c" and the type "T". A
    // trailing colon leaves the type empty, which callers treat as no suffix.
    if (auto colon = text.rfind(':'); colon != std::string_view::npos) {
        path = text.substr(0, colon);
        type = std::string(text.substr(colon + 1));
    }
    if (path.empty() || path == ".") return templateRoot_;
    if (GameObject* o = templateRoot_->FindChild(std::string(path))) return o;
    Error("no object '" + std::string(path) + "' under the template root '" + templateRoot_->name + "'");
    return nullptr;
}

Component* FieldReader::ResolveComponent(const nlohmann::json& value, const char* fieldType,
                                         bool (*accepts)(const Component&)) {
    return FindComponent(value, fieldType, [accepts](const Component& c) { return accepts(c); });
}

Component* FieldReader::ResolveComponent(const nlohmann::json& value, const std::string& fieldType) {
    // Looked up before the reference itself, so an unregistered field type is reported whatever
    // the value holds.
    const TypeInfo<Component>* wanted = ComponentRegistry::Get().Find(fieldType);
    if (!wanted) {
        Error("the field's component type '" + fieldType + "' is not registered");
        return nullptr;
    }
    return FindComponent(value, fieldType.c_str(), [wanted](const Component& c) { return wanted->isInstance(&c); });
}

template <class Accepts>
Component* FieldReader::FindComponent(const nlohmann::json& value, const char* fieldType, const Accepts& accepts) {
    std::string type;
    GameObject* o = ResolveObject(value, type);
    // ResolveObject has already recorded the reason, so a second error here would report one
    // mistake twice.
    if (!o) return nullptr;
    const TypeInfo<Component>* info = nullptr;
    if (!type.empty()) {
        info = ComponentRegistry::Get().Find(type);
        if (!info) {
            Error("unknown component type '" + type + "'");
            return nullptr;
        }
    }
    // Tells the two failures apart: no component of the suffix type at all, or one that exists but
    // does not fit the field.
    bool typeFound = false;
    for (const auto& c : o->components()) {
        if (info && !info->isInstance(c.get())) continue;
        typeFound = true;
        if (accepts(*c)) return c.get();
    }
    const std::string where = Quoted(value.get<std::string>(), '\'');
    if (info && typeFound) Error(where + ": a " + type + " is not a " + fieldType);
    else Error(where + ": object '" + o->name + "' has no " + (info ? type : std::string(fieldType)) + " component");
    return nullptr;
}

const Asset* FieldReader::ResolveAsset(const nlohmann::json& value) {
    // A size below 2 also refuses a lone "@", which names no asset.
    if (!value.is_string() || value.get_ref<const std::string&>().size() < 2 || value.get_ref<const std::string&>()[0] != '@') {
        Error(std::string("expected an asset reference \"@id\", got ") +
              Described(value));
        return nullptr;
    }
    const std::string id = value.get<std::string>().substr(1);
    // Calling an empty std::function throws, so a reader without a finder reports the id as not
    // found instead.
    const Asset* a = assets_ ? assets_(id) : nullptr;
    if (!a) Error("no asset '" + id + "'");
    return a;
}

std::string AssetTypeName(const Asset& asset) {
    // typeid on the reference gives the object's dynamic type. An unregistered class falls back to
    // the compiler's own name for it, which may be mangled.
    const TypeInfo<Asset>* info = AssetRegistry::Get().Find(typeid(asset));
    return info ? info->name : std::string(typeid(asset).name());
}

}  // namespace hb
