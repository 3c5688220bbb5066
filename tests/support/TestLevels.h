/*
 * Builds numbered level configs in one static list and points AssetLookup at it, so an id resolves
 * to the same object that indexing returns. Instances share that list and the finder, so
 * destroying one removes the levels of any other.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLookup.h"
#include "game/shared/LevelConfig.h"

namespace hb::test {

// A handful of level assets "levels/levelNN" that AssetLookup resolves while this lives.
class TestLevels {
public:
    explicit TestLevels(int count) {
        for (int i = 0; i < count; ++i) {
            auto l = std::make_unique<game::LevelConfig>();
            // Index 7 gives "levels/level07" with LevelName 8; index 12 gives "levels/level12"
            // with LevelName 13.
            l->assetId = "levels/level" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            l->LevelName = i + 1;
            levels().push_back(std::move(l));
        }
        AssetLookup::SetFinder([](std::string_view id) -> const Asset* {
            for (const auto& l : levels())
                if (l->assetId == id) return l.get();
            return nullptr;
        });
    }
    ~TestLevels() {
        // Detached first, so lookups stop reaching the list before its configs are freed.
        AssetLookup::SetFinder(nullptr);
        levels().clear();
    }
    const game::LevelConfig* operator[](int i) const { return levels()[static_cast<std::size_t>(i)].get(); }

private:
    static std::vector<std::unique_ptr<game::LevelConfig>>& levels() {
        static std::vector<std::unique_ptr<game::LevelConfig>> l;
        return l;
    }
};

}  // namespace hb::test
