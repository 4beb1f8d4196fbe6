// The level HUD: the money display, the flashing score text, the barricade repair panel, the
// mines screen's store and the level title's phases.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/MinefiledScreen.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/UI/DisplayMoney.h"
#include "game/UI/ScreenTitleLevel.h"
#include "game/UI/TextScores.h"
#include "game/core/PrefsFile.h"
#include "game/session/RepairBarricade.h"
#include "game/zombies/ZombieBarricade.h"

using game::PrefsFile;

namespace {

// Adds a Text on a new object and hands back the component, so a test can wire it into a screen's
// field and read it later. The text starts empty unless given, so whatever a check finds there was
// written by the screen under test.
engine::Text* Label(const std::string& name, engine::Transform* parent = nullptr, const std::string& text = "") {
    auto* t = engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
    t->SetText(text);
    return t;
}

// Gives each test its own prefs directory and a wallet of 100. Prefs, wallet and barricade health
// are class-wide and outlive a test, which is why SetUp and TearDown handle them here and not in
// the tests.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old path is kept before the switch, since TearDown has no other way to put it back.
        oldDir_ = engine::Application::persistentDataPath();
        // The directory carries the running test's name, for example
        // "hud-RepairPanelBarAndNumber", so two tests do not share a prefs file.
        dir_ = oldDir_ + "/hud-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left behind, or a stored mine count or wallet would carry
        // over. remove_all accepts a directory that is not there.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Application::SetDataPath(dir_);
        // The reload follows the path switch so that the prefs belong to the new directory.
        // SetMoney comes last so that its amount is not lost to the reload.
        PrefsFile::Reload();
        game::StoreWeapons::SetMoney(100);
    }
    void TearDown() override {
        PrefsFile::Reload();
        engine::Application::SetDataPath(oldDir_);
        // A static value: without this, the health set by one repair test would be the starting
        // health of the next one.
        game::ZombieBarricade::currentHealth = -1;
    }
    game::StoreWeapons* Store() {
        auto* s = engine::GameObject::Create("Store")->AddComponent<game::StoreWeapons>();
        s->idStore = "m";
        return s;
    }
    engine::TestWorld world_{4};
    std::string oldDir_, dir_;
};

// The wallet already holds 100 from SetUp, yet the first display shows $0: it reads the key
// "money", and SetMoney did not write that key. The text is checked without a world step, so it
// must be filled as the component is added, and the Text has to be on the object by then.
TEST_F(HudTest, MoneyDisplayReadsTheBareWalletKey) {
    auto* a = engine::GameObject::Create("Money");
    a->AddComponent<engine::Text>();
    a->AddComponent<game::DisplayMoney>();
    EXPECT_EQ(a->GetComponent<engine::Text>()->text(), "$0");
    PrefsFile::SetInt("money", 345);
    // A second display is made because the first one is not expected to follow the later change of
    // the key.
    auto* b = engine::GameObject::Create("Money");
    b->AddComponent<engine::Text>();
    b->AddComponent<game::DisplayMoney>();
    EXPECT_EQ(b->GetComponent<engine::Text>()->text(), "$345");
}

TEST_F(HudTest, ScoreTextFlashesOnAChangeAndFadesBackInASecond) {
    auto* g = engine::GameObject::Create("Scores");
    auto* text = g->AddComponent<engine::Text>();
    // Set before TextScores is added, because this is the resting color the fade has to return to.
    text->color = {0.2f, 0.2f, 0.2f, 1};
    auto* s = g->AddComponent<game::TextScores>();
    s->colorAdd = {1, 1, 0, 1};
    // A new score text already stands at 0, so this call writes the text but leaves the timer
    // alone.
    s->SetValue(0);
    EXPECT_EQ(text->text(), "0");
    EXPECT_EQ(s->timer, 0) << "the same value does not flash";
    s->SetValue(120);
    EXPECT_EQ(text->text(), "120");
    EXPECT_EQ(text->color, (engine::Color{1, 1, 0, 1}));
    world_.StepSeconds(0.5f);
    // Halfway through the second, each channel is midway between flash and rest: red 0.2 + 0.8 *
    // 0.5 = 0.6, blue 0.2 * 0.5 = 0.1. The tolerance leaves room for the frame the check falls on.
    EXPECT_NEAR(text->color.r, 0.2f + 0.8f * 0.5f, 0.05f);
    EXPECT_NEAR(text->color.b, 0.2f * 0.5f, 0.05f);
    world_.StepSeconds(0.6f);
    // 1.1 s have passed, more than the fade's second. The comparison is exact, so the fade must
    // end on the resting color itself and not on its last blend.
    EXPECT_EQ(text->color, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
}

TEST_F(HudTest, RepairPanelBarAndNumber) {
    auto* panel = engine::GameObject::Create("Repair");
    auto* r = panel->AddComponent<game::RepairBarricade>();
    r->healthBarricade = Label("Health", panel->transform());
    r->healthIndicator = engine::GameObject::Create("Bar", panel->transform())->AddComponent<engine::Image>();
    struct Case {
        float health;
        float width;
        const char* text;
        float r, g;
    };
    // The health is cut to a whole number before use: 99.7 shows "99" and a width of 0.99. The
    // bar's width stops at 0 for -1, while the text still shows "-1". The colors fit red = 2 * (1
    // - width) and green = 2 * width, both held to 1: a width of 0.99 gives red 0.02 and green 1,
    // and 0.5 gives both in full.
    const Case cases[] = {
        {-1, 0, "-1", 1, 0}, {99.7f, 0.99f, "99", 0.02f, 1}, {50, 0.5f, "50", 1, 1}, {100, 1, "100", 0, 1}};
    for (const auto& c : cases) {
        game::ZombieBarricade::currentHealth = c.health;
        r->UpdateIndicator();
        EXPECT_NEAR(r->healthIndicator->transform()->localScale().x, c.width, 1e-5f) << c.health;
        EXPECT_EQ(r->healthBarricade->text(), c.text);
        EXPECT_NEAR(r->healthIndicator->color.r, c.r, 0.02f) << c.health;
        EXPECT_NEAR(r->healthIndicator->color.g, c.g, 0.02f) << c.health;
    }
}

TEST_F(HudTest, RepairBuysUpToFullAndBlinksWhenFull) {
    auto* panel = engine::GameObject::Create("Repair");
    auto* r = panel->AddComponent<game::RepairBarricade>();
    r->gameMode = "crowd";
    r->cost = 30;
    r->sizeRecoveryHelath = 10;
    r->storeWeapon = Store();
    r->money = Label("Money", panel->transform());
    r->healthBarricade = Label("Health", panel->transform());
    r->healthIndicator = engine::GameObject::Create("Bar", panel->transform())->AddComponent<engine::Image>();
    // Runs the panel's first frame, which hides it. Show has to come after this step, or that
    // first frame would still be ahead.
    world_.Step();
    EXPECT_FALSE(panel->activeSelf()) << "hidden from its first frame";
    r->Show();
    game::ZombieBarricade::currentHealth = 95;
    r->RepairAddHealth();
    // 95 + 10 would be 105; the result is held at 100. The price stays the full 30 although only 5
    // points were gained.
    EXPECT_FLOAT_EQ(game::ZombieBarricade::currentHealth, 100);
    // The health is stored per mode, under the mode's name followed by "barricadeHealth".
    EXPECT_FLOAT_EQ(PrefsFile::GetFloat("crowdbarricadeHealth", 0), 100);
    EXPECT_EQ(game::StoreWeapons::money(), 70);
    r->RepairAddHealth();
    EXPECT_EQ(game::StoreWeapons::money(), 70) << "nothing is paid at full health";
    // The blink begins inside the refused call itself, with the bar going dark before a frame has
    // passed. The bar is back by 0.2 s, the number is dark at 0.35 s, and both are visible at 0.55
    // s.
    EXPECT_FALSE(r->healthIndicator->gameObject()->activeSelf());
    world_.StepSeconds(0.2f);
    EXPECT_TRUE(r->healthIndicator->gameObject()->activeSelf());
    world_.StepSeconds(0.15f);
    EXPECT_FALSE(r->healthBarricade->gameObject()->activeSelf());
    world_.StepSeconds(0.2f);
    EXPECT_TRUE(r->healthIndicator->gameObject()->activeSelf());
    EXPECT_TRUE(r->healthBarricade->gameObject()->activeSelf());

    game::StoreWeapons::SetMoney(10);
    game::ZombieBarricade::currentHealth = 40;
    r->RepairAddHealth();
    EXPECT_FLOAT_EQ(game::ZombieBarricade::currentHealth, 40) << "not enough money";
}

TEST_F(HudTest, MinesStoreOpensForAnEmptyMineAndBuysIntoTheModesKey) {
    auto* g = engine::GameObject::Create("Mines");
    auto* m = g->AddComponent<game::MinefiledScreen>();
    m->gameMode = "M";
    m->storeWeapon = Store();
    m->windowStore = engine::GameObject::Create("Window", g->transform());
    m->moneyStore = Label("Money", m->windowStore->transform());
    m->mines = {{"a", nullptr, Label("A", g->transform()), 0}, {"b", nullptr, Label("B", g->transform()), 0}};
    // The last value is the price: buying "a" for 25 takes the wallet from 100 to 75.
    m->minesStore = {{"a", nullptr, Label("SA", g->transform()), 0, 25},
                     {"b", nullptr, Label("SB", g->transform()), 0, 40}};
    // Written before the first step because the screen reads its counts on its first frame. The
    // key is the mode, ".mine." and the mine's name.
    PrefsFile::SetInt("M.mine.b", 2);
    world_.Step();
    EXPECT_FALSE(m->windowStore->activeSelf());
    EXPECT_EQ(m->mines[1].textAmount->text(), "2");
    m->SelectMine("b");
    EXPECT_FALSE(m->windowStore->activeSelf()) << "mines left: no store";
    m->SelectMine("a");
    EXPECT_TRUE(m->windowStore->activeSelf());
    EXPECT_EQ(m->moneyStore->text(), "$100");
    // One purchase has to reach the prefs, the label on the mines screen, the label in the store
    // and the wallet; the checks below cover all four.
    m->BuyMine("a");
    EXPECT_EQ(PrefsFile::GetInt("M.mine.a", 0), 1);
    EXPECT_EQ(m->mines[0].textAmount->text(), "1");
    EXPECT_EQ(m->minesStore[0].textAmount->text(), "1");
    EXPECT_EQ(game::StoreWeapons::money(), 75);
}

TEST_F(HudTest, TitleShowsTheLevelNumberAndRunsItsPhases) {
    // Created inactive, so the check after ShowStart proves that the call itself switches the
    // title on.
    auto* g = engine::GameObject::Create("Title", nullptr, false);
    auto* t = g->AddComponent<game::ScreenTitleLevel>();
    // The blanks around the word are deliberate: ShowStart trims them before putting the number in
    // front, giving "3 Room".
    t->titleStart = Label("Start", g->transform(), "  Room ");
    t->titleComplete = Label("Complete", g->transform(), "Clear");
    t->ShowStart(3);
    EXPECT_EQ(t->titleStart->text(), "3 Room");
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(t->titleComplete->gameObject()->activeSelf());

    engine::Time::timeScale = 0;
    // 3 s is longer than the title's 1.75 s, so a timer that ignored the time scale would have
    // hidden it by now.
    world_.StepSeconds(3);
    EXPECT_TRUE(g->activeSelf()) << "a paused game holds the title";
    engine::Time::timeScale = 1;
    world_.StepSeconds(1.8f);
    EXPECT_FALSE(g->activeSelf()) << "the start title shows 1.75 s";
    EXPECT_EQ(t->titleStart->transform()->localScale(), (engine::Vector3{1, 1, 1})) << "back at rest after its jolts";

    int called = 0;
    t->ShowCompelete([&called] { ++called; });
    // The complete title waits 5 s: still hidden at 4.9 s, visible at 5.1 s. The callback then
    // comes between 7.5 s and 7.7 s after the call.
    world_.StepSeconds(4.9f);
    EXPECT_FALSE(t->titleComplete->gameObject()->activeSelf());
    world_.StepSeconds(0.2f);
    EXPECT_TRUE(t->titleComplete->gameObject()->activeSelf());
    world_.StepSeconds(2.4f);
    EXPECT_EQ(called, 0);
    world_.StepSeconds(0.2f);
    EXPECT_EQ(called, 1);
    world_.StepSeconds(3);
    EXPECT_EQ(called, 1) << "the completion runs once";
    EXPECT_TRUE(g->activeSelf());
}

}  // namespace
