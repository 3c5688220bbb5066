/*
 * Checks the layer names, the collision matrix and the loading of both from JSON. PhysicsLayers is
 * used through static calls, so its state is shared by the tests in a process, and each one first
 * loads or sets what it goes on to read. LoadJson reports a refusal as text that names the reason.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/physics/PhysicsLayers.h"

using namespace hb;

TEST(PhysicsLayers, GameDataLoadsWithTheFixedLayerNumbers) {
    std::ifstream in(std::string(HB_SOURCE_DATA_DIR) + "/physics.json");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_EQ(PhysicsLayers::LoadJson(text.str()), "");
    EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), 0);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Ground"), 7);
    EXPECT_EQ(PhysicsLayers::NameToLayer("DeadlyToEnemies"), 10);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Walls"), 14);
    EXPECT_EQ(PhysicsLayers::NameToLayer("HardFloor"), 16);
    EXPECT_TRUE(PhysicsLayers::Collides(0, 7));
    EXPECT_FALSE(PhysicsLayers::Collides(17, 17));
    EXPECT_EQ(PhysicsLayers::GetMask({"Walls", "Ceilings"}), (1u << 14) | (1u << 15));
}

// Written as (31, 2) and read as (2, 31), so one call must update both rows. Layer 31 uses the top
// bit of a 32-bit mask, which is why the shifts here are unsigned.
TEST(PhysicsLayers, MatrixIsSymmetricAndReachesLayer31) {
    PhysicsLayers::SetCollides(31, 2, false);
    EXPECT_FALSE(PhysicsLayers::Collides(2, 31));
    EXPECT_EQ(PhysicsLayers::Mask(31) & (1u << 2), 0u);
    EXPECT_EQ(PhysicsLayers::Mask(2) & (1u << 31), 0u);
    EXPECT_EQ(PhysicsLayers::Group(31), 0x80000000u);
}

// Loads a good file first, so there is a known name that the refused ones could disturb.
TEST(PhysicsLayers, BrokenFilesAreRefusedWithTheReasonAndChangeNothing) {
    ASSERT_EQ(PhysicsLayers::LoadJson(R"({"layers": {"3": "Water"}})"), "");
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"layers": {"32": "Space"}})", "/layers/32"},
        {R"({"layers": {"x": "Space"}})", "/layers/x"},
        {R"({"layers": {"4": 4}})", "name must be a string"},
        {R"({"ignore": [[0, "Lava"]]})", "unknown layer name \"Lava\""},
        {R"({"ignore": [[0, 40]]})", "/ignore/0"},
        {R"({"ignore": [0]})", "expected [layer, layer]"},
    };
    for (const auto& c : cases) {
        const std::string error = PhysicsLayers::LoadJson(c.text);
        // Only part of the message is matched: either the path of the bad entry or the reason.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
    // Water must still be layer 3 after all the refused loads.
    EXPECT_EQ(PhysicsLayers::NameToLayer("Water"), 3);
}
