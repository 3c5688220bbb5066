#pragma once
#include <filesystem>
#include <string>

namespace hb {

// Where the save store lives: the command line's folder, else HANGBLADE_SAVE_DIR, else the
// platform's preferences folder. The folder is created when missing.
class SaveFolder {
public:
    static std::filesystem::path Resolve(const std::string& commandLineDir);
    static constexpr const char* StoreFileName = "store.json";
};

}  // namespace hb
