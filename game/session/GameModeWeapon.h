// Start screen of the random-weapon mode: rolls a main and a backup weapon from two candidate
// lists of store weapons, keeps the pair (statics, across menu visits) until a game of the mode
// ends, and sets the crowd density. A new pair is revealed after a 3.5 s roll animation, its icons
// popping up once; a screen tells the pair's figures. After a game the screen first shows the
// weapons of that game and rolls the new pair when the result is closed. The game's score is
// the damage of each weapon weighted by its efficiency; no money is earned. Its keys begin with
// "park".
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class AnimationImageUI;
class WeaponHandBase;
class WeaponImageUI;
class WeaponOfStore;

class GameModeWeapon : public engine::Component {
    ZS_COMPONENT(GameModeWeapon)
public:
    static inline int idMain = -1, idBackup = -1;
    static inline int markStartTime = 0;
    static inline std::string idFormHigscores;
    static inline float mainScale = 0, backupScale = 0;
    static inline std::string idResultMain, idResultBackup;
    static inline float zombieInterval = 0;
    static inline float scaleInterval = 1;

    std::string gameModeName, formHigscores, sceneGame, sceneMainMenu;
    engine::Button* buttonPlay = nullptr;
    engine::Button* buttonMainMenu = nullptr;
    engine::Button* formSendResult = nullptr;
    engine::Button* buttonWeapons = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Button* closeResult = nullptr;
    AnimationImageUI* animationImage = nullptr;
    WeaponImageUI* mainWeaponImage = nullptr;
    WeaponImageUI* backupWeaponImage = nullptr;
    engine::Text* bestScores = nullptr;
    engine::Component* storeWeapon = nullptr;  // the object holding the store's weapon tiles
    std::vector<engine::SpritePtr> selectedWeapon, listBackup;
    engine::Image* zombieIcon = nullptr;
    engine::Image* zombieIconRight = nullptr;
    engine::Text* zombieIntervalValue = nullptr;
    engine::Slider* zombieIntervalSlider = nullptr;
    engine::GameObject* screenWeapons = nullptr;
    WeaponImageUI* mainIcon = nullptr;
    engine::Text* mainName = nullptr;
    engine::Text* mainProperties = nullptr;
    WeaponImageUI* backupIcon = nullptr;
    engine::Text* backupName = nullptr;
    engine::Text* backupProperties = nullptr;

    std::vector<WeaponOfStore*> storeList, mainWeapons, backupWeapons;
    WeaponOfStore* mainWeapon = nullptr;
    WeaponOfStore* backupWeapon = nullptr;
    engine::AnimationCurve scaleIconsCurve;
    float timeIconScale = 0, timeIconScaleMax = 0;
    engine::Vector3 startScaleIcon{1, 1, 1}, localScaleIcon{1, 1, 1};
    std::vector<engine::Image*> zombieIcons;
    std::vector<engine::Vector2> startPositionIcons, targetPositionIcons;

    static constexpr float kRollSeconds = 3.5f;

    // The candidates whose icon is one of `icons`; an icon that is no store weapon's is skipped,
    // and when none is left the store's weapon at `fallback` (or its first) stands in.
    static std::vector<WeaponOfStore*> Candidates(const std::vector<WeaponOfStore*>& store,
                                                  const std::vector<engine::SpritePtr>& icons, size_t fallback);
    // Rolls the pair when none is kept; the backup moves on by one when both have one id.
    static void Roll(const std::vector<WeaponOfStore*>& mains, const std::vector<WeaponOfStore*>& backups);
    // The spawn-interval factor of a slider value: 1 at 0 and below, 0.5 at the maximum.
    static float IntervalScale(float value, float maxValue);

    void StartGame();
    void ExitMainMenu();
    void ExitSendResult();
    void OpenWeapons();
    void CloseScreenWeapons();
    void PlayWeaponRoll();
    void ShowIcons();
    void OnSliderZombieInterval(float valueSlider);
    static void GameOver(int kills, WeaponHandBase* main, WeaponHandBase* backup);

    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;

private:
    // The weapon picture's own image of an icon (hidden during the roll).
    static engine::Image* ImageOf(WeaponImageUI* icon);
};

}  // namespace game
