#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameEvents.h"
#include "game/core/SoundManager.h"
#include "game/player/CollisionDetection.h"
#include "game/player/Player.h"
#include "game/player/SwordController.h"
#include "game/progress/GameValues.h"
#include "game/shared/WeaponType.h"
#include "game/weapons/BaseWeapon.h"
#include "game/weapons/WeaponBooster.h"
#include "game/weapons/WeaponSound.h"
#include "game/weapons/WeaponSwitcher.h"
#include "support/LogCapture.h"
#include "support/PhysicsScene.h"
#include "support/ShippedData.h"
#include "support/TempDataDir.h"

using namespace hb;
using namespace hb::game;

namespace {

constexpr int WeaponLayer = 9;
// The centre of mass expected for the models other than the double blade, as long as a test leaves
// defaultCom alone.
const Vec3 DefaultCom{0.0f, 1.4f, 0.0f};

// The shipped weapon models and pick-up on a sword of the hero's shape: a held body under a holder,
// its controller with the weapon voice, and a player body with its ragdoll.
class SwordRig : public test::PhysicsScene {
protected:
    AssetDatabase assets;
    GameObject* holder = nullptr;
    GameObject* sword = nullptr;
    Rigidbody* body = nullptr;
    SwordController* controller = nullptr;
    WeaponSwitcher* switcher = nullptr;
    Player* player = nullptr;
    ActiveRagdoll* puppet = nullptr;
    ParticleSystem* effect = nullptr;
    std::vector<int32_t> boosterEvents;

    void SetUp() override {
        ASSERT_TRUE(test::LoadShippedData(assets));
        assets.MakeCurrent();

        auto root = std::make_unique<GameObject>("Main");
        root->AddComponent<GameValues>();
        root->AddComponent<SoundManager>()->_audioSource = root->AddComponent<AudioSource>();
        scene.Instantiate(std::move(root));

        auto hero = std::make_unique<GameObject>("Hero");
        puppet = hero->AddComponent<ActiveRagdoll>();
        player = hero->AddComponent<Player>();
        scene.Instantiate(std::move(hero));

        holder = Object("Player", {0.5f, 0, 0});
        auto s = std::make_unique<GameObject>("Sword");
        s->layer = WeaponLayer;
        s->transform().SetLocalPosition({-1.373f, 2.156f, 0});
        body = s->AddComponent<Rigidbody>();
        body->isKinematic = true;
        s->AddComponent<BoxCollider>()->size = {0.1f, 2.2f, 0.04f};
        controller = s->AddComponent<SwordController>();
        controller->rb = body;
        controller->WeaponAudioSource = s->AddComponent<AudioSource>();
        sword = scene.Instantiate(std::move(s), holder);

        GameObject* weapons = Instantiate(*assets.Find<Template>("templates/weapon_switcher"), sword);
        switcher = weapons->GetComponent<WeaponSwitcher>();
        ASSERT_NE(switcher, nullptr);
        switcher->rb = body;
        switcher->swordController = controller;
        switcher->player = player;
        switcher->playerPuppet = puppet;
        player->weaponSwitcher = switcher;
        for (GameObject* model : Models()) controller->weaponSounds.push_back(model->GetComponent<WeaponSound>());
        ASSERT_EQ(switcher->boosterEffect.size(), 1u);
        effect = switcher->boosterEffect[0].Get();
        GameEvents::WeaponBooster.Subscribe(this, &SwordRig::OnBooster);
    }
    WeaponBooster* Booster(int32_t weaponId, const Vec3& at) {
        auto tree = assets.Find<Template>("templates/booster")->Build();
        tree->transform().SetLocalPosition(at);
        tree->GetComponent<WeaponBooster>()->weaponId = weaponId;
        return scene.Instantiate(std::move(tree))->GetComponent<WeaponBooster>();
    }
    void TearDown() override { GameEvents::WeaponBooster.Unsubscribe(this, &SwordRig::OnBooster); }
    void OnBooster(int32_t id) { boosterEvents.push_back(id); }

    std::vector<GameObject*> Models() const {
        std::vector<GameObject*> out;
        for (const Ref<GameObject>& w : switcher->weapons) out.push_back(w.Get());
        return out;
    }
    // The number of the one model shown, or -1 when none or several are.
    int Shown() const {
        int shown = -1, count = 0;
        for (std::size_t i = 0; i < switcher->weapons.size(); ++i)
            if (switcher->weapons[i]->activeSelf()) shown = static_cast<int>(i), ++count;
        return count == 1 ? shown : -1;
    }
    // Stops the effect as it reads it, so each call answers only for what happened since the one
    // before. A call whose result is ignored serves to clear the state.
    bool EffectPlayed() {
        const bool played = effect->isPlaying();
        effect->Stop();
        return played;
    }
};

}  // namespace

// One model per weapon kind, in kind order, the default sword shown, each a weapon with its own
// sound set.
TEST_F(SwordRig, ShipsOneModelPerWeaponKindWithTheDefaultSwordShown) {
    ASSERT_EQ(switcher->weapons.size(), 6u);
    const char* names[] = {"DefaultSword", "BattleAxe", "JediSword", "FFSword", "Chainsaw", "DoubleFFSword"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(switcher->weapons[i].Get(), nullptr);
        EXPECT_EQ(switcher->weapons[i]->name, names[i]);
        EXPECT_NE(switcher->weapons[i]->GetComponent<BaseWeapon>(), nullptr);
        EXPECT_NE(switcher->weapons[i]->GetComponent<WeaponSound>(), nullptr);
    }
    // Ties the switcher's own number for the double blade to the enum, so reordering the kinds
    // fails here.
    EXPECT_EQ(static_cast<int>(WeaponType::DoubleFFSword), WeaponSwitcher::DoubleBladeWeapon);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(SwordRig, TheFirstFrameShowsTheStoredWeaponWithoutTheEffect) {
    // Stored before the first Step(), since that frame is the one that reads it.
    GameValues::SetCurrentWeapon(3);
    Step();
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(switcher->currentlySelectedWeapon, 3);
    EXPECT_FALSE(EffectPlayed());
}

// Every switch leaves exactly one model shown with its centre of mass, stores the choice, and plays
// the effect only when the shop changes the weapon.
TEST_F(SwordRig, ASwitchShowsExactlyOneModelWithItsCentreOfMassAndStoresIt) {
    Step();
    struct Case {
        int32_t id;
        bool vfx, effect;
        Vec3 com;
    };
    // The order of the rows matters, as each starts from the weapon the row before left. The
    // second 5 asks for the effect but changes nothing, so none plays; the 1 changes the weapon
    // without asking for it. Going from 5 to 1 also proves that the double blade's centre of mass
    // is taken back.
    const Case cases[] = {
        {0, true, false, DefaultCom},  // the weapon already shown
        {2, true, true, DefaultCom},   {5, true, true, {-1, 0, 0}},
        {5, true, false, {-1, 0, 0}},  {1, false, false, DefaultCom},
        {4, true, true, DefaultCom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        switcher->SwitchWeapon(c.id, c.vfx);
        EXPECT_EQ(Shown(), c.id);
        EXPECT_EQ(body->centerOfMass, c.com);
        EXPECT_EQ(EffectPlayed(), c.effect);
        EXPECT_EQ(GameValues::GetSelectedWeapon(), c.id);
        EXPECT_EQ(switcher->currentlySelectedWeapon, c.id);
    }
    // The field is read at each switch, so a value changed during play applies from the next one.
    switcher->defaultCom = {0, 1.1f, 0};
    switcher->SwitchWeapon(3, false);
    EXPECT_EQ(body->centerOfMass, Vec3(0, 1.1f, 0));
}

// A switch frees the sword: a dynamic top-level body where it was, unstuck, with the hero loose.
TEST_F(SwordRig, ASwitchFreesTheSwordWhereItIs) {
    Step();
    const Vec3 at = sword->transform().position();
    // Sets everything a switch must reset to some other value first, so no check below can pass on
    // a value that was already right.
    controller->collided = controller->collidedWithCube = true;
    puppet->muscleSpring = 500000.0f;
    puppet->muscleDamper = 25.0f;
    player->canCollide = false;

    switcher->SwitchWeapon(1, true);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(sword->parent(), nullptr);
    // Leaving the holder must keep the world position. The holder is at x 0.5 and the sword at
    // -1.373 within it, so at -0.873 in the world; keeping the local values instead would move it
    // by half a unit.
    EXPECT_NEAR(glm::distance(sword->transform().position(), at), 0.0f, 1e-5f);
    EXPECT_FALSE(controller->collided);
    EXPECT_FALSE(controller->collidedWithCube);
    EXPECT_TRUE(player->canCollide);
    EXPECT_EQ(puppet->muscleSpring, 100.0f);
    EXPECT_EQ(puppet->muscleDamper, 5.0f);
}

// A number no model has (a broken save, a wrong shop entry) changes nothing and is reported once;
// the record keeps it.
TEST_F(SwordRig, AWeaponNumberWithoutAModelChangesNothing) {
    test::LogCapture log;
    Log::SetEnabled(true);
    GameValues::SetCurrentWeapon(42);
    Step();
    EXPECT_EQ(Shown(), 0);
    // The two numbers just outside the valid range of 0 to 5, one through each way of switching.
    switcher->SwitchWeapon(-1, true);
    switcher->SwitchToWeaponFromBooster(6);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(EffectPlayed());
    // A refused switch stops before it frees the sword, so the hero still holds it.
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(GameValues::GetSelectedWeapon(), 42);
    // Three numbers were refused, 42, -1 and 6, but only the first leaves a line in the log.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no weapon model number 42"));
}

// Only a hero limb takes the pick-up, once: the weapon is shown for now with the effect, the
// stored choice stays, and a restart brings the stored weapon back quietly.
TEST_F(SwordRig, APickUpLendsItsWeaponUntilTheLevelRestarts) {
    GameValues::SetCurrentWeapon(2);
    WeaponBooster* pickUp = Booster(4, {3, 0, 0});
    Step();
    EXPECT_EQ(Shown(), 2);
    // Clears the effect, so that the later check answers for the pick-up alone.
    EffectPlayed();

    // The sword sweeps through first, then two limbs fall in.
    sword->SetParent(nullptr, true);
    sword->transform().SetPosition({3, 0.9f, 0});
    Step(2);
    EXPECT_FALSE(pickUp->triggered);
    EXPECT_EQ(Shown(), 2);
    // Both limbs lie within reach of the pick-up at x 3, yet the event list below holds a single
    // 4: the first touch uses it up.
    for (float x : {2.9f, 3.1f}) {
        GameObject* limb = Ball("Limb", {x, 0.9f, 0}, 0.1f);
        // Linking the ball to the player stands in for a limb of the hero; the sword carries no
        // such component.
        limb->AddComponent<CollisionDetection>()->player = player;
    }
    Step(2);
    EXPECT_TRUE(pickUp->triggered);
    EXPECT_EQ(boosterEvents, std::vector<int32_t>{4});
    EXPECT_FALSE(pickUp->child->activeSelf());
    ASSERT_EQ(NullMixer::Current()->plays().size(), 1u);
    EXPECT_EQ(NullMixer::Current()->plays()[0].clip, "sounds/booster");
    EXPECT_EQ(Shown(), 4);
    EXPECT_TRUE(EffectPlayed());
    EXPECT_EQ(GameValues::GetSelectedWeapon(), 2);
    // Both numbers still say 2 while model 4 is shown, so code that needs the visible weapon
    // cannot rely on either during a loan.
    EXPECT_EQ(switcher->currentlySelectedWeapon, 2);

    switcher->SwitchToWeaponFromBooster(4);  // the weapon already shown still gets the effect
    EXPECT_TRUE(EffectPlayed());

    GameEvents::RestartSameLevel.Raise();
    // No frame runs in between: the model is already back when Raise returns.
    EXPECT_EQ(Shown(), 2);
    EXPECT_FALSE(EffectPlayed());
}

TEST_F(SwordRig, APickUpShowsTheWeaponItGives) {
    for (int32_t id = 1; id <= 5; ++id) {
        SCOPED_TRACE(id);
        // No Step() follows, so the look must be chosen as the pick-up enters the scene and not on
        // a later frame.
        const auto& looks = Booster(id, {0, 0, 0})->weaponMeshes;
        ASSERT_EQ(looks.size(), 5u);
        // Ids count from 1 and the list from 0, so id 3 shows looks[2]. The default sword, number
        // 0, has no look.
        for (int32_t n = 1; n <= 5; ++n) EXPECT_EQ(looks[n - 1]->activeSelf(), n == id);
    }
}

// A hit plays one clip of the shown model's set on the sword's weapon voice; an empty set, or the
// sound switched off, plays nothing.
TEST_F(SwordRig, AHitPlaysOneSoundOfTheShownWeapon) {
    AudioClip swordHit, axeHit, axeCrunch, bladeHum;
    swordHit.assetId = "sounds/sword_hit";
    axeHit.assetId = "sounds/axe_hit";
    axeCrunch.assetId = "sounds/axe_crunch";
    bladeHum.assetId = "sounds/blade_hum";
    // No clip is shared between the models, so the name of a played clip tells whose set it came
    // from. Model 3 gets the empty set.
    const std::vector<GameObject*> models = Models();
    models[0]->GetComponent<WeaponSound>()->sounds = {&swordHit};
    models[1]->GetComponent<WeaponSound>()->sounds = {&axeHit, &axeCrunch};
    models[2]->GetComponent<WeaponSound>()->sounds = {&bladeHum};
    models[3]->GetComponent<WeaponSound>()->sounds = {};
    Step();
    NullMixer& mixer = *NullMixer::Current();

    switcher->SwitchWeapon(1, false);
    for (int i = 0; i < 20; ++i) controller->GetSpecificSound();
    ASSERT_EQ(mixer.plays().size(), 20u);
    int crunches = 0;
    for (const auto& p : mixer.plays()) {
        EXPECT_TRUE(p.clip == "sounds/axe_hit" || p.clip == "sounds/axe_crunch") << p.clip;
        EXPECT_EQ(p.object, "Sword");
        crunches += p.clip == "sounds/axe_crunch";
    }
    // Both clips must turn up. If each is equally likely, twenty hits with the same one happen
    // about once in 500,000 runs.
    EXPECT_GT(crunches, 0);
    EXPECT_LT(crunches, 20);

    mixer.ClearPlays();
    switcher->SwitchWeapon(3, false);
    controller->GetSpecificSound();
    EXPECT_TRUE(mixer.plays().empty());

    // This model has a clip, so the silence that follows comes from the sound setting and not from
    // an empty set.
    switcher->SwitchWeapon(2, false);
    SoundManager::Instance->soundOn = false;
    controller->GetSpecificSound();
    EXPECT_TRUE(mixer.plays().empty());
}

// A level whose pick-up names a weapon it has no look for does not load.
TEST(WeaponBoosterData, WeaponIdMustNameOneOfItsLooks) {
    // With two looks, 1 and 2 are valid: 0 falls below the range and 3 above it. The 2 has to
    // load, which proves that the rest of the data is sound and the number alone causes the
    // refusal.
    for (const char* id : {"0", "3", "2"}) {
        SCOPED_TRACE(id);
        test::TempDataDir dir;
        dir.Write("templates/pickup.json", R"({"name": "Pickup", "children": [{"name": "A"}, {"name": "B"}],
            "components": [{"type": "WeaponBooster", "fields": {"weaponMeshes": ["#A", "#B"]}}]})");
        // The pick-up template sets no weaponId; the level sets it on its own copy. The error
        // therefore has to name the level, where the wrong number stands.
        dir.Write("templates/level.json", std::string(R"({"name": "Level", "children": [{"template": "templates/pickup",
            "components": [{"type": "WeaponBooster", "fields": {"weaponId": )") + id + "}}]}]}");
        AssetDatabase db;
        const bool refused = std::string(id) != "2";
        EXPECT_EQ(db.Load(dir.path()), !refused);
        if (refused) {
            ASSERT_FALSE(db.errors().empty());
            const std::string message = db.errors().front().Message();
            EXPECT_NE(message.find("templates/level"), std::string::npos) << message;
            EXPECT_NE(message.find("weaponId"), std::string::npos) << message;
        }
    }
}
