/*
 * Runs the random-weapon mode from its menu to its final score. Awake matches icons to store
 * weapons, lets Roll draw or keep a pair, and then shows either the last game's weapons or the
 * reveal. The pair's indices, its efficiencies and the interval live in statics, because StartGame
 * loads another scene and the static GameOver later scores the game without a screen to ask.
 * GameOver then invalidates the indices, which makes the next Awake draw a new pair.
 */
#include "game/session/GameModeWeapon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/GameResult.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerSkinSwitcher.h"
#include "game/session/ZombieIntervalIcons.h"
#include "game/UI/AnimationImageUI.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

using engine::Mathf;

// The result follows the order of the icons, and an icon listed twice yields its weapon twice,
// doubling its chance in Roll. An empty store gives an empty list, which Roll turns into an index
// of -1. The pointers refer to the store's own components.
std::vector<WeaponOfStore*> GameModeWeapon::Candidates(const std::vector<WeaponOfStore*>& store,
                                                       const std::vector<engine::SpritePtr>& icons, size_t fallback) {
    std::vector<WeaponOfStore*> out;
    for (const engine::SpritePtr& icon : icons) {
        auto it = std::find_if(store.begin(), store.end(), [&](WeaponOfStore* w) { return w && icon && w->icon == icon; });
        if (it != store.end()) out.push_back(*it);
    }
    // The limit keeps the fallback inside a short store: fallback 1 with a single weapon takes
    // index 0.
    if (out.empty() && !store.empty()) out.push_back(store[std::min(fallback, store.size() - 1)]);
    return out;
}

// The kept indices are positions in the candidate lists, so they mean the same weapons just as
// long as the lists are built in the same order. If either is out of range, both are drawn again;
// an index of 2 with two candidates is such a case. The efficiencies are read anew even when the
// pair is kept.
void GameModeWeapon::Roll(const std::vector<WeaponOfStore*>& mains, const std::vector<WeaponOfStore*>& backups) {
    const int nMain = static_cast<int>(mains.size()), nBackup = static_cast<int>(backups.size());
    if (idMain < 0 || idMain >= nMain || idBackup < 0 || idBackup >= nBackup) {
        idMain = nMain > 0 ? engine::Random::Range(0, nMain) : -1;
        idBackup = nBackup > 0 ? engine::Random::Range(0, nBackup) : -1;
        // One weapon in both hands is allowed only when there is no other backup to take.
        if (idMain >= 0 && idBackup >= 0 && mains[idMain]->id == backups[idBackup]->id)
            idBackup = (idBackup + 1) % nBackup;
    }
    // A missing weapon has a scale of 0, so its damage adds nothing to the score in GameOver.
    mainScale = idMain >= 0 ? mains[idMain]->GetEfficiency() : 0.0f;
    backupScale = idBackup >= 0 ? backups[idBackup]->GetEfficiency() : 0.0f;
}

// A value of 3 on a slider up to 10 gives 0.85, and values above the maximum stay at 0.5. Testing
// maxValue first avoids a division by zero.
float GameModeWeapon::IntervalScale(float value, float maxValue) {
    if (value < 0 || maxValue <= 0) return 1;
    return 1 - 0.5f * Mathf::Clamp01(value / maxValue);
}

void GameModeWeapon::Awake() {
    engine::ObjectRef<GameModeWeapon> self(this);
    // Skips buttons that are not set. The inner handler copies the member pointer, because bind's
    // own parameters are gone by the time a click arrives.
    auto bind = [&](engine::Button* b, void (GameModeWeapon::*fn)()) {
        if (b)
            b->onClick.Add(
                [self, fn] {
                    if (self) (self.get()->*fn)();
                },
                this);
    };
    bind(buttonPlay, &GameModeWeapon::StartGame);
    bind(buttonMainMenu, &GameModeWeapon::ExitMainMenu);
    bind(formSendResult, &GameModeWeapon::ExitSendResult);
    bind(buttonWeapons, &GameModeWeapon::OpenWeapons);
    bind(buttonClose, &GameModeWeapon::CloseScreenWeapons);
    bind(closeResult, &GameModeWeapon::PlayWeaponRoll);

    if (bestScores) bestScores->SetText(std::to_string(PrefsFile::GetInt("parkBestScores", 0)));
    PlayerSkinSwitcher::current = PrefsFile::GetInt("randomPlayerSkin", PlayerSkinSwitcher::RANDOM);

    storeList = storeWeapon ? storeWeapon->GetComponentsInChildren<WeaponOfStore>(true) : std::vector<WeaponOfStore*>{};
    // The two lists have different fallbacks, 0 and 1, so a store of two or more weapons still
    // offers a distinct pair when no icon matches.
    mainWeapons = Candidates(storeList, selectedWeapon, 0);
    backupWeapons = Candidates(storeList, listBackup, 1);
    Roll(mainWeapons, backupWeapons);
    // Must follow Roll, which leaves each index either valid for its list or at -1.
    mainWeapon = idMain >= 0 ? mainWeapons[idMain] : nullptr;
    backupWeapon = idBackup >= 0 ? backupWeapons[idBackup] : nullptr;

    // The icons pop up once when the pair is revealed.
    timeIconScale = 0;
    if (mainWeaponImage) startScaleIcon = mainWeaponImage->transform()->localScale();
    localScaleIcon = startScaleIcon * 1.3f;
    // The curve blends from the normal size to 1.3 times it, reached at 0.2 seconds, and back
    // again at 0.6. timeIconScaleMax has to equal the last key's time, or the icons would stop at
    // another size.
    scaleIconsCurve = engine::AnimationCurve{{0, 0}, {0.2f, 1}, {0.4f, 1}, {0.6f, 0}};
    timeIconScaleMax = 0.6f;

    // Starts from the neutral factor, since the slider handler can return early and leave this
    // value as it is.
    scaleInterval = 1;
    zombieInterval = PrefsFile::GetFloat("parkZombieInterval", zombieInterval);
    if (zombieIntervalSlider) {
        zombieIntervalSlider->onValueChanged.Add(
            [self](float v) {
                if (self) self->OnSliderZombieInterval(v);
            },
            this);
        zombieIntervalSlider->SetValue(zombieInterval);
        // Called directly so that the icons and the percentage are set up without relying on
        // SetValue to raise the event. It reads the value back from the slider, not the stored
        // one.
        OnSliderZombieInterval(zombieIntervalSlider->value());
    }

    // GameOver fills these ids with the weapons' object names, so a name has to equal a store
    // weapon's id for its icon to appear; otherwise the picture is left alone. Clearing both
    // afterwards makes the next visit take the other branch, and closeResult starts the roll in
    // this one.
    if (!idResultMain.empty()) {
        // The weapons of the game just ended, shown once; the new pair waits for the next visit.
        auto byId = [](const std::vector<WeaponOfStore*>& list, const std::string& id) -> WeaponOfStore* {
            for (WeaponOfStore* w : list)
                if (w->id == id) return w;
            return nullptr;
        };
        if (WeaponOfStore* w = byId(mainWeapons, idResultMain); w && mainWeaponImage) mainWeaponImage->SetIcon(w->icon);
        if (WeaponOfStore* w = byId(backupWeapons, idResultBackup); w && backupWeaponImage)
            backupWeaponImage->SetIcon(w->icon);
        idResultMain.clear();
        idResultBackup.clear();
        if (animationImage) animationImage->gameObject()->SetActive(false);
    } else {
        PlayWeaponRoll();
        CloseScreenWeapons();
    }
}

// Prefers the picture's assigned image and falls back to the one on its own object; the result can
// be null, so callers test it.
engine::Image* GameModeWeapon::ImageOf(WeaponImageUI* icon) {
    if (!icon) return nullptr;
    return icon->render ? icon->render : icon->GetComponent<engine::Image>();
}

// Sets the new icons first and then disables their images, so the pair stays hidden behind the
// animation until the delayed ShowIcons. Resetting the clock here lets the pop play again for this
// reveal.
void GameModeWeapon::PlayWeaponRoll() {
    if (mainWeaponImage && mainWeapon) mainWeaponImage->SetIcon(mainWeapon->icon);
    if (backupWeaponImage && backupWeapon) backupWeaponImage->SetIcon(backupWeapon->icon);
    for (WeaponImageUI* icon : {mainWeaponImage, backupWeaponImage})
        if (engine::Image* image = ImageOf(icon)) image->SetEnabled(false);
    if (animationImage) {
        animationImage->gameObject()->SetActive(true);
        animationImage->Play();
    }
    timeIconScale = 0;
    Invoke("ShowIcons", kRollSeconds);
}

// Runs after the roll delay or early from OpenWeapons. Cancelling the pending call at the end
// stops an early reveal from being followed by a second one. A weapon without an icon keeps its
// image disabled.
void GameModeWeapon::ShowIcons() {
    const std::pair<WeaponImageUI*, WeaponOfStore*> icons[] = {{mainWeaponImage, mainWeapon},
                                                               {backupWeaponImage, backupWeapon}};
    for (const auto& [icon, weapon] : icons) {
        if (!icon || !weapon) continue;
        icon->SetIcon(weapon->icon);
        if (engine::Image* image = ImageOf(icon)) image->SetEnabled(weapon->icon != nullptr);
    }
    if (animationImage) animationImage->gameObject()->SetActive(false);
    CancelInvoke("ShowIcons");
}

// The clock stands still while the main image is disabled, so the pop begins with the reveal and
// not during the roll. The backup follows the main icon's scale and has no clock of its own.
void GameModeWeapon::Update() {
    if (timeIconScale >= timeIconScaleMax || !mainWeaponImage) return;
    engine::Image* image = ImageOf(mainWeaponImage);
    if (!image || !image->enabled()) return;
    // Capping the time at the maximum makes the last step read the curve's final key, which puts
    // the icons back at their starting size whatever the frame length.
    timeIconScale = std::min(timeIconScale + engine::Time::deltaTime, timeIconScaleMax);
    const engine::Vector3 scale =
        startScaleIcon + (localScaleIcon - startScaleIcon) * Mathf::Clamp01(scaleIconsCurve.Evaluate(timeIconScale));
    mainWeaponImage->transform()->SetLocalScale(scale);
    if (backupWeaponImage) backupWeaponImage->transform()->SetLocalScale(scale);
}

// Ends a running roll before this object is switched off, so the details on the other screen never
// get ahead of a pair still hidden here.
void GameModeWeapon::OpenWeapons() {
    ShowIcons();
    gameObject()->SetActive(false);
    if (screenWeapons) screenWeapons->SetActive(true);
    if (mainWeapon) mainWeapon->ShowInfo(mainIcon, mainName, mainProperties, GameModeProperty::Efficiency);
    if (backupWeapon) backupWeapon->ShowInfo(backupIcon, backupName, backupProperties, GameModeProperty::Efficiency);
}

// Awake uses this too, to begin with the menu shown and the weapon screen hidden.
void GameModeWeapon::CloseScreenWeapons() {
    gameObject()->SetActive(true);
    if (screenWeapons) screenWeapons->SetActive(false);
}

// Without the icon, or when the icons cannot be laid out, the previous factor and slider value are
// both kept. A slider at 3 of 10 shows 85%.
void GameModeWeapon::OnSliderZombieInterval(float valueSlider) {
    if (!zombieIcon) return;
    const float maxValue = zombieIntervalSlider ? zombieIntervalSlider->maxValue() : 1.0f;
    if (!MoveZombieIntervalIcons(zombieIcon, zombieIconRight, zombieIcons, startPositionIcons, targetPositionIcons,
                                 valueSlider, maxValue))
        return;
    scaleInterval = IntervalScale(valueSlider, maxValue);
    if (zombieIntervalValue) zombieIntervalValue->SetText(std::to_string(Mathf::RoundToInt(scaleInterval * 100)) + "%");
    zombieInterval = valueSlider;
}

// Applies the slider once more so that the factor and the saved value match what is on screen. The
// counters are zeroed before the scene loads because they are statics that would otherwise carry
// over from the previous game.
void GameModeWeapon::StartGame() {
    SendHighscores::StartGameMode(gameModeName);
    if (zombieIntervalSlider) OnSliderZombieInterval(zombieIntervalSlider->value());
    ZombieInHome::startRealTime = 0;
    ZombieInHome::startTime = 0;
    ZombieInHome::countHandStrike = 0;
    ZombieInHome::kills = 0;
    markStartTime = Mathf::FloorToInt(engine::Time::realtimeSinceStartup);
    // Copied to a static because GameOver has no instance from which to read formHigscores.
    idFormHigscores = formHigscores;
    Player::SetStartWeapons(mainWeapon ? mainWeapon->id : "", mainScale, 0, backupWeapon ? backupWeapon->id : "",
                            backupScale, 0);
    PrefsFile::SetFloat("parkZombieInterval", zombieInterval);
    PrefsFile::Save();
    engine::SceneManager::LoadScene(sceneGame);
}

// Closes the highscore mode as well, which ExitSendResult on its own does not do.
void GameModeWeapon::ExitMainMenu() {
    SendHighscores::ExitGameMode();
    ExitSendResult();
}

void GameModeWeapon::ExitSendResult() {
    Player::OnExitMainMenu();
    PrefsFile::Save();
    engine::SceneManager::LoadScene(sceneMainMenu);
}

void GameModeWeapon::GameOver(int kills, WeaponHandBase* main, WeaponHandBase* backup) {
    const int score = Mathf::FloorToInt(Player::mainEnityDamage * mainScale + Player::backupEnityDamage * backupScale);
    // Both times are whole seconds: a start at 12.9 and an end at 75.2 count as 63.
    const int seconds = Mathf::FloorToInt(engine::Time::realtimeSinceStartup) - markStartTime;
    const int damageTaken = Mathf::FloorToInt(Player::damageCount);

    PrefsFile::SetInt("parkBestScores", std::max(PrefsFile::GetInt("parkBestScores", 0), score));
    PrefsFile::SetInt("parkMaxBonusDmg", std::max(PrefsFile::GetInt("parkMaxBonusDmg", 0), damageTaken));
    const int games = PrefsFile::GetInt("parkCountDeaths", 0) + 1;
    PrefsFile::SetInt("parkCountDeaths", games);
    // With the key gone, the next Awake falls back to RANDOM unless the key has been written
    // again.
    PrefsFile::DeleteKey("randomPlayerSkin");
    PrefsFile::Save();

    const std::string mainName = main ? main->gameObject()->name() : "";
    const std::string backupName = backup ? backup->gameObject()->name() : "";
    // Names are kept as strings, not weapon pointers, since they are needed by a screen in a later
    // scene.
    idResultMain = mainName;
    idResultBackup = backupName;
    // Comes after the score, and marks the pair as used so that the next Roll draws again.
    idMain = idBackup = -1;

    // IntervalScale yields 0.5 to 1, so this entry is added just for a factor outside that span.
    if (scaleInterval < 0.5f || scaleInterval > 1) SendHighscores::AddBonus(true, 112);
    SendHighscores::AddResultData("time", GameResult::FullTime(seconds, false));
    SendHighscores::AddPostField("lastDhap", Player::clickNum);
    SendHighscores::AddPostField("totalTimeKills", ZombieInHome::killTime());
    // These are two separate counts: the caller's kills and the static one that StartGame set to
    // zero.
    SendHighscores::AddPostField("kills", kills);
    SendHighscores::AddPostField("lastKills", ZombieInHome::kills);
    SendHighscores::AddPostField("LTiTK", ZombieInHome::killTime());
    SendHighscores::AddPostField("LUTimTK", ZombieInHome::killUnscaledTime());
    SendHighscores::AddPostField("lastMainWpn", mainName);
    SendHighscores::AddPostField("lastBackWpn", backupName);
    SendHighscores::AddPostField("lastMainBonus", main ? Mathf::FloorToInt(main->totalDamage) : 0);
    SendHighscores::AddPostField("lastBackBonus", backup ? Mathf::FloorToInt(backup->totalDamage) : 0);
    SendHighscores::AddPostField("lastMainEntity", Mathf::FloorToInt(Player::mainEnityDamage));
    SendHighscores::AddPostField("lastBackEntity", Mathf::FloorToInt(Player::backupEnityDamage));
    SendHighscores::AddPostField("lastMainShots", main ? main->shotsCount : 0);
    SendHighscores::AddPostField("lastBackShots", backup ? backup->shotsCount : 0);
    SendHighscores::AddPostField("numGame", games);
    SendHighscores::AddPostField("lastHlthDmg", damageTaken);
    SendHighscores::AddPostField("dmgCount", damageTaken);
    // The stored record already includes this game, but rounded down. For a new record of 120.7
    // the stored value is 120, so the unrounded 120.7 is sent.
    SendHighscores::AddPostField(
        "maxDmgBonus", std::max(Player::damageCount, static_cast<float>(PrefsFile::GetInt("parkMaxBonusDmg", -1))));
    // The two ends of the slider are left out. Comparing floats exactly works here because 1 and
    // 0.5 come out of IntervalScale without rounding error.
    if (scaleInterval != 1 && scaleInterval != 0.5f) SendHighscores::AddPostField("interval", scaleInterval);
    SendHighscores::AddPostField("lastZStrike", ZombieInHome::countHandStrike);
    // The flag turns true from the fourth strike on.
    SendHighscores::UpdatePlayerResult("legStrike", std::to_string(PlayerMove::strikeLegCount),
                                       PlayerMove::strikeLegCount > 3);
    SendHighscores::GameOver(static_cast<float>(score), seconds, idFormHigscores);

    GameResult::SetParametr("scores", score);
    GameResult::SetParametr("timePlay", GameResult::FullTime(seconds));
    GameResult::SetParametr("kills", kills);
    PlayerSkinSwitcher::current += 1;
}

// Passes the pointers set up in the scene through the clone map, so that the copy refers to its
// own buttons, texts and images. A new pointer field of that kind needs a line here as well. The
// weapon lists are not handled here, as Awake builds them.
void GameModeWeapon::OnCloned(const engine::CloneMap& map) {
    buttonPlay = map.Remap(buttonPlay);
    buttonMainMenu = map.Remap(buttonMainMenu);
    formSendResult = map.Remap(formSendResult);
    buttonWeapons = map.Remap(buttonWeapons);
    buttonClose = map.Remap(buttonClose);
    closeResult = map.Remap(closeResult);
    animationImage = map.Remap(animationImage);
    mainWeaponImage = map.Remap(mainWeaponImage);
    backupWeaponImage = map.Remap(backupWeaponImage);
    bestScores = map.Remap(bestScores);
    storeWeapon = map.Remap(storeWeapon);
    zombieIcon = map.Remap(zombieIcon);
    zombieIconRight = map.Remap(zombieIconRight);
    zombieIntervalValue = map.Remap(zombieIntervalValue);
    zombieIntervalSlider = map.Remap(zombieIntervalSlider);
    screenWeapons = map.Remap(screenWeapons);
    mainIcon = map.Remap(mainIcon);
    mainName = map.Remap(mainName);
    mainProperties = map.Remap(mainProperties);
    backupIcon = map.Remap(backupIcon);
    backupName = map.Remap(backupName);
    backupProperties = map.Remap(backupProperties);
    // Icons built at run time belong to the original.
    zombieIcons.clear();
    startPositionIcons.clear();
    targetPositionIcons.clear();
}

// Invoke names ShowIcons by string, so that name has to stay the same here and in PlayWeaponRoll.
// Names not handled here go to the base class.
bool GameModeWeapon::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "ShowIcons") {
        ShowIcons();
        return true;
    }
    if (name == "PlayWeaponRoll") {
        PlayWeaponRoll();
        return true;
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
