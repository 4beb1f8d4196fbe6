// The training ground. One component serves two scenes: without a game-over scene it is the
// settings screen (zombies on stage at once, the period between two new ones, the zombie types
// that take part, invulnerability and unlimited ammunition), otherwise it directs the level:
// the spawner gets the settings, the player the store's weapons, and the store, open in its free
// mode, pauses the game while it is shown and re-arms the player when it closes. Leaving the
// level puts its score, time and kills into the result table; nothing else is kept of a run.
//
// The settings live in the static `settings` between the two scenes and under the
// "training." keys of the save store between runs.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Toggle;
class Transform;
}  // namespace engine

namespace game {

class ManagerZombies;
class StoreWeapons;
class ZombieTypeToogle;

struct TrainingManagerSettings {
    float periodAdd = 0;   // seconds between two new zombies
    int limitOnStage = 1;  // zombies on stage at once
    bool godMode = false;
    bool infiniteAmmo = false;
    // The chosen type names, each followed by kTypeSeparator; empty: every type.
    std::string listSelectedZombies;
};

class TrainingManager : public engine::Component {
    ZS_COMPONENT(TrainingManager)
public:
    // Ends every name of the selected list, so names are matched whole (one type's name
    // inside another's does not select it).
    static constexpr char kTypeSeparator = ';';
    static constexpr float kGodHealth = 2147483648.0f;  // 2^31

    static inline TrainingManagerSettings settings{};
    static inline float startTimeGame = 0;  // real time the settings screen was left

    // Whether the joined list names the type (a whole name between separators).
    static bool ListHasType(const std::string& list, const std::string& typeName);
    static void AddTypeToList(std::string& list, const std::string& typeName);
    // The process's start state again.
    static void ResetAll();

    // ---- editor fields ----
    engine::ObjectRef<ManagerZombies> manager;
    std::string sceneGameOver, sceneStart, sceneMainMenu;
    // The settings screen.
    engine::ObjectRef<engine::Toggle> godMode, ammo;
    engine::ObjectRef<engine::Slider> limitOnStage, periodAdd;
    engine::ObjectRef<engine::Image> zombieIcon;
    engine::ObjectRef<engine::GameObject> zombieTypeWindow;
    engine::ObjectRef<engine::Button> zombieTypeOpen, zombieTypeClose;
    engine::ObjectRef<engine::Image> zombieTypeImage;
    engine::ObjectRef<engine::Transform> zombieTypeIconParent;
    engine::ObjectRef<engine::Button> startButton, mainMenuButton;

    // ---- run-time ----
    std::vector<engine::ObjectRef<engine::Image>> zombieIcons;
    std::vector<engine::Vector2> startPositionIcons, targetPositionIcons;
    engine::ObjectRef<StoreWeapons> storeWeapon;
    float lastTimeScale = 0;
    bool lastStateListener = true;
    bool player = false;
    std::vector<engine::ObjectRef<ZombieTypeToogle>> typeZombies;
    std::vector<engine::ObjectRef<engine::Image>> typeZombieIcons;

    // ---- the settings screen ----
    void UpdateValueSlider(const TrainingManagerSettings& s);
    void ChangedPeriodAdd(float valueSlider);
    void ChangeLimitStage(float valueSlider);
    void ZombiesWindowLoad();
    void ZombiesWindowOpen();
    void ZombiesWindowClose();
    void LoadSceneStart();
    void LoadSceneMenu();

    // ---- the level ----
    void OnStoreOpened();
    void OnStoreClosed();
    // Pays and arms the player with the store's pair; `restoreTime` also ends the store's pause.
    void ApplyStoreWeapons(bool restoreTime = true);
    void OnDeathPlayer();
    void LoadSceneGameOver();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;

private:
    bool settingsScreen() const { return sceneGameOver.empty(); }
    void CreateIcons();
    void StartSettingsScreen();
    void StartLevel();
    void LeaveSettingsScreen();
    void LeaveLevel();
    // The player's own health figures before god mode, put back when the level is left.
    float normalStartHealth_ = 0, normalRecoveryHealth_ = 0;
    bool godApplied_ = false;
    bool left_ = false;
    bool hasSpawner_ = false;  // the level had its spawner
    // What the settings screen's controls show, followed as they change.
    TrainingManagerSettings screenValues_;
    bool screenRead_ = false;
};

}  // namespace game
