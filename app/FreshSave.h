#pragma once
#include <filesystem>

namespace hb::app {

// A new, empty save folder under the system's temporary folder, removed again with this object:
// runs that set the progress themselves (the bot, --level) never touch the player's own save.
class FreshSave {
public:
    FreshSave();
    ~FreshSave();
    FreshSave(const FreshSave&) = delete;
    FreshSave& operator=(const FreshSave&) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace hb::app
