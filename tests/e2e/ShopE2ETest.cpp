/*
 * Runs the whole program against a prepared save to prove that a purchase made by taps is charged,
 * equipped and stored. The save is written first, then the program plays the scripted taps on the
 * same folder, and the result is read twice: from the printed summary and from the file on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFolder.h"
#include "game/progress/LocalStoreSerialization.h"
#include "game/progress/PlayerData.h"
#include "support/Fixtures.h"
#include "support/RunProgram.h"

using namespace hb;

// The program itself, fingers from a script: the shop button, then the battle axe's buy button
// (screen pixels of the 1125 x 2436 default screen). The axe is paid, equipped and on disk.
TEST(ShopE2E, AScriptedPurchaseBuysAndEquipsTheWeapon) {
    test::TempDir dir;
    game::PlayerData record;
    record.currentLevel = 2;
    record.softCurrency = 500;
    {
        // The inner scope ends this store before the program opens the same file; the flush is
        // asserted because the run depends on the record being there.
        KeyValueStore store(dir.path() / SaveFolder::StoreFileName);
        store.SetString(game::LocalStoreSerialization::KeyToData, game::ToJson(record));
        ASSERT_TRUE(store.Flush());
    }
    const auto input = dir.path() / "buy.jsonl";
    std::ofstream(input) << "{\"frame\":10,\"kind\":\"down\",\"x\":935,\"y\":2126}\n"
                            "{\"frame\":11,\"kind\":\"up\",\"x\":935,\"y\":2126}\n"
                            "{\"frame\":60,\"kind\":\"down\",\"x\":812,\"y\":1026}\n"
                            "{\"frame\":61,\"kind\":\"up\",\"x\":812,\"y\":1026}\n";
    const auto run = test::RunHangblade("--headless --frames 90 --summary --save-dir '" + dir.path().string() +
                                        "' --input '" + input.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Parses from the last summary object to the end of the output, so "screen" must be its first
    // key and nothing but whitespace may follow it.
    const auto summary = nlohmann::json::parse(run.output.substr(run.output.rfind("{\"screen\"")));
    // The axe costs 150: 500 - 150 = 350.
    EXPECT_EQ(summary["balance"], 350);
    EXPECT_EQ(summary["weapon"]["equipped"], "BattleAxe");

    // A new store reads the file again, so this sees what the program saved and not the record
    // prepared above.
    KeyValueStore store(dir.path() / SaveFolder::StoreFileName);
    const auto saved = game::FromJson(store.GetString(game::LocalStoreSerialization::KeyToData));
    ASSERT_TRUE(saved.data);
    EXPECT_EQ(saved.data->boughtWeapons, std::vector<std::string>{"001"});
    EXPECT_EQ(saved.data->softCurrency, 350);
}
