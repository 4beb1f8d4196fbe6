// The store screen and its tiles: when a tile counts as bought, the figures text, the grid
// heights, choosing the main and backup weapon, free mode, the lives panel and weapon icons.
#include <gtest/gtest.h>

#include <map>

#include "StoreTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "game/MainMenu/StorePurchaseRecord.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/UI/TouchButtonPointer.h"

using game::PrefsFile;
using game::StoreWeapons;
using game::WeaponOfStore;

namespace {

using StoreScreen = storetest::StoreFixture;

// A tile ends up bought when it is given, costs nothing or was bought before. A missing price
// label leaves it unbought unless it is given. The saved key, the ledger lookup and the background
// colour must agree with the flag in each row.
TEST_F(StoreScreen, WhenATileCountsAsBought) {
    struct Case {
        const char* name;
        bool bought;
        int cost;
        bool already;
        bool price;
        bool isBought;
    };
    const Case cases[] = {
        {"not bought", false, 100, false, true, false},
        {"given", true, 100, false, true, true},
        {"free", false, 0, false, true, true},
        {"stays bought", false, 100, true, true, true},
        {"no price: not for sale", false, 100, false, false, false},
        {"no price, given", true, 100, false, false, true},
    };
    MakeStore();
    for (const Case& c : cases) {
        // All rows reuse the id "axe", so the saved keys and the ledger are emptied first.
        // Otherwise a 1 left under "lvaxe" by one row could decide the next one.
        PrefsFile::DeleteAll();
        StoreWeapons::purchaseLedger.clear();
        WeaponOfStore* t = MakeTile("axe", c.cost, c.price);
        // Set directly, before the call, to stand for an earlier purchase. The "stays bought" row
        // then passes false to SetBought and still expects true, so the call never takes a weapon
        // away.
        t->isBought = c.already;
        t->SetBought(c.bought, false);
        EXPECT_EQ(t->isBought, c.isBought) << c.name;
        EXPECT_EQ(PrefsFile::GetInt("lvaxe", 0), c.isBought ? 1 : 0) << c.name;
        EXPECT_EQ(StoreWeapons::IsBought("axe"), c.isBought) << c.name;
        // Rows built without a price have no label to look at, so the pointer is followed only
        // when the row asks for one.
        if (c.price) {
            EXPECT_EQ(t->price->gameObject()->activeSelf(), !c.isBought) << c.name;
            if (!c.isBought) {
                EXPECT_EQ(t->price->text(), "$100");
            }
        }
        EXPECT_EQ(t->background->color, c.isBought ? t->colorBought : t->colorNotBought) << c.name;
        engine::Object::DestroyImmediate(t->gameObject());
    }
}

// The wallet of 1000 covers the cost of 100, so the refusal comes from the missing price and not
// from lack of money. HasKey is stricter than reading a 0: the refused purchase must not write the
// key at all.
TEST_F(StoreScreen, ATileWithoutAPriceIsNeverSold) {
    MakeStore();
    StoreWeapons::SetMoney(1000);
    WeaponOfStore* t = MakeTile("bow", 100, false);
    t->Buy(store_);
    EXPECT_FALSE(t->isBought);
    EXPECT_EQ(StoreWeapons::money(), 1000);
    EXPECT_FALSE(PrefsFile::HasKey("lvbow"));
    EXPECT_EQ(t->background->color, t->colorBlock);
}

// The order matters: the tile is selected first, and the later SetBought must not paint
// colorBought over colorSelected.
TEST_F(StoreScreen, ASelectedTileKeepsItsColourWhenShownAsBought) {
    MakeStore();
    WeaponOfStore* t = MakeTile("axe", 100);
    t->Select();
    t->SetBought(true, false);
    EXPECT_EQ(t->background->color, t->colorSelected);
}

// The text has six lines in a fixed order: damage, magazine, rate of fire, reload time, the figure
// the game mode asks for (profit or noise) and armour damage.
TEST_F(StoreScreen, FiguresRoundReloadUpAndArmourDown) {
    struct Case {
        float reload, armour;
        const char *reloadText, *armourText;
    };
    // Reload goes up at two decimals, 1.234 to 1.24, and armour goes down at one, 0.99 to 0.9. The
    // 1.2 row guards the rounding: as a float it lies slightly above 1.2, so a bare ceiling of 100
    // times the value would give 1.21.
    const Case cases[] = {{1.234f, 0.99f, "1.24", "0.9"}, {1.2f, 0.3f, "1.2", "0.3"}, {0, 12, "- -", "12"}};
    MakeStore();
    WeaponOfStore* t = MakeTile("rifle", 100);
    t->damage = 4;
    t->magazineSize = 30;
    t->speedShot = 650;
    t->profitHit = 1.5f;
    engine::Text* props = Text("Props");
    for (const Case& c : cases) {
        t->timeReload = c.reload;
        t->damageArmor = c.armour;
        // With automat off the third line is dashes although speedShot is 650.
        t->automat = false;
        t->ShowInfo(nullptr, nullptr, props, game::GameModeProperty::Profit);
        EXPECT_EQ(props->text(), std::string("4\n30\n- -\n") + c.reloadText + "\n$1.5\n" + c.armourText);
    }
    // Reload 0 and armour 12 are still set from the last row, which is why the text below ends in
    // dashes, the noise 8 and then 12.
    t->automat = true;
    t->noiseVolume = 8;
    t->ShowInfo(nullptr, nullptr, props, game::GameModeProperty::NoiseVolume);
    EXPECT_EQ(props->text(), "4\n30\n650\n- -\n8\n12");
    // Zero, 9999 and a value above it all print as dashes, and so does an ordinary 5 when the
    // second argument is false.
    for (float v : {0.0f, 9999.0f, 12000.0f}) EXPECT_EQ(WeaponOfStore::FormatValue(v, true), "- -") << v;
    EXPECT_EQ(WeaponOfStore::FormatValue(5, false), "- -");
}

TEST_F(StoreScreen, GridHeightIsWholeRowsPlusTheTopMargin) {
    auto* g = engine::GameObject::Create("Grid")->AddComponent<engine::GridLayoutGroup>();
    g->cellSize = {270, 170.6f};
    g->spacing = {20, 20};
    g->padding.top = 20;
    g->constraintCount = 4;
    struct Case {
        int tiles;
        float height;
    };
    // A row takes 170.6 + 20 = 190.6, cut to 190 before it is multiplied. Five tiles in four
    // columns need two rows: 20 + 2 * 190 = 400, where the uncut height would give 401.2. No tiles
    // leave just the margin of 20.
    for (const Case& c : {Case{0, 20}, Case{1, 210}, Case{4, 210}, Case{5, 400}, Case{9, 590}})
        EXPECT_EQ(StoreWeapons::GridHeight(g, c.tiles), c.height) << c.tiles;
}

// A store with two tabs: axe and bow in the first, rifle, pistol and shotgun in the second.
class StoreTabs : public storetest::StoreFixture {
protected:
    // Tests that need saved choices write their keys before calling this, and step the world
    // afterwards, because the starting selection is checked only after that step.
    void Build(int money = 1000) {
        engine::BuildScope scope;
        MakeStore(money);
        for (int c = 0; c < 2; ++c) {
            auto* gridRt = engine::CreateUIObject("Grid" + std::to_string(c), container_->transform());
            auto* grid = gridRt->gameObject()->AddComponent<engine::GridLayoutGroup>();
            grid->cellSize = {100, 100};
            grid->spacing = {10, 10};
            grid->padding.top = 5;
            grid->constraintCount = 2;
            auto* tab = engine::CreateUIObject("Tab" + std::to_string(c), root_->transform())
                            ->gameObject()
                            ->AddComponent<game::TouchButtonPointer>();
            // SelectTab shows the open tab by giving this image the pressed colour, so both are
            // set here.
            tab->image = tab->gameObject()->AddComponent<engine::Image>();
            tab->pressedColor = engine::Color(1, 0, 0, 1);
            // The position in weaponCategory is the index SelectTab takes: 0 for axe and bow, 1
            // for the guns.
            store_->weaponCategory.push_back({tab, grid, {}});
            for (const char* id : c == 0 ? std::vector<const char*>{"axe", "bow"}
                                         : std::vector<const char*>{"rifle", "pistol", "shotgun"})
                tiles_[id] = MakeTile(id, std::string(id) == "shotgun" ? 5000 : 300, true, gridRt->transform());
        }
        // These two are the presets that a first visit hands to the player, so they are set before
        // the first step.
        store_->selectedMain = tiles_["rifle"];
        store_->selectedBackup = tiles_["pistol"];
        store_->screenSelect = engine::GameObject::Create("Select", root_->transform());
    }
    // Tiles by weapon id. Looking up an id that was not built inserts a null pointer, so a
    // misspelt id shows up only when the pointer is used.
    std::map<std::string, WeaponOfStore*> tiles_;
};

TEST_F(StoreTabs, TheFirstVisitGivesThePresetsAndTheStoreStartsClosed) {
    Build();
    world_->Step();
    EXPECT_TRUE(tiles_["rifle"]->isBought);
    EXPECT_TRUE(tiles_["pistol"]->isBought);
    EXPECT_FALSE(tiles_["axe"]->isBought);
    // This key records that the preset has been handed out. When it is already there, the rifle is
    // not given again.
    EXPECT_EQ(PrefsFile::GetInt("lvfirstPlay.rifle", 0), 1);
    EXPECT_EQ(StoreWeapons::mainWeapon, "rifle");
    EXPECT_EQ(StoreWeapons::backupWeapon, "pistol");
    EXPECT_FALSE(store_->gameObject()->activeSelf());
}

TEST_F(StoreTabs, TabsShowTheirGridAndTheOwnedListOnlyBoughtTiles) {
    Build();
    world_->Step();
    store_->Show();
    store_->SelectTab(1);
    EXPECT_FALSE(store_->weaponCategory[0].grid->gameObject()->activeSelf());
    EXPECT_TRUE(store_->weaponCategory[1].grid->gameObject()->activeSelf());
    EXPECT_EQ(store_->weaponCategory[1].tab->image->color, engine::Color(1, 0, 0, 1));
    // Three tiles in two columns: two rows of 110 and the margin.
    EXPECT_EQ(store_->weaponCategory[1].gridRect()->sizeDelta().y, 225);
    EXPECT_EQ(store_->container->sizeDelta().y, 225);

    // Only rifle and pistol are owned. The first grid shrinks to its margin of 5, the second
    // starts right below it at -5 and holds one row, 5 + 110 = 115, so the container is 5 + 115 =
    // 120 high.
    store_->ShowOwnedList();
    EXPECT_FALSE(tiles_["axe"]->gameObject()->activeSelf());
    EXPECT_TRUE(tiles_["rifle"]->gameObject()->activeSelf());
    EXPECT_FALSE(tiles_["shotgun"]->gameObject()->activeSelf());
    EXPECT_EQ(store_->weaponCategory[0].gridRect()->sizeDelta().y, 5) << "no bought tile: the margin";
    EXPECT_EQ(store_->weaponCategory[1].gridRect()->anchoredPosition().y, -5);
    EXPECT_EQ(store_->container->sizeDelta().y, 120);

    // The shotgun belongs to the other tab, so opening tab 0 must also switch back on the tiles
    // that the owned list hid in tab 1.
    store_->SelectTab(0);
    EXPECT_TRUE(tiles_["shotgun"]->gameObject()->activeSelf()) << "a tab shows every tile again";
}

// The old main weapon moves into the backup slot, so the pistol does not fill both. Both saved
// names must follow the swap.
TEST_F(StoreTabs, ChoosingTheBackupAsMainSwapsTheTwo) {
    Build();
    world_->Step();
    store_->OnClickWeapon(tiles_["pistol"]);
    store_->SelectAsMain();
    EXPECT_EQ(store_->selectedMain, tiles_["pistol"]);
    EXPECT_EQ(store_->selectedBackup, tiles_["rifle"]);
    EXPECT_EQ(PrefsFile::GetString("lvLastSelectMainWeapon", ""), "pistol");
    EXPECT_EQ(PrefsFile::GetString("lvLastSelectBackupWeapon", ""), "rifle");
    EXPECT_FALSE(store_->screenSelect->activeSelf());
}

TEST_F(StoreTabs, AWeaponTheWalletCannotPayLeavesTheSelection) {
    Build(1000);
    world_->Step();
    // The shotgun costs 5000 against a wallet of 1000. SelectAsMain and SelectAsBackup take no
    // tile and work on the one clicked last, hence the second click before trying the other slot.
    store_->OnClickWeapon(tiles_["shotgun"]);
    EXPECT_TRUE(store_->screenSelect->activeSelf()) << "it can be opened and shown";
    store_->SelectAsMain();
    store_->OnClickWeapon(tiles_["shotgun"]);
    store_->SelectAsBackup();
    EXPECT_EQ(store_->selectedMain, tiles_["rifle"]);
    EXPECT_EQ(store_->selectedBackup, tiles_["pistol"]);
    EXPECT_EQ(StoreWeapons::money(), 1000);
    EXPECT_FALSE(tiles_["shotgun"]->isBought);

    // The same steps with a weapon that can be paid for: choosing it also buys it, 1000 - 300 =
    // 700, and saves its key.
    store_->OnClickWeapon(tiles_["axe"]);
    store_->SelectAsBackup();
    EXPECT_EQ(store_->selectedBackup, tiles_["axe"]);
    EXPECT_EQ(StoreWeapons::money(), 700);
    EXPECT_EQ(PrefsFile::GetInt("lvaxe", 0), 1);
}

TEST_F(StoreTabs, ASavedMainThatIsNoLongerBoughtLeavesTheBackupInBothSlots) {
    // Marking both presets as already given keeps the first step from handing out the rifle. The
    // saved bow has no bought key, so it is refused as main, and the pistol fills that slot
    // instead of the preset rifle.
    PrefsFile::SetInt("lvfirstPlay.rifle", 1);
    PrefsFile::SetInt("lvfirstPlay.pistol", 1);
    PrefsFile::SetString("lvLastSelectMainWeapon", "bow");
    PrefsFile::SetString("lvLastSelectBackupWeapon", "pistol");
    Build();
    world_->Step();
    EXPECT_FALSE(tiles_["rifle"]->isBought);
    EXPECT_EQ(store_->selectedMain, tiles_["pistol"]);
    EXPECT_EQ(store_->selectedBackup, tiles_["pistol"]);
}

TEST_F(StoreTabs, FreeModeOwnsEveryWeaponAndTakesTheMoney) {
    PrefsFile::SetInt("lvmoney", 300);
    PrefsFile::SetString("lvLastSelectMainWeapon", "shotgun");
    Build();
    // A hidden tile must be reached too: the loop below expects the bow to be owned like the rest.
    tiles_["bow"]->gameObject()->SetActive(false);
    world_->Step();
    store_->EnableFreeMode();
    EXPECT_TRUE(StoreWeapons::freeMode);
    EXPECT_EQ(StoreWeapons::money(), 0);
    // The money key is removed, not just set to 0.
    EXPECT_FALSE(PrefsFile::HasKey("lvmoney"));
    EXPECT_FALSE(store_->moneyDisplay->gameObject()->activeSelf());
    for (auto& [id, t] : tiles_) EXPECT_TRUE(t->isBought) << id;
    // The saved main weapon costs 5000, yet it is selected once free mode owns it. No backup was
    // saved beforehand, so the preset pistol stays.
    EXPECT_EQ(store_->selectedMain, tiles_["shotgun"]);
    EXPECT_EQ(store_->selectedBackup, tiles_["pistol"]);
}

// ---------------------------------------------------------------- the lives panel

TEST_F(StoreScreen, LivesButtonsAreUsableForTheLivesNotYetHeld) {
    struct Case {
        int lives;
        bool first, second;
    };
    // Button i stands for life number i + 2 and is usable while fewer lives are held. With 2 lives
    // the first is off and the second still on.
    for (const Case& c : {Case{1, true, true}, Case{2, false, true}, Case{3, false, false}}) {
        engine::Engine::Get().Reset();
        game::SettingsStartGame::numLives = c.lives;
        MakeStore();
        engine::GameObject* g = nullptr;
        game::StoreLives* l = nullptr;
        {
            engine::BuildScope scope;
            g = engine::GameObject::Create("Lives");
            l = g->AddComponent<game::StoreLives>();
            l->storeWeapons = store_;
            for (int i = 0; i < 2; ++i)
                l->buttons.push_back(engine::GameObject::Create("B", g->transform())->AddComponent<engine::Button>());
        }
        world_->Step();
        EXPECT_EQ(l->buttons[0]->interactable(), c.first) << c.lives;
        EXPECT_EQ(l->buttons[1]->interactable(), c.second) << c.lives;
        EXPECT_FALSE(g->activeSelf()) << "the panel hides itself";
    }
}

TEST_F(StoreScreen, ABoughtLifeIsSavedWithTheRun) {
    // The mode name is the prefix of the saved keys, so the checks below read "lvnumOfLives" and
    // "lvbuyLives".
    game::SettingsStartGame::gameMode = "lv";
    game::SettingsStartGame::numLives = 1;
    MakeStore();
    StoreWeapons::SetMoney(250);
    auto* g = engine::GameObject::Create("Lives");
    auto* l = g->AddComponent<game::StoreLives>();
    l->storeWeapons = store_;
    l->cost = 200;
    l->textMoney = Text("Money2");
    for (int i = 0; i < 2; ++i)
        l->buttons.push_back(engine::GameObject::Create("B", g->transform())->AddComponent<engine::Button>());
    l->Buy(l->buttons[0]);
    EXPECT_EQ(game::SettingsStartGame::numLives, 2);
    EXPECT_EQ(PrefsFile::GetInt("lvnumOfLives", 0), 2);
    EXPECT_EQ(PrefsFile::GetInt("lvbuyLives", 0), 1);
    EXPECT_FALSE(l->buttons[0]->interactable());
    EXPECT_EQ(l->textMoney->text(), "$50");
    // The first life left 250 - 200 = 50, less than the cost of 200. The second button goes off
    // although its life was not bought.
    l->Buy(l->buttons[1]);
    EXPECT_EQ(game::SettingsStartGame::numLives, 2) << "$50 buys no life";
    EXPECT_FALSE(l->buttons[1]->interactable());
}

// ---------------------------------------------------------------- weapon icons

TEST_F(StoreScreen, IconsShowTheSpriteAndHideForNone) {
    auto* frame = engine::CreateUIObject("Frame", static_cast<engine::Transform*>(nullptr));
    frame->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    auto* pic = engine::CreateUIObject("Pic", frame->transform());
    // The x of 3 is the base that any shift is added to, and the scale of 2 set next counts when
    // the width is compared with the frame.
    pic->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {3, 4}, {10, 10});
    pic->transform()->SetLocalScale({2, 2, 1});
    pic->gameObject()->AddComponent<engine::Image>();
    auto* icon = pic->gameObject()->AddComponent<game::WeaponImageUI>();

    icon->SetIcon(storetest::Picture(40, 20));
    EXPECT_EQ(pic->sizeDelta(), engine::Vector2(40, 20));
    EXPECT_EQ(pic->anchoredPosition(), engine::Vector2(3, 4)) << "80 wide fits the 100 frame";
    // Drawn width is 70 * 2 = 140 against 100, and the whole excess of 40 is added to the base: 3
    // + 40 = 43. The height position stays at 4.
    icon->SetIcon(storetest::Picture(70, 20));
    EXPECT_EQ(pic->anchoredPosition(), engine::Vector2(43, 4)) << "140 wide sticks out 40 to the right";
    // A null sprite switches the image off, and SetIcon does not switch it on again, so whoever
    // wants the icon back has to enable it.
    icon->SetIcon(nullptr);
    EXPECT_FALSE(icon->render->enabled());
    icon->SetIcon(storetest::Picture());
    EXPECT_FALSE(icon->render->enabled()) << "a later sprite does not show a hidden icon again";
}

}  // namespace
