// The start screen side of SettingsStartGame: waking makes the mode's run current, the screen
// shows it, the slider sets the spawn interval and the start button opens the level.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/Scene/SpriteRoom.h"
#include "game/Scene/SpriteRoomOnce.h"
#include "game/session/RepairBarricade.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/player/PlayerSkinSwitcher.h"
#include "game/session/ResultClearingRoom.h"
#include "game/session/SettingsStartGame.h"
#include "game/session/ZombieIntervalIcons.h"
#include "game/session/ZombiesInRoom.h"
#include "game/zombies/ZombieBarricade.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

namespace {

const char kCheck[] = "\xE2\x9C\x93";
const char kSaveError[] = "Error 1486: Could not execute writing a file to your device";

// Whole numbers without a fraction, others to at most four places (a run's score carries its
// kills in the fourth place), so a gain reads 1.001 rather than its binary neighbour.
std::string Number(float v) {
    // The widest float prints 39 digits, a point, four places and a sign, so 64 bytes hold any
    // finite value.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The zeros stop at the point, so 100 goes from "100.0000" to "100." and then to "100" without
    // losing its own zeros.
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.00001 prints as "-0.0000" and is cut down to "-0", which is
    // shown as plain 0.
    return s == "-0" ? "0" : s;
}

// Empty pieces are kept: "1..2" gives "1", "" and "2", and an empty string gives one empty piece.
// Callers that don't want them have to test for them.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t end = s.find(sep, start);
        out.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// The parts of a version as numbers; false when a part is not a whole number.
bool VersionParts(const std::string& v, std::vector<long long>& parts) {
    // Clearing first lets a caller reuse one vector for several versions. After a false return it
    // holds just the parts read before the bad one.
    parts.clear();
    for (const std::string& p : Split(v, '.')) {
        // The empty test is needed because all_of is true for an empty range. The limit of nine
        // digits keeps stoll from throwing on a number too large for it.
        if (p.empty() || p.size() > 9 || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        parts.push_back(std::stoll(p));
    }
    return true;
}

// The vectors are taken by value so that the shorter one can be padded with zeros: 1.2 becomes
// 1.2.0 and equals it. The first differing part decides, giving -1 or 1.
int CompareVersions(std::vector<long long> a, std::vector<long long> b) {
    const size_t n = std::max(a.size(), b.size());
    a.resize(n, 0);
    b.resize(n, 0);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// Connects a button to a method through an ObjectRef that is tested at each click, so a click
// after the component is gone does nothing. A null button is skipped, which makes the screen's
// buttons optional.
template <class T> void Wire(engine::Button* b, T* self, void (T::*fn)()) {
    if (!b) return;
    engine::ObjectRef<T> ref(self);
    b->onClick.Add(
        [ref, fn] {
            if (ref) (ref.get()->*fn)();
        },
        self);
}

}  // namespace

// Each decimal digit becomes one part, so 123 gives "1.2.3". No part can therefore exceed 9, and a
// negative number counts as 0.
std::string SettingsStartGame::VersionOfNumber(int number) {
    const std::string digits = std::to_string(std::max(0, number));
    std::string out;
    for (char c : digits) {
        if (!out.empty()) out += '.';
        out += c;
    }
    return out;
}

// The stored text may hold several versions parted by semicolons, and it is old when every one of
// them lies below min. With min 123, "1.2.0;1.1" is old but "1.2.0;1.3" is not. A version that
// cannot be read gives false, so that Awake does not wipe a run on a guess.
bool SettingsStartGame::IsOldVersion(const std::string& stored, const std::string& appVersion, int min) {
    if (stored.empty() || stored == appVersion) return false;
    // Semicolons at either end are trimmed. A text made of nothing else names no version and is
    // not old.
    size_t b = stored.find_first_not_of(';');
    if (b == std::string::npos) return false;
    const size_t e = stored.find_last_not_of(';');
    std::vector<long long> minParts, parts;
    VersionParts(VersionOfNumber(min), minParts);
    for (const std::string& v : Split(stored.substr(b, e - b + 1), ';')) {
        if (v.empty()) continue;
        if (!VersionParts(v, parts)) return false;
        if (CompareVersions(parts, minParts) >= 0) return false;
    }
    return true;
}

// ---------------------------------------------------------------- waking

void SettingsStartGame::Awake() {
    Wire(buttonStartGame, this, &SettingsStartGame::LoadScene);
    Wire(buttonMainMenu, this, &SettingsStartGame::ExitMainMenu);
    Wire(sendResultButton, this, &SettingsStartGame::ExitSendResult);
    if (statusSaved) {
        // The size is kept before any notice is shown, because the success notice doubles it and
        // must do so from the original figure each time.
        noticeFontSize_ = statusSaved->fontSize;
        statusSaved->gameObject()->SetActive(false);
    }
    // The search for the shops starts one level up, so panels that sit beside this screen are
    // found as well as those inside it. Without a parent it starts here, and a reference that is
    // already set is kept.
    engine::Transform* up = transform()->parent();
    engine::GameObject* root = up ? up->gameObject() : gameObject();
    if (!storeWeapon) storeWeapon = root->GetComponentInChildren<StoreWeapons>(true);
    if (!storeLives) storeLives = root->GetComponentInChildren<StoreLives>(true);
    WireLives();
    if (!storeBarricade) storeBarricade = root->GetComponentInChildren<RepairBarricade>(true);

    engine::ObjectRef<SettingsStartGame> self(this);
    if (storeWeapon) {
        // Opening a shop hides this screen and closing it shows the screen again. That re-enables
        // the component, and OnEnable then redraws the lives, money and barricade figures the shop
        // may have changed.
        storeWeapon->onOpen.Add(
            [self] {
                if (self) self->Hide();
            },
            this);
        storeWeapon->onClose.Add(
            [self] {
                if (self) self->Show();
            },
            this);
        storeWeapon->onMainSelected.Add(
            [self](WeaponOfStore* w) {
                if (self) self->OnSelectMainWeapon(w);
            },
            this);
        storeWeapon->onBackupSelected.Add(
            [self](WeaponOfStore* w) {
                if (self) self->OnSelectBackWeapon(w);
            },
            this);
    }
    if (storeLives) {
        Wire(storeLives->buttonShow, this, &SettingsStartGame::Hide);
        Wire(storeLives->buttonClose, this, &SettingsStartGame::Show);
    }
    if (storeBarricade) {
        Wire(storeBarricade->buttonShow, this, &SettingsStartGame::Hide);
        Wire(storeBarricade->buttonClose, this, &SettingsStartGame::Show);
    }

    const std::string version = engine::Application::version();
    // The running version is the default, so a mode with no stored version compares as equal and
    // is not taken for an old one.
    const std::string stored = PrefsFile::GetString(nameGameMode + "version", version);
    auto key = [this](const char* k) { return nameGameMode + k; };

    // A different mode means that the run has to be read from PrefsFile into the shared fields.
    // The same mode means a return from a level: the values in memory are newer, so they are kept
    // and saved instead.
    if (gameMode != nameGameMode) {
        if (IsOldVersion(stored, version, versionMin)) {
            // The reset comes before the reads further down, so the deleted keys fall back to
            // their defaults in this same pass.
            StoreWeapons::SetMoney(4500);
            for (const char* k : {"scores", "idGameLevel", "numOfLives", "currentHealth", "playerHealth", "numZombies",
                                  "clearedRooms", "scoresBest", "bestResVer"})
                PrefsFile::DeleteKey(key(k));
            SpriteRoomOnce::Finish(nameGameMode);
            SpriteRoom::Finish(nameGameMode);
        }
        // The best score counts for one versionMin. When the stored mark differs, or was deleted
        // by the reset above, the record is dropped and the mark rewritten, so this happens once
        // per change.
        if (PrefsFile::GetInt(key("bestResVer"), -1) != versionMin) {
            PrefsFile::SetInt(key("bestResVer"), versionMin);
            PrefsFile::DeleteKey(key("scoresBest"));
        }
        // The stored count is capped: 5 saved lives in a mode that starts with 3 become 3. A
        // missing key gives the full starting number.
        numLives = std::min(PrefsFile::GetInt(key("numOfLives"), startNumLives), startNumLives);
        playerHealth = PrefsFile::GetFloat(key("playerHealth"), 0);
        gameMode = nameGameMode;
        idFormHigscores = formHigscores;
        currentCorridor = startCorridor = PrefsFile::GetInt(key("idGameLevel"), 0);
        SetScores(PrefsFile::GetFloat(key("scores"), 0));
        SetKills(PrefsFile::GetInt(key("kills"), 0));
        allMoney = PrefsFile::GetInt(key("allMoney"), storeWeapon ? storeWeapon->startMoney : 0);
        zombieInterval = PrefsFile::GetFloat(key("zombieInterval"), 0);
        timeLives = static_cast<float>(PrefsFile::GetInt(key("timeLives"), 0));
        totalTimeKill = PrefsFile::GetFloat(key("totalTimeKill"), 0);
        // Zero start figures tell Start that there is no level to compare with, so nothing blinks
        // on the first visit.
        startScores = 0;
        startKills = 0;
        startPlayerHealth = 0;
        ZombieBarricade::currentHealth = PrefsFile::GetFloat(key("barricadeHealth"), 100);
        ZombiesInRoom::SetCurrentNum(PrefsFile::GetString(key("numZombies"), ""));
        PlayerSkinSwitcher::current = PrefsFile::GetInt(key("playerSkin"), -1);
        ResultClearingRoom::clearedRooms = PrefsFile::GetInt(key("clearedRooms"), 0);
        session = 0;
        if (sessionCheck) {
            // A missing session number takes the stored allMoney, or a random number if that is
            // missing too. Writing it back makes later visits read the same one.
            const int fallback = PrefsFile::GetInt(key("allMoney"), engine::Random::Range(-147483648, 147483648));
            session = PrefsFile::GetInt(key("session"), fallback);
            PrefsFile::SetInt(key("session"), session);
        }
        if (storeWeapon && storeWeapon->startMoney != 0) storeWeapon->SignalMoney(moneyDisplay);
    } else {
        // The result of the save goes straight to the notice, so the player sees whether the run
        // reached the device.
        DisplayStatusSave(PrefsFile::Save());
    }

    if (zombieIntervalSlider) {
        zombieIntervalSlider->onValueChanged.Add(
            [self](float v) {
                if (self) self->OnSliderZombieInterval(v);
            },
            this);
        zombieIntervalSlider->SetValue(zombieInterval);
        // The direct call sets the icons, label and interval even if setting the slider to the
        // value it already has raises no event.
        OnSliderZombieInterval(zombieInterval);
    }
}

void SettingsStartGame::Start() {
    // Free mode is switched on before ShowRun reads the money text from the store.
    if (weaponBayed && storeWeapon) storeWeapon->EnableFreeMode();
    // From here on OnEnable may redraw. The enabling that comes before Start is ignored, because
    // Start does the first drawing itself.
    isStart = true;
    ShowRun();
    if (scoresDisplay)
        StartCoroutine(BlinkGain(scoresDisplay, scores(), startScores, startScores != 0 && startScores < scores()));
    // A gain blinks when there was a start figure and the count has grown: from 3 to 5 kills the
    // label blinks "+2" and then settles on 5. Health, below, blinks on a loss as well, and at
    // zero its label is left alone.
    if (killsText)
        StartCoroutine(BlinkGain(killsText, static_cast<float>(kills()), static_cast<float>(startKills),
                                 startKills != 0 && startKills < kills()));
    if (healthPlayer && playerHealth != 0)
        StartCoroutine(BlinkGain(healthPlayer, playerHealth, startPlayerHealth,
                                 startPlayerHealth != 0 && startPlayerHealth != playerHealth));
    if (scoresBestText) scoresBestText->SetText(Number(PrefsFile::GetFloat(nameGameMode + "scoresBest", 0)));
    if (gameLevelDisplay) gameLevelDisplay->SetText(std::to_string(currentCorridor));
    if (numZombies) numZombies->SetText(ZombiesInRoom::currentNum());
}

void SettingsStartGame::OnEnable() {
    if (isStart) ShowRun();
}

void SettingsStartGame::ShowRun() {
    // Icon i stands for life i + 1, so two lives light icons 0 and 1.
    for (size_t i = 0; i < showImageNumLives.size(); ++i)
        if (showImageNumLives[i]) showImageNumLives[i]->gameObject()->SetActive(numLives >= static_cast<int>(i) + 1);
    if (!showImageNumLives.empty() && showImageNumLives[0]) {
        engine::Image* first = showImageNumLives[0];
        // The last life turns the first icon red and keeps its alpha. With any other count it
        // copies the second icon's colour, which takes the red away again once a life has been
        // bought.
        if (numLives == 1) first->color = {0.8f, 0, 0, first->color.a};
        else if (showImageNumLives.size() > 1 && showImageNumLives[1]) first->color = showImageNumLives[1]->color;
    }
    if (numLivesText) numLivesText->SetText(std::to_string(numLives));
    if (moneyDisplay)
        moneyDisplay->SetText(storeWeapon ? storeWeapon->GetMoneyText() : "$" + std::to_string(StoreWeapons::money()));
    // The figure is rounded down, so 99.9 reads 99 and a damaged barricade is not shown as whole.
    if (healthBarricade)
        healthBarricade->SetText(std::to_string(engine::Mathf::FloorToInt(ZombieBarricade::currentHealth)));
}

// Shows the change first and the total afterwards. Without blinking there is no wait, so the total
// replaces the change at once.
engine::Routine SettingsStartGame::BlinkGain(engine::Text* text, float current, float start, bool blink) {
    const float gain = current - start;
    text->SetText((gain > 0 ? "+" : "") + Number(gain));
    if (blink && gain != 0) {
        for (int step = 0; step < 7; ++step) {
            // Even steps hide the label and odd steps show it: four hidden and three shown, 2.1
            // seconds in all. The last step leaves it hidden, which is why it is switched on again
            // after the loop.
            text->gameObject()->SetActive(step % 2 == 1);
            co_await engine::WaitForSeconds{0.3f};
        }
    }
    text->gameObject()->SetActive(true);
    text->SetText(Number(current));
}

void SettingsStartGame::Show() { gameObject()->SetActive(true); }
void SettingsStartGame::Hide() { gameObject()->SetActive(false); }

void SettingsStartGame::OnSelectMainWeapon(WeaponOfStore* weapon) {
    if (weaponMainImage) weaponMainImage->SetIcon(weapon ? weapon->icon : nullptr);
    // Whether the backup is shown depends on the main weapon too, so a new main weapon has to run
    // that test again.
    OnSelectBackWeapon(storeWeapon ? storeWeapon->selectedBackup : nullptr);
}

void SettingsStartGame::OnSelectBackWeapon(WeaponOfStore* weapon) {
    if (!weaponBackImage) return;
    weaponBackImage->SetIcon(weapon ? weapon->icon : nullptr);
    WeaponOfStore* main = storeWeapon ? storeWeapon->selectedMain : nullptr;
    // The backup picture appears when there is a backup and its id differs from the main weapon's,
    // so the same weapon is not shown twice.
    const bool differ = weapon && (!main || main->id != weapon->id);
    weaponBackImage->gameObject()->SetActive(differ);
}

// ---------------------------------------------------------------- the spawn interval

void SettingsStartGame::OnSliderZombieInterval(float v) {
    // Without the icon the method leaves at once, and scaleInterval and zombieInterval keep their
    // values.
    if (!zombieIcon) return;
    const float max = zombieIntervalSlider ? zombieIntervalSlider->maxValue() : 1;
    if (!MoveZombieIntervalIcons(zombieIcon, zombieIconRight, zombieIcons, startPositionIcons, targetPositionIcons, v, max))
        return;
    // The slider shortens the interval by up to half. At 5 of 10, s is 0.5, the scale 0.75 and the
    // label "75%"; at the far end it is 50%. A maximum of 0 gives s = 0 and avoids the division.
    const float s = engine::Mathf::Clamp01(max != 0 ? v / max : 0);
    ZombiesInRoom::scaleInterval = 1 - 0.5f * s;
    // The raw slider value is kept rather than the scale, because Awake puts it back into the
    // slider.
    zombieInterval = v;
    if (zombieIntervalValue)
        zombieIntervalValue->SetText(std::to_string(engine::Mathf::RoundToInt(ZombiesInRoom::scaleInterval * 100)) +
                                     "%");
}

// ---------------------------------------------------------------- the save notice

void SettingsStartGame::DisplayStatusSave(bool status) {
    // The status is stored before the early return, so a notice that is still waiting for its
    // timer reports the latest save.
    saveStatus_ = status;
    if (!statusSaved || statusSaved->gameObject()->activeSelf()) return;
    statusSaved->gameObject()->SetActive(true);
    // Half a second later the version without arguments puts the result into the label.
    Invoke("DisplayStatusSave", 0.5f);
}

// This runs in two stages told apart by the label's own text. The first writes the result, and a
// success calls back after 1.5 seconds; the second finds the check mark and hides the label. The
// error text schedules no further call and stays up.
void SettingsStartGame::DisplayStatusSave() {
    if (!statusSaved) return;
    if (statusSaved->text() == kCheck) {
        statusSaved->gameObject()->SetActive(false);
        return;
    }
    if (!saveStatus_) {
        statusSaved->SetText(kSaveError);
        return;
    }
    statusSaved->SetText(kCheck);
    statusSaved->fontSize = noticeFontSize_ * 2;
    Invoke("DisplayStatusSave", 1.5f);
}

bool SettingsStartGame::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    // Invoke passes the method by name, so this string has to match the one given there. Other
    // names go on to the base class.
    if (name == "DisplayStatusSave") {
        DisplayStatusSave();
        return true;
    }
    return Component::CallMethod(name, arg);
}

// ---------------------------------------------------------------- starting and leaving

void SettingsStartGame::LoadScene() {
    // These counters are static and outlive a scene, so they are cleared before the level loads or
    // it would begin with the previous level's figures.
    ZombieInHome::kills = 0;
    ZombieInHome::countHandStrike = 0;
    ZombieInHome::startTime = 0;
    ZombieInHome::startRealTime = 0;

    // The figures at departure are kept so that Start can show what the level gained once the
    // player is back. Awake leaves them alone while the mode stays the same.
    startScores = scores();
    startKills = kills();
    startPlayerHealth = playerHealth;
    lastWeaponReset = weaponReset;
    fullWeaponReset = weaponFullReset;
    playerHasLives = startNumLives > 1;

    startTime = engine::Time::unscaledTime + 1.75f + 2.5f;
    SetCountStart(countStart() + 1);
    if (zombieIntervalSlider) OnSliderZombieInterval(zombieIntervalSlider->value());

    SendHighscores::StartGameMode(formHigscores);
    // Both stores were given the same number at the last start, so a difference now means that one
    // changed without the other. A number missing from PrefsFile defaults to its partner and
    // counts as equal.
    const int cacheE = engine::PlayerPrefs::GetInt("cacheName", 0);
    if (cacheE != PrefsFile::GetInt("cacheName", cacheE)) {
        SendHighscores::AddBonus(true, 278);
        PrefsFile::SetBool("cacheError", true);
    }
    // The new number is drawn after the comparison. Written earlier, it would make the two stores
    // agree every time.
    const int cacheNew = engine::Random::Range(0, 1234567);
    engine::PlayerPrefs::SetInt("cacheName", cacheNew);
    PrefsFile::SetInt("cacheName", cacheNew);

    const bool free = StoreWeapons::freeMode;
    const int wallet = StoreWeapons::money();
    const int startMoney = storeWeapon ? storeWeapon->startMoney : 0;
    // At least one game is assumed, which keeps the division below from dividing by zero. A wallet
    // of 9000 after 3 games averages 3000, and that is what maxFirstPlayMoney is held against.
    const int games = std::max(1, PrefsFile::GetInt(nameGameMode + "numGame", 1));
    if (!free && wallet != 0 && wallet / games > maxFirstPlayMoney) SendHighscores::AddBonus(true, 502);
    // Holds the wallet against the most the kills could have paid: with 10 kills at a maxKillMoney
    // of 100, a wallet above 1000 is reported.
    if (!free && startMoney == 0 && kills() != 0 && weaponReset && playerHasLives && kills() * maxKillMoney < wallet)
        SendHighscores::AddBonus(true, 504, 502);
    if (!free && startMoney == 0 && kills() == 0 && weaponReset && wallet > 500)
        SendHighscores::AddBonus(true, 501, 504);
    // A missing numGame counts as 0 here, unlike the average above where it counts as 1, because
    // this test is about a mode with no games recorded.
    if (PrefsFile::isLoaded && PrefsFile::GetInt(nameGameMode + "numGame", 0) == 0 && wallet > maxFirstPlayMoney)
        SendHighscores::AddBonus(true, 507);

    SpriteRoomOnce::Load(nameGameMode);
    SpriteRoom::Load(nameGameMode);

    WeaponOfStore* main = storeWeapon ? storeWeapon->selectedMain : nullptr;
    WeaponOfStore* backup = storeWeapon ? storeWeapon->selectedBackup : nullptr;
    static const CartridgeList kNone;
    // A weapon that is not selected is passed as an empty id, an empty cartridge list, zero profit
    // and a default silencer, so the level can start with one weapon or none.
    Player::SetStartWeapons(main ? main->id : "", backup ? backup->id : "", playerHealth,
                            main ? main->magazine() : kNone, backup ? backup->magazine() : kNone,
                            main ? main->profit() : 0.0f, backup ? backup->profit() : 0.0f,
                            main ? main->silencer : WeaponSilencerUI{}, backup ? backup->silencer : WeaponSilencerUI{});
    // The damage counter weighs each weapon's damage by the weapon's rating.
    Player::mainScale = main ? main->efficiency : 0.0f;
    Player::backupScale = backup ? backup->efficiency : 0.0f;

    // Both stores are saved together, after the new cacheName and before the scene changes. Saving
    // one alone would make the next start see a difference.
    PrefsFile::Save();
    engine::PlayerPrefs::Save();
    engine::SceneManager::LoadScene(sceneGameLevel);
    StoreWeapons::StopAmmoRecords();
}

void SettingsStartGame::ExitToScene(bool leaveResult) {
    // Leaving to send the result skips this call; the plain way to the main menu makes it.
    if (!leaveResult) SendHighscores::ExitGameMode();
    // The scale is static, so it goes back to 1 or the next mode would inherit this slider's
    // setting.
    ZombiesInRoom::scaleInterval = 1;
    Player::OnExitMainMenu();
    StoreWeapons::ExitGameMode();
    // With no current mode, the next Awake reads its run from PrefsFile again, even if it is the
    // same mode.
    gameMode = NONE;
    PrefsFile::Save();
    engine::PlayerPrefs::Save();
    engine::SceneManager::LoadScene(sceneMainMenu);
}

void SettingsStartGame::ExitMainMenu() { ExitToScene(false); }
void SettingsStartGame::ExitSendResult() { ExitToScene(true); }

void SettingsStartGame::OnCloned(const engine::CloneMap& map) {
    buttonStartGame = map.Remap(buttonStartGame);
    buttonMainMenu = map.Remap(buttonMainMenu);
    sendResultButton = map.Remap(sendResultButton);
    weaponMainImage = map.Remap(weaponMainImage);
    weaponBackImage = map.Remap(weaponBackImage);
    for (engine::Text** t : {&moneyDisplay, &gameLevelDisplay, &scoresDisplay, &killsText, &scoresBestText, &healthPlayer,
                             &numLivesText, &healthBarricade, &numZombies, &statusSaved, &zombieIntervalValue})
        *t = map.Remap(*t);
    for (auto& i : showImageNumLives) i = map.Remap(i);
    zombieIcon = map.Remap(zombieIcon);
    zombieIconRight = map.Remap(zombieIconRight);
    zombieIntervalSlider = map.Remap(zombieIntervalSlider);
    // These lists describe the icons of the object that was copied. Emptying them keeps the clone
    // from moving icons that are not its own.
    zombieIcons.clear();
    startPositionIcons.clear();
    targetPositionIcons.clear();
    storeWeapon = map.Remap(storeWeapon);
    storeLives = map.Remap(storeLives);
    storeBarricade = map.Remap(storeBarricade);
}

// ---------------------------------------------------------------- one life for sale

void BuyingLives::Awake() {
    button_ = GetComponent<engine::Button>();
    text_ = GetComponentInChildren<engine::Text>(true);
    engine::ObjectRef<BuyingLives> self(this);
    if (button_) {
        button_->onClick.Add(
            [self] {
                if (self) self->OnClick();
            },
            this);
        // numButtons counts the buttons that woke earlier, so each one tests its own place in the
        // row. With one life, a button that finds 1 stays usable and one that finds 2 is switched
        // off.
        if (SettingsStartGame::numLives < numButtons) button_->SetInteractable(false);
    }
    // Counted after the test, so a button does not include itself.
    ++numButtons;
}

void BuyingLives::OnClick() {
    if (!storeWeapons) return;
    // The price is checked at the click, since the money may have been spent elsewhere after the
    // button was set up.
    if (StoreWeapons::money() < cost) {
        if (button_) button_->SetInteractable(false);
        return;
    }
    storeWeapons->Buy(cost);
    // The life is saved with the run, as the lives panel saves it.
    SettingsStartGame::AddLive();
    if (button_) {
        // Each button sells one life: after the purchase it is disabled, coloured as bought and
        // loses its label.
        button_->SetInteractable(false);
        if (button_->targetGraphic()) button_->targetGraphic()->color = colorBuyingMark;
    }
    if (text_) text_->gameObject()->SetActive(false);
}

void BuyingLives::OnCloned(const engine::CloneMap& map) {
    storeWeapons = map.Remap(storeWeapons);
    // The clone looks up its own button and label in its own Awake.
    button_ = nullptr;
    text_ = nullptr;
}

}  // namespace game
