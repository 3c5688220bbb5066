#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "support/ShippedData.h"

using namespace hb;

// Every shipped effect is short and bounded: played as placed, each emitter keeps under its cap
// of live particles, and a one-shot effect is gone (its object destroyed, or at least its
// particles) a few seconds later, so effects spawned by every hit never pile up in a level.
TEST(EffectData, EveryEffectIsCappedAndOneShotsEndThemselves) {
    AssetDatabase assets;
    ASSERT_TRUE(test::LoadShippedData(assets));
    assets.MakeCurrent();
    int effects = 0;
    for (const Template* t : assets.All<Template>()) {
        if (t->assetId.rfind("templates/effects/", 0) != 0) continue;
        ++effects;
        Scene scene;
        GameObject* root = Instantiate(*t);
        ASSERT_NE(root, nullptr) << t->assetId;
        const Ref<GameObject> handle(root);
        std::vector<ParticleSystem*> systems = root->GetComponentsInChildren<ParticleSystem>(true);
        ASSERT_FALSE(systems.empty()) << t->assetId;
        bool looping = false;
        for (ParticleSystem* ps : systems) {
            EXPECT_LE(ps->maxParticles, 200) << t->assetId;
            EXPECT_LE(ps->startLifetime, 2.5f) << t->assetId;
            looping = looping || ps->looping;
            if (!ps->isPlaying()) ps->Play();  // an effect its owner plays
        }
        std::size_t peak = 0;
        for (int frame = 0; frame < 5 * 60; ++frame) {
            scene.Frame(1.0 / 60.0);
            if (!handle.Get()) break;
            for (ParticleSystem* ps : systems) {
                EXPECT_LE(ps->particles().size(), static_cast<std::size_t>(ps->maxParticles)) << t->assetId;
                peak = std::max(peak, ps->particles().size());
            }
        }
        EXPECT_GT(peak, 0u) << t->assetId << " shows nothing";
        if (!looping && handle.Get()) {
            for (ParticleSystem* ps : systems) EXPECT_FALSE(ps->isAlive()) << t->assetId << " still alive after 5 s";
        }
        scene.Clear();
    }
    EXPECT_GE(effects, 5);
}
