#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadError.h"

namespace hb {

class Asset;
class Component;
class GameObject;

// What a field value is read against: where it sits (file and JSON pointer, for errors), the
// template root that "#path" references start from, and the assets "@id" names.
class FieldReader {
public:
    using AssetFinder = std::function<const Asset*(std::string_view id)>;

    FieldReader(std::string file, LoadErrors& errors, std::string pointer = "")
        : file_(std::move(file)), pointer_(std::move(pointer)), errors_(errors) {}

    // Records an error at the current pointer.
    void Error(std::string reason);
    // True when an error is already recorded at the current pointer (checks run after the fields
    // were read use it not to report one wrong value twice).
    bool HasErrorHere() const;
    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    std::size_t ErrorCount() const { return errors_.size(); }

    // Moves the pointer into a key or index for the scope's lifetime.
    class Scope {
    public:
        Scope(FieldReader& reader, std::string_view key);
        Scope(FieldReader& reader, std::size_t index);
        ~Scope() { reader_.pointer_.resize(length_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReader& reader_;
        std::size_t length_;
    };

    // References inside a template resolve from this root; without one they are an error.
    void SetTemplateRoot(GameObject* root) { templateRoot_ = root; }
    GameObject* templateRoot() const { return templateRoot_; }
    void SetAssetFinder(AssetFinder finder) { assets_ = std::move(finder); }

    // "#", "#." or "#a/b" (with an optional ":Type" suffix, split off into `type`); records an
    // error and returns nullptr when the text or the path is wrong.
    GameObject* ResolveObject(const nlohmann::json& value, std::string& type);
    // The first component on the object named by "#path:Type" that `accepts` (the field's own
    // type); records an error and returns nullptr when there is none.
    Component* ResolveComponent(const nlohmann::json& value, const char* fieldType,
                                bool (*accepts)(const Component&));
    // The same for a field whose class is known here only by its registered name.
    Component* ResolveComponent(const nlohmann::json& value, const std::string& fieldType);
    // "@id" -> the asset, or nullptr with an error.
    const Asset* ResolveAsset(const nlohmann::json& value);

    // "a string", "a number"... for messages.
    static const char* KindName(const nlohmann::json& value);

private:
    template <class Accepts>
    Component* FindComponent(const nlohmann::json& value, const char* fieldType, const Accepts& accepts);

    std::string file_;
    std::string pointer_;
    LoadErrors& errors_;
    GameObject* templateRoot_ = nullptr;
    AssetFinder assets_;
};

// The type name an asset is registered under ("Template", "LevelConfig"), for messages.
std::string AssetTypeName(const Asset& asset);

}  // namespace hb
