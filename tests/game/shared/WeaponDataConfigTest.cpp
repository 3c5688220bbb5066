#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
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
