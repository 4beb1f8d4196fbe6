// The options screen: toggles and drop-down lists on four tabs (base, graphics, zombies,
// language), each stored in the save store under a fixed key and applied by writing the
// class-wide switches of the classes that use it. The language tab lists the languages and
// lets the player edit the text of their own language, which is written to its file in the
// data folder when the edit ends.
//
// Sprite damage needs the damaged copies that the loading screen prepares: the option is off
// whenever the loading guard is set, and switching it on clears the guard and reloads through
// the loading screen. An option text that is not a number falls back to the option's default.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/UI/ScreenMenu.h"

namespace game {

class GameSettingsLoad;
class WeaponEffectsHits;

class SettingsGame : public engine::Component {
    ZS_COMPONENT(SettingsGame)
public:
    static constexpr int kDefaultRagdolls = 6;

    // Taken once per process, the first time an options screen is created.
    static inline int startFrameRate = 0;
    static inline int startBloodHitEffectNum = 0;
    static inline int startMeatHitEffectNum = 0;
    static inline int startBloodSourceNum = 0;
    static inline int startMeatSourceNum = 0;

    GameSettingsLoad* loader = nullptr;
    engine::ObjectRef<ScreenMenu> screen;
    engine::ObjectRef<engine::GameObject> screenBase, screenGraphics, screenZombies, screenLang;
    engine::ObjectRef<engine::Button> tabBase, tabGraphics, tabZombies, tabLang;
    engine::ObjectRef<engine::Dropdown> maxFPS, maxRagdollsDropdown, bloodScaleDropdown, langDropdown;
    engine::ObjectRef<engine::Toggle> shellWeaponToggle, damageToggle, damageNewZombies, deformitiesToggle, boneRender,
        playSound, renderDetail, spasms, bulletRagdoll, laserSight, cameraSnake;
    engine::ObjectRef<engine::InputField> languageInput;
    engine::ObjectRef<engine::Button> buttonSave;
    // The blood cartridge effects: material 0 is blood, material 1 is meat.
    std::vector<WeaponEffectsHits*> bloodEffectsHits;

    bool isChangeLanguage = false;
    int startValueLangId = -1;
    std::string reloadScene;

    // 0 for "Disable"; else the text after its first character as a whole number, 1 above 20
    // and 1 when it is not a number.
    static int GetBloodValueDropdown(const std::string& optionValue);
    // A whole number option text, or `fallback` when it is not one.
    static int OptionInt(const std::string& text, int fallback);
    // The frame-rate option: index 0 is the start frame rate with vertical sync; any other the
    // option's number without it (a text that is not a number counts as index 0).
    static void ApplyFrameRate(int index, const std::string& text);
    // Applies the saved boolean options straight to their switches (the game does not call it).
    static void Load();

    void ShowScreen();
    void Save();
    void ShowBaseSettings() { ShowTab(0); }
    void ShowGraphicsSettings() { ShowTab(1); }
    void ShowZombiesSettings() { ShowTab(2); }
    void ShowLangSettings() { ShowTab(3); }
    void UpdateComponent();
    void OnSwitchLanguage(int value);
    void OnChangeLanguageText(const std::string& inputValue);
    // The data-folder file of a language entry's text.
    static std::string LanguageFilePath(const std::string& textFile);

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowTab(int index);
    std::string SelectedText(engine::Dropdown* d) const;
    void SelectLanguageOption(const std::string& originalName);
};

}  // namespace game
