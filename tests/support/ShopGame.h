#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/core/EventTrace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFolder.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Player.h"
#include "game/player/SwordController.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "game/progress/LocalStoreSerialization.h"
#include "game/progress/PlayerData.h"
#include "game/ui/ShopScreen.h"
#include "game/ui/WeaponItem.h"
#include "game/weapons/WeaponSwitcher.h"
#include "support/Fixtures.h"
#include "support/GameTaps.h"

namespace hb::test {

// The real game on the real data, started on a save that holds a given level index and balance,
// with the shop's helpers: entries by name, the preview stand's weapon, the record on disk.
struct ShopGame : testing::Test {
    void TearDown() override {
        EventTrace::SetWriter(nullptr);
        if (game) game->Finish();
    }

    void Start(int32_t levelIndex, int32_t balance, int32_t selectedWeapon = 0) {
        game::PlayerData record;
        record.currentLevel = levelIndex;
        record.softCurrency = balance;
        record.selectedWeapon = selectedWeapon;
        {
            KeyValueStore store(StoreFile());  // closed before the game opens the folder
            store.SetString(game::LocalStoreSerialization::KeyToData, game::ToJson(record));
            ASSERT_TRUE(store.Flush());
        }
        Launch();
    }
    // A new run of the program on the same save folder.
    void Restart() {
        game->Finish();
        game.reset();
        Statics::ResetAll();
        Launch();
    }
    void Launch() {
        options.headless = true;
        options.saveDir = dir.path().string();
        game = std::make_unique<app::Game>(options);
        ASSERT_TRUE(game->Start());
        game->Frame();
    }

    std::filesystem::path StoreFile() const { return dir.path() / SaveFolder::StoreFileName; }
    // The record as the file on disk holds it now.
    game::PlayerData StoredRecord() const {
        KeyValueStore store(StoreFile());
        auto read = game::FromJson(store.GetString(game::LocalStoreSerialization::KeyToData));
        EXPECT_TRUE(read.data);
        return read.data ? *read.data : game::PlayerData{};
    }

    GameObject* Find(const std::string& path) const { return game->scene().Find(path); }
    game::WeaponItem* Entry(const std::string& name) const {
        GameObject* o = Find("Main/Shop/Panel/List/" + name);
        return o ? o->GetComponent<game::WeaponItem>() : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // The names of the weapons built on the preview stand that are still alive.
    std::vector<std::string> StandWeapons() const {
        std::vector<std::string> names;
        for (const auto& child : Find("Main/Shop/Stand/Holder")->children())
            if (!child->IsDestroyed()) names.push_back(child->name);
        return names;
    }
    // The model the sword shows.
    std::string SwordWeapon() const {
        std::string shown;
        for (const Ref<GameObject>& w : game::WeaponSwitcher::Instance->weapons)
            if (w && w->activeSelf()) shown += w->name;
        return shown;
    }
    bool ShopCanvasEnabled() const { return game::ShopScreen::Instance->root->enabled(); }
    float PanelX() const { return game::ShopScreen::Instance->shopRectTransform->anchoredPosition.x; }

    Vec2 CentreOf(const std::string& path) const { return ScreenCentre(*Find(path)); }
    void Tap(Vec2 at) { TapAt(*game, at); }
    void TapObject(const std::string& path) { Tap(CentreOf(path)); }
    void OpenShop() {
        TapObject("Main/Shop/ShopButton");
        game->RunFrames(35);  // the half-second slide
    }
    void Buy(const std::string& entry) { TapObject("Main/Shop/Panel/List/" + entry + "/BuyButton"); }

    // Bus events by name while recording.
    static std::vector<std::string>& events() {
        static std::vector<std::string> e;
        return e;
    }
    void RecordEvents() {
        events().clear();
        EventTrace::SetWriter([](const char* name, const std::string&) { events().push_back(name); });
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events().begin(), events().end(), event));
    }

    TempDir dir;
    app::Options options;
    std::unique_ptr<app::Game> game;
};

}  // namespace hb::test
