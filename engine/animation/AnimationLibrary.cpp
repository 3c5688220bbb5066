/*
 * Keeps a global list of clips that code can find by short name. LoadFolder and Add put clips
 * under ids starting with Prefix, and Find adds the same prefix before comparing. The list owns
 * its clips, so pointers to them end with the next LoadFolder or Clear.
 */
#include "engine/animation/AnimationLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetLookup.h"
#include "engine/core/Statics.h"

namespace hb {

namespace {

std::vector<std::unique_ptr<AnimationClip>> clips;
const Statics::Registration reset{[] { clips.clear(); }};

const std::string Prefix = "animations/";

}  // namespace

LoadErrors AnimationLibrary::LoadFolder(const std::filesystem::path& folder) {
    LoadErrors errors;
    clips.clear();
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) {
        errors.push_back({Prefix, "", "cannot read the folder " + folder.string() + ": " + ec.message()});
        return errors;
    }
    std::sort(files.begin(), files.end());  // deterministic order
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string name = path.stem().string();
        auto clip = AnimationClip::FromJson(text.str(), Prefix + name + ".json", errors);
        // The reasons are already in errors; the remaining files still load.
        if (!clip) continue;
        clip->assetId = Prefix + name;
        clips.push_back(std::move(clip));
    }
    return errors;
}

// The library's own clips are searched first, so they hide a clip of the same id in the asset
// database.
const AnimationClip* AnimationLibrary::Find(const std::string& name) {
    const std::string id = Prefix + name;
    for (const auto& c : clips)
        if (c->assetId == id) return c.get();
    // Clips the asset database loaded count too.
    return AssetLookup::Find<AnimationClip>(id);
}

void AnimationLibrary::Add(std::unique_ptr<AnimationClip> clip) {
    // rfind from position 0 can match only at the start, so this tests for the prefix: "Walk"
    // becomes "animations/Walk", while "animations/Walk" stays as it is.
    if (clip->assetId.rfind(Prefix, 0) != 0) clip->assetId = Prefix + clip->assetId;
    clips.push_back(std::move(clip));
}

void AnimationLibrary::Clear() { clips.clear(); }

}  // namespace hb
