// The magazine editor of the store: ammunition types of a caliber filling the slots of the
// edited weapon, the saved pattern, the shared stock, clearing and the layout of the slot list.
#include <cmath>
#include <memory>

#include "game/MainMenu/StoreAmmoType.h"
#include "game/Weapon/WeaponCartridge.h"
#include "tests/game/MainMenu/StoreTestSupport.h"

namespace {

using game::StoreAmmoType;
using game::StoreWeapons;
using game::WeaponCartridge;
using game::WeaponOfStore;

class StoreMagazine : public storetest::StoreFixture {
protected:
    // A store with two rifles of one caliber (5 slots each), a pistol of another caliber, the
    // unlimited standard type "std" and the limited type "AP" with `apStock` cartridges.
    void Build(int apStock) {
        game::PrefsFile::SetInt("lvAPtotal", apStock);
        std_ = Cartridge("std");
        ap_ = Cartridge("AP");
        pist_ = Cartridge("9mm");
        engine::BuildScope scope;
        MakeStore();
        rifle_ = Rifle("rifle");
        rifle2_ = Rifle("rifle2");
        pistol_ = MakeTile("pistol", 0);
        pistol_->patron = pist_;
        pistol_->magazineSize = 1;
        stdType_ = Type("5.45", std_, -1);
        apType_ = Type("5.45", ap_, 0);
        pistType_ = Type("9", pist_, -1);
    }
    WeaponCartridge* Cartridge(const std::string& id) {
        owned_.push_back(std::make_unique<WeaponCartridge>());
        owned_.back()->idString = id;
        return owned_.back().get();
    }
    WeaponOfStore* Rifle(const std::string& id) {
        WeaponOfStore* w = MakeTile(id, 0);
        w->patron = std_;
        w->magazineSize = 5;
        return w;
    }
    StoreAmmoType* Type(const std::string& caliber, WeaponCartridge* c, int startNum) {
        auto* g = engine::GameObject::Create("Ammo." + c->idString, root_->transform());
        auto* a = g->AddComponent<StoreAmmoType>();
        a->caliberName = caliber;
        a->cartrige = c;
        a->startNum = startNum;
        a->buyNum = 30;
        return a;
    }
    // The slots' ids ("-" for an empty slot).
    static std::string Slots(const WeaponOfStore* w) {
        std::string s;
        for (const WeaponCartridge* c : w->magazine()) s += (s.empty() ? "" : " ") + (c ? c->idString : "-");
        return s;
    }

    std::vector<std::unique_ptr<WeaponCartridge>> owned_;
    WeaponCartridge *std_ = nullptr, *ap_ = nullptr, *pist_ = nullptr;
    WeaponOfStore *rifle_ = nullptr, *rifle2_ = nullptr, *pistol_ = nullptr;
    StoreAmmoType *stdType_ = nullptr, *apType_ = nullptr, *pistType_ = nullptr;
};

TEST(StoreAmmoTypeRules, RepeatPressesLoadMore) {
    struct Case {
        int repeats, amount;
    };
    const Case cases[] = {{0, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 5}, {19, 5}, {20, 10}, {57, 10}};
    for (const Case& c : cases) EXPECT_EQ(StoreAmmoType::RepeatAmount(c.repeats), c.amount) << c.repeats;
}

TEST(StoreAmmoTypeRules, FitSpriteToRectScalesByTheReferenceAndSurvivesACollapsedBox) {
    struct Case {
        engine::Vector2 ref, size, box, out;
    };
    const Case cases[] = {
        {{40, 20}, {40, 20}, {20, 20}, {20, 10}},
        {{40, 20}, {30, 10}, {20, 20}, {15, 5}},
        {{30, 30}, {10, 10}, {10, 10}, {3.33f, 3.33f}},
        {{40, 20}, {40, 20}, {0, 0}, {40, 20}},   // collapsed box: size kept
        {{0, 0}, {40, 20}, {0, 0}, {40, 20}},     // nothing at all
        {{40, 20}, {40, 20}, {0, 10}, {40, 20}},  // one side collapsed
    };
    for (const Case& c : cases) {
        const engine::Vector2 out = StoreAmmoType::FitSpriteToRect(c.ref, c.size, c.box);
        EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));
        EXPECT_NEAR(out.x, c.out.x, 1e-4f) << c.box.x << "x" << c.box.y;
        EXPECT_NEAR(out.y, c.out.y, 1e-4f) << c.box.x << "x" << c.box.y;
    }
}

TEST(StoreAmmoTypeRules, MagazineLayoutCountsTheShownSpacers) {
    EXPECT_FLOAT_EQ(StoreWeapons::MagazineContentHeight(8, 40.6f, 4, 10.9f), 330);
    // 10 slots in groups of 4 show two spacers; below one step none; no step, no spacers.
    EXPECT_FLOAT_EQ(StoreWeapons::MagazineContentHeight(10, 40, 4, 10), 420);
    EXPECT_FLOAT_EQ(StoreWeapons::MagazineContentHeight(3, 40, 4, 10), 120);
    EXPECT_FLOAT_EQ(StoreWeapons::MagazineContentHeight(0, 40, 4, 10), 0);
    EXPECT_FLOAT_EQ(StoreWeapons::MagazineContentHeight(10, 40, 0, 10), 400);
    EXPECT_EQ(StoreWeapons::SpacerPositions(10, 4), (std::vector<int>{4, 9}));
    EXPECT_EQ(StoreWeapons::SpacerPositions(8, 4), (std::vector<int>{4}));
    EXPECT_EQ(StoreWeapons::SpacerPositions(3, 4), (std::vector<int>{}));
    EXPECT_EQ(StoreWeapons::SpacerPositions(10, 0), (std::vector<int>{}));
}

TEST_F(StoreMagazine, UnlimitedTypeShowsInfinityAndNeverChanges) {
    Build(3);
    stdType_->countText = Text("Count");
    stdType_->SetCount(5);
    EXPECT_EQ(stdType_->count(), 9999);
    EXPECT_EQ(stdType_->countText->text(), "\xE2\x88\x9E");
    stdType_->SetCount(stdType_->count() - 1);
    EXPECT_EQ(stdType_->count(), 9999);
    apType_->countText = Text("CountAP");
    apType_->SetCount(-7);
    EXPECT_EQ(apType_->countText->text(), "0");
}

TEST_F(StoreMagazine, PatternStringRoundTrip) {
    Build(10);
    struct Case {
        std::string saved, slots;
    };
    const Case cases[] = {
        {"", "std std std std std"},
        {"AP,std,AP", "AP std AP std std"},
        {"AP,nope,AP,,", "AP std AP std std"},  // an unknown id keeps the standard cartridge
        {"AP", "std std std std std"},          // no "," in a magazine of several slots
        {"AP,AP,AP,AP,AP,AP,AP", "AP AP AP AP AP"},
    };
    for (const Case& c : cases) {
        rifle_->LoadMagazine(c.saved, store_->ammoTypes());
        EXPECT_EQ(Slots(rifle_), c.slots) << c.saved;
    }
    rifle_->LoadMagazine("AP,std,AP", store_->ammoTypes());
    rifle_->SaveMagazine("lv");
    EXPECT_EQ(engine::PlayerPrefs::GetString("lvriflePatronList"), "AP,std,AP,std,std");

    // A one-slot magazine saves its id without a comma and loads it back.
    pistol_->LoadMagazine("9mm", store_->ammoTypes());
    EXPECT_EQ(Slots(pistol_), "9mm");
    pistol_->SaveMagazine("lv");
    EXPECT_EQ(engine::PlayerPrefs::GetString("lvpistolPatronList"), "9mm");

    // An exhausted type keeps the standard cartridge.
    apType_->SetCount(0);
    rifle_->LoadMagazine("AP,AP,std", store_->ammoTypes());
    EXPECT_EQ(Slots(rifle_), "std std std std std");
}

TEST_F(StoreMagazine, PressesFillEmptySlotsWithinTheStock) {
    Build(3);
    store_->selectedMain = store_->selectedBackup = rifle_;
    rifle_->LoadMagazine("", store_->ammoTypes());
    ASSERT_TRUE(store_->OpenPatronTab(rifle_));
    store_->ClearMagazine();
    EXPECT_EQ(Slots(rifle_), "- - - - -");
    // Three AP cartridges for five empty slots: the last two take the standard cartridge.
    EXPECT_EQ(apType_->LoadIntoMagazine(5), 5);
    EXPECT_EQ(Slots(rifle_), "AP AP AP std std");
    EXPECT_EQ(apType_->count(), 0);
    // A full magazine does not change on a press.
    EXPECT_FALSE(store_->PressAmmoType(stdType_));
    EXPECT_EQ(Slots(rifle_), "AP AP AP std std");
    // Deleting a slot gives its cartridge back; the next press fills that slot.
    EXPECT_TRUE(apType_->DeleteSlot(1));
    EXPECT_FALSE(apType_->DeleteSlot(3));  // not this type's slot
    EXPECT_EQ(apType_->count(), 1);
    EXPECT_TRUE(store_->PressAmmoType(apType_));
    EXPECT_EQ(Slots(rifle_), "AP AP AP std std");
}

TEST_F(StoreMagazine, TwentyPressesLoadByTheRepeatTable) {
    Build(0);
    rifle_->magazineSize = 72;
    store_->selectedMain = store_->selectedBackup = rifle_;
    rifle_->LoadMagazine("", store_->ammoTypes());
    ASSERT_TRUE(store_->OpenPatronTab(rifle_));
    store_->ClearMagazine();
    StoreAmmoType::lastClickedCartridgeId = 0;
    int loaded = 0;
    std::vector<int> perPress;
    for (int i = 0; i < 21; ++i) perPress.push_back(stdType_->OnClickButton()), loaded += perPress.back();
    EXPECT_EQ(perPress, (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 7}));
    EXPECT_EQ(loaded, 72);  // the last press of 10 finds only 7 empty slots
}

TEST_F(StoreMagazine, TwoWeaponsOfOneCaliberShareTheStock) {
    Build(4);
    store_->selectedMain = rifle_;
    store_->selectedBackup = rifle2_;
    rifle_->LoadMagazine("AP,AP,AP,std,std", store_->ammoTypes());
    rifle2_->LoadMagazine("AP,AP,std,std,std", store_->ammoTypes());
    // The backup holds two of the four: the main's editor has two to show, the third slot
    // falls back to the standard cartridge.
    ASSERT_TRUE(store_->OpenPatronTab(rifle_));
    EXPECT_EQ(Slots(rifle_), "AP AP std std std");
    EXPECT_EQ(apType_->count(), 0);
    // The pistol's caliber has no type but its own; a weapon without any type gets the notice.
    EXPECT_TRUE(store_->OpenPatronTab(pistol_));
    WeaponOfStore* axe = MakeTile("axe", 0);
    EXPECT_FALSE(store_->OpenPatronTab(axe));
}

TEST_F(StoreMagazine, ClearAndCancelRefundEachCartridgeOnce) {
    Build(3);
    store_->selectedMain = store_->selectedBackup = rifle_;
    rifle_->LoadMagazine("AP,AP,std,std,std", store_->ammoTypes());
    ASSERT_TRUE(store_->OpenPatronTab(rifle_));
    EXPECT_EQ(apType_->count(), 1);
    for (int round = 0; round < 3; ++round) {
        store_->ClearMagazine();
        EXPECT_EQ(apType_->count(), 3) << round;
        store_->CancelClearMagazine();
        EXPECT_EQ(Slots(rifle_), "AP AP std std std") << round;
        EXPECT_EQ(apType_->count(), 1) << round;
        store_->CancelClearMagazine();  // a second cancel restores the same again
        EXPECT_EQ(apType_->count(), 1) << round;
    }
    // Cartridges loaded after a clear go back once before the copy returns.
    store_->ClearMagazine();
    apType_->LoadIntoMagazine(3);
    EXPECT_EQ(apType_->count(), 0);
    store_->CancelClearMagazine();
    EXPECT_EQ(Slots(rifle_), "AP AP std std std");
    EXPECT_EQ(apType_->count(), 1);
}

}  // namespace

// The pack that comes with a bought weapon: it adds to a finite stock and leaves an unlimited
// one (-1, a store that keeps no stock of a limited type) unlimited, rather than turning it
// into buyNum - 1 cartridges.
TEST_F(StoreMagazine, APackAddsToAFiniteStockAndLeavesAnUnlimitedOne) {
    struct Case {
        int stock;
        int count, stockAfter;
    };
    for (const Case c : {Case{0, 30, 30}, Case{5, 35, 35}, Case{-1, 9999, -1}}) {
        Build(c.stock);
        apType_->AddPurchasePack();
        EXPECT_EQ(apType_->count(), c.count) << c.stock;
        EXPECT_EQ(ap_->totalStockNum, c.stockAfter) << c.stock;
        EXPECT_EQ(game::PrefsFile::GetInt("lvAPtotal", 0), c.stockAfter) << c.stock;
    }
}
