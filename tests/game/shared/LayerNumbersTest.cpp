/*
 * Loads the layer names from physics.json and checks that eight of them map to the same numbers as
 * the constants in the layers namespace.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/physics/PhysicsLayers.h"
#include "game/shared/LayerNumbers.h"

using namespace hb;

// The numbers code uses and the names the data gives them must not drift apart.
TEST(LayerNumbers, MatchTheNamesInTheLayerFile) {
    std::ifstream in(std::string(HB_SOURCE_DATA_DIR) + "/physics.json");
    std::stringstream text;
    text << in.rdbuf();
    // LoadJson reports failure as text, so empty means success. It must run before the lookups
    // below, which rely on the names it loaded.
    ASSERT_EQ(PhysicsLayers::LoadJson(text.str()), "");
    const std::pair<const char*, int> named[] = {
        {"Default", layers::Default},   {"Ground", layers::Ground},     {"Weapon", layers::Weapon},
        {"DeadlyToEnemies", layers::DeadlyToEnemies}, {"Walls", layers::Walls},
        {"Ceilings", layers::Ceilings}, {"HardFloor", layers::HardFloor}, {"Triggers", layers::Triggers},
    };
    for (const auto& [name, number] : named) EXPECT_EQ(PhysicsLayers::NameToLayer(name), number) << name;
}
