// The magazine editor as a player uses it: on the numbered levels' start screen the player taps
// the main weapon's modification button, clears the rifle's magazine, taps armour-piercing and
// standard rounds into the slots (the armour-piercing stock runs out on the way), deletes a
// slot and fills it again, leaves the editor and starts the level, where the rifle fires the
// pattern in order. And from the store's weapon list: the editor opens, switches to the other
// weapon and back, and leaves to the list.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/LevelsData.h"
#include "content/scenes/HeadlessDemo.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/StoreAmmoType.h"
#include "game/MainMenu/StoreWeaponPatron.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/session/SettingsStartGame.h"
#include "support/FreshRun.h"
#include "tests/e2e/store/StoreTaps.h"

using namespace engine;
using game::PrefsFile;

namespace {

using storee2e::RunUntil;
using storee2e::Tap;

game::StoreAmmoType* Type(game::StoreWeapons* store, const std::string& cartridge) {
    for (auto* t : store->ammoTypes())
        if (t->cartrige && t->cartrige->idString == cartridge) return t;
    return nullptr;
}

// The slots' ids, "-" for an empty one, as far as `n` slots.
std::string Slots(const game::WeaponOfStore* w, size_t n) {
    std::string s;
    for (size_t i = 0; i < n && i < w->magazine().size(); ++i)
        s += (i ? " " : "") + (w->magazine()[i] ? w->magazine()[i]->idString : std::string("-"));
    return s;
}

// The shown slot views in the order the player sees them: "number:cartridge" ("number:" for
// a deleted slot), spacers as "|".
std::string Views(game::StoreWeapons* store) {
    std::string s;
    Transform* content = store->patronResizeRect->transform();
    for (int i = 0; i < content->childCount(); ++i) {
        GameObject* g = content->GetChild(i)->gameObject();
        if (!g->activeSelf()) continue;
        auto* v = g->GetComponent<game::StoreWeaponPatron>();
        std::string item = "|";
        if (v) {
            item = std::to_string(v->index + 1) + ":";
            if (!v->isRemove()) item += g->name().substr(g->name().find('.') + 1);
        }
        s += (s.empty() ? "" : " ") + item;
    }
    return s;
}

game::StoreWeaponPatron* ViewOfSlot(game::StoreWeapons* store, int index) {
    for (auto* t : store->ammoTypes())
        for (auto& v : t->slotViews)
            if (v && v->gameObject()->activeSelf() && v->index == index) return v.get();
    return nullptr;
}

class ModsScreen : public ::testing::Test {
protected:
    void SetUp() override { content::HeadlessDemo::active = false; }
    void TearDown() override { game::Player::OnExitMainMenu(); }
    testsupport::FreshRun run_{"e2e-mods-screen"};
};

TEST_F(ModsScreen, APatternTappedIntoTheRiflesSlotsIsFiredInTheLevel) {
    const std::string m = content::LevelsSetup().mode;
    PrefsFile::SetInt(m + "5.45x39 AP" + "total", 3);  // three armour-piercing rounds in stock

    TestWorld world(11);
    ASSERT_TRUE(world.LoadScene(content::LevelsSetup().startScene));
    world.Step(3);
    auto* store = FindObjectOfType<game::StoreWeapons>(true);
    auto* screen = FindObjectOfType<game::SettingsStartGame>(true);
    ASSERT_NE(store, nullptr);
    game::WeaponOfStore* rifle = store->selectedMain;
    ASSERT_NE(rifle, nullptr);
    ASSERT_EQ(rifle->id, "rifle");
    game::StoreAmmoType* ap = Type(store, "5.45x39 AP");
    game::StoreAmmoType* plain = Type(store, "5.45x39");
    ASSERT_NE(ap, nullptr);
    ASSERT_NE(plain, nullptr);

    // The main weapon's button opens the editor on the magazine tab, every slot standard.
    Tap(world, store->buttonMainPatrons);
    EXPECT_FALSE(screen->gameObject()->activeSelf()) << "the store covers the start screen";
    ASSERT_TRUE(store->modsScreen->activeInHierarchy());
    ASSERT_TRUE(store->patronScreen->activeSelf());
    EXPECT_FALSE(store->mainScreen->activeSelf());
    EXPECT_EQ(store->settingWeapon, rifle);
    EXPECT_TRUE(game::StoreWeapons::TabShowsPressed(store->patronTabButton));
    EXPECT_FALSE(game::StoreWeapons::TabShowsPressed(store->silencerTabButton));
    const size_t n = rifle->magazine().size();
    ASSERT_EQ(n, 30u);
    EXPECT_EQ(Views(store).substr(0, 61), "1:5.45x39 2:5.45x39 3:5.45x39 4:5.45x39 5:5.45x39 | 6:5.45x39")
        << "groups of five with a spacer between";
    EXPECT_EQ(ap->countText->text(), "3");
    EXPECT_EQ(plain->countText->text(), "\xE2\x88\x9E");
    EXPECT_TRUE(ap->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Type(store, "12x70")->gameObject()->activeSelf()) << "types of other calibers hide";
    EXPECT_EQ(store->patronSpecs->text(), plain->damageText + "\n" + plain->armorDamageText)
        << "the first slot's type was pressed";
    // 30 slots of 44 and five spacers of 12; the view keeps its laid-out height.
    EXPECT_FLOAT_EQ(store->patronResizeRect->sizeDelta().y, 30 * 44 + 5 * 12);
    EXPECT_FLOAT_EQ(store->patronScrollRect->GetComponent<RectTransform>()->sizeDelta().y, 560);

    // A press on the full magazine changes nothing and flashes every view for 0.3 s.
    Tap(world, plain->selectButton);
    EXPECT_EQ(Slots(rifle, 3), "5.45x39 5.45x39 5.45x39");
    game::StoreWeaponPatron* first = ViewOfSlot(store, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->signalAddedImage->color, first->successfullyAddedColor);
    world.StepSeconds(0.4f);
    EXPECT_EQ(first->signalAddedImage->color, first->startImageColor);

    // Clear, then the pattern: AP AP plain AP, and a fourth AP press that finds the stock empty.
    Tap(world, store->patronClearMagazine);
    EXPECT_EQ(Slots(rifle, 3), "- - -");
    EXPECT_EQ(Views(store), "");
    EXPECT_TRUE(store->patronCancelClear->gameObject()->activeSelf());
    Tap(world, ap->selectButton);
    Tap(world, ap->selectButton);
    Tap(world, plain->selectButton);
    Tap(world, ap->selectButton);
    EXPECT_EQ(ap->countText->text(), "0");
    Tap(world, ap->selectButton);
    EXPECT_EQ(Slots(rifle, 6), "5.45x39 AP 5.45x39 AP 5.45x39 5.45x39 AP 5.45x39 -")
        << "the exhausted type loads the standard cartridge";
    EXPECT_EQ(Views(store), "1:5.45x39 AP 2:5.45x39 AP 3:5.45x39 4:5.45x39 AP 5:5.45x39 | | | | |")
        << "the spacers of the 30 slots stand after the shown views";
    EXPECT_EQ(store->patronSpecs->text(), ap->damageText + "\n" + ap->armorDamageText);
    EXPECT_EQ(store->patronIconLast->sprite(), ap->iconSprite);

    // The second slot's delete button gives its round back; the next AP press refills it.
    game::StoreWeaponPatron* second = ViewOfSlot(store, 1);
    ASSERT_NE(second, nullptr);
    Tap(world, second->deleteButton);
    EXPECT_EQ(Slots(rifle, 3), "5.45x39 AP - 5.45x39");
    EXPECT_EQ(ap->countText->text(), "1");
    EXPECT_EQ(Views(store), "1:5.45x39 AP 2: 3:5.45x39 4:5.45x39 AP 5:5.45x39 | | | | |");
    Tap(world, ap->selectButton);
    EXPECT_EQ(Slots(rifle, 6), "5.45x39 AP 5.45x39 AP 5.45x39 5.45x39 AP 5.45x39 -");
    EXPECT_EQ(Views(store), "1:5.45x39 AP 2:5.45x39 AP 3:5.45x39 4:5.45x39 AP 5:5.45x39 | | | | |")
        << "the spacers of the 30 slots stand after the shown views";

    // The silencer tab and back: the magazine tab shows the pattern again, and its opening
    // press of the first slot's type (armour-piercing, now exhausted) loads the next empty slot
    // with a standard round.
    Tap(world, store->silencerTabButton);
    EXPECT_TRUE(game::StoreWeapons::TabShowsPressed(store->silencerTabButton));
    EXPECT_FALSE(store->patronScreen->activeSelf());
    Tap(world, store->patronTabButton);
    EXPECT_TRUE(store->patronScreen->activeSelf());
    EXPECT_EQ(Slots(rifle, 7), "5.45x39 AP 5.45x39 AP 5.45x39 5.45x39 AP 5.45x39 5.45x39 -");
    EXPECT_EQ(ap->countText->text(), "0");

    // Leaving the editor saves the pattern, the empty slots as standard rounds.
    Tap(world, store->modsCloseButton);
    EXPECT_FALSE(store->gameObject()->activeSelf());
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    std::string expected = "5.45x39 AP,5.45x39 AP,5.45x39,5.45x39 AP";
    for (size_t i = 4; i < n; ++i) expected += ",5.45x39";
    EXPECT_EQ(PlayerPrefs::GetString(game::WeaponOfStore::PatternKey(m, "rifle"), ""), expected);

    // The level: the rifle fires the pattern in its order.
    Tap(world, screen->buttonStartGame);
    world.Step(2);
    ASSERT_EQ(SceneManager::activeSceneName(), content::LevelsSetup().scene);
    game::Player* p = nullptr;
    ASSERT_TRUE(RunUntil(
        world, [&] { return (p = game::Player::onStage.get()) != nullptr && p->currentWeapon; }, 60));
    ASSERT_EQ(p->currentWeapon->gameObject()->name(), "rifle");
    std::vector<std::string> fired;
    p->currentWeapon->onShot.Add(
        [&fired](game::WeaponHandBase* w) { fired.push_back(w->cartridge ? w->cartridge->idString : "-"); });
    p->gameObject()->AddComponent<content::HeadlessDemoPlayer>();
    ASSERT_TRUE(RunUntil(
        world, [&] { return fired.size() >= 5; }, 60 * 40));
    // The pattern is the rifle's first load: its first slot is the round chambered.
    EXPECT_EQ(fired[0] + "," + fired[1] + "," + fired[2] + "," + fired[3] + "," + fired[4],
              "5.45x39 AP,5.45x39 AP,5.45x39,5.45x39 AP,5.45x39");
}

TEST_F(ModsScreen, FromTheWeaponListTheEditorSwitchesWeaponsAndReturnsToTheList) {
    TestWorld world(12);
    ASSERT_TRUE(world.LoadScene(content::LevelsSetup().startScene));
    world.Step(3);
    auto* store = FindObjectOfType<game::StoreWeapons>(true);
    auto* screen = FindObjectOfType<game::SettingsStartGame>(true);
    ASSERT_NE(store, nullptr);
    Tap(world, store->buttonShow);
    Tap(world, store->modsOpenButton);
    ASSERT_TRUE(store->modsScreen->activeInHierarchy());
    EXPECT_FALSE(store->mainScreen->activeSelf());
    EXPECT_EQ(store->settingWeapon, store->selectedMain);
    EXPECT_TRUE(Type(store, "5.45x39")->gameObject()->activeSelf());

    // The other weapon: the pistol with its own ammunition, then back to the rifle.
    Tap(world, store->modsTabButton);
    EXPECT_EQ(store->settingWeapon, store->selectedBackup);
    EXPECT_EQ(store->settingWeapon->id, "pistol");
    EXPECT_TRUE(Type(store, "9x19")->gameObject()->activeSelf());
    EXPECT_FALSE(Type(store, "5.45x39")->gameObject()->activeSelf());
    EXPECT_EQ(Views(store),
              "1:9x19 2:9x19 3:9x19 4:9x19 5:9x19 | 6:9x19 7:9x19 8:9x19 9:9x19 10:9x19 | 11:9x19 12:9x19");
    EXPECT_EQ(
        PlayerPrefs::GetString(game::WeaponOfStore::PatternKey(content::LevelsSetup().mode, "rifle"), "").substr(0, 16),
        "5.45x39,5.45x39,")
        << "the rifle's pattern was saved as it was left";
    Tap(world, store->modsTabButton);
    EXPECT_EQ(store->settingWeapon->id, "rifle");

    // Leaving goes back to the weapon list; its own close leaves the store.
    Tap(world, store->modsCloseButton);
    EXPECT_TRUE(store->gameObject()->activeSelf());
    EXPECT_TRUE(store->mainScreen->activeSelf());
    EXPECT_FALSE(store->modsScreen->activeSelf());
    Tap(world, store->buttonClose);
    EXPECT_FALSE(store->gameObject()->activeSelf());
    EXPECT_TRUE(screen->gameObject()->activeSelf());
}

}  // namespace
