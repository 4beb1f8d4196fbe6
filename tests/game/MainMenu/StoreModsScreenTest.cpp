// The store's modification screen: which weapon its buttons open (in the start screen and with
// a player holding a weapon), the tab it reopens on, switching weapons, the notice of a weapon
// without ammunition, leaving back to the weapon list, the magazine view's layout and scroll,
// and the ammunition rows of the selection screen.
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/MainMenu/StoreAmmoType.h"
#include "game/MainMenu/StoreWeaponPatron.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/player/Player.h"
#include "tests/game/MainMenu/StoreTestSupport.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using game::StoreAmmoType;
using game::StoreWeapons;
using game::WeaponCartridge;
using game::WeaponOfStore;

// Each test calls Build, then steps the world once so the components start and wire their buttons,
// and only then acts. The cartridges are owned here, because the tiles and ammunition types hold
// plain pointers to them.
class StoreMods : public storetest::StoreFixture {
protected:
    using Transform = engine::Transform;
    // A store with its main and modification screens, a rifle of 8 slots in groups of 4 (the
    // main weapon), a pistol (the backup), an axe without ammunition, the rifle's standard type
    // and a limited AP type, and the magazine view: slots of height 40.6, spacers of 10.9, a
    // view 500 high.
    void Build() {
        // Written before the AP type exists, because its stock comes from this preference and not
        // from its startNum of 0. The counts of 5 and 4 in the tests go back to this value.
        game::PrefsFile::SetInt("lvAPtotal", 5);
        std_ = Cartridge("std");
        ap_ = Cartridge("AP");
        pist_ = Cartridge("9mm");
        // The scope lasts to the end of Build, so it covers the field assignments that follow each
        // AddComponent as well as the creation itself.
        engine::BuildScope scope;
        MakeStore();
        Transform* r = root_->transform();
        store_->mainScreen = Box("Main", r)->gameObject();
        store_->modsScreen = Box("Mods", r)->gameObject();
        Transform* m = store_->modsScreen->transform();
        store_->patronScreen = Box("Magazine", m)->gameObject();
        store_->silencerScreen = Box("Silencer", m)->gameObject();
        store_->messageScreen = Box("Notice", m)->gameObject();
        store_->patronTypeEmpty = Box("NoAmmo", store_->messageScreen->transform())->gameObject();
        store_->silencerEmptyText = Box("NoSilencer", store_->messageScreen->transform())->gameObject();
        // The magazine tab is the one drawn as open, so the first opening of the screen lands on
        // the magazine page.
        store_->patronTabButton = Tab("MagazineTab", m, true);
        store_->silencerTabButton = Tab("SilencerTab", m, false);
        store_->buttonClose = Button("Close", store_->mainScreen->transform());
        store_->modsCloseButton = Button("ModsClose", m);
        store_->modsTabButton = Button("OtherWeapon", m);
        store_->buttonMainPatrons = Button("MainMods", r);
        store_->patronClearMagazine = Button("Clear", store_->patronScreen->transform());
        store_->patronCancelClear = Button("Undo", store_->patronScreen->transform());

        RectTransform* view = Box("View", store_->patronScreen->transform(), {380, 500});
        store_->patronScrollRect = view->gameObject()->AddComponent<engine::ScrollRect>();
        content_ = engine::CreateUIObject("Content", view->transform());
        // Both anchors lie on the view's top edge, so the content spans the view's width and hangs
        // from its top. With equal vertical anchors sizeDelta().y is the real height, which the
        // layout tests read.
        content_->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 500});
        store_->patronScrollRect->SetContent(content_);
        store_->patronScrollRect->SetViewport(view);
        store_->patronResizeRect = content_;
        RectTransform* spacer = Box("Spacer", content_->transform(), {380, 10.9f});
        store_->patronSpaceStep = spacer;

        // The selection screen's ammunition panel: its row layout and template row.
        store_->buyAmmoScreen = Box("Ammo", r)->gameObject();
        // The rows made for the ammunition types are expected under this object, beside the
        // template and not below it.
        Box("Rows", store_->buyAmmoScreen->transform())->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        RectTransform* row = Box("AmmoRow", store_->buyAmmoScreen->transform());
        Box("Icon", row->transform())->gameObject()->AddComponent<engine::Image>();
        Text("Count", row->transform());
        row->gameObject()->SetActive(false);
        store_->buyAmmoElement = row->gameObject();

        rifle_ = MakeTile("rifle", 0);
        rifle_->patron = std_;
        rifle_->magazineSize = 8;
        // Groups of 4 in 8 slots need one spacer, after slot 4. The pistol's 3 slots stay below
        // one group and need none.
        rifle_->patronListSpaceStep = 4;
        pistol_ = MakeTile("pistol", 0);
        pistol_->patron = pist_;
        pistol_->magazineSize = 3;
        pistol_->patronListSpaceStep = 4;
        // The axe gets no cartridge, so no ammunition type can belong to it. That is what brings
        // up the notice.
        axe_ = MakeTile("axe", 0);
        store_->selectedMain = rifle_;
        store_->selectedBackup = pistol_;
        // A startNum of -1 makes a type unlimited. The AP type's 0 leaves it limited to the saved
        // stock.
        stdType_ = Type("5.45", std_, -1);
        apType_ = Type("5.45", ap_, 0);
        pistType_ = Type("9", pist_, -1);
        // Has to follow the Type calls, since the slot view it points to is created there.
        store_->patronFirstElement = stdType_->magazine->GetComponent<RectTransform>();
    }
    // The two anchors coincide, so the size passed in is the real size whatever the parent
    // measures. The pivot is at the middle of the top edge.
    RectTransform* Box(const std::string& name, Transform* parent, engine::Vector2 size = {100, 40}) {
        RectTransform* rt = engine::CreateUIObject(name, parent);
        rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, size);
        return rt;
    }
    engine::Button* Button(const std::string& name, Transform* parent) {
        return Box(name, parent)->gameObject()->AddComponent<engine::Button>();
    }
    // Nothing but the image's colour records whether a tab is open: the pressed colour means open,
    // the normal colour closed. Both colours must be set before the image is given one of them.
    game::TouchButtonPointer* Tab(const std::string& name, Transform* parent, bool open) {
        RectTransform* rt = Box(name, parent);
        auto* img = rt->gameObject()->AddComponent<engine::Image>();
        auto* tab = rt->gameObject()->AddComponent<game::TouchButtonPointer>();
        tab->image = img;
        tab->normalColor = engine::Color(0.2f, 0.2f, 0.2f, 1);
        tab->pressedColor = engine::Color(0.6f, 0.4f, 0.1f, 1);
        img->color = open ? tab->pressedColor : tab->normalColor;
        return tab;
    }
    // The pointer handed out stays valid when the vector grows, because growing moves the
    // unique_ptr and not the cartridge it owns.
    WeaponCartridge* Cartridge(const std::string& id) {
        owned_.push_back(std::make_unique<WeaponCartridge>());
        owned_.back()->idString = id;
        return owned_.back().get();
    }
    // Besides the type itself this makes its slot view inside the magazine's content, so content_
    // and the magazine screen must exist before the first call.
    StoreAmmoType* Type(const std::string& caliber, WeaponCartridge* c, int startNum) {
        auto* g = GameObject::Create("Ammo." + c->idString, store_->patronScreen->transform());
        auto* a = g->AddComponent<StoreAmmoType>();
        a->caliberName = caliber;
        a->cartrige = c;
        a->startNum = startNum;
        a->buyNum = 30;
        RectTransform* slot = Box("Slot." + c->idString, content_->transform(), {380, 40.6f});
        slot->gameObject()->AddComponent<engine::Image>();
        a->magazine = slot->gameObject()->AddComponent<game::StoreWeaponPatron>();
        return a;
    }
    // The shown views of the magazine in their order: slot numbers and "|" for a spacer.
    std::string Views() const {
        // Walks the children in sibling order, which is the order on screen, and skips inactive
        // ones. A shown child without a slot component counts as a spacer. Indexes start at 0 and
        // are printed from 1, so a full rifle reads "1 2 3 4 | 5 6 7 8".
        std::string s;
        for (int i = 0; i < content_->transform()->childCount(); ++i) {
            GameObject* g = content_->transform()->GetChild(i)->gameObject();
            if (!g->activeSelf()) continue;
            auto* v = g->GetComponent<game::StoreWeaponPatron>();
            s += (s.empty() ? "" : " ") + (v ? std::to_string(v->index + 1) : std::string("|"));
        }
        return s;
    }
    // A player on stage holding the weapon of that id.
    void HoldInHand(const std::string& id) {
        engine::BuildScope scope;
        GameObject* p = GameObject::Create("Player");
        player_ = p->AddComponent<game::Player>();
        // The id goes into the object's name and nowhere else, so the name is what the store has
        // to match with a tile's id.
        GameObject* w = GameObject::Create(id, p->transform());
        weapon_ = w->AddComponent<game::WeaponHandBase>();
        player_->currentWeapon = weapon_;
    }

    std::vector<std::unique_ptr<WeaponCartridge>> owned_;
    WeaponCartridge *std_ = nullptr, *ap_ = nullptr, *pist_ = nullptr;
    WeaponOfStore *rifle_ = nullptr, *pistol_ = nullptr, *axe_ = nullptr;
    StoreAmmoType *stdType_ = nullptr, *apType_ = nullptr, *pistType_ = nullptr;
    RectTransform* content_ = nullptr;
    game::Player* player_ = nullptr;
    game::WeaponHandBase* weapon_ = nullptr;
};

TEST_F(StoreMods, TheButtonsOpenTheWeaponTheTableGives) {
    struct Case {
        const char* inHand;  // "" : no player on stage
        const char* backup;  // "" : no backup weapon selected
        const char* main;    // what OpenModsMain opens
        const char* back;    // what OpenModsBackup opens
    };
    // The weapon in hand decides only if it is one of the two selected. A pistol in hand with the
    // pistol as backup opens the pistol from both buttons; the same pistol with no backup selected
    // is ignored and both open the rifle.
    const Case cases[] = {
        {"", "pistol", "rifle", "pistol"},      // the start screen: each button its weapon
        {"rifle", "pistol", "rifle", "rifle"},  // in a level both open the weapon in hand
        {"pistol", "pistol", "pistol", "pistol"},
        {"axe", "pistol", "rifle", "pistol"},  // holding neither
        {"", "", "rifle", "rifle"},            // no backup
        {"", "rifle", "rifle", "rifle"},       // the backup is the main weapon
        {"pistol", "", "rifle", "rifle"},
    };
    Build();
    world_->Step();
    for (const Case& c : cases) {
        if (*c.inHand) HoldInHand(c.inHand);
        // Both selections are set anew for each row, so nothing the store did while opening a
        // weapon in the row before reaches this one.
        store_->selectedMain = rifle_;
        store_->selectedBackup = std::string(c.backup) == "pistol"  ? pistol_
                                 : std::string(c.backup) == "rifle" ? rifle_
                                                                    : nullptr;
        store_->OpenModsMain();
        ASSERT_NE(store_->settingWeapon, nullptr);
        EXPECT_EQ(store_->settingWeapon->id, c.main) << c.inHand << "/" << c.backup;
        store_->OpenModsBackup();
        ASSERT_NE(store_->settingWeapon, nullptr);
        EXPECT_EQ(store_->settingWeapon->id, c.back) << c.inHand << "/" << c.backup;
        if (player_) {
            // Destroyed at once, because the next row starts without a step in between. A player
            // still on stage would turn a row without one into a row with a weapon in hand.
            // Clearing the pointer keeps a later row from destroying it twice.
            engine::Object::DestroyImmediate(player_->gameObject());
            player_ = nullptr;
        }
        EXPECT_FALSE(game::Player::onStage);
    }
}

TEST_F(StoreMods, OpeningOpensTheStoreOnTheTabUsedLast) {
    Build();
    world_->Step();
    int opened = 0;
    // Counts openings of the store itself: the first button press raises the event, while changing
    // the weapon or the tab with the store already open must leave the count at 1.
    store_->onOpen.Add([&] { ++opened; });
    ASSERT_FALSE(store_->gameObject()->activeSelf()) << "the store starts closed";
    store_->buttonMainPatrons->onClick.Invoke();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(store_->gameObject()->activeSelf());
    EXPECT_FALSE(store_->mainScreen->activeSelf());
    EXPECT_TRUE(store_->modsScreen->activeSelf());
    EXPECT_TRUE(store_->patronScreen->activeSelf());
    EXPECT_FALSE(store_->silencerScreen->activeSelf());
    EXPECT_EQ(store_->settingWeapon, rifle_);

    // The silencer tab; the screen reopens on it, with no second onOpen while open.
    store_->OnSilencerTab(store_->silencerTabButton);
    EXPECT_TRUE(StoreWeapons::TabShowsPressed(store_->silencerTabButton));
    EXPECT_FALSE(StoreWeapons::TabShowsPressed(store_->patronTabButton));
    // Changes the weapon from rifle to pistol while the silencer tab is open. The tab belongs to
    // the screen and not to the weapon, so the magazine page has to stay hidden.
    store_->OpenModsBackup();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(store_->settingWeapon, pistol_);
    EXPECT_FALSE(store_->patronScreen->activeSelf());
    EXPECT_TRUE(StoreWeapons::TabShowsPressed(store_->silencerTabButton));
    store_->OnPatronTab(store_->patronTabButton);
    EXPECT_TRUE(store_->patronScreen->activeSelf());
    EXPECT_TRUE(StoreWeapons::TabShowsPressed(store_->patronTabButton));
}

TEST_F(StoreMods, AWeaponWithoutAmmunitionGetsTheNotice) {
    Build();
    world_->Step();
    // The notice takes the place of the magazine page. It holds a text for ammunition and one for
    // silencers, so the right one has to be chosen as well.
    store_->OpenMods(axe_);
    EXPECT_FALSE(store_->patronScreen->activeSelf());
    EXPECT_TRUE(store_->messageScreen->activeSelf());
    EXPECT_TRUE(store_->patronTypeEmpty->activeSelf());
    EXPECT_FALSE(store_->silencerEmptyText->activeSelf());
    // Opening a weapon that has ammunition must take the notice down again, not just show the
    // magazine page beside it.
    store_->OpenMods(rifle_);
    EXPECT_TRUE(store_->patronScreen->activeSelf());
    EXPECT_FALSE(store_->messageScreen->activeSelf());
}

TEST_F(StoreMods, SwitchingWeaponsSavesThePatternOfTheWeaponLeft) {
    Build();
    world_->Step();
    store_->OpenModsMain();
    store_->ClearMagazine();
    // After the clear this press puts a single AP round into the first slot and leaves seven slots
    // empty. On leaving, the empty ones are saved as the standard cartridge, hence "AP" and seven
    // times "std".
    apType_->OnClickButton();
    // The same button goes back and forth between the two selected weapons, and each press saves
    // the weapon being left before it opens the other.
    store_->modsTabButton->onClick.Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetString("lvriflePatronList"), "AP,std,std,std,std,std,std,std");
    EXPECT_EQ(store_->settingWeapon, pistol_);
    EXPECT_TRUE(store_->showBackupModScreen);
    EXPECT_TRUE(pistType_->gameObject()->activeSelf());
    EXPECT_FALSE(apType_->gameObject()->activeSelf()) << "only the pistol's caliber shows";
    store_->modsTabButton->onClick.Invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetString("lvpistolPatronList"), "9mm,9mm,9mm");
    EXPECT_EQ(store_->settingWeapon, rifle_);
    EXPECT_FALSE(store_->showBackupModScreen);
    // The stock of 5 less the one AP round in the saved pattern: opening the rifle again loads
    // that pattern and takes its round from the stock.
    EXPECT_EQ(apType_->count(), 4) << "the saved AP round is charged again";
}

TEST_F(StoreMods, TheListsButtonReturnsToTheListOnClose) {
    Build();
    world_->Step();
    int closed = 0;
    store_->onClose.Add([&] { ++closed; });
    store_->Show();
    // This flag picks the weapon for the list's button: true opens the backup, here the pistol.
    store_->showBackupModScreen = true;
    store_->OpenModsFromList();
    EXPECT_EQ(closed, 1) << "the store's close button ran";
    EXPECT_EQ(store_->settingWeapon, pistol_);
    EXPECT_TRUE(store_->modsScreen->activeSelf());
    // Because the screen was entered from the list, closing it leads back there and clears the
    // return flag. The flag must not stay set, or a later close would end at the list too.
    store_->modsCloseButton->onClick.Invoke();
    EXPECT_FALSE(store_->returnToRifleScreenList);
    EXPECT_TRUE(store_->gameObject()->activeSelf()) << "back at the weapon list";
    EXPECT_TRUE(store_->mainScreen->activeSelf());
    EXPECT_FALSE(store_->modsScreen->activeSelf());
    // From the start screen's button the close leaves the store.
    store_->OpenModsMain();
    // Entered by the other button and with the return flag cleared, the same close now shuts the
    // whole store.
    store_->CloseMods();
    EXPECT_FALSE(store_->gameObject()->activeSelf());
}

TEST_F(StoreMods, TheMagazineViewFitsItsSlotsAndScrollsToTheSlotLoaded) {
    Build();
    world_->Step();
    store_->OpenModsMain();
    // 8 slots of 40.6 in groups of 4 with a spacer of 10.9: 8 x 40 + 10 x 1.
    EXPECT_FLOAT_EQ(content_->sizeDelta().y, 330);
    // The view's own height is remembered on opening, because the view is then shrunk to its
    // content: 330 is less than 500, so it becomes 330 high. Measuring it again later would give
    // the shrunken height.
    EXPECT_FLOAT_EQ(store_->patronViewHeight, 500);
    EXPECT_FLOAT_EQ(store_->patronScrollRect->GetComponent<RectTransform>()->sizeDelta().y, 330);
    EXPECT_EQ(Views(), "1 2 3 4 | 5 6 7 8");
    // Three slots: below one step no spacer.
    store_->OpenMods(pistol_);
    // 3 x 40 with no spacer; the fraction of the slot height is dropped here as well.
    EXPECT_FLOAT_EQ(content_->sizeDelta().y, 120);
    EXPECT_EQ(Views(), "1 2 3");

    // Twenty slots in a view of 200: loading slot k scrolls to 1 - h(k+1)t/c, t = clamp(hk/v - 0.5,
    // 0, 1), rounded up to 0.01 (h = 40, c = 20 x 40 + 4 x 10 = 840).
    rifle_->magazineSize = 20;
    // Loaded again so that the slot list follows the new size.
    rifle_->LoadMagazine("", store_->ammoTypes());
    // Replaces the remembered height, and the opening below keeps it. With slots of 40 each
    // further slot adds 40 / 200 = 0.2 to t.
    store_->patronViewHeight = 200;
    store_->OpenModsMain();
    EXPECT_FLOAT_EQ(content_->sizeDelta().y, 840);
    store_->ClearMagazine();
    EXPECT_EQ(Views(), "");
    // Four presses of one round each fill slots 0 to 3. For the last, t = 3 x 0.2 - 0.5 = 0.1 and
    // 1 - 40 x 4 x 0.1 / 840 = 0.981, which rounds up to 0.99.
    for (int k = 0; k < 4; ++k) stdType_->OnClickButton();
    EXPECT_FLOAT_EQ(store_->patronScrollRect->verticalNormalizedPosition(), 0.99f);  // k = 3
    // The tab's opening press counted: these are the fifth to seventh presses, of 2 each.
    const float expected[] = {0.86f, 0.66f, 0.53f};  // k = 5, 7, 9
    for (float e : expected) {
        stdType_->OnClickButton();
        // For k = 5, t is 0.5 and 1 - 120 / 840 = 0.857 gives 0.86. For k = 7, t is 0.9 and 1 -
        // 288 / 840 = 0.657 gives 0.66. For k = 9, t is held at 1 and 1 - 400 / 840 = 0.524 gives
        // 0.53.
        EXPECT_NEAR(store_->patronScrollRect->verticalNormalizedPosition(), e, 1e-4);
    }
    // Twenty slots in groups of 4 have four spacers. With ten rounds loaded, two of them stand
    // after slots 4 and 8 and the other two follow the last round.
    EXPECT_EQ(Views(), "1 2 3 4 | 5 6 7 8 | 9 10 | |") << "the spacers of slots not loaded stand at the end";
}

TEST_F(StoreMods, ClearAndUndoSwapTheirButtonsAndTheViews) {
    Build();
    world_->Step();
    store_->OpenModsMain();
    EXPECT_TRUE(store_->patronClearMagazine->gameObject()->activeSelf());
    EXPECT_FALSE(store_->patronCancelClear->gameObject()->activeSelf());
    store_->patronClearMagazine->onClick.Invoke();
    EXPECT_EQ(Views(), "");
    EXPECT_FALSE(store_->patronClearMagazine->gameObject()->activeSelf());
    EXPECT_TRUE(store_->patronCancelClear->gameObject()->activeSelf());
    apType_->OnClickButton();
    // One round is shown, and the single spacer of an 8-slot magazine moves up behind it.
    EXPECT_EQ(Views(), "1 |");
    store_->patronCancelClear->onClick.Invoke();
    EXPECT_EQ(Views(), "1 2 3 4 | 5 6 7 8");
    // The pattern restored holds no AP round, so the stock goes from 5 to 4 with the press and
    // back to 5 with the undo.
    EXPECT_EQ(apType_->count(), 5) << "the round loaded after the clear went back";
    EXPECT_TRUE(store_->patronClearMagazine->gameObject()->activeSelf());
    EXPECT_FALSE(store_->patronCancelClear->gameObject()->activeSelf());
}

TEST_F(StoreMods, SelectionScreenRowsShowWhatTheWeaponHoldsOrBrings) {
    Build();
    world_->Step();
    // The row is made while the store starts, as a copy of the inactive template, and named after
    // its cartridge.
    ASSERT_NE(apType_->rowObject, nullptr);
    EXPECT_EQ(apType_->rowObject->name(), "AP");
    EXPECT_EQ(apType_->rowObject->transform()->parent()->gameObject()->name(), "Rows");
    rifle_->isBought = false;
    // Selecting a weapon shows the rows of its caliber and hides the others, so the pistol's row
    // goes.
    store_->OnClickWeapon(rifle_);
    EXPECT_TRUE(stdType_->rowObject->activeSelf());
    EXPECT_TRUE(apType_->rowObject->activeSelf());
    EXPECT_FALSE(pistType_->rowObject->activeSelf());
    EXPECT_EQ(stdType_->rowCountText->text(), "\xE2\x88\x9E");
    // For a weapon not yet bought, a limited type shows its buyNum of 30 with a plus sign; an
    // unlimited type shows the infinity sign either way.
    EXPECT_EQ(apType_->rowCountText->text(), "+30") << "what buying the rifle brings";
    rifle_->isBought = true;
    store_->OnClickWeapon(rifle_);
    // Once the rifle is bought the row shows the stock itself, still the 5 that Build saved.
    EXPECT_EQ(apType_->rowCountText->text(), "5");
    store_->OnClickWeapon(axe_);
    EXPECT_FALSE(stdType_->rowObject->activeSelf());
}

}  // namespace
