// The random-weapon mode as a player plays it: the start screen rolls a pair that stays through
// a visit to the menu and reveals it after the roll, the weapon screen tells its figures, the
// density slider bunches the zombie heads, the start button hands the pair to the level's player
// with no money per hit, the scripted player plays the park to its end, the menu opens on the
// result with the "park" keys saved, and the next visit shows the last game's weapons until the
// player asks for the new pair.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/LevelsData.h"
#include "content/art/StoreArt.h"
#include "content/scenes/HeadlessDemo.h"
#include "content/scenes/LevelScenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/GameMenu.h"
#include "game/MainMenu/GameResult.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/UI/AnimationImageUI.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/session/GameModeWeapon.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"

using namespace engine;
using game::GameModeWeapon;
using game::PrefsFile;

namespace {

class ParkMode : public ::testing::Test {
protected:
    void SetUp() override {
        old = Application::persistentDataPath();
        dir = old + "/e2e-park";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetDataPath(dir);
        PrefsFile::Reload();
        PlayerPrefs::Reload();
        Reset();
        content::RegisterAll();
    }
    void TearDown() override {
        Engine::Get().Reset();
        Reset();
        Application::SetDataPath(old);
        PrefsFile::Reload();
        PlayerPrefs::Reload();
    }
    static void Reset() {
        game::SettingsStartGame::ResetRun();
        GameModeWeapon::idMain = GameModeWeapon::idBackup = -1;
        GameModeWeapon::idResultMain.clear();
        GameModeWeapon::idResultBackup.clear();
        game::GameResult::ClearParameters();
    }
    std::string old, dir;
};

bool RunUntil(TestWorld& w, const std::string& scene, int cap) {
    for (int i = 0; i < cap && SceneManager::activeSceneName() != scene; ++i) w.Step();
    return SceneManager::activeSceneName() == scene;
}

// Whether the weapon frame shows a picture (its image is hidden during the roll).
bool Shown(game::WeaponImageUI* icon) { return icon->render->enabled(); }

TEST_F(ParkMode, TheRollRevealsThePairTheIconsPopAndTheWeaponScreenTellsTheFigures) {
    TestWorld world(5);  // 60 frames a second
    ASSERT_TRUE(world.LoadScene(content::ParkSetup().startScene));
    world.Step();
    auto* screen = FindObjectOfType<GameModeWeapon>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->animationImage, nullptr);
    ASSERT_NE(screen->mainWeapon, nullptr);
    EXPECT_GT(screen->animationImage->totalFrames(), 1);

    // The roll: the reels spin and the frames stay empty for 3.5 s.
    EXPECT_TRUE(screen->animationImage->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(screen->mainWeaponImage));
    EXPECT_FALSE(Shown(screen->backupWeaponImage));
    world.Step(200);  // 3.35 s
    EXPECT_FALSE(Shown(screen->mainWeaponImage));
    world.Step(12);
    EXPECT_TRUE(Shown(screen->mainWeaponImage));
    EXPECT_TRUE(Shown(screen->backupWeaponImage));
    EXPECT_FALSE(screen->animationImage->gameObject()->activeSelf());
    EXPECT_EQ(screen->mainWeaponImage->render->sprite(), screen->mainWeapon->icon);
    EXPECT_EQ(screen->backupWeaponImage->render->sprite(), screen->backupWeapon->icon);

    // The pop: up to 1.3 times the frames' scale of 1.7, held, and back within 0.6 s.
    world.Step(18);
    EXPECT_NEAR(screen->mainWeaponImage->transform()->localScale().x, 2.21f, 0.01f);
    EXPECT_NEAR(screen->backupWeaponImage->transform()->localScale().x, 2.21f, 0.01f);
    world.Step(30);
    EXPECT_FLOAT_EQ(screen->mainWeaponImage->transform()->localScale().x, 1.7f);

    // The density: at the slider's end six heads bunch up and the crowd comes twice as often.
    EXPECT_TRUE(screen->zombieIcons.empty()) << "a slider at 0 builds no heads";
    screen->zombieIntervalSlider->SetValue(10);
    ASSERT_EQ(screen->zombieIcons.size(), 6u);
    EXPECT_EQ(screen->zombieIcons[5]->gameObject()->name(), "Zombie5");
    // The last head starts at 5 x 52 and ends near 52 x 0.5 x 5 x (1 - 0.5 x 5 / 6) = 75.8.
    EXPECT_NEAR(screen->zombieIcons[5]->rectTransform()->anchoredPosition().x, 75.8f, 5.1f);
    EXPECT_EQ(screen->zombieIntervalValue->text(), "50%");
    EXPECT_FLOAT_EQ(GameModeWeapon::scaleInterval, 0.5f);
    screen->zombieIntervalSlider->SetValue(0);
    EXPECT_FLOAT_EQ(screen->zombieIcons[5]->rectTransform()->anchoredPosition().x, 260);
    EXPECT_EQ(screen->zombieIntervalValue->text(), "100%");
    screen->zombieIntervalSlider->SetValue(4);
    EXPECT_EQ(screen->zombieIntervalValue->text(), "80%");

    // The weapon screen in place of the start screen, and back.
    screen->buttonWeapons->Press();
    world.Step();
    EXPECT_TRUE(screen->screenWeapons->activeSelf());
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(screen->mainName->text(), screen->mainWeapon->nameFull);
    EXPECT_EQ(screen->backupName->text(), screen->backupWeapon->nameFull);
    EXPECT_EQ(screen->mainIcon->render->sprite(), screen->mainWeapon->icon);
    EXPECT_NE(screen->mainProperties->text().find(engine::FloatToString(screen->mainWeapon->efficiency)), std::string::npos)
        << screen->mainProperties->text();
    screen->buttonClose->Press();
    world.Step();
    EXPECT_FALSE(screen->screenWeapons->activeSelf());
    EXPECT_TRUE(screen->gameObject()->activeSelf());

    // The start hands the pair on with its ratings as score weights and no money per hit.
    const float mainRating = screen->mainWeapon->GetEfficiency();
    screen->buttonPlay->Press();
    ASSERT_TRUE(RunUntil(world, content::ParkSetup().scene, 5));
    EXPECT_FLOAT_EQ(game::Player::mainScale, mainRating);
    EXPECT_FLOAT_EQ(game::Player::mainProfit, 0);
    EXPECT_FLOAT_EQ(game::Player::backupProfit, 0);
    PrefsFile::Reload();
    EXPECT_FLOAT_EQ(PrefsFile::GetFloat("parkZombieInterval", -1), 4);
}

TEST_F(ParkMode, TheRolledPairPlaysTheParkToAResultWithTheParkKeys) {
    TestWorld world(5);
    const content::LevelSetup& park = content::ParkSetup();
    ASSERT_TRUE(world.LoadScene(park.startScene));
    world.Step(2);
    auto* screen = FindObjectOfType<GameModeWeapon>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->mainWeapon, nullptr);
    ASSERT_NE(screen->backupWeapon, nullptr);
    const std::string mainId = screen->mainWeapon->id, backupId = screen->backupWeapon->id;
    EXPECT_NE(mainId, backupId);

    // To the menu and back: the same pair.
    screen->buttonMainMenu->Press();
    ASSERT_TRUE(RunUntil(world, "Menu", 5));
    ASSERT_TRUE(world.LoadScene(park.startScene));
    world.Step(2);
    screen = FindObjectOfType<GameModeWeapon>(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mainWeapon->id, mainId);
    EXPECT_EQ(screen->backupWeapon->id, backupId);

    screen->buttonPlay->Press();
    ASSERT_TRUE(RunUntil(world, park.scene, 5));
    world.Step();
    game::Player* p = game::Player::onStage.get();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->mainWeapon.get(), nullptr);
    EXPECT_EQ(p->mainWeapon->gameObject()->name(), mainId);
    EXPECT_EQ(p->backupWeapon->gameObject()->name(), backupId);
    // The park's music plays from wherever in its loop the director started it.
    GameObject* music = GameObject::Find("Music");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(music->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(music->GetComponent<AudioSource>()->clip()->name(), "music_park");
    p->gameObject()->AddComponent<content::HeadlessDemoPlayer>();
    ASSERT_TRUE(RunUntil(world, "Menu", 60 * 300)) << "the park did not end";
    world.Step(2);

    ASSERT_GT(game::ZombieInHome::kills, 0);
    PrefsFile::Reload();
    EXPECT_EQ(PrefsFile::GetInt("parkCountDeaths", 0), 1);
    EXPECT_GT(PrefsFile::GetInt("parkBestScores", 0), 0);
    ASSERT_NE(game::GameResult::Find("scores"), nullptr);
    EXPECT_EQ(game::GameResult::Find("scores")->value, std::to_string(PrefsFile::GetInt("parkBestScores", 0)));
    auto* menu = FindObjectOfType<game::GameMenu>(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->lastChoice, game::GameMenu::FirstChoice::ResultScreen);
    ASSERT_NE(game::GameResult::Find("timePlay"), nullptr);
    ASSERT_NE(game::GameResult::Find("kills"), nullptr);
    EXPECT_EQ(game::GameResult::Find("kills")->value, std::to_string(game::ZombieInHome::kills));
    EXPECT_EQ(GameModeWeapon::idMain, -1) << "the next visit rolls a new pair";
    EXPECT_EQ(game::Player::onStage.get(), nullptr);

    // Back on the start screen: the last game's weapons, no roll, until the player asks for the
    // next pair.
    ASSERT_TRUE(world.LoadScene(park.startScene));
    world.Step(2);
    screen = FindObjectOfType<GameModeWeapon>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->closeResult, nullptr);
    EXPECT_TRUE(GameModeWeapon::idResultMain.empty()) << "the last game is shown once";
    EXPECT_FALSE(screen->animationImage->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(screen->mainWeaponImage));
    EXPECT_EQ(screen->mainWeaponImage->render->sprite(), content::storeart::WeaponPicture(mainId));
    EXPECT_EQ(screen->backupWeaponImage->render->sprite(), content::storeart::WeaponPicture(backupId));
    screen->closeResult->Press();
    world.Step();
    EXPECT_TRUE(screen->animationImage->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(screen->mainWeaponImage));
    EXPECT_FALSE(screen->closeResult->transform()->parent()->parent()->gameObject()->activeSelf())
        << "the veil over the screen's buttons is gone";
    world.Step(215);
    EXPECT_TRUE(Shown(screen->mainWeaponImage));
    EXPECT_EQ(screen->mainWeaponImage->render->sprite(), screen->mainWeapon->icon);
    EXPECT_EQ(screen->backupWeaponImage->render->sprite(), screen->backupWeapon->icon);
}

}  // namespace
