#pragma once
#include <string_view>

#include "engine/assets/Asset.h"

namespace hb {

// Finds a loaded asset by id without knowing the database behind it (the save record resolves its
// level queue through this). The asset database installs its finder when it loads.
class AssetLookup {
public:
    using Finder = const Asset* (*)(std::string_view id);
    static void SetFinder(Finder finder);
    static const Asset* Find(std::string_view id);
    template <class T>
    static const T* Find(std::string_view id) {
        return dynamic_cast<const T*>(Find(id));
    }
};

}  // namespace hb
