// The store's wallet and purchase ledger: paying, the money blink, weapon likes, the favourite
// weapons a game over takes back, the ammunition stock rules and the game-over order.
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/GameResult.h"
#include "game/MainMenu/StoreAmmoType.h"
#include "game/MainMenu/StorePurchaseRecord.h"
#include "game/Weapon/WeaponCartridge.h"

using game::PrefsFile;
using game::StoreWeapons;
using game::WeaponOfStore;
using game::WeaponPurchaseRecord;

namespace {

// Drives the store's wallet and purchase ledger and checks the results in the ledger, in the saved
// preferences and on the money text. Wallet, ledger and store id are statics of StoreWeapons, so
// they outlive a store component, and tests that loop over cases empty the ledger and the
// preferences first. Records made after a store has woken carry its id as key prefix ("lvak");
// without a store the bare weapon id is the key. The ammunition tests extend this fixture with a
// rifle, a cartridge and its stock. The last tests end a run and check what survives it.
class StoreWallet : public storetest::StoreFixture {
protected:
    // The ledger owns the record and the caller gets a plain pointer, valid only until that record
    // is lost or the ledger is cleared. Tests that need something of a lost record, such as its
    // icon, copy it beforehand.
    WeaponPurchaseRecord* Record(const std::string& weaponId, int likes = 0) {
        auto r = std::make_unique<WeaponPurchaseRecord>(weaponId, storetest::Picture());
        if (likes) r->SetLikes(likes);
        auto* raw = r.get();
        StoreWeapons::purchaseLedger.push_back(std::move(r));
        return raw;
    }
};

TEST_F(StoreWallet, TrySpendPaysUpToTheWholeWalletAndNoMore) {
    struct Case {
        int wallet, cost;
        bool paid;
        int left;
        const char* text;
    };
    // Paying exactly the whole wallet is allowed (300 of 300 leaves 0), one more is refused, and a
    // cost of 0 still counts as a payment: it saves the money and refreshes the text.
    const Case cases[] = {{300, 300, true, 0, "$0"}, {300, 301, false, 300, ""}, {300, 0, true, 300, "$300"}};
    MakeStore();
    for (const Case& c : cases) {
        StoreWeapons::SetMoney(c.wallet);
        // Deleting the key and blanking the text makes a refusal visible: -1 and an empty text can
        // only remain if the refused payment wrote neither.
        PrefsFile::DeleteKey("lvmoney");
        store_->moneyDisplay->SetText("");
        EXPECT_EQ(store_->TrySpend(c.cost), c.paid) << c.cost;
        EXPECT_EQ(StoreWeapons::money(), c.left);
        EXPECT_EQ(PrefsFile::GetInt("lvmoney", -1), c.paid ? c.left : -1);
        EXPECT_EQ(store_->moneyDisplay->text(), c.text);
    }
}

TEST_F(StoreWallet, BuyingAnIdTheLedgerHoldsTakesNoMoney) {
    MakeStore();
    StoreWeapons::SetMoney(1000);
    Record("axe");
    // The wallet of 1000 could pay the 100, so the refusal can only come from the record the
    // ledger already holds.
    EXPECT_FALSE(store_->Buy("axe", 100));
    EXPECT_EQ(StoreWeapons::money(), 1000);
    EXPECT_TRUE(store_->Buy("bow", 100));
    EXPECT_EQ(StoreWeapons::money(), 900);
    EXPECT_EQ(StoreWeapons::purchaseLedger.size(), 1u) << "paying creates no record";
}

TEST_F(StoreWallet, APurchaseBlinksTheCostThenShowsTheNewMoney) {
    MakeStore();
    StoreWeapons::SetMoney(1000);
    engine::Text* t = store_->moneyDisplay;
    ASSERT_TRUE(store_->Buy(300, t));
    EXPECT_EQ(t->text(), "-300");
    // Blinks at 0.5 s and every 0.2 s after: hidden, shown, ... the sixth (shown) ends it.
    struct At {
        float time;
        bool shown;
        const char* text;
    };
    // The blinks fall at 0.5, 0.7, 0.9, 1.1, 1.3 and 1.5 s, and the samples lie beside them. After
    // the fifth (1.35 s) the cost is hidden; after the sixth (1.55 s) the text is shown with 1000
    // - 300 = 700. The sample at 2.2 s proves that nothing blinks afterwards.
    const At steps[] = {{0.45f, true, "-300"},  {0.55f, false, "-300"}, {0.75f, true, "-300"},
                        {1.35f, false, "-300"}, {1.55f, true, "$700"},  {2.2f, true, "$700"}};
    float now = 0;
    for (const At& s : steps) {
        // StepSeconds takes a duration, so the times in the table are turned into differences and
        // must stay in ascending order.
        world_->StepSeconds(s.time - now);
        now = s.time;
        EXPECT_EQ(t->enabled(), s.shown) << s.time;
        EXPECT_EQ(t->text(), s.text) << s.time;
    }
    EXPECT_FALSE(store_->IsInvoking("BlinkMoney"));
}

TEST_F(StoreWallet, ASecondSignalTakesOverAndEndsOnTheFirstsCount) {
    MakeStore();
    StoreWeapons::SetMoney(100);
    engine::Text* first = store_->moneyDisplay;
    engine::Text* second = Text("LivesMoney");
    store_->SignalMoney(first);  // a failed purchase blinks the unchanged money
    world_->StepSeconds(0.95f);  // three blinks: the first text is hidden now
    EXPECT_FALSE(first->enabled());
    store_->SignalMoney(second, "-50");
    EXPECT_TRUE(first->enabled()) << "the text that stops signalling is shown again";
    EXPECT_EQ(first->text(), "$100");
    EXPECT_EQ(second->text(), "-50");
    // The count goes on from 3: blinks at 1.45 (4), 1.65 (5), 1.85 (6, hidden), 2.05 (7, shown: ends).
    world_->StepSeconds(1.12f);
    // 0.95 + 1.12 = 2.07 s, just past the seventh blink. The sixth hides the text, so the signal
    // cannot end there and runs one blink longer. Had the count restarted, only four blinks would
    // have passed and the text would still read -50.
    EXPECT_TRUE(second->enabled());
    EXPECT_EQ(second->text(), "$100");
    EXPECT_FALSE(store_->IsInvoking("BlinkMoney"));
}

TEST_F(StoreWallet, LikesShareTheShotsWithHalvesToEven) {
    struct Case {
        int mainShots, backupShots, mainLikes, backupLikes;
    };
    // Each share is a percentage of both weapons' shots. 1 of 8 is 12.5, rounded to 12, and 7 of 8
    // is 87.5, rounded to 88; 3 of 8 is 37.5, rounded to 38, and 5 of 8 is 62.5, rounded to 62.
    // Rounding halves to even keeps these sums at 100. With no shots at all both get 0 instead of
    // a division by zero.
    const Case cases[] = {{30, 10, 75, 25}, {0, 0, 0, 0}, {1, 7, 12, 88}, {3, 5, 38, 62}, {4, 0, 100, 0}};
    for (const Case& c : cases) {
        // Likes are saved in the preferences as well as reached through the record, so both are
        // emptied before the same ids are used again.
        StoreWeapons::purchaseLedger.clear();
        PrefsFile::DeleteAll();
        auto* m = Record("rifle");
        auto* other = Record("axe");
        auto* b = Record("pistol");
        StoreWeapons::AddRunResult("rifle", c.mainShots, "pistol", c.backupShots);
        EXPECT_EQ(m->likes(), c.mainLikes) << c.mainShots << "/" << c.backupShots;
        EXPECT_EQ(b->likes(), c.backupLikes) << c.mainShots << "/" << c.backupShots;
        EXPECT_EQ(other->likes(), 0);
        EXPECT_EQ(PrefsFile::GetInt("rifleLikes", -1), c.mainLikes) << "likes live in the save store";
    }
}

TEST_F(StoreWallet, TheFavouriteIsTheMostLikedAndTiesGoToTheEarlier) {
    EXPECT_EQ(WeaponOfStore::FindFavourite(""), nullptr);
    EXPECT_EQ(WeaponOfStore::LoseFavouriteWeapon(), nullptr) << "no weapon records: nothing to lose";

    auto* x = Record("x", 0);
    auto* y = Record("y", 5);
    auto* z = Record("z", 5);
    EXPECT_EQ(WeaponOfStore::FindFavourite(""), y);
    // The argument is the id to pass over: without y, the other record with 5 likes wins.
    EXPECT_EQ(WeaponOfStore::FindFavourite("y"), z);
    // The icon is copied first because losing the weapon removes its record from the ledger, after
    // which y must not be read.
    const engine::SpritePtr yIcon = y->icon;
    EXPECT_EQ(WeaponOfStore::LoseFavouriteWeapon(), yIcon);
    ASSERT_EQ(StoreWeapons::purchaseLedger.size(), 2u);
    EXPECT_EQ(WeaponOfStore::FindFavourite(""), z);
    EXPECT_EQ(PrefsFile::GetInt("y", 0), 0) << "the lost weapon is no longer bought";
    EXPECT_EQ(PrefsFile::GetInt("x", 0), 1);
    WeaponOfStore::LoseFavouriteWeapon();
    EXPECT_EQ(WeaponOfStore::FindFavourite(""), x) << "a record with no likes still qualifies";
}

TEST_F(StoreWallet, LosingAWeaponDeletesOnlyItsOwnKeys) {
    MakeStore();
    // One id is the beginning of the other, so a deletion by key prefix would take the keys of
    // ak47 along with those of ak. With 9 likes against 3, ak is the one lost.
    auto* ak = Record("ak", 9);
    auto* ak47 = Record("ak47", 3);
    for (const char* w : {"ak", "ak47"}) {
        // These two settings are in PlayerPrefs, while the purchase, likes and stock keys are in
        // PrefsFile; losing a weapon has to clear its keys in both.
        engine::PlayerPrefs::SetString(std::string("lv") + w + "PatronList", "5.45x39,");
        engine::PlayerPrefs::SetString(std::string("lv") + w + "Silencer", "silencer");
    }
    PrefsFile::SetInt("lvak47total", 30);
    ASSERT_EQ(ak->fullPrefsId, "lvak");
    ASSERT_EQ(ak47->fullPrefsId, "lvak47");

    WeaponOfStore::LoseFavouriteWeapon();
    for (const char* k : {"lvak", "lvakLikes"}) EXPECT_FALSE(PrefsFile::HasKey(k)) << k;
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("lvakPatronList"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("lvakSilencer"));
    EXPECT_EQ(PrefsFile::GetInt("lvak47", 0), 1);
    EXPECT_EQ(PrefsFile::GetInt("lvak47Likes", 0), 3);
    EXPECT_EQ(PrefsFile::GetInt("lvak47total", 0), 30);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("lvak47PatronList"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("lvak47Silencer"));
}

// ---------------------------------------------------------------- ammunition stocks

class AmmoStock : public StoreWallet {
protected:
    // A store with one rifle tile of the caliber and an ammunition type of it.
    game::StoreAmmoType* Setup(bool gameAmmoReset, int startNum, int buyNum, int storedStock) {
        // -2 means that no stock key is written. The key has to exist before the store is built,
        // since the stock is taken from it as the components wake.
        if (storedStock != -2) PrefsFile::SetInt("lvAPtotal", storedStock);
        owned_ = std::make_unique<game::WeaponCartridge>();
        cartridge_ = owned_.get();
        cartridge_->idString = "AP";
        // This outer scope holds back the waking until Setup returns, so the reset flag, the
        // tiles' cartridge and the ammunition numbers are all set before the stock is worked out.
        engine::BuildScope scope;
        MakeStore();
        store_->gameAmmoReset = gameAmmoReset;
        rifle_ = MakeTile("rifle", 100);
        rifle_->patron = cartridge_;
        MakeTile("axe", 100);
        auto* g = engine::GameObject::Create("Ammo", root_->transform());
        auto* a = g->AddComponent<game::StoreAmmoType>();
        a->caliberName = "5.45";
        a->cartrige = cartridge_;
        a->startNum = startNum;
        a->buyNum = buyNum;
        return a;
    }
    // Gives the first stock record of the ledger, or null when there is none, as with an unlimited
    // type. The ledger keeps ownership.
    game::AmmoStockRecord* StockRecord() {
        for (auto& r : StoreWeapons::purchaseLedger)
            if (auto* s = dynamic_cast<game::AmmoStockRecord*>(r.get())) return s;
        return nullptr;
    }
    std::unique_ptr<game::WeaponCartridge> owned_;
    game::WeaponCartridge* cartridge_ = nullptr;
    game::WeaponOfStore* rifle_ = nullptr;
};

TEST_F(AmmoStock, StartingStocksFollowTheStoresResetRule) {
    struct Case {
        bool reset;
        int startNum, buyNum, stored, stock;
        bool record;
    };
    const Case cases[] = {
        {false, -1, 20, 50, -1, false},  // an unlimited type stays unlimited
        {false, 10, 20, -2, -1, false},  // no key, no reset: unlimited
        {true, 10, 20, -2, 20, true},    // no key, reset: the purchase pack
        {false, 10, 20, 35, 35, true},   // the stored stock
    };
    for (const Case& c : cases) {
        PrefsFile::DeleteAll();
        StoreWeapons::purchaseLedger.clear();
        game::StoreAmmoType* a = Setup(c.reset, c.startNum, c.buyNum, c.stored);
        // A stock of -1 stands for unlimited; count() reports it as 9999, and no stock record is
        // made for it.
        EXPECT_EQ(cartridge_->totalStockNum, c.stock) << c.reset << " " << c.startNum << " " << c.stored;
        EXPECT_EQ(a->count(), c.stock == -1 ? 9999 : c.stock);
        EXPECT_EQ(StockRecord() != nullptr, c.record);
        // The old store, tiles and ammunition type go before the next Setup, which replaces the
        // cartridge they still point to.
        engine::Engine::Get().Reset();
    }
}

TEST_F(AmmoStock, LosingAWeaponTakesItsPackBackDownToTheStartStock) {
    struct Case {
        int stored, total, key, lost;
    };
    // Key: max(0, startNum 10, stored - buyNum 20); lost: min(20, max(0, total - 10)).
    const Case cases[] = {{40, 40, 20, 20}, {25, 5, 10, 0}, {12, 12, 10, 2}};
    // Stored 40: the key becomes 40 - 20 = 20 and all 20 are lost. Stored 25: 25 - 20 = 5 is
    // raised to the start stock 10, and with only 5 in memory nothing is lost. Stored 12: the key
    // is 10 and 12 - 10 = 2 are lost.
    for (const Case& c : cases) {
        PrefsFile::DeleteAll();
        StoreWeapons::purchaseLedger.clear();
        Setup(false, 10, 20, c.stored);
        game::AmmoStockRecord* s = StockRecord();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->weapons, (std::vector<std::string>{"rifle", ""}));
        // The rounds in memory are set apart from the saved stock, because the loss is counted
        // from the former and the new key from the latter.
        cartridge_->totalStockNum = c.total;
        s->OnWeaponReverted("axe");
        EXPECT_FALSE(s->isRemove) << "another caliber's weapon changes nothing";
        s->OnWeaponReverted("rifle");
        EXPECT_EQ(PrefsFile::GetInt("lvAPtotal", -9), c.key) << c.stored;
        EXPECT_EQ(s->lostNum, c.lost) << c.stored;
        // Taking the pack a second time would bring the first case from 20 down to the start stock
        // of 10, so a repeated call must change nothing.
        s->OnWeaponReverted("rifle");
        EXPECT_EQ(PrefsFile::GetInt("lvAPtotal", -9), c.key) << "a settled record stays settled";
        engine::Engine::Get().Reset();
    }
}

TEST_F(AmmoStock, AResettingStoreDropsItsStocksAtTheRunsEnd) {
    Setup(true, 10, 20, 30);
    game::AmmoStockRecord* s = StockRecord();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->resetStorageNum);
    StoreWeapons::Finish();
    EXPECT_FALSE(PrefsFile::HasKey("lvAPtotal"));
    EXPECT_TRUE(StoreWeapons::purchaseLedger.empty());
    EXPECT_EQ(StoreWeapons::id, "");
}

TEST_F(AmmoStock, ABoughtWeaponBringsItsPack) {
    Setup(false, 10, 20, 30);
    // Set after Setup, because a store that wakes without a current id loads its own wallet over
    // the old value.
    StoreWeapons::SetMoney(500);
    ASSERT_TRUE(store_->Buy(rifle_));
    // The saved 30 plus the pack of 20 gives 50, both in the cartridge and under the saved key.
    EXPECT_EQ(cartridge_->totalStockNum, 50);
    EXPECT_EQ(PrefsFile::GetInt("lvAPtotal", 0), 50);
    EXPECT_EQ(StoreWeapons::money(), 400);
}

// ---------------------------------------------------------------- the end of a run

TEST_F(StoreWallet, AGameOverTakesTheFavouritesThenTheMoneyThenEverything) {
    MakeStore();
    StoreWeapons::id = "lv";
    StoreWeapons::SetMoney(800);
    // SetMoney changes only the wallet in memory, so the saved amount is written separately to
    // give the game over a key to delete.
    PrefsFile::SetInt("lvmoney", 800);
    const engine::SpritePtr pistolIcon = Record("pistol", 0)->icon;
    // With no likes and a later place than the pistol, the rifle is neither of the two favourites
    // taken. That its key is gone too shows the full reset at work.
    Record("rifle", 0);
    const engine::SpritePtr shotgunIcon = Record("shotgun", 100)->icon;

    game::SendHighscores::StartGameMode("lvForm");
    game::SettingsStartGame::gameMode = "lv";
    game::SettingsStartGame::lastWeaponReset = true;
    game::SettingsStartGame::fullWeaponReset = true;
    game::SettingsStartGame::GameOver(3, 0, nullptr, nullptr);

    EXPECT_EQ(game::GameResultWeapon::mainSprite, shotgunIcon) << "the most liked goes first";
    EXPECT_EQ(game::GameResultWeapon::backupSprite, pistolIcon) << "then the earliest of the rest";
    EXPECT_EQ(game::GameResultWeapon::lostMoney, 800);
    for (const char* k : {"lvpistol", "lvrifle", "lvshotgun", "lvshotgunLikes", "lvmoney"})
        EXPECT_FALSE(PrefsFile::HasKey(k)) << k;
    EXPECT_EQ(StoreWeapons::money(), 0);
    EXPECT_TRUE(StoreWeapons::purchaseLedger.empty());
    EXPECT_EQ(StoreWeapons::id, "") << "the next store reloads its wallet";
}

TEST_F(StoreWallet, AfterFinishTheNextStoreReloadsItsWallet) {
    PrefsFile::SetInt("lvmoney", 640);
    StoreWeapons::id = "lv";
    // The wallet in memory (5), the saved money (640) and the starting money (1000) all differ, so
    // each check below tells which source the store used.
    StoreWeapons::SetMoney(5);
    MakeStore(1000);
    EXPECT_EQ(StoreWeapons::money(), 5) << "the same run keeps the wallet in memory";
    engine::Engine::Get().Reset();
    StoreWeapons::Finish();
    MakeStore(1000);
    EXPECT_EQ(StoreWeapons::money(), 640);
    EXPECT_EQ(store_->moneyDisplay->text(), "$640");
    engine::Engine::Get().Reset();
    // With the id dropped and the saved key deleted, only the starting money is left to fall back
    // on.
    StoreWeapons::ExitGameMode();
    PrefsFile::DeleteKey("lvmoney");
    MakeStore(1000);
    EXPECT_EQ(StoreWeapons::money(), 1000) << "a player who never played this store";
}

}  // namespace
