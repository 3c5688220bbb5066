#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/LoadError.h"

namespace hb {

class GameObject;

// An object tree described in data: {"name", "layer", "active", "transform", "components",
// "children", "template"}. "template": "templates/x" builds that template here and applies the
// keys given beside it as overrides: a component entry changes the first component of exactly its
// type not yet overridden by this node (or adds one); a child entry without "template" whose name
// matches a direct child overrides that child (else it adds one). "#path" references inside a
// file start from that file's root object.
class Template : public Asset {
public:
    Template() = default;
    Template(std::string file, nlohmann::json root, FieldReader::AssetFinder assets)
        : file_(std::move(file)), root_(std::move(root)), assets_(std::move(assets)) {}

    const std::string& file() const { return file_; }
    const nlohmann::json& json() const { return root_; }

    // A fresh detached copy with every field set and every reference resolved; no hook has run.
    // Problems are added to `errors` (a template the database validated has none).
    std::unique_ptr<GameObject> Build(LoadErrors& errors) const;
    // The same, writing any problem to standard error.
    std::unique_ptr<GameObject> Build() const;
    // True when the root object gets a component of this registered type, here or from the
    // template it nests.
    bool RootHasComponent(std::string_view type) const;

private:
    friend class TemplateBuilder;
    std::string file_;
    nlohmann::json root_;
    FieldReader::AssetFinder assets_;
};

}  // namespace hb
