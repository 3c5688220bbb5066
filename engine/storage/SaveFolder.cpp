/*
 * Takes the save folder from the first source that gives one, treating an empty argument or
 * environment value as absent and falling back to the working directory.
 */
#include "engine/storage/SaveFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace hb {

std::filesystem::path SaveFolder::Resolve(const std::string& commandLineDir) {
    std::filesystem::path dir;
    if (!commandLineDir.empty()) {
        dir = commandLineDir;
    } else if (const char* env = std::getenv("HANGBLADE_SAVE_DIR"); env && *env) {
        dir = env;
    } else if (char* pref = SDL_GetPrefPath("Hangblade", "Hangblade")) {
        dir = pref;
        // SDL leaves the string to the caller, and dir holds its own copy.
        SDL_free(pref);
    } else {
        dir = ".";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace hb
