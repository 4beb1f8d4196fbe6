// A small store for the store tests: a fresh data folder, a StoreWeapons component with a money
// text and a container, and tiles made on demand (price text, background and picture).
#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/core/PrefsFile.h"
#include "game/session/SettingsStartGame.h"
#include "support/FreshRun.h"

namespace storetest {

inline engine::SpritePtr Picture(int w = 40, int h = 20) {
    auto t = engine::Texture2D::Create(w, h);
    return engine::Sprite::Create(t, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f}, 100);
}

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override { world_ = std::make_unique<engine::TestWorld>(1); }
    void TearDown() override { world_.reset(); }

    // A store "lv" with its money text; its Awake runs at the end of the call unless `defer`.
    game::StoreWeapons* MakeStore(int startMoney = 1000) {
        engine::BuildScope scope;
        root_ = engine::CreateUIObject("Store", static_cast<engine::Transform*>(nullptr));
        container_ = engine::CreateUIObject("Container", root_->transform());
        store_ = root_->gameObject()->AddComponent<game::StoreWeapons>();
        store_->idStore = "lv";
        store_->startMoney = startMoney;
        store_->container = container_;
        store_->moneyDisplay = Text("Money");
        return store_;
    }

    engine::Text* Text(const std::string& name, engine::Transform* parent = nullptr) {
        auto* rt = engine::CreateUIObject(name, parent ? parent : root_->transform());
        return rt->gameObject()->AddComponent<engine::Text>();
    }

    // A tile under the container (or `parent`), with a price text unless `withPrice` is false.
    game::WeaponOfStore* MakeTile(const std::string& id, int cost, bool withPrice = true,
                                  engine::Transform* parent = nullptr) {
        engine::BuildScope scope;
        auto* rt = engine::CreateUIObject("Tile." + id, parent ? parent : container_->transform());
        auto* t = rt->gameObject()->AddComponent<game::WeaponOfStore>();
        t->id = id;
        t->cost = cost;
        t->icon = Picture();
        t->background = rt->gameObject()->AddComponent<engine::Image>();
        auto* pic = engine::CreateUIObject("Picture", rt->transform());
        t->iconImage = pic->gameObject()->AddComponent<engine::Image>();
        t->iconImage->SetSprite(t->icon);
        if (withPrice) t->price = Text("Price", rt->transform());
        return t;
    }

    testsupport::FreshRun run_{std::string("store-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::unique_ptr<engine::TestWorld> world_;
    engine::RectTransform* root_ = nullptr;
    engine::RectTransform* container_ = nullptr;
    game::StoreWeapons* store_ = nullptr;
};

}  // namespace storetest
