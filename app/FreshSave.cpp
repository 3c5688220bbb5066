/*
 * Creates a uniquely named folder and deletes it with its contents at the end; a failed call
 * leaves the path empty.
 */
#include "app/FreshSave.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace hb::app {

FreshSave::FreshSave() {
    std::error_code ec;
    const auto temp = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (temp / "hangblade-save-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

FreshSave::~FreshSave() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace hb::app
