/*
 * Carries one run from level to level in class-wide fields and copies it to the save store under
 * keys that begin with the mode's name. A passed level goes through NextCorridor, which adds the
 * level's counters to the run and writes a snapshot. A death goes through GameOver, which adds the
 * same counters, then either spends a life and returns or sends the result, deletes the run's keys
 * and sets the mode to NONE. GameOver reads back values that the last NextCorridor stored, so the
 * key names in both must agree. StatisticsGame keeps its figures under keys that the end of a run
 * leaves alone.
 */
#include "game/session/SettingsStartGame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/io/Application.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/BannerAds.h"
#include "game/MainMenu/GameResult.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/Scene/BackgroundRandom.h"
#include "game/Scene/SpriteRoom.h"
#include "game/Scene/SpriteRoomOnce.h"
#include "game/UI/DisplayFPS.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerSkinSwitcher.h"
#include "game/session/ResultClearingRoom.h"
#include "game/session/ZombiesInRoom.h"
#include "game/zombies/ZombieBarricade.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

namespace {

// The field holds the score times this factor, so a score of 100 is held as 725. Read and write it
// through scores() and SetScores().
constexpr float kScoreFactor = 7.25f;
// Must equal the initial value of killsHash in the header, because that value is what makes a
// fresh process read as 0 kills.
constexpr int kKillsOffset = 0x3C1F;

const std::string& Mode() { return SettingsStartGame::gameMode; }
// Builds the key from the mode at the moment of the call, so run keys have to be read, written and
// deleted before gameMode changes.
std::string Key(const char* suffix) { return Mode() + suffix; }

// These three helpers accept a null weapon and give an empty name, 0 shots and 0 damage for it.
std::string WeaponName(const WeaponHandBase* w) { return w && w->gameObject() ? w->gameObject()->name() : ""; }
int WeaponShots(const WeaponHandBase* w) { return w ? w->shotsCount : 0; }
float WeaponDamage(const WeaponHandBase* w) { return w ? w->totalDamage : 0.0f; }

// Up to the next hundredth; a value already on a hundredth (as a float holds it, 0.09 being
// 0.0900000036) stays, which a plain ceil(v / 0.01) * 0.01 in float gets wrong.
float CeilHundredths(float v) {
    // The ceiling may land one step too high, so the step below is tried as a float first. For
    // 0.09 the product is 9.00000036 and k is 10, but 9/100 as a float equals v and is returned.
    // For 0.091 the step below is too small, so the result is 0.10.
    const double k = std::ceil(static_cast<double>(v) * 100.0);
    const float below = static_cast<float>((k - 1.0) / 100.0);
    return below >= v ? below : static_cast<float>(k / 100.0);
}
// Down to the hundredth below; a value already on one stays.
float FloorHundredths(float v) {
    // The mirror case: 0.29 as a float is slightly under 0.29, so k comes out as 28. The step
    // above, 29/100 as a float, equals v and is returned instead of 0.28.
    const double k = std::floor(static_cast<double>(v) * 100.0);
    const float above = static_cast<float>((k + 1.0) / 100.0);
    return above <= v ? above : static_cast<float>(k / 100.0);
}

// The stored version list with the current version moved to its end: "1.2;1.3;".
std::string VersionList(const std::string& stored, const std::string& current) {
    std::string out;
    size_t start = 0;
    // With "1.2;1.3;" stored and "1.2" current, the loop keeps "1.3;" and the return adds "1.2;".
    // The empty piece after the last semicolon is dropped, and a version equal to the current one
    // is skipped so that it appears once.
    while (start <= stored.size()) {
        size_t end = stored.find(';', start);
        if (end == std::string::npos) end = stored.size();
        std::string v = stored.substr(start, end - start);
        if (!v.empty() && v != current) out += v + ";";
        start = end + 1;
    }
    return out + current + ";";
}

// The run keys that GameOver deletes, in the order of the table of run keys.
const char* const kGameOverKeys[] = {
    "idGameLevel",
    "numOfLives",
    "playerHealth",
    "barricadeHealth",
    "numZombies",
    "kills",
    "timeLives",
    "totalTimeKill",
    "scores",
    "playerSkin",
    "clearedRooms",
    "allMoney",
    "version",
    "lastDhap",
    "lastHealthDmg",
    "lastHandStrike",
    "lastLegStrike",
    "lastLegHits",
    "lastKills",
    "LTiTK",
    "LUTimTK",
    "lastMainWeapon",
    "lastBackWeapon",
    "MainShots",
    "BackupShots",
    "lastMainBonus",
    "lastBackBonus",
    "lastMainEntity",
    "lastBackEntity",
    "session",
    "buyLives",
    "deaths",
    // Keys of older versions that no code writes any more.
    "hash",
    "mainDamage",
    "backupDamage",
    "lastMainBulletDmg",
    "lastBackBulletDmg",
};

}  // namespace

float SettingsStartGame::scores() { return scoresHash_ / kScoreFactor; }
void SettingsStartGame::SetScores(float v) { scoresHash_ = v * kScoreFactor; }
int SettingsStartGame::kills() { return killsHash - kKillsOffset; }
void SettingsStartGame::SetKills(int v) { killsHash = v + kKillsOffset; }

float SettingsStartGame::playTime() {
    float t = engine::Time::unscaledTime - startTime;
    if (t < 0) t = 0;
    return std::floor(t * 10.0f) / 10.0f;
}

int SettingsStartGame::countStart() { return PrefsFile::GetInt(Key("countStart"), 0); }
void SettingsStartGame::SetCountStart(int v) { PrefsFile::SetInt(Key("countStart"), v); }

// Takes the complete key and adds no mode prefix. The result -1 means nothing is stored, which
// keeps it apart from a stored level 0.
int SettingsStartGame::CurrentLevel(const std::string& nameLevel) { return PrefsFile::GetInt(nameLevel, -1); }

// Raises allMoney to the wallet if the wallet is larger: 300 plus 50 against a wallet of 500 gives
// 500. Both callers run this before StoreWeapons::AddRunResult, so the wallet is compared as it
// stood before that call. Call it once per level end, since it adds the level's kills each time.
void SettingsStartGame::AddLevelTotals(int m) {
    allMoney = std::max(allMoney + m, StoreWeapons::money());
    SetKills(kills() + ZombieInHome::kills);
}

void SettingsStartGame::NextCorridor(float totalScores, int money, float health, WeaponHandBase* main,
                                     WeaponHandBase* backup) {
    if (gameMode == NONE) return;
    // Free mode earns no money, while score, kills and time still count.
    const int m = StoreWeapons::freeMode ? 0 : money;
    // Raised before the statistics and the snapshot, so both record the level reached rather than
    // the one just left.
    ++currentCorridor;
    SetScores(totalScores);
    AddLevelTotals(m);
    playerHealth = health;
    // playTime() counts from startTime, which stays unchanged here, so a second call for the same
    // level would add its seconds again.
    timeLives += playTime();
    totalTimeKill += ZombieInHome::killTime();

    StatisticsGame::UpdateMaxLevel(gameMode, currentCorridor);
    StatisticsGame::UpdateData(gameMode, scores(), StoreWeapons::money(), kills());
    StoreWeapons::AddRunResult(m, main, backup);
    // kills() is the run's total with this level already added, so one kill in an earlier level
    // rules out the bonus.
    if (kills() == 0) SendHighscores::AddBonus(true, 178);

    // The snapshot of the run. A new key that belongs to one run must also go into kGameOverKeys,
    // or the next run finds the old value. scoresBest, zombieInterval and maxHealthDmg are absent
    // from that table and outlast the run.
    PrefsFile::SetInt(Key("idGameLevel"), currentCorridor);
    PrefsFile::SetInt(Key("numOfLives"), numLives);
    PrefsFile::SetFloat(Key("playerHealth"), playerHealth);
    PrefsFile::SetFloat(Key("barricadeHealth"), ZombieBarricade::currentHealth);
    PrefsFile::SetString(Key("numZombies"), ZombiesInRoom::currentNum());
    PrefsFile::SetInt(Key("kills"), kills());
    // Stored as whole seconds, so 61.7 is saved as 61, while timeLives in memory keeps its
    // fraction.
    PrefsFile::SetInt(Key("timeLives"), engine::Mathf::FloorToInt(timeLives));
    PrefsFile::SetFloat(Key("totalTimeKill"), totalTimeKill);
    PrefsFile::SetFloat(Key("scores"), scores());
    PrefsFile::SetInt(Key("playerSkin"), PlayerSkinSwitcher::current);
    PrefsFile::SetInt(Key("clearedRooms"), ResultClearingRoom::clearedRooms);
    PrefsFile::SetInt(Key("allMoney"), allMoney);
    PrefsFile::SetFloat(Key("scoresBest"), std::max(PrefsFile::GetFloat(Key("scoresBest"), 0), scores()));
    PrefsFile::SetFloat(Key("zombieInterval"), zombieInterval);
    const std::string version = engine::Application::version();
    PrefsFile::SetString(Key("version"), VersionList(PrefsFile::GetString(Key("version"), ""), version));
    const int damage = engine::Mathf::CeilToInt(Player::damageCount);
    PrefsFile::SetInt(Key("maxHealthDmg"), std::max(PrefsFile::GetInt(Key("maxHealthDmg"), 0), damage));
    // From here on the values describe the level just passed, not the run, and each passed level
    // overwrites them. GameOver sends them as the last completed level.
    PrefsFile::SetInt(Key("lastDhap"), Player::clickNum);
    PrefsFile::SetInt(Key("lastHealthDmg"), damage);
    PrefsFile::SetInt(Key("lastHandStrike"), ZombieInHome::countHandStrike);
    PrefsFile::SetInt(Key("lastLegStrike"), PlayerMove::strikeLegCount);
    PrefsFile::SetInt(Key("lastLegHits"), PlayerMove::strikeLegHits);
    PrefsFile::SetInt(Key("lastKills"), ZombieInHome::kills);
    PrefsFile::SetFloat(Key("LTiTK"), ZombieInHome::killTime());
    PrefsFile::SetFloat(Key("LUTimTK"), ZombieInHome::killUnscaledTime());
    PrefsFile::SetString(Key("lastMainWeapon"), WeaponName(main));
    PrefsFile::SetString(Key("lastBackWeapon"), WeaponName(backup));
    PrefsFile::SetInt(Key("MainShots"), WeaponShots(main));
    PrefsFile::SetInt(Key("BackupShots"), WeaponShots(backup));
    PrefsFile::SetFloat(Key("lastMainBonus"), WeaponDamage(main));
    PrefsFile::SetFloat(Key("lastBackBonus"), WeaponDamage(backup));
    PrefsFile::SetFloat(Key("lastMainEntity"), Player::mainEnityDamage);
    PrefsFile::SetFloat(Key("lastBackEntity"), Player::backupEnityDamage);

    PrefsFile::Save();
    SpriteRoomOnce::Save(gameMode);
    if (lastWeaponReset || fullWeaponReset)
        StoreWeapons::AddRunResult(WeaponName(main), WeaponShots(main), WeaponName(backup), WeaponShots(backup));
}

void SettingsStartGame::GameOver(float newScores, int money, WeaponHandBase* main, WeaponHandBase* backup) {
    if (gameMode == NONE) return;
    const int m = StoreWeapons::freeMode ? 0 : money;
    AddLevelTotals(m);
    timeLives += playTime();
    totalTimeKill += ZombieInHome::killTime();
    // Replaces the run's score instead of adding to it, so the caller has to pass the total for
    // the whole run.
    SetScores(newScores);
    StoreWeapons::AddRunResult(m, main, backup);

    if (playerHasLives) {
        // Two lives become one and the method returns below; one life becomes 0 and the run ends.
        // The clamp keeps a count of 0 at 0, which ends the run too.
        numLives = std::max(0, numLives - 1);
        PrefsFile::SetInt(Key("deaths"), PrefsFile::GetInt(Key("deaths"), 0) + 1);
        ++PlayerSkinSwitcher::current;
        BannerAds::ResetTimer();
        if (numLives != 0) return;  // the run goes on: the director replays the level
    }

    PrefsFile::SetFloat(Key("scoresBest"), std::max(PrefsFile::GetFloat(Key("scoresBest"), 0), scores()));
    PrefsFile::SetInt(Key("numGame"), PrefsFile::GetInt(Key("numGame"), 0) + 1);

    const std::string version = engine::Application::version();
    std::string versions = PrefsFile::GetString(Key("version"), version);
    // Without its last semicolon the list can be compared with a single version. "1.3;" becomes
    // "1.3" and is not sent when 1.3 is running, while "1.2;1.3" differs and is sent.
    if (!versions.empty() && versions.back() == ';') versions.pop_back();
    if (versions != version) SendHighscores::AddResultData("versions", versions);
    const int seconds = engine::Mathf::RoundToInt(timeLives);
    SendHighscores::AddResultData("time", GameResult::FullTime(seconds, false));

    // Extra form fields; "stored" values fall back to this scene's counters when no level
    // has written them.
    auto storedInt = [](const char* k, int def) { return PrefsFile::GetInt(Key(k), def); };
    auto storedFloat = [](const char* k, float def) { return PrefsFile::GetFloat(Key(k), def); };
    if (startScores > 0) SendHighscores::AddPostField("startScores", startScores);
    if (startKills > 0) SendHighscores::AddPostField("startKills", startKills);
    if (startPlayerHealth > 0) SendHighscores::AddPostField("startHealth", startPlayerHealth);
    // Tests currentCorridor rather than startCorridor, so a run that began at level 0 still sends
    // its start once a level has been passed.
    if (currentCorridor > 0) SendHighscores::AddPostField("startCorridor", startCorridor);
    if (currentCorridor > 0) SendHighscores::AddPostField("lastCorridor", currentCorridor);
    // The field name is spelt with three Cyrillic letters (о, е, у).
    if (allMoney != 0) SendHighscores::AddPostField("m\xD0\xBEn\xD0\xB5\xD1\x83", std::to_string(allMoney));
    SendHighscores::AddPostField("totalTimeKills", CeilHundredths(totalTimeKill));
    SendHighscores::AddPostField("kills", kills());
    SendHighscores::AddPostField("lastKills", storedInt("lastKills", ZombieInHome::kills));
    SendHighscores::AddPostField("LTiTK", CeilHundredths(storedFloat("LTiTK", ZombieInHome::killTime())));
    // Rounded down, unlike the scaled time above: 1.234 is sent as 1.23 here and would be 1.24
    // there.
    SendHighscores::AddPostField("LUTimTK", FloorHundredths(storedFloat("LUTimTK", ZombieInHome::killUnscaledTime())));
    SendHighscores::AddPostField("lastDhap", storedInt("lastDhap", Player::clickNum));
    SendHighscores::AddPostField("lastMainWpn", PrefsFile::GetString(Key("lastMainWeapon"), WeaponName(main)));
    SendHighscores::AddPostField("lastBackWpn", PrefsFile::GetString(Key("lastBackWeapon"), WeaponName(backup)));
    SendHighscores::AddPostField("lastMainBonus",
                                 engine::Mathf::FloorToInt(storedFloat("lastMainBonus", WeaponDamage(main))));
    SendHighscores::AddPostField("lastBackBonus",
                                 engine::Mathf::FloorToInt(storedFloat("lastBackBonus", WeaponDamage(backup))));
    SendHighscores::AddPostField("lastMainEntity",
                                 engine::Mathf::FloorToInt(storedFloat("lastMainEntity", Player::mainEnityDamage)));
    SendHighscores::AddPostField("lastBackEntity",
                                 engine::Mathf::FloorToInt(storedFloat("lastBackEntity", Player::backupEnityDamage)));
    SendHighscores::AddPostField("lastMainShots", storedInt("MainShots", WeaponShots(main)));
    SendHighscores::AddPostField("lastBackShots", storedInt("BackupShots", WeaponShots(backup)));
    SendHighscores::AddPostField("lastZStrike", storedInt("lastHandStrike", ZombieInHome::countHandStrike));
    SendHighscores::AddPostField("lastNogaUdar", storedInt("lastLegStrike", PlayerMove::strikeLegCount));
    SendHighscores::AddPostField("lastNogaPopal", storedInt("lastLegHits", PlayerMove::strikeLegHits));
    if (ZombiesInRoom::scaleInterval > 1) SendHighscores::AddPostField("interval", ZombiesInRoom::scaleInterval);
    if (playerHasLives) SendHighscores::AddPostField("deaths", storedInt("deaths", 0));
    if (playerHasLives) SendHighscores::AddPostField("buyLives", storedInt("buyLives", 0));
    SendHighscores::AddPostField("lastHlthDmg", storedInt("lastHealthDmg", engine::Mathf::FloorToInt(Player::damageCount)));
    SendHighscores::AddPostField("dmgCount", engine::Mathf::FloorToInt(Player::damageCount));
    // Compares the current level's damage with the highest stored by passed levels, because the
    // level that ends the run has not been through NextCorridor.
    SendHighscores::AddPostField("maxDmgBonus",
                                 std::max(Player::damageCount, static_cast<float>(storedInt("maxHealthDmg", 0))));
    SendHighscores::AddPostField("numGame", PrefsFile::GetString(Key("numGame"), "1"));
    SendHighscores::AddPostField("startClick", countStart());

    const int fps = DisplayFPS::totalSpeed();
    if (fps < 18) SendHighscores::UpdatePlayerResult("fps", static_cast<float>(fps), true);
    // Follows the calls that add fields, and reads the score and session before they are cleared
    // below.
    SendHighscores::GameOver(scores(), seconds, idFormHigscores, session);

    GameResult::SetParametr("scores", scores());
    GameResult::SetParametr("timeLives", GameResult::FullTime(seconds));
    GameResult::SetParametr("kills", kills());
    GameResult::SetParametr("corridor", currentCorridor);
    // The mode's own name serves as the parameter name, with the level reached as its value.
    GameResult::SetParametr(gameMode, currentCorridor);

    if (lastWeaponReset || fullWeaponReset) {
        // C++ does not fix the order in which arguments are evaluated. The two locals keep first
        // and second in order and make both calls run before TakeAllMoney.
        engine::SpritePtr first = WeaponOfStore::LoseFavouriteWeapon();
        engine::SpritePtr second = WeaponOfStore::LoseFavouriteWeapon();
        GameResultWeapon::Finish(first, second, StoreWeapons::TakeAllMoney());
        if (fullWeaponReset) StoreWeapons::RevertPurchases();
    }

    for (const char* k : kGameOverKeys) PrefsFile::DeleteKey(Key(k));
    // A separate key without the mode prefix; the table above deletes the prefixed one.
    PrefsFile::DeleteKey("version");
    PrefsFile::Save();

    SetCountStart(0);
    playerHealth = 0;
    currentCorridor = 0;
    startCorridor = 0;
    session = 0;
    SetScores(0);
    ++PlayerSkinSwitcher::current;
    BackgroundRandom::ResetSkin();
    SpriteRoomOnce::Finish(gameMode);
    SpriteRoom::Finish(gameMode);
    StoreWeapons::Finish();
    // Must come last, since Key() and the Finish calls above use the mode. From here a repeated
    // GameOver or NextCorridor returns at its first check.
    gameMode = NONE;
}

// Leaving a level passes on the weapons' use with no money and keeps the health in memory. With no
// player on stage, or a dead one, playerHealth keeps its earlier value.
void SettingsStartGame::ExitGameMode(float health) {
    Player* p = Player::onStage.get();
    if (!p || p->isDead) return;
    StoreWeapons::AddRunResult(0, p->mainWeapon.get(), p->backupWeapon.get());
    playerHealth = health;
}

void SettingsStartGame::ExitGameMode() {
    Player* p = Player::onStage.get();
    if (!p) return;
    // Takes the larger of the two, so health 30 with a recovery value of 45 leaves the run at 45.
    ExitGameMode(std::max(p->health(), p->recoveryHealth));
}

void SettingsStartGame::AddLive() {
    ++numLives;
    PrefsFile::SetInt(Key("numOfLives"), numLives);
    // Counted apart from numLives, which falls with each death, so the number of lives bought can
    // still be sent at the end.
    PrefsFile::SetInt(Key("buyLives"), PrefsFile::GetInt(Key("buyLives"), 0) + 1);
}

void SettingsStartGame::ApplicationFocus(bool hasFocus) {
    // Outside a run a focus change leaves pauseGame as it was.
    if (gameMode != NONE) pauseGame = !hasFocus;
}

void SettingsStartGame::WireLives() {
    // The hooks capture nothing and read the class-wide count when called, so they stay valid when
    // another run becomes current.
    StoreLives::currentLives = [] { return numLives; };
    StoreLives::addLive = [] { AddLive(); };
}

// Resets memory only and leaves the save store as it is. Kills must go through SetKills, because a
// raw 0 in killsHash would read as -15391.
void SettingsStartGame::ResetRun() {
    WireLives();
    gameMode = NONE;
    numLives = 0;
    idFormHigscores.clear();
    currentCorridor = startCorridor = 0;
    SetScores(0);
    SetKills(0);
    playerHealth = 0;
    allMoney = session = 0;
    timeLives = totalTimeKill = zombieInterval = 0;
    lastWeaponReset = fullWeaponReset = playerHasLives = false;
    startTime = startScores = startPlayerHealth = 0;
    startKills = 0;
    pauseGame = false;
}

void StatisticsGame::UpdateMaxLevel(const std::string& mode, int currentValue) {
    // The final dot is part of the stored key; without it the saved maximum would no longer be
    // found.
    const std::string k = mode + "StatisticMaxLevel.";
    PrefsFile::SetInt(k, std::max(PrefsFile::GetInt(k, 0), currentValue));
}

void StatisticsGame::UpdateData(const std::string& mode, float scores, int money, int kills) {
    PrefsFile::SetFloat(mode + "StatisticMaxScores", std::max(PrefsFile::GetFloat(mode + "StatisticMaxScores", 0), scores));
    PrefsFile::SetInt(mode + "StatisticTotalMoney", PrefsFile::GetInt(mode + "StatisticTotalMoney", 0) + money);
    PrefsFile::SetInt(mode + "StatisticTotalKills", PrefsFile::GetInt(mode + "StatisticTotalKills", 0) + kills);
    if (lastTime == 0) lastTime = PrefsFile::GetInt(mode + "StatisticTotalTime", 0);
    // A stopped clock (time scale 0) counts the game time as it is rather than dividing by 0.
    const float scale = engine::Time::timeScale > 0 ? engine::Time::timeScale : 1.0f;
    // Writes base plus clock instead of adding to the stored total. With lastTime 100 and time
    // scale 1, clock readings of 30 and then 50 store 130 and then 150, not 180.
    PrefsFile::SetInt(mode + "StatisticTotalTime", lastTime + engine::Mathf::FloorToInt(engine::Time::time / scale));
}

std::string StatisticsGame::GetIdFavoriteWeapon(const std::string& mode) {
    return PrefsFile::GetString(mode + ".favoriteWeapon", "");
}

// Removes both keys together, so no number is left behind for a weapon that is gone.
void StatisticsGame::ResetFavoriteWeapon(const std::string& mode) {
    PrefsFile::DeleteKey(mode + ".favoriteWeapon");
    PrefsFile::DeleteKey(mode + ".favoriteWeaponNum");
}

}  // namespace game
