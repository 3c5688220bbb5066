#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadError.h"
#include "engine/ui/Sprite.h"
#include "game/shared/WeaponDataConfig.h"
#include "support/TempDataDir.h"

using namespace hb;

// The shop's two pictures of a weapon are data: a record naming them loads with them set.
TEST(WeaponDataConfig, ShopPicturesAreReadFromData) {
    test::TempDataDir dir;
    dir.Write("sprites/axe.json", R"({"type": "Sprite"})")
        .Write("sprites/axe_on.json", R"({"type": "Sprite"})")
        .Write("weapons/axe.json", R"({"type": "WeaponDataConfig", "id": "001", "weaponImage": "@sprites/axe",
                                       "weaponImageActive": "@sprites/axe_on"})");
    AssetDatabase db;
    ASSERT_TRUE(db.Load(dir.path())) << (db.errors().empty() ? "" : db.errors()[0].Message());
    const auto* axe = db.Find<game::WeaponDataConfig>("weapons/axe");
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(axe->weaponImage, db.Find<Sprite>("sprites/axe"));
    EXPECT_EQ(axe->weaponImageActive, db.Find<Sprite>("sprites/axe_on"));
    EXPECT_NE(axe->weaponImage, nullptr);
}

// A price below zero or an unlock level below 1 is refused at load, naming the file and the field.
TEST(WeaponDataConfig, NegativeCostOrUnlockLevelBelowOneIsALoadError) {
    test::TempDataDir dir;
    dir.Write("weapons/free.json", R"({"type": "WeaponDataConfig", "id": "001", "cost": -150})")
        .Write("weapons/early.json", R"({"type": "WeaponDataConfig", "id": "002", "unlockLevel": 0})");
    AssetDatabase db;
    EXPECT_FALSE(db.Load(dir.path()));
    std::string all;
    for (const LoadError& e : db.errors()) all += e.Message() + "\n";
    EXPECT_NE(all.find("free.json: /cost: a weapon's cost must not be negative, got -150"), std::string::npos) << all;
    EXPECT_NE(all.find("early.json: /unlockLevel: a weapon's unlockLevel is a level number from 1, got 0"), std::string::npos) << all;
}
