// The random-weapon mode: the candidate lists (icons that are no store weapon's, empty lists),
// the roll with its equal-id rule and its persistence, the crowd factor, the end of a game with
// its "park" keys, form fields and result table, a game left without a kill, and the level
// director's density scaling.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/GameResult.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"
#include "game/session/GameModeWeapon.h"
#include "game/session/ManagerZombies.h"
#include "game/session/ZombiesRandomWeapon.h"
#include "game/zombies/ZombieInHome.h"

using game::GameModeWeapon;
using game::PrefsFile;
using game::WeaponOfStore;

namespace {

// Every test runs against an empty data directory of its own and against statics put back to known
// values. The mode keeps its pair, scales, damage and counters in statics, so a test sets those
// directly and calls a GameModeWeapon function or a director. It then reads the outcome from the
// statics, the PrefsFile keys, the form fields and the result table. The fixture clears most of
// this shared state before and after each test, as it would otherwise leak into the next one.
class RandomWeapon : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = engine::Application::persistentDataPath();
        dir_ = old_ + "/random-weapon";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Application::SetDataPath(dir_);
        // The stores are reloaded only after the data path has changed, so that they drop what
        // they hold from the old directory and work on the empty one.
        PrefsFile::Reload();
        engine::PlayerPrefs::Reload();
        Reset();
    }
    void TearDown() override {
        // The statics are reset while the path still points at the test's directory; the stores
        // are reloaded once the old path is back. The directory itself stays on disk until the
        // next SetUp removes it.
        Reset();
        engine::Application::SetDataPath(old_);
        PrefsFile::Reload();
        engine::PlayerPrefs::Reload();
    }
    static void Reset() {
        // -1 means that no pair is rolled, as 0 is a valid index. mainScale, backupScale,
        // idFormHigscores and markStartTime are not reset here and keep their values from one test
        // to the next.
        GameModeWeapon::idMain = GameModeWeapon::idBackup = -1;
        GameModeWeapon::scaleInterval = 1;
        GameModeWeapon::idResultMain.clear();
        GameModeWeapon::idResultBackup.clear();
        game::Player::mainEnityDamage = game::Player::backupEnityDamage = 0;
        game::Player::damageCount = 0;
        game::ZombieInHome::kills = 0;
        game::PlayerMove::strikeLegCount = 0;
        game::GameResult::ClearParameters();
        game::SendHighscores::ExitGameMode();
    }
    // A store weapon with its own icon; its rating follows from the damage.
    WeaponOfStore* Weapon(const std::string& id, float damage) {
        // Magazine, shot speed and reload time are the same for all weapons, so ratings differ by
        // damage alone. Each call makes a new sprite from equal arguments, which leaves the sprite
        // object itself as the only thing that tells two icons apart.
        auto* w = engine::GameObject::Create("Tile." + id)->AddComponent<WeaponOfStore>();
        w->id = id;
        w->damage = damage;
        w->magazineSize = 10;
        w->speedShot = 5;
        w->timeReload = 2;
        w->icon = engine::Sprite::Create(engine::Texture2D::Create(2, 2), {0, 0, 2, 2}, {0.5f, 0.5f}, 100);
        return w;
    }
    // As a member it is built before SetUp and destroyed after TearDown, anew for each test.
    engine::TestWorld world_{7};
    std::string old_, dir_;
};

TEST_F(RandomWeapon, CandidatesSkipForeignIconsAndFallBackToTheStoresFirstWeapons) {
    WeaponOfStore* rifle = Weapon("rifle", 1.5f);
    WeaponOfStore* pistol = Weapon("pistol", 2);
    WeaponOfStore* axe = Weapon("axe", 3);
    const std::vector<WeaponOfStore*> store{rifle, pistol, axe};
    // This weapon exists in the world but is not in the store list, so its icon must match
    // nothing.
    const engine::SpritePtr foreign = Weapon("elsewhere", 1)->icon;
    struct Case {
        std::vector<engine::SpritePtr> icons;
        size_t fallback;
        std::vector<WeaponOfStore*> want;
    };
    // The result follows the order of the icons, not of the store: axe, then rifle. Foreign and
    // null icons are skipped. If nothing matches, the fallback index picks one store weapon, and
    // an index past the end takes the last: 9 with three weapons gives the axe.
    const Case cases[] = {
        {{axe->icon, rifle->icon}, 0, {axe, rifle}},
        {{foreign, pistol->icon, nullptr}, 0, {pistol}},
        {{foreign}, 0, {rifle}},
        {{}, 1, {pistol}},
        {{}, 9, {axe}},
    };
    for (const Case& c : cases) EXPECT_EQ(GameModeWeapon::Candidates(store, c.icons, c.fallback), c.want);
    // With an empty store even the fallback has nothing to pick, so the list stays empty.
    EXPECT_TRUE(GameModeWeapon::Candidates({}, {rifle->icon}, 0).empty());
}

TEST_F(RandomWeapon, RollMovesAnEqualBackupOnUnlessItIsTheOnlyOneAndKeepsThePair) {
    WeaponOfStore* rifle = Weapon("rifle", 1.5f);
    WeaponOfStore* pistol = Weapon("pistol", 2);
    // Only the rifle as main: a rolled rifle backup moves to the pistol.
    for (int i = 0; i < 10; ++i) {
        // Resetting idMain alone is enough to make Roll choose again. The choice is random and one
        // pass could land on the pistol by chance, hence ten passes.
        GameModeWeapon::idMain = -1;
        GameModeWeapon::Roll({rifle}, {rifle, pistol});
        // The ids are indices into the candidate lists passed to Roll: main 0 is the rifle, and a
        // backup of 0 would be the rifle again, so it moves on to 1.
        EXPECT_EQ(GameModeWeapon::idBackup, 1);
        EXPECT_FLOAT_EQ(GameModeWeapon::mainScale, rifle->GetEfficiency());
        EXPECT_FLOAT_EQ(GameModeWeapon::backupScale, pistol->GetEfficiency());
    }
    // A single candidate on both sides: the same weapon in both hands.
    GameModeWeapon::idMain = -1;
    GameModeWeapon::Roll({rifle}, {rifle});
    EXPECT_EQ(GameModeWeapon::idMain, 0);
    EXPECT_EQ(GameModeWeapon::idBackup, 0);
    // A kept pair is not rolled again (a visit to the menu and back).
    GameModeWeapon::idMain = 1;
    GameModeWeapon::idBackup = 0;
    // idMain is not -1, so Roll leaves both ids as they are; both lie inside the two-entry lists.
    GameModeWeapon::Roll({rifle, pistol}, {rifle, pistol});
    EXPECT_EQ(GameModeWeapon::idMain, 1);
    EXPECT_EQ(GameModeWeapon::idBackup, 0);
    // No candidates at all: no pair, no crash.
    GameModeWeapon::idMain = -1;
    // idBackup is still 0 from the kept pair, so the -1 expected below shows that Roll clears it
    // too.
    GameModeWeapon::Roll({}, {});
    EXPECT_EQ(GameModeWeapon::idMain, -1);
    EXPECT_EQ(GameModeWeapon::idBackup, -1);
    EXPECT_FLOAT_EQ(GameModeWeapon::mainScale, 0);
}

TEST_F(RandomWeapon, CrowdFactorOfTheSlider) {
    struct Case {
        float value, max, want;
    };
    // The factor falls in a straight line from 1 at zero to 0.5 at the maximum: 5 of 10 gives 1 -
    // 0.5 * 5 / 10 = 0.75. Values outside the slider's range are clamped, so -2 gives 1 and 20
    // gives 0.5.
    const Case cases[] = {{0, 10, 1}, {10, 10, 0.5f}, {5, 10, 0.75f}, {-2, 10, 1}, {20, 10, 0.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GameModeWeapon::IntervalScale(c.value, c.max), c.want) << c.value;
}

TEST_F(RandomWeapon, GameOverScoresTheWeightedDamageAndStoresTheParkKeys) {
    PrefsFile::SetInt("parkBestScores", 30);
    PrefsFile::SetInt("parkMaxBonusDmg", 4);
    PrefsFile::SetInt("parkCountDeaths", 2);
    PrefsFile::SetInt("randomPlayerSkin", 3);
    // Any pair other than -1 will do here; it lets the checks below see that the end of the game
    // clears it.
    GameModeWeapon::idMain = GameModeWeapon::idBackup = 1;
    GameModeWeapon::mainScale = 2;
    GameModeWeapon::backupScale = 0.5f;
    GameModeWeapon::scaleInterval = 0.75f;
    game::Player::mainEnityDamage = 20.4f;
    game::Player::backupEnityDamage = 5;
    game::Player::damageCount = 12.7f;
    GameModeWeapon::idFormHigscores = "park";
    GameModeWeapon::markStartTime = -30;  // a result is kept only for a game that lasted
    game::SendHighscores::StartGameMode("park");
    GameModeWeapon::GameOver(6, nullptr, nullptr);

    // floor(20.4 * 2 + 5 * 0.5) = 43, better than the stored 30.
    EXPECT_EQ(PrefsFile::GetInt("parkBestScores", 0), 43);
    // The damage count 12.7 is cut to 12 and replaces the stored 4. The deaths go from 2 to 3, and
    // the same number is sent as numGame.
    EXPECT_EQ(PrefsFile::GetInt("parkMaxBonusDmg", 0), 12);
    EXPECT_EQ(PrefsFile::GetInt("parkCountDeaths", 0), 3);
    // The key held 3 before the game, so getting the default -1 back means it was deleted.
    EXPECT_EQ(PrefsFile::GetInt("randomPlayerSkin", -1), -1);
    EXPECT_EQ(GameModeWeapon::idMain, -1) << "a finished game rolls a new pair";
    EXPECT_EQ(GameModeWeapon::idBackup, -1);
    EXPECT_EQ(game::SendHighscores::PostField("numGame"), "3");
    EXPECT_EQ(game::SendHighscores::PostField("kills"), "6");
    EXPECT_EQ(game::SendHighscores::PostField("interval"), "0.75");
    ASSERT_NE(game::GameResult::Find("scores"), nullptr);
    EXPECT_EQ(game::GameResult::Find("scores")->value, "43");
    ASSERT_NE(game::GameResult::Find("kills"), nullptr);
    EXPECT_EQ(game::GameResult::Find("kills")->value, "6");
    ASSERT_NE(game::GameResult::Find("timePlay"), nullptr);
    EXPECT_FALSE(game::GameResult::Find("timePlay")->value.empty());

    // A worse game keeps the best score; the full-density factor sends no "interval".
    game::SendHighscores::StartGameMode("park");
    GameModeWeapon::scaleInterval = 1;
    // With the first game's weights and backup damage this scores floor(1 * 2 + 5 * 0.5) = 4, far
    // below 43. The death count rises all the same, from 3 to 4.
    game::Player::mainEnityDamage = 1;
    GameModeWeapon::GameOver(1, nullptr, nullptr);
    EXPECT_EQ(PrefsFile::GetInt("parkBestScores", 0), 43);
    EXPECT_EQ(PrefsFile::GetInt("parkCountDeaths", 0), 4);
    EXPECT_EQ(game::SendHighscores::PostField("interval"), "");
}

TEST_F(RandomWeapon, TheBadResultCodeTheIntervalFieldAndTheKicksFollowTheDensityAndTheKickCount) {
    struct Case {
        float scaleInterval;
        int kicks;
        bool code112;
        const char* interval;
        bool legStrike;
    };
    // Code 112 marks a factor outside 0.5 to 1, such as 0.4 or 1.2. The interval field stays empty
    // at exactly 1 and 0.5 and otherwise holds the factor. The kicks are reported from 4 on: 3
    // leaves no trace, 4 does.
    const Case cases[] = {
        {1, 3, false, "", false},     {0.5f, 4, false, "", true},   {0.75f, 0, false, "0.75", false},
        {0.4f, 9, true, "0.4", true}, {1.2f, 4, true, "1.2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaleInterval);
        // Both stores are emptied so that no best score or count from the previous case affects
        // this one.
        engine::PlayerPrefs::DeleteAll();
        PrefsFile::DeleteAll();
        game::SendHighscores::StartGameMode("park");
        GameModeWeapon::scaleInterval = c.scaleInterval;
        game::PlayerMove::strikeLegCount = c.kicks;
        game::Player::mainEnityDamage = 10;
        GameModeWeapon::mainScale = 1;
        GameModeWeapon::idFormHigscores = "park";
        GameModeWeapon::markStartTime = -30;
        GameModeWeapon::GameOver(1, nullptr, nullptr);
        // The result kept for sending carries the codes and the player's information.
        EXPECT_EQ(game::SendHighscores::GetLater("park", "android").find("112") != std::string::npos, c.code112);
        EXPECT_EQ(game::SendHighscores::PostField("interval"), c.interval);
        EXPECT_EQ(game::SendHighscores::GetLater("park", "systemInfo").find("legStrike: " + std::to_string(c.kicks)) !=
                      std::string::npos,
                  c.legStrike);
        game::SendHighscores::ExitGameMode();
    }
}

TEST_F(RandomWeapon, LeavingTheParkWithoutAKillRecordsNothingAndKeepsThePair) {
    game::ZombiesRandomWeapon* d = nullptr;
    {
        engine::BuildScope scope;
        d = engine::GameObject::Create("Director")->AddComponent<game::ZombiesRandomWeapon>();
    }
    GameModeWeapon::idMain = 2;
    GameModeWeapon::idBackup = 1;
    game::SendHighscores::StartGameMode("park");
    game::Player::mainEnityDamage = 40;
    GameModeWeapon::mainScale = 1;
    // Reset left the kill count at 0, so this exit stores nothing although 40 damage was dealt.
    d->ExitGameMode();
    EXPECT_FALSE(PrefsFile::HasKey("parkCountDeaths"));
    EXPECT_FALSE(PrefsFile::HasKey("parkBestScores"));
    EXPECT_EQ(game::GameResult::Find("scores"), nullptr);
    EXPECT_EQ(GameModeWeapon::idMain, 2) << "the pair stays until a game with a kill ends";
    EXPECT_EQ(GameModeWeapon::idBackup, 1);

    // The same exit with kills now counts as a finished game: one death, a score of 40 * 1 with no
    // backup damage, and the pair cleared.
    game::ZombieInHome::kills = 3;
    d->ExitGameMode();
    EXPECT_EQ(PrefsFile::GetInt("parkCountDeaths", 0), 1);
    EXPECT_EQ(PrefsFile::GetInt("parkBestScores", 0), 40);
    EXPECT_EQ(GameModeWeapon::idMain, -1);
}

TEST_F(RandomWeapon, TheDensityHalvesTheCrowdButAStartNeverFallsBelowTwoAndAHalfSeconds) {
    // This has to be set before the director is built, because the director applies it once during
    // its start-up.
    GameModeWeapon::scaleInterval = 0.5f;
    game::ManagerZombies* early = nullptr;
    game::ManagerZombies* late = nullptr;
    game::ZombiesRandomWeapon* d = nullptr;
    {
        // Start-up waits for the scope to close. The director therefore sees the times assigned
        // after AddComponent, and no world step is needed before the checks.
        engine::BuildScope scope;
        engine::GameObject* g = engine::GameObject::Create("Director");
        early = g->AddComponent<game::ManagerZombies>();
        early->timeStart = 4;
        late = g->AddComponent<game::ManagerZombies>();
        late->timeStart = 20;
        d = g->AddComponent<game::ZombiesRandomWeapon>();
        d->timeCrowd = 120;
    }
    EXPECT_FLOAT_EQ(d->timeCrowd, 60);
    // 4 * 0.5 = 2 would be too early and is raised to 2.5, while 20 * 0.5 = 10 stays above the
    // limit.
    EXPECT_FLOAT_EQ(early->timeStart, 2.5f);
    EXPECT_FLOAT_EQ(late->timeStart, 10);
}

}  // namespace
