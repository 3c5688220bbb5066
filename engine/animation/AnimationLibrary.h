#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/LoadError.h"

namespace hb {

// The clips of data/animations by name ("Idle1"), for rigs built in code. Loading a folder
// replaces what was loaded before; a broken file is an error naming it and is left out.
class AnimationLibrary {
public:
    static LoadErrors LoadFolder(const std::filesystem::path& folder);
    static const AnimationClip* Find(const std::string& name);
    static void Add(std::unique_ptr<AnimationClip> clip);  // assetId "animations/<name>"
    static void Clear();
};

}  // namespace hb
