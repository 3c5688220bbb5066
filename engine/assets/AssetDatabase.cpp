/*
 * Turns a folder of JSON files into one map of assets by id and lets the engine look them up
 * there. Load works in passes: it lists the files, creates an asset for each accepted one, fills
 * in the fields of typed records, then builds each template once as a check. Problems from all
 * passes collect in errors_, so one bad file does not hide the next. MakeCurrent publishes a
 * database through a pointer shared by this code, which the destructor and the statics hook clear.
 */
#include "engine/assets/AssetDatabase.h"

#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLookup.h"
#include "engine/assets/DataFileReaders.h"
#include "engine/assets/DataJson.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"

namespace hb {
namespace {
AssetDatabase* current = nullptr;
// Clears the pointer alone. A finder installed earlier reads `current` on each call, so from then
// on it answers nullptr.
const Statics::Registration reset{[] { current = nullptr; }};

using nlohmann::json;

// A created record whose fields wait for the second pass. `asset` is borrowed: the map owns the
// object, and moving its unique_ptr there leaves the address unchanged.
struct TypedFile {
    Asset* asset;
    const TypeInfo<Asset>* info;
    std::string file;
    json fields;
    std::string pointer;
};
}  // namespace

// Only the current database withdraws the lookup, so destroying an older one leaves its successor
// in place.
AssetDatabase::~AssetDatabase() {
    if (current == this) {
        current = nullptr;
        AssetLookup::SetFinder(nullptr);
    }
}

// The result belongs to the map and dies with the next Load or the database.
const Asset* AssetDatabase::Find(std::string_view id) const {
    auto it = assets_.find(id);
    return it == assets_.end() ? nullptr : it->second.get();
}

void AssetDatabase::MakeCurrent() {
    current = this;
    AssetLookup::SetFinder([](std::string_view id) { return current ? current->Find(id) : nullptr; });
}

AssetDatabase* AssetDatabase::Current() { return current; }

bool AssetDatabase::Load(const std::filesystem::path& dataDir) {
    namespace fs = std::filesystem;
    dataDir_ = dataDir;
    assets_.clear();
    errors_.clear();
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        errors_.push_back({dataDir.string(), "", "the data folder does not exist"});
        return false;
    }

    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dataDir, ec), end; it != end && !ec; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting gives the same load and error order on every run.
    std::sort(files.begin(), files.end());

    const FieldReader::AssetFinder finder = [this](std::string_view id) { return Find(id); };
    std::vector<TypedFile> typed;
    std::vector<const Template*> templates;
    for (const fs::path& path : files) {
        const std::string file = fs::relative(path, dataDir).generic_string();
        // Drops the five characters of ".json": "levels/level01.json" becomes "levels/level01".
        std::string id = file.substr(0, file.size() - 5);
        if (const auto bytes = fs::file_size(path, ec); !ec && bytes > MaxFileBytes) {
            errors_.push_back({file, "", "the file is " + std::to_string(bytes) + " bytes, more than the " +
                                             std::to_string(MaxFileBytes) + " a data file may have"});
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Catches a failed open. An empty file passes, because inserting nothing marks `text` as
        // failed, not `in`.
        if (!in) {
            errors_.push_back({file, "", "cannot be read"});
            continue;
        }
        // A file claimed by a reader is handled whole there and gets no entry in the map.
        if (DataFileReaders::Reader reader = DataFileReaders::Find(id)) {
            if (std::string problem = reader(text.str()); !problem.empty()) errors_.push_back({file, "", problem});
            continue;
        }
        json root;
        std::string at, reason;
        if (!ParseDataJson(text.str(), root, at, reason)) {
            errors_.push_back({file, at, reason});
            continue;
        }
        if (!root.is_object()) {
            errors_.push_back({file, "", std::string("expected an object, got ") + FieldReader::KindName(root)});
            continue;
        }
        auto type = root.find("type");
        if (type == root.end()) {
            auto t = std::make_unique<Template>(file, std::move(root), finder);
            t->assetId = id;
            templates.push_back(t.get());
            assets_.emplace(id, std::move(t));
            continue;
        }
        const TypeInfo<Asset>* info = type->is_string() ? AssetRegistry::Get().Find(type->get<std::string>()) : nullptr;
        // An explicit "Template" is refused too; templates come only from objects without a
        // "type".
        if (!info || !info->create || info->name == "Template") {
            errors_.push_back({file, "/type",
                               type->is_string() ? "unknown asset type '" + type->get<std::string>() + "'"
                                                 : std::string("expected an asset type name")});
            continue;
        }
        std::unique_ptr<Asset> asset(info->create());
        asset->assetId = id;
        root.erase("type");
        // Fields sit beside "type" or, written like a component's, under "fields".
        std::string pointer;
        // With "type" erased, {"type": "AnimationClip", "fields": {...}} has one key left and is
        // unwrapped. Any other key beside "fields", or a class with its own field of that name,
        // keeps the object as it is.
        if (auto fields = root.find("fields"); root.size() == 1 && fields != root.end() && fields->is_object() &&
                                               !AssetRegistry::Get().FindField(*info, "fields")) {
            json inner = std::move(*fields);
            root = std::move(inner);
            pointer = "/fields";
        }
        // Must come before the emplace, which empties `asset`.
        typed.push_back({asset.get(), info, file, std::move(root), pointer});
        assets_.emplace(id, std::move(asset));
    }

    // Every asset exists before any field is read, so records can name each other in any order.
    for (TypedFile& t : typed) {
        FieldReader reader(t.file, errors_, t.pointer);
        reader.SetAssetFinder(finder);
        AssetRegistry::Get().ReadFields(*t.info, static_cast<void*>(t.asset), t.fields, reader);
        // The hook can rely on its own record's fields, but records later in the list are still
        // unfilled.
        if (t.info->onLoaded) t.info->onLoaded(t.asset, reader);
    }
    // A template is valid when a copy of it builds without a problem.
    for (const Template* t : templates) t->Build(errors_);

    // Nested templates report their problems once, not once per template that uses them.
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    LoadErrors unique;
    for (LoadError& e : errors_)
        if (seen.emplace(e.file, e.pointer, e.reason).second) unique.push_back(std::move(e));
    errors_ = std::move(unique);
    // On false, the assets that were created stay in the map and can still be found.
    return errors_.empty();
}

}  // namespace hb
