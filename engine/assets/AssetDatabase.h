#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/LoadError.h"

namespace hb {

// Every asset of a data folder, by id (the path under the folder without ".json"). A file whose
// object has a "type" is that asset class (declared with HB_ASSET), its other keys the fields;
// any other object is a Template. Everything is loaded and validated at once, so a broken data set
// is known before the game starts.
class AssetDatabase {
public:
    // Larger data files are refused unread (the largest shipped one is about 20 KB).
    static constexpr std::uintmax_t MaxFileBytes = 4u << 20;

    AssetDatabase() = default;
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // Reads every .json file under `dataDir`; true when the whole set loaded, otherwise errors()
    // lists every problem found (each once).
    bool Load(const std::filesystem::path& dataDir);
    const LoadErrors& errors() const { return errors_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    const Asset* Find(std::string_view id) const;
    template <class T>
    const T* Find(std::string_view id) const {
        return dynamic_cast<const T*>(Find(id));
    }
    // Every asset of a class, in id order.
    template <class T>
    std::vector<const T*> All() const {
        std::vector<const T*> out;
        for (const auto& [id, asset] : assets_)
            if (const T* t = dynamic_cast<const T*>(asset.get())) out.push_back(t);
        return out;
    }
    std::size_t size() const { return assets_.size(); }

    // Makes AssetLookup (and Current()) answer from this database.
    void MakeCurrent();
    static AssetDatabase* Current();

private:
    std::filesystem::path dataDir_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
    LoadErrors errors_;
};

}  // namespace hb
