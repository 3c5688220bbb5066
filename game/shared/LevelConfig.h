#pragma once
#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"

namespace hb {
class FieldReader;
}

namespace hb::game {

// One level: the template of its object tree and the numbers outside services see.
class LevelConfig : public Asset {
public:
    const Template* LevelTemplate = nullptr;
    int32_t LevelReward = 0;  // read by nothing
    int32_t LevelName = 0;    // the level's number for outside services

    void OnLoaded(FieldReader& reader);
};

// The ordered list of all levels: the order of play for a new player. Every entry names a level.
class LevelConfigs : public Asset {
public:
    std::vector<const LevelConfig*> levels;

    void OnLoaded(FieldReader& reader);
};

}  // namespace hb::game
