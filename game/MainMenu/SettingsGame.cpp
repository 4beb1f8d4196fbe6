/*
 * Moves the options between three places: the controls on the screen, the save store and the
 * static switches that the game code reads. Awake goes from store to controls and Save from
 * controls to store; both then call UpdateComponent, which sets the switches from the controls.
 * Load sets part of the switches from the store without needing a screen. The language tab works
 * beside this, editing the text file of the player's own language and switching the language on
 * Save. Save also decides whether a scene must be reloaded for a change to take effect.
 */
#include "game/MainMenu/SettingsGame.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/Area/BreakSpriteRender.h"
#include "game/Area/OrganRegeneration.h"
#include "game/MainMenu/GameSettingsLoad.h"
#include "game/MainMenu/LoadingScreen.h"
#include "game/Scene/RenderDetail.h"
#include "game/Weapon/WeaponArrow.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/damage/WeaponEffectsHits.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/core/PrefsFile.h"
#include "game/core/SimpleLocalisation.h"
#include "game/core/TextLines.h"
#include "game/damage/Blood.h"
#include "game/damage/DamageOfSprite.h"
#include "game/damage/Meat.h"
#include "game/player/CameraGame.h"
#include "game/zombies/TestDummy.h"
#include "game/zombies/ZombieBehaviour.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

namespace {

// A missing dropdown counts as its first option, and below a missing toggle as off.
int Index(const engine::ObjectRef<engine::Dropdown>& d) { return d ? d->value() : 0; }
bool On(const engine::ObjectRef<engine::Toggle>& t) { return t && t->isOn(); }

void LoadToggle(const engine::ObjectRef<engine::Toggle>& t, const char* key) {
    // The state set up on the control is the default when the key is not saved. Setting it without
    // notification keeps loading from looking like a user's change.
    if (t) t->SetIsOnWithoutNotify(PrefsFile::GetBool(key, t->isOn()));
}

void LoadIndex(const engine::ObjectRef<engine::Dropdown>& d, const char* key) {
    if (d) d->SetValueWithoutNotify(PrefsFile::GetInt(key, d->value()));
}

// Counts only lines with content; ShowScreen uses it to tell a usable language file from a nearly
// empty one.
int LineCount(const std::string& text) {
    int n = 0;
    for (std::string_view line : SplitLines(text))
        if (!line.empty()) ++n;
    return n;
}

}  // namespace

int SettingsGame::OptionInt(const std::string& text, int fallback) {
    int v = 0;
    return engine::ParseInt(text, v) ? v : fallback;
}

int SettingsGame::GetBloodValueDropdown(const std::string& optionValue) {
    if (optionValue == "Disable") return 0;
    if (optionValue.empty()) return 1;
    // Drops the leading character and reads the rest as a multiplier: "x4" gives 4. Text that is
    // no number gives 1, and so does a number above 20, such as "x25".
    const int v = OptionInt(optionValue.substr(1), 1);
    return v > 20 ? 1 : v;
}

void SettingsGame::ApplyFrameRate(int index, const std::string& text) {
    // The first option means no fixed rate, whatever its label says; a label that is not a
    // positive number is treated the same way.
    const int fps = index == 0 ? 0 : OptionInt(text, 0);
    if (fps <= 0) {
        engine::Application::targetFrameRate = startFrameRate;
        engine::Application::vSyncCount = 1;
    } else {
        engine::Application::targetFrameRate = fps;
        engine::Application::vSyncCount = 0;
    }
}

// Gives an empty text for a missing dropdown or an index outside its options, so callers need no
// check of their own.
std::string SettingsGame::SelectedText(engine::Dropdown* d) const {
    if (!d || d->value() < 0 || d->value() >= static_cast<int>(d->options.size())) return "";
    return d->options[static_cast<size_t>(d->value())].text;
}

std::string SettingsGame::LanguageFilePath(const std::string& textFile) {
    return engine::Application::persistentDataPath() + "/" + textFile + ".txt";
}

void SettingsGame::Awake() {
    // The starting values must be taken before UpdateComponent at the end of this method
    // overwrites them. Each is taken only while still 0, so a value already held is not replaced
    // by a scaled one.
    if (startFrameRate == 0) startFrameRate = engine::Application::targetFrameRate;
    if (!bloodEffectsHits.empty() && bloodEffectsHits[0]) {
        const auto& m = bloodEffectsHits[0]->effectsHitsMaterials;
        // Rounded down but kept at 1 or more, because these are multiplied later: 2.7 becomes 2,
        // and 0.4 becomes 1 instead of 0.
        if (startBloodHitEffectNum == 0 && m.size() > 0)
            startBloodHitEffectNum = std::max(1, static_cast<int>(std::floor(m[0].scaleMax)));
        if (startMeatHitEffectNum == 0 && m.size() > 1)
            startMeatHitEffectNum = std::max(1, static_cast<int>(std::floor(m[1].scaleMax)));
    }
    if (startBloodSourceNum == 0) startBloodSourceNum = Blood::max;
    if (startMeatSourceNum == 0) startMeatSourceNum = Meat::max;

    LoadIndex(maxFPS, "maxFPS");
    LoadIndex(maxRagdollsDropdown, "maxRagdolls");
    // Damage needs the copies the loading screen prepares: off whenever the guard is set.
    const bool damage = PrefsFile::GetBool("damage", On(damageToggle)) && LoadingScreen::isEnable();
    // Written back before the toggle is loaded, so the toggle and later readers of the key see the
    // value with the guard applied.
    PrefsFile::SetBool("damage", damage);
    PrefsFile::Save();
    LoadToggle(damageToggle, "damage");
    LoadToggle(damageNewZombies, "damageNewZombies");
    LoadToggle(deformitiesToggle, "deformitiesToggle");
    LoadToggle(boneRender, "boneRender");
    LoadToggle(shellWeaponToggle, "shells");
    LoadToggle(playSound, "playSound");
    LoadToggle(renderDetail, "renderDetail");
    LoadToggle(spasms, "spasms");
    LoadToggle(bulletRagdoll, "bulletRagdoll");
    LoadToggle(laserSight, "laserSight");
    LoadToggle(cameraSnake, "cameraSnake");
    LoadIndex(bloodScaleDropdown, "bloodScale");

    // The handlers hold this reference and do nothing once the screen is gone.
    engine::ObjectRef<SettingsGame> self(this);
    auto wire = [&](const engine::ObjectRef<engine::Button>& b, void (SettingsGame::*fn)()) {
        if (b)
            b->onClick.Add(
                [self, fn] {
                    if (self) (self.get()->*fn)();
                },
                this);
    };
    if (screen && screen->buttonShow)
        screen->buttonShow->onClick.Add(
            [self] {
                if (self) self->ShowScreen();
            },
            this);
    wire(buttonSave, &SettingsGame::Save);
    wire(tabBase, &SettingsGame::ShowBaseSettings);
    wire(tabGraphics, &SettingsGame::ShowGraphicsSettings);
    wire(tabZombies, &SettingsGame::ShowZombiesSettings);
    wire(tabLang, &SettingsGame::ShowLangSettings);
    if (languageInput)
        languageInput->onEndEdit.Add(
            [self](const std::string& v) {
                if (self) self->OnChangeLanguageText(v);
            },
            this);
    if (langDropdown)
        langDropdown->onValueChanged.Add(
            [self](int v) {
                if (self) self->OnSwitchLanguage(v);
            },
            this);
    // Runs last, since it reads the controls loaded above.
    UpdateComponent();
}

void SettingsGame::OnDestroy() {
    // Removes by owner, so handlers that other components added to the same buttons stay.
    for (auto* b : {tabBase.get(), tabGraphics.get(), tabZombies.get(), tabLang.get(), buttonSave.get()})
        if (b) b->onClick.RemoveOwner(this);
    if (screen && screen->buttonShow) screen->buttonShow->onClick.RemoveOwner(this);
    if (languageInput) languageInput->onEndEdit.RemoveOwner(this);
    if (langDropdown) langDropdown->onValueChanged.RemoveOwner(this);
}

// The chosen tab's button is made unclickable, and each panel takes its visibility from its
// button. ShowTab(0) disables the first button and shows only the first panel. Where a button is
// missing, the index decides for its panel.
void SettingsGame::ShowTab(int index) {
    engine::Button* tabs[] = {tabBase.get(), tabGraphics.get(), tabZombies.get(), tabLang.get()};
    engine::GameObject* panels[] = {screenBase.get(), screenGraphics.get(), screenZombies.get(), screenLang.get()};
    for (int i = 0; i < 4; ++i) {
        if (tabs[i]) tabs[i]->SetInteractable(i != index);
        if (panels[i]) panels[i]->SetActive(tabs[i] ? !tabs[i]->interactable() : i == index);
    }
}

// Matches by displayed name; when no option has that name the selection stays as it is.
void SettingsGame::SelectLanguageOption(const std::string& originalName) {
    if (!langDropdown) return;
    for (size_t i = 0; i < langDropdown->options.size(); ++i)
        if (langDropdown->options[i].text == originalName) {
            langDropdown->SetValue(static_cast<int>(i));
            return;
        }
}

void SettingsGame::ShowScreen() {
    ShowTab(0);
    if (!loader || !langDropdown) return;
    // The options are rebuilt from the list at each opening, so reopening does not add them twice.
    // The selection has to follow, because it searches these options.
    langDropdown->ClearOptions();
    std::vector<std::string> names;
    for (const auto& e : loader->languageList) names.push_back(e.originalName);
    langDropdown->AddOptions(names);
    if (const LanguageTextFile* saved = loader->GetSavedLanguage()) SelectLanguageOption(saved->originalName);
    if (languageInput) languageInput->SetTextWithoutNotify("");

    // The player's own language starts from a complete text: the selected language's.
    if (const LanguageTextFile* user = loader->UserLanguage()) {
        const std::string path = LanguageFilePath(user->textFile);
        std::string current;
        // An unreadable file, or one with at most four non-empty lines, is replaced by the
        // built-in text; five or more lines are kept as the player's work.
        if (!engine::ReadFile(path, current) || LineCount(current) < 5) {
            const LanguageTextFile* shown = loader->FindByName(SelectedText(langDropdown.get()));
            const std::string text = shown ? SimpleLocalisation::LoadBuiltInText(shown->textFile).value_or("") : "";
            engine::WriteFileAtomic(path, text);
        }
    }
    // Comes after the file is written, so if the player's own language is selected, the field
    // shows the text just put there.
    if (const LanguageTextFile* shown = loader->FindByName(SelectedText(langDropdown.get()))) {
        if (languageInput) languageInput->SetTextWithoutNotify(GameSettingsLoad::TextOf(*shown));
        SelectLanguageOption(shown->originalName);
    }
}

void SettingsGame::OnSwitchLanguage(int value) {
    // The first index reported becomes the reference, with -1 meaning none yet. If 2 comes first,
    // a change to 0 marks the language as changed and a return to 2 clears the mark.
    if (startValueLangId == -1) startValueLangId = value;
    isChangeLanguage = value != startValueLangId;
    if (!loader || !langDropdown) return;
    if (value < 0 || value >= static_cast<int>(langDropdown->options.size())) return;
    if (const LanguageTextFile* e = loader->FindByName(langDropdown->options[static_cast<size_t>(value)].text))
        if (languageInput) languageInput->SetTextWithoutNotify(GameSettingsLoad::TextOf(*e));
    langDropdown->SetValueWithoutNotify(value);
}

// Whichever language was displayed, the edited text goes to the file of the player's own language,
// and the dropdown moves to that entry. Without such an entry the edit is not written.
void SettingsGame::OnChangeLanguageText(const std::string& inputValue) {
    if (!loader) return;
    const LanguageTextFile* user = loader->UserLanguage();
    if (!user) return;
    const std::string text = languageInput ? languageInput->text() : inputValue;
    engine::WriteFileAtomic(LanguageFilePath(user->textFile), text);
    if (langDropdown)
        for (size_t i = 0; i < langDropdown->options.size(); ++i)
            if (langDropdown->options[i].text == user->originalName)
                langDropdown->SetValueWithoutNotify(static_cast<int>(i));
    // Set directly, because the text can change while the selected index stays the same.
    isChangeLanguage = true;
}

void SettingsGame::Save() {
    PrefsFile::SetInt("maxRagdolls", Index(maxRagdollsDropdown));
    PrefsFile::SetInt("maxFPS", Index(maxFPS));
    PrefsFile::SetInt("bloodScale", Index(bloodScaleDropdown));
    const std::pair<const char*, const engine::ObjectRef<engine::Toggle>*> toggles[] = {
        {"playSound", &playSound},
        {"spasms", &spasms},
        {"bulletRagdoll", &bulletRagdoll},
        {"renderDetail", &renderDetail},
        {"laserSight", &laserSight},
        {"cameraSnake", &cameraSnake},
        {"shells", &shellWeaponToggle},
        {"damage", &damageToggle},
        {"damageNewZombies", &damageNewZombies},
        {"deformitiesToggle", &deformitiesToggle},
        {"boneRender", &boneRender},
    };
    for (const auto& [key, t] : toggles)
        if (*t) PrefsFile::SetBool(key, (*t)->isOn());
    // Must come before PrefsFile::Save, as it stores the chosen id in the same store.
    if (loader) loader->SwitchLanguage(SelectedText(langDropdown.get()));
    PrefsFile::Save();
    UpdateComponent();
    engine::ObjectRef<SettingsGame> self(this);
    if (screen) screen->CloseBack();
    // Closing the screen may destroy this component, and the lines below read its members.
    if (!self) return;

    const bool damage = On(damageToggle);
    // Damage was switched on, but the guard is set and was set at start too, so that start skipped
    // the loading steps. The guard is cleared and the scene reloaded; returning here avoids a
    // second load request for the language.
    if (damage && !LoadingScreen::isEnable() && !LoadingScreen::startEnable) {
        LoadingScreen::SetIsEnable(true);
        if (!reloadScene.empty()) engine::SceneManager::LoadScene(reloadScene);
        return;
    }
    // With the guard clear, saving with damage off sets it, and the next start then skips the
    // loading steps. With damage on it stays clear.
    if (LoadingScreen::isEnable()) LoadingScreen::SetIsEnable(damage);
    if (isChangeLanguage && !reloadScene.empty()) engine::SceneManager::LoadScene(reloadScene);
}

// Safe to repeat: amounts are computed from the starting values, not from the current ones, so
// saving twice does not multiply them twice.
void SettingsGame::UpdateComponent() {
    ApplyFrameRate(Index(maxFPS), SelectedText(maxFPS.get()));

    // At least one ragdoll is allowed even if the label says 0; a label that is no number gives
    // kDefaultRagdolls.
    const int ragdolls = std::max(1, OptionInt(SelectedText(maxRagdollsDropdown.get()), kDefaultRagdolls));
    ZombieInHome::SetMaxRagdolls(ragdolls);
    TestDummy::SetMaxRagdolls(ragdolls);
    // Replaces the list with empty slots, three per ragdoll: a limit of 5 gives 15. Arrows
    // recorded in the old list are no longer tracked by it.
    WeaponArrow::sceneGroundArrow =
        std::vector<engine::ObjectRef<engine::SpriteRenderer>>(static_cast<size_t>(3 * ragdolls));

    const int a = GetBloodValueDropdown(SelectedText(bloodScaleDropdown.get()));
    // With a starting maximum of 30, option "x2" gives 60, while "Disable" gives 0 and also turns
    // off the cartridge hit effects below.
    Blood::max = a * startBloodSourceNum;
    Meat::max = a * startMeatSourceNum;
    for (WeaponEffectsHits* fx : bloodEffectsHits) {
        if (!fx) continue;
        auto& m = fx->effectsHitsMaterials;
        if (m.size() > 0) m[0].scaleMax = static_cast<float>(a * startBloodHitEffectNum);
        if (m.size() > 1) m[1].scaleMax = static_cast<float>(a * startMeatHitEffectNum);
    }
    WeaponCartridge::effectsHitIsEnabled = a != 0;

    // From here on a missing control leaves its switch untouched. This one is inverted: sound on
    // means the listener is not paused.
    if (playSound) engine::AudioListener::pause = !playSound->isOn();
    if (spasms) ZombieInHome::ragdollSpasms = spasms->isOn();
    if (bulletRagdoll) ZombieInHome::ragdollBullet = bulletRagdoll->isOn();
    if (boneRender) ZombieInHome::displayBoneRender = boneRender->isOn();
    if (renderDetail) RenderDetail::tagDisabled = renderDetail->isOn() ? "" : RenderDetail::DisableEvery;
    if (laserSight) WeaponHandBase::laserSight = laserSight->isOn();
    if (cameraSnake) CameraGame::snake = cameraSnake->isOn();
    if (shellWeaponToggle) WeaponHandBase::shells = shellWeaponToggle->isOn();
    // Both flags follow the one toggle and must stay equal, here as in Load.
    if (damageToggle) DamageOfSprite::areaEnabled = OrganRegeneration::areaEnabled = damageToggle->isOn();
    if (damageNewZombies) ZombieBehaviour::bodyWithDamage = damageNewZombies->isOn();
    if (deformitiesToggle) BreakSpriteRender::areaEnabled = deformitiesToggle->isOn();
}

// Each switch falls back to its present value, so a key never saved changes nothing. The dropdown
// options, sound and render detail are not applied here; UpdateComponent handles those.
void SettingsGame::Load() {
    DamageOfSprite::areaEnabled = OrganRegeneration::areaEnabled =
        PrefsFile::GetBool("damage", DamageOfSprite::areaEnabled);
    ZombieBehaviour::bodyWithDamage = PrefsFile::GetBool("damageNewZombies", ZombieBehaviour::bodyWithDamage);
    BreakSpriteRender::areaEnabled = PrefsFile::GetBool("deformitiesToggle", BreakSpriteRender::areaEnabled);
    ZombieInHome::displayBoneRender = PrefsFile::GetBool("boneRender", ZombieInHome::displayBoneRender);
    WeaponHandBase::shells = PrefsFile::GetBool("shells", WeaponHandBase::shells);
    ZombieInHome::ragdollSpasms = PrefsFile::GetBool("spasms", ZombieInHome::ragdollSpasms);
    ZombieInHome::ragdollBullet = PrefsFile::GetBool("bulletRagdoll", ZombieInHome::ragdollBullet);
    WeaponHandBase::laserSight = PrefsFile::GetBool("laserSight", WeaponHandBase::laserSight);
    CameraGame::snake = PrefsFile::GetBool("cameraSnake", CameraGame::snake);
}

}  // namespace game
