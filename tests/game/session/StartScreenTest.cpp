// The start screen of a mode: the stored-version test, waking into a new or the same run, the
// plausibility codes of a start, the order of the start button's work, the save notice, the
// spawn-interval slider and the one-life button.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "SessionTestSupport.h"
#include "support/FreshRun.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/session/SettingsStartGame.h"
#include "game/session/ZombiesInRoom.h"
#include "game/zombies/ZombieInHome.h"

namespace fs = std::filesystem;
using game::PrefsFile;
using game::SettingsStartGame;
using game::StoreWeapons;

namespace {

// The codes recorded for the form so far go (they are kept in both stores).
void ClearCodes(const std::string& form = "lvForm") {
    // Both stores have to be cleared. A code left in either one would show up in the list that the
    // next start records.
    PrefsFile::DeleteKey(form + "SprBonus");
    engine::PlayerPrefs::DeleteKey(form + "BonusList");
}

TEST(StoredVersion, OldOnlyWhenNoStoredVersionReachesTheOldestKept) {
    struct Case {
        const char* stored;
        bool old;
    };
    // Versions compare part by part as numbers, so 1.10 is newer than 1.9.2, while 1.9 without a
    // third part is older. Empty entries are skipped. An entry that cannot be read, such as 1.9.x
    // or beta, keeps the list from counting as old, and so does an empty list.
    const Case cases[] = {
        {"1.9.1;", true},   {"1.9.1;1.9.2;", false}, {"1.10;", false},    {"2.0;", false},        {"", false},
        {"1.8;1.9;", true}, {"1.9.x;", false},       {";;1.9.1;;", true}, {"1.9.1;beta;", false}, {"0.1.0;", true},
    };
    // The number 192 stands for the oldest version kept, 1.9.2, one digit for each part.
    for (const Case& c : cases) EXPECT_EQ(SettingsStartGame::IsOldVersion(c.stored, "9.9.9", 192), c.old) << c.stored;
    EXPECT_EQ(SettingsStartGame::VersionOfNumber(192), "1.9.2");
    // Whatever this build writes is never taken as old.
    const std::string v = engine::Application::version();
    EXPECT_FALSE(SettingsStartGame::IsOldVersion(v, v, 192));
    EXPECT_FALSE(SettingsStartGame::IsOldVersion(v + ";", v, 192));
    EXPECT_FALSE(SettingsStartGame::IsOldVersion(v + ";", "99.0", 192));
}

// Fixture of the start screen tests. A test first puts stored keys or static run state in place
// and then calls Build, because the screen and its store read them while waking at the end of that
// call. Texts are checked after a further frame.
class StartScreen : public ::testing::Test {
protected:
    void SetUp() override {
        game::ZombiesInRoom::scaleInterval = 1;
        world_ = std::make_unique<engine::TestWorld>(1);
    }
    // The world goes first, so that whatever its objects do on their way out is over before the
    // statics are put back.
    void TearDown() override {
        world_.reset();
        game::SendHighscores::ExitGameMode();
        game::Player::OnExitMainMenu();
        game::ZombiesInRoom::scaleInterval = 1;
    }

    engine::Text* Label(const std::string& name, engine::Transform* parent) {
        auto* rt = engine::CreateUIObject(name, parent);
        return rt->gameObject()->AddComponent<engine::Text>();
    }

    // A canvas with a store "lv" (rifle and pistol, both given at the first visit) and the
    // start screen of mode "lv" beside it. Both wake at the end of the call.
    SettingsStartGame* Build(int startLives = 3, int startMoney = 1000, const std::string& form = "lvForm") {
        // All fields below are filled before the scope closes. Without it the store would wake as
        // soon as it is added, with no id, no money and no weapons.
        engine::BuildScope scope;
        auto* canvas = engine::CreateUIObject("Canvas", static_cast<engine::Transform*>(nullptr));
        auto* storeRt = engine::CreateUIObject("Store", canvas->transform());
        store_ = storeRt->gameObject()->AddComponent<StoreWeapons>();
        store_->idStore = "lv";
        store_->startMoney = startMoney;
        store_->container = engine::CreateUIObject("Container", storeRt->transform());
        for (const char* id : {"rifle", "pistol"}) {
            auto* t =
                engine::CreateUIObject(id, store_->container->transform())->gameObject()->AddComponent<game::WeaponOfStore>();
            t->id = id;
            t->cost = 500;
            // Two different profits, both exact as floats, let the start test see that main and
            // backup weapon are not mixed up.
            t->profitHit = std::string(id) == "rifle" ? 1.25f : 0.5f;
            t->price = Label("Price", t->transform());
            (std::string(id) == "rifle" ? store_->selectedMain : store_->selectedBackup) = t;
        }
        auto* screenRt = engine::CreateUIObject("Screen", canvas->transform());
        screen_ = screenRt->gameObject()->AddComponent<SettingsStartGame>();
        screen_->nameGameMode = "lv";
        screen_->formHigscores = form;
        screen_->startNumLives = startLives;
        screen_->weaponReset = true;
        screen_->sceneGameLevel = "StartScreenTestLevel";
        screen_->sceneMainMenu = "StartScreenTestMenu";
        screen_->statusSaved = Label("Saved", screenRt->transform());
        // The notice test relies on this size: it expects twice 20.
        screen_->statusSaved->fontSize = 20;
        screen_->moneyDisplay = Label("Money", screenRt->transform());
        screen_->numLivesText = Label("Lives", screenRt->transform());
        screen_->scoresDisplay = Label("Scores", screenRt->transform());
        return screen_;
    }

    // Both are set anew by Build. After an engine reset they point to destroyed objects until
    // Build has run again.
    StoreWeapons* store_ = nullptr;
    SettingsStartGame* screen_ = nullptr;
    testsupport::FreshRun run_{std::string("start-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::unique_ptr<engine::TestWorld> world_;
};

// Stored keys are the mode's name followed by the field, so "lv" and "kills" give "lvkills". Seven
// stored lives are cut to the three of the mode, and without a stored wallet the store's start
// money counts.
TEST_F(StartScreen, ANewRunIsLoadedFromTheModesKeysWithLivesCut) {
    PrefsFile::SetInt("lvnumOfLives", 7);
    PrefsFile::SetInt("lvidGameLevel", 4);
    PrefsFile::SetFloat("lvscores", 4.0012f);
    PrefsFile::SetInt("lvkills", 12);
    // The version is the oldest one kept, so the progress is loaded and not reset as old.
    PrefsFile::SetString("lvversion", "1.9.2;");
    Build(3);
    world_->Step();
    EXPECT_EQ(SettingsStartGame::gameMode, "lv");
    EXPECT_EQ(SettingsStartGame::numLives, 3) << "lives above the mode's start lives are cut";
    EXPECT_EQ(SettingsStartGame::currentCorridor, 4);
    EXPECT_EQ(SettingsStartGame::kills(), 12);
    EXPECT_EQ(SettingsStartGame::allMoney, 1000) << "the store's start money";
    EXPECT_EQ(SettingsStartGame::idFormHigscores, "lvForm");
    EXPECT_EQ(screen_->numLivesText->text(), "3");
    EXPECT_EQ(screen_->moneyDisplay->text(), "$1000");
    EXPECT_EQ(StoreWeapons::money(), 1000);
}

TEST_F(StartScreen, AnOldStoredVersionResetsTheWalletAndTheProgress) {
    struct Case {
        const char* versions;
        bool reset;
    };
    for (const Case& c : {Case{"1.9.1;", true}, Case{"1.9.1;1.9.2;", false}, Case{"1.10;", false}}) {
        // Each case needs an untouched start: first the old scene goes, then the static run and
        // store state, then the stored keys.
        engine::Engine::Get().Reset();
        SettingsStartGame::ResetRun();
        StoreWeapons::ResetAll();
        PrefsFile::DeleteAll();
        PrefsFile::SetString("lvversion", c.versions);
        PrefsFile::SetInt("lvbestResVer", 192);
        // All five keys get the value 2, so a kept corridor reads 2 and a reset one reads 0.
        for (const char* k : {"idGameLevel", "scores", "numOfLives", "playerHealth", "scoresBest"})
            PrefsFile::SetInt(std::string("lv") + k, 2);
        PrefsFile::SetInt("lvmoney", 700);
        Build();
        // An old version leads to 4500, which is neither the stored 700 nor the start money of
        // 1000 that Build passes. A kept version leaves the 700 alone.
        EXPECT_EQ(StoreWeapons::money(), c.reset ? 4500 : 700) << c.versions;
        // The keys themselves have to be gone after a reset; a stored zero would not pass.
        for (const char* k : {"idGameLevel", "scores", "numOfLives", "playerHealth", "scoresBest"})
            EXPECT_EQ(PrefsFile::HasKey(std::string("lv") + k), !c.reset) << c.versions << " " << k;
        EXPECT_EQ(SettingsStartGame::currentCorridor, c.reset ? 0 : 2) << c.versions;
    }
}

TEST_F(StartScreen, ComingBackToTheSameModeKeepsTheRunSavesAndShowsACheck) {
    // The static mode already equals the mode of the screen, which is what marks a return to a
    // running run. Waking must then keep these values and not load the stored ones.
    SettingsStartGame::gameMode = "lv";
    SettingsStartGame::numLives = 2;
    SettingsStartGame::currentCorridor = 5;
    SettingsStartGame::SetScores(5.003f);
    SettingsStartGame::startScores = 4.002f;
    StoreWeapons::id = "lv";
    StoreWeapons::SetMoney(321);
    // The stored corridor differs from the running one on purpose. If the run were loaded again,
    // the corridor would be 9 and not 5.
    PrefsFile::SetInt("lvidGameLevel", 9);  // unsaved: the save writes it
    Build();
    EXPECT_EQ(SettingsStartGame::currentCorridor, 5);
    EXPECT_EQ(StoreWeapons::money(), 321);
    EXPECT_TRUE(fs::exists(PrefsFile::FilePath()));
    world_->Step();
    EXPECT_EQ(screen_->numLivesText->text(), "2");
    // The gain is the score now minus the score at the start of the level: 5.003 - 4.002 = 1.001.
    // About 2.8 s later the full score has taken its place.
    EXPECT_EQ(screen_->scoresDisplay->text(), "+1.001") << "the level's gain blinks first";
    world_->StepSeconds(0.6f);
    EXPECT_TRUE(screen_->statusSaved->gameObject()->activeSelf());
    EXPECT_EQ(screen_->statusSaved->text(), "\xE2\x9C\x93");
    world_->StepSeconds(2.2f);
    EXPECT_EQ(screen_->scoresDisplay->text(), "5.003");
    EXPECT_TRUE(screen_->scoresDisplay->gameObject()->activeSelf());
}

TEST_F(StartScreen, TheSaveNoticeIsShownAtTwiceItsOwnSizeEveryTime) {
    Build();
    world_->Step();
    // Shown three times because the size is changed on the label itself. Doubling the current size
    // would give 40, 80 and 160; it has to be 40 each time.
    for (int shown = 0; shown < 3; ++shown) {
        // Emptied first, so that the text found later must have been written by this call.
        screen_->statusSaved->SetText("");
        screen_->DisplayStatusSave(true);
        world_->StepSeconds(0.6f);
        EXPECT_EQ(screen_->statusSaved->text(), "\xE2\x9C\x93");
        EXPECT_EQ(screen_->statusSaved->fontSize, 40) << "shown " << shown + 1 << " times";
        // 2.2 s after the call a successful notice has gone again. The failed one below is checked
        // after 3 s and has to be still there.
        world_->StepSeconds(1.6f);
        EXPECT_FALSE(screen_->statusSaved->gameObject()->activeSelf());
    }
    screen_->statusSaved->SetText("");
    screen_->DisplayStatusSave(false);
    world_->StepSeconds(3);
    EXPECT_EQ(screen_->statusSaved->text(), "Error 1486: Could not execute writing a file to your device");
    EXPECT_TRUE(screen_->statusSaved->gameObject()->activeSelf()) << "a failed save stays on screen";
}

// One start per case: the store's start money, the run's kills and lives, the wallet, the
// games played; the codes the start records.
TEST_F(StartScreen, TheStartRecordsPlausibilityCodes) {
    struct Case {
        const char* name;
        int startMoney;
        int kills;
        int lives;
        int wallet;
        int numGame;
        bool free;
        const char* form;
        const char* codes;
    };
    // Neighbouring rows differ in what decides. 90000 gives 502 after one game and nothing after
    // two; 2000 with no start money gives 504 with three lives and nothing with one; 600 without a
    // kill gives 501. Free mode and a screen without a form record nothing at all.
    const Case cases[] = {
        {"plain", 1000, 3, 3, 900, 1, false, "lvForm", ""},
        {"rich for its games", 1000, 3, 3, 90000, 1, false, "lvForm", "502;"},
        {"rich over many games", 1000, 3, 3, 90000, 2, false, "lvForm", ""},
        {"more money than kills earn", 0, 3, 3, 2000, 1, false, "lvForm", "504;"},
        {"money without kills", 0, 0, 3, 600, 1, false, "lvForm", "501;"},
        {"a mode with one life", 0, 3, 1, 2000, 1, false, "lvForm", ""},
        {"free mode", 0, 0, 3, 90000, 1, true, "lvForm", ""},
        {"no form", 0, 0, 3, 90000, 1, false, "", ""},
    };
    for (const Case& c : cases) {
        engine::Engine::Get().Reset();
        SettingsStartGame::ResetRun();
        StoreWeapons::ResetAll();
        PrefsFile::DeleteAll();
        PrefsFile::SetInt("lvkills", c.kills);
        PrefsFile::SetInt("lvnumGame", c.numGame);
        PrefsFile::SetInt("lvmoney", c.wallet);
        Build(c.lives, c.startMoney, c.form);
        world_->Step();
        // Free mode is switched on after the screen has woken and before the start, where the
        // codes are worked out.
        if (c.free) StoreWeapons::freeMode = true;
        // The wallet is set again after waking, so that the start sees exactly the sum of the
        // case.
        StoreWeapons::SetMoney(c.wallet);
        screen_->LoadScene();
        EXPECT_EQ(game::SendHighscores::bonusList(), c.codes) << c.name;
        game::SendHighscores::ExitGameMode();
        // The file store is emptied at the top of the loop, but the codes are also kept in
        // PlayerPrefs, and this removes that copy too.
        ClearCodes();
    }
}

TEST_F(StartScreen, AStartMismatchOfTheCacheNamesIsRecordedAndBothGetANewOne) {
    // The two stores hold the same key with different values, 5 and 6, which is the mismatch the
    // start looks for.
    engine::PlayerPrefs::SetInt("cacheName", 5);
    PrefsFile::SetInt("cacheName", 6);
    Build();
    world_->Step();
    screen_->LoadScene();
    EXPECT_EQ(game::SendHighscores::bonusList(), "278;");
    EXPECT_TRUE(PrefsFile::GetBool("cacheError", false));
    // The defaults differ, so two missing keys would fail the check; it passes just when both
    // stores hold the same new value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("cacheName", -1), PrefsFile::GetInt("cacheName", -2));
    ClearCodes();
    // The first start gave both stores one value, so a second start with the codes cleared has
    // nothing to record.
    screen_->LoadScene();
    EXPECT_EQ(game::SendHighscores::bonusList(), "") << "matching names record nothing";
}

TEST_F(StartScreen, TheStartButtonSnapshotsHandsOverSavesAndOpensTheLevel) {
    // A reference to the live counter, so the check at the end sees the new count; the number
    // before the start is copied beside it.
    int& levelLoads = sessiontest::SceneLoads("StartScreenTestLevel");
    const int before = levelLoads;
    // Health and kills come from the stored keys. They have to appear both in the snapshot of the
    // start and, for the health, in what the player is handed.
    PrefsFile::SetFloat("lvplayerHealth", 40);
    PrefsFile::SetInt("lvkills", 7);
    Build(1);
    world_->Step();
    // Counts left over from an earlier level. The start must set them to zero, while the run's own
    // seven kills are kept as startKills.
    game::ZombieInHome::kills = 4;
    game::ZombieInHome::countHandStrike = 2;
    SettingsStartGame::SetScores(2.5f);
    // Taken before the call. No frame runs in between, so the start time must be exactly 4.25 s
    // after it.
    const float now = engine::Time::unscaledTime;
    // The start has to work without its button as well.
    screen_->buttonStartGame = nullptr;
    screen_->LoadScene();

    EXPECT_EQ(game::ZombieInHome::kills, 0);
    EXPECT_EQ(game::ZombieInHome::countHandStrike, 0);
    EXPECT_EQ(SettingsStartGame::startScores, 2.5f);
    EXPECT_EQ(SettingsStartGame::startKills, 7);
    EXPECT_EQ(SettingsStartGame::startPlayerHealth, 40);
    EXPECT_TRUE(SettingsStartGame::lastWeaponReset);
    EXPECT_FALSE(SettingsStartGame::playerHasLives) << "one life: a mode without lives";
    EXPECT_FLOAT_EQ(SettingsStartGame::startTime, now + 4.25f);
    EXPECT_EQ(SettingsStartGame::countStart(), 1);
    EXPECT_EQ(game::Player::mainWeaponID, "rifle");
    EXPECT_EQ(game::Player::backupWeaponID, "pistol");
    EXPECT_EQ(game::Player::currentHealth, 40);
    EXPECT_FLOAT_EQ(game::Player::mainProfit, 1.25f);
    EXPECT_FLOAT_EQ(game::Player::backupProfit, 0.5f);
    EXPECT_FALSE(StoreWeapons::ammoRecordsEnabled);
    // Written before the level opens: a fresh read of the file has the start count.
    PrefsFile::Reload();
    EXPECT_EQ(PrefsFile::GetInt("lvcountStart", 0), 1);
    // The level opens in the frame after the call, which is why the file could be checked before
    // it.
    world_->Step();
    EXPECT_EQ(levelLoads, before + 1);
}

TEST_F(StartScreen, LeavingForTheMenuEndsTheStoresRunButKeepsTheRunsKeys) {
    // Called just to register the menu scene, so that leaving has something to load; the count is
    // not used.
    sessiontest::SceneLoads("StartScreenTestMenu");
    PrefsFile::SetInt("lvidGameLevel", 3);
    Build();
    world_->Step();
    // Leaving clears the static side, that is the mode, the store id and the ledger of purchases.
    // The stored corridor and the rifle given at the first visit must stay.
    screen_->ExitMainMenu();
    EXPECT_EQ(SettingsStartGame::gameMode, SettingsStartGame::NONE);
    EXPECT_EQ(StoreWeapons::id, "");
    EXPECT_TRUE(StoreWeapons::purchaseLedger.empty());
    EXPECT_EQ(PrefsFile::GetInt("lvidGameLevel", 0), 3);
    EXPECT_EQ(PrefsFile::GetInt("lvrifle", 0), 1) << "nothing is taken back";
}

TEST_F(StartScreen, TheSliderClosesUpTheZombiesAndScalesTheInterval) {
    SettingsStartGame* s = nullptr;
    {
        // This outer scope keeps the screen asleep after Build returns, so the icons and the
        // slider are in place when it wakes.
        engine::BuildScope scope;
        s = Build();
        engine::Transform* p = engine::CreateUIObject("Heads", s->transform())->transform();
        for (int i = 0; i < 2; ++i) {
            auto* rt = engine::CreateUIObject(i ? "ZombieRight" : "Zombie", p);
            // The two icons stand 50 apart, and that distance is the spacing of the whole row.
            rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {i * 50.0f, 0}, {30, 30});
            (i ? s->zombieIconRight : s->zombieIcon) = rt->gameObject()->AddComponent<engine::Image>();
        }
        auto* slider = engine::CreateUIObject("Slider", s->transform())->gameObject()->AddComponent<engine::Slider>();
        slider->SetMaxValue(10);
        s->zombieIntervalSlider = slider;
        s->zombieIntervalValue = Label("Interval", s->transform());
    }
    EXPECT_TRUE(s->zombieIcons.empty()) << "a value of 0 builds no icons";
    EXPECT_EQ(game::ZombiesInRoom::scaleInterval, 1);
    s->zombieIntervalSlider->SetValue(10);
    // The first move away from 0 builds the row: the two given icons and four new ones between
    // them. The right icon has to stay the last child.
    ASSERT_EQ(s->zombieIcons.size(), 6u);
    EXPECT_EQ(s->zombieIcon->transform()->parent()->GetChild(5), s->zombieIconRight->transform());
    EXPECT_EQ(s->zombieIcons[2]->gameObject()->name(), "Zombie2");
    EXPECT_EQ(game::ZombiesInRoom::scaleInterval, 0.5f);
    EXPECT_EQ(s->zombieIntervalValue->text(), "50%");
    EXPECT_EQ(SettingsStartGame::zombieInterval, 10);
    // At the far end every icon stands at its target: within the random offsets of the formula.
    for (int i = 0; i < 6; ++i) {
        // Icons move closer the further right they stand. Number 2 goes from 100 to 50 * (1 -
        // 1/6), about 41.7, and number 5 from 250 to about 72.9. The margins below leave room for
        // the random offsets.
        const float x = 50 * 0.5f * i * (1 - 0.5f * i / 6.0f);
        const engine::Vector2 at = s->zombieIcons[i]->rectTransform()->anchoredPosition();
        EXPECT_GE(at.x, x - 5) << i;
        EXPECT_LE(at.x, x + 4) << i;
        EXPECT_GE(at.y, -5) << i;
        EXPECT_LE(at.y, -1) << i;
    }
    s->zombieIntervalSlider->SetValue(0);
    // Back at 0 the row is spread out again without any offset: icon 3 stands at 3 * 50 = 150.
    EXPECT_EQ(s->zombieIcons[3]->rectTransform()->anchoredPosition(), engine::Vector2(150, 0));
    EXPECT_EQ(s->zombieIntervalValue->text(), "100%");
}

TEST_F(StartScreen, ALifeBoughtByItsButtonIsSavedWithTheRun) {
    Build();
    world_->Step();
    StoreWeapons::SetMoney(600);
    // The counter is static and would carry over from buttons built earlier.
    game::BuyingLives::numButtons = 0;
    auto* g = engine::GameObject::Create("BuyLife");
    g->AddComponent<engine::Button>();
    Label("Cost", g->transform());
    auto* b = g->AddComponent<game::BuyingLives>();
    // Set after the component was added, and still in time because they are used at the press: 600
    // - 250 leaves 350.
    b->cost = 250;
    b->storeWeapons = store_;
    g->GetComponent<engine::Button>()->Press();
    // The bought life is the fourth, one above the three the mode starts with; that cut belongs to
    // loading a run and not to buying.
    EXPECT_EQ(SettingsStartGame::numLives, 4);
    EXPECT_EQ(PrefsFile::GetInt("lvnumOfLives", 0), 4);
    EXPECT_EQ(PrefsFile::GetInt("lvbuyLives", 0), 1);
    EXPECT_EQ(StoreWeapons::money(), 350);
    // The button is off after one purchase, although 350 would pay for another life at 250.
    EXPECT_FALSE(g->GetComponent<engine::Button>()->interactable());
}

}  // namespace
