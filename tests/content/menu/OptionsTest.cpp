// The options screen of the menu: the language rule and list, the blood and frame-rate options,
// option texts that are not numbers, sprite damage tied to the loading guard, and the player's
// own language file.
#include <string>

#include <gtest/gtest.h>

#include "content/data/Languages.h"
#include "engine/core/TestWorld.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/MainMenu/GameSettingsLoad.h"
#include "game/MainMenu/SettingsGame.h"
#include "content/menu/MenuFixture.h"
#include "game/Weapon/WeaponArrow.h"

using namespace engine;
using game::GameSettingsLoad;
using game::LoadingScreen;
using game::PrefsFile;
using game::SettingsGame;
using menutest::Find;

namespace {

// Tests the options at two levels: some cases call the static rules and language lists directly,
// others load the Menu scene into a TestWorld and work the SettingsGame found there. Preferences,
// guard and files that a scene case prepares go in before the menu opens; the case then changes
// controls and reads what Save or UpdateComponent left in preferences, statics and the pending
// scene. That state is largely static and outlives a world, so the case without the fixture that
// changes it puts it back itself.
class Options : public menutest::MenuTest {
protected:
    // A failed load is recorded but does not stop the test, so the result has to be checked for
    // null before use.
    SettingsGame* OpenMenu(TestWorld& world) {
        EXPECT_TRUE(world.LoadScene("Menu"));
        world.Step(2);
        return FindObjectOfType<SettingsGame>(true);
    }
};

TEST(LanguageRule, TheDefaultLanguageOfEachDevice) {
    using L = SystemLanguage;
    GameSettingsLoad full;
    full.languageList = {{"English", "English", L::English, "English"},
                         {"Russian", "Русский", L::Russian, "Russian"},
                         {"User", "My language", L::Unknown, "UserLanguage"}};
    GameSettingsLoad ukrainianFirst;
    ukrainianFirst.languageList = {{"English", "English", L::English, "English"},
                                   {"Ukr", "Українська", L::Ukrainian, "Ukr"},
                                   {"Russian", "Русский", L::Russian, "Russian"}};
    // User stands first so that the fallback to the first entry can be told from a choice of
    // Russian.
    GameSettingsLoad noEnglish;
    noEnglish.languageList = {{"User", "My language", L::Unknown, "UserLanguage"},
                              {"Russian", "Русский", L::Russian, "Russian"}};
    struct Row {
        const GameSettingsLoad* list;
        L device;
        const char* expected;
    };
    const Row rows[] = {
        {&full, L::English, "English"},         {&full, L::Russian, "Russian"},
        {&full, L::Ukrainian, "Russian"},       {&full, L::Belarusian, "Russian"},
        {&full, L::Other, "English"},    // a German device gets English, not Russian
        {&full, L::Unknown, "English"},  // the player's own language is never a device's
        {&ukrainianFirst, L::Ukrainian, "Ukr"}, {&ukrainianFirst, L::Belarusian, "Ukr"},
        {&noEnglish, L::Other, "User"},  // no English entry: the first entry
    };
    for (const Row& r : rows) {
        const game::LanguageTextFile* e = r.list->GetDefaultLanguage(r.device);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->id, r.expected) << static_cast<int>(r.device);
    }
}

TEST_F(Options, ASavedLanguageThatMatchesNothingSelectsTheLastEntry) {
    // Written straight to the preferences because SwitchLanguage refuses an id that is not in the
    // list, as the second check shows.
    PrefsFile::SetString(GameSettingsLoad::kKey, "Klingon");
    EXPECT_EQ(content::LanguageSettings()->GetSavedLanguage()->id, "User");
    EXPECT_FALSE(content::LanguageSettings()->SwitchLanguage("Klingon"));
    TestWorld world;
    SettingsGame* s = OpenMenu(world);
    ASSERT_NE(s, nullptr);
    s->ShowScreen();
    // Values count from 0, so 2 is the third entry, User.
    EXPECT_EQ(s->langDropdown->value(), 2);
    // Switching by the shown name stores the id and reports the change once.
    EXPECT_TRUE(content::LanguageSettings()->SwitchLanguage("Русский"));
    EXPECT_EQ(PrefsFile::GetString(GameSettingsLoad::kKey, ""), "Russian");
    // False also means no change: the entry exists but is already selected.
    EXPECT_FALSE(content::LanguageSettings()->SwitchLanguage("Russian"));
    EXPECT_EQ(game::SimpleLocalisation::GetString(2102, "?"), "Играть");
}

TEST(OptionValues, BloodFactorOfEachText) {
    struct Row {
        const char* text;
        int factor;
    };
    // Unreadable or out-of-range texts give the neutral factor 1, not 0, which here comes from
    // Disable alone. x20 is still taken and x25 is not, so the upper limit lies between them.
    const Row rows[] = {{"Disable", 0}, {"x1", 1}, {"x3", 3}, {"x20", 20}, {"x25", 1}, {"x?", 1}, {"", 1}, {"xx3", 1}};
    for (const Row& r : rows) EXPECT_EQ(SettingsGame::GetBloodValueDropdown(r.text), r.factor) << r.text;
}

TEST(OptionValues, FrameRateIndexRule) {
    // 50 differs from the rates named in the rows and from the 60 restored below, so a fallback to
    // the start rate is recognisable.
    SettingsGame::startFrameRate = 50;
    struct Row {
        int index;
        const char* text;
        int fps;
        int vsync;
    };
    // Index 0 ignores the text: with 120 it still gives the start rate and vsync 1. Other indexes
    // use the number with vsync 0, and a text that is no number ends like index 0.
    const Row rows[] = {{0, "VSync", 50, 1}, {0, "120", 50, 1}, {1, "30", 30, 0}, {5, "120", 120, 0}, {2, "fast", 50, 1}};
    for (const Row& r : rows) {
        SettingsGame::ApplyFrameRate(r.index, r.text);
        EXPECT_EQ(Application::targetFrameRate, r.fps) << r.index << r.text;
        EXPECT_EQ(Application::vSyncCount, r.vsync) << r.index << r.text;
    }
    // This case has no fixture to restore statics, and they would carry over into later tests. The
    // checks above are EXPECTs, so a failing row still reaches these lines.
    SettingsGame::startFrameRate = 0;
    Application::targetFrameRate = 60;
    Application::vSyncCount = 0;
}

TEST_F(Options, OptionTextsThatAreNotNumbersFallBackToTheDefaults) {
    TestWorld world;
    SettingsGame* s = OpenMenu(world);
    ASSERT_NE(s, nullptr);
    s->maxRagdollsDropdown->options[2].text = "many";
    s->bloodScaleDropdown->options[3].text = "x?";
    s->maxRagdollsDropdown->SetValueWithoutNotify(2);
    s->bloodScaleDropdown->SetValueWithoutNotify(3);
    s->UpdateComponent();
    EXPECT_EQ(game::ZombieInHome::maxRagdolls(), SettingsGame::kDefaultRagdolls);
    EXPECT_EQ(game::WeaponArrow::sceneGroundArrow.size(), 18u);
    // The text x? counts as factor 1, so the limit is the start number unscaled.
    EXPECT_EQ(game::Blood::max, SettingsGame::startBloodSourceNum);
    EXPECT_TRUE(game::WeaponCartridge::effectsHitIsEnabled);
}

// The guard is set when isEnable() is false, so the expectations read the opposite way round.
// Opening the menu must leave it alone; saving with damage switched on clears it.
TEST_F(Options, SpriteDamageIsOffWhileTheLoadingGuardIsSetAndSwitchingItOnReloads) {
    // A start that found the guard set (an earlier start never reached the menu).
    LoadingScreen::SetIsEnable(false);
    LoadingScreen::startEnable = false;
    // Stored as on, so the off state seen below comes from the guard and not from a missing
    // preference.
    PrefsFile::SetBool("damage", true);
    TestWorld world;
    SettingsGame* s = OpenMenu(world);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(LoadingScreen::isEnable()) << "the menu leaves the guard as the loading screen found it";
    EXPECT_FALSE(s->damageToggle->isOn());
    // Rereading the stored preferences shows that off was written when the menu opened, before
    // ShowScreen or Save. The default of true keeps a missing key from passing.
    PrefsFile::Reload();
    EXPECT_FALSE(PrefsFile::GetBool("damage", true)) << "stored off at once";
    EXPECT_FALSE(game::DamageOfSprite::areaEnabled);

    s->ShowScreen();
    s->damageToggle->SetIsOn(true);
    s->Save();
    EXPECT_TRUE(LoadingScreen::isEnable());
    EXPECT_EQ(SceneManager::pendingScene(), "Loading") << "the loading screen prepares the damaged copies";
}

TEST_F(Options, WithTheGuardClearSavingDamageOffSetsIt) {
    TestWorld world;
    SettingsGame* s = OpenMenu(world);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->damageToggle->isOn());
    s->ShowScreen();
    s->damageToggle->SetIsOn(false);
    s->Save();
    EXPECT_FALSE(LoadingScreen::isEnable()) << "the next start skips the loading steps";
    EXPECT_EQ(SceneManager::pendingScene(), "") << "nothing to reload without a language change";
}

TEST_F(Options, TheOwnLanguageFileStartsCompleteAndTheEditIsWrittenAtOnce) {
    const std::string path = SettingsGame::LanguageFilePath("UserLanguage");
    struct Row {
        const char* before;
        bool rewritten;
    };
    // A missing file and one of three lines are replaced; five lines are kept. The second and
    // third rows share their first three lines, so it is the two further entries that decide.
    const Row rows[] = {{nullptr, true}, {"1=a\n2=b\n3=c\n", true}, {"1=a\n2=b\n3=c\n4=d\n5=e\n", false}};
    for (const Row& r : rows) {
        TestWorld world;
        std::filesystem::remove(path);
        if (r.before) {
            ASSERT_TRUE(WriteFileAtomic(path, r.before));
        }
        SettingsGame* s = OpenMenu(world);
        ASSERT_NE(s, nullptr);
        s->ShowScreen();
        std::string now;
        ASSERT_TRUE(ReadFile(path, now));
        if (r.rewritten) {
            EXPECT_EQ(now, *game::SimpleLocalisation::LoadBuiltInText("English")) << "from the selected language";
        } else {
            EXPECT_EQ(now, r.before);
        }
        EXPECT_EQ(s->languageInput->text(), GameSettingsLoad::TextOf(*content::LanguageSettings()->GetSavedLanguage()));
    }

    TestWorld world;
    SettingsGame* s = OpenMenu(world);
    s->ShowScreen();
    s->languageInput->SetText("2102=Go!\n");
    // The end of editing is raised by hand, as no player leaves the field here.
    s->languageInput->onEndEdit.Invoke(s->languageInput->text());
    std::string now;
    ASSERT_TRUE(ReadFile(path, now));
    EXPECT_EQ(now, "2102=Go!\n");
    EXPECT_TRUE(s->isChangeLanguage);
    EXPECT_EQ(s->langDropdown->value(), 2);
    s->Save();
    EXPECT_EQ(PrefsFile::GetString(GameSettingsLoad::kKey, ""), "User");
    EXPECT_EQ(game::SimpleLocalisation::GetString(2102, "?"), "Go!");
    EXPECT_EQ(SceneManager::pendingScene(), "Loading");
}

}  // namespace
