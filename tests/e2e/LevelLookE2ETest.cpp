/*
 * Runs the game across the border between two looks and checks that the level is dressed wholly in
 * one, then wholly in the other. The fixture starts on the last level of the first look, and the
 * test then raises the events that advance and rebuild it. The same helper runs before and after,
 * comparing the live camera, light, music and renderers with the look asset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/AssetLookup.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MusicPlayer.h"
#include "game/shared/Look.h"
#include "support/GameRunner.h"

using namespace hb;

namespace {

// The sixth level is the last of the first look; the seventh opens the second.
struct LevelLooks : test::GameRunner {
    void SetUp() override {
        options.startLevel = 6;
        GameRunner::SetUp();
    }
    static GameObject* Level() { return game::GameManager::Instance->_levelObject.Get(); }
    static bool Same(const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
    }
    // The level now built wears `id` whole: its sky, sun, music and scenery, and no surface of it
    // (hidden pieces included) keeps a colour the look repaints.
    void ExpectDressedIn(const char* id, const char* sceneryName) {
        SCOPED_TRACE(id);
        const auto* look = AssetLookup::Find<game::Look>(id);
        // A failed ASSERT leaves only this helper, so the test still goes on to the level change.
        ASSERT_TRUE(look);
        GameObject* level = Level();
        ASSERT_TRUE(level);
        ASSERT_TRUE(Camera::main());
        EXPECT_TRUE(Same(Camera::main()->skyTopColor, look->skyTopColor));
        EXPECT_TRUE(Same(Camera::main()->skyBottomColor, look->skyBottomColor));
        ASSERT_FALSE(RenderRegistry::lights.empty());
        EXPECT_TRUE(Same(RenderRegistry::lights.front()->color, look->sunColor));
        EXPECT_EQ(game::MusicPlayer::Instance->track, look->music);
        EXPECT_NE(level->FindChild(sceneryName), nullptr);
        int painted = 0;
        for (const MeshRenderer* r : level->GetComponentsInChildren<MeshRenderer>(true)) {
            if (!r->sharedMaterial) continue;
            // Paint must hand back the material it was given: a surface still wearing a colour the
            // look replaces would come back different.
            EXPECT_EQ(look->Paint(r->sharedMaterial), r->sharedMaterial) << r->gameObject().name << " keeps " << r->sharedMaterial->assetId;
            // Counts matches per palette entry, so a material that two entries paint to adds 2.
            for (const game::LookPaint& p : look->palette) painted += r->sharedMaterial == look->Paint(p.material);
        }
        // Without this, a level with no palette material at all would pass the loop.
        EXPECT_GT(painted, 10) << "floors, walls and the far scenery wear the palette";
    }
};

TEST_F(LevelLooks, EachLevelWearsTheLookItNamesAndTheNextLevelChangesItWhole) {
    ExpectDressedIn("looks/yard", "YardScenery");
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    const Ref<GameObject> yardLevel(Level());

    game::GameEvents::AnalyticsFix.Raise();  // the win pays and advances the level
    game::GameEvents::RefreshLevel.Raise();
    game->RunFrames(2);
    EXPECT_FALSE(yardLevel) << "the old level and its scenery are gone";
    ExpectDressedIn("looks/works", "WorksScenery");
}

}  // namespace
