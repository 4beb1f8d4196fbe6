// The start screen scene of a mode played over levels or as a single level: the run with its
// gains, the lives and barricade panels, the spawn-interval slider, and the weapon store with
// every weapon of the catalog as a tile in its category. One builder for every mode; a mode
// passes its setup.
#pragma once
#include <string>
#include <vector>

namespace engine {
class Transform;
}
namespace game {
class StoreWeapons;
}

namespace content {

struct ModeStartSetup {
    std::string scene;           // the start screen's scene name ("LevelsStart")
    std::string mode;            // the mode's save-key prefix, also the store id
    std::string formHighscores;  // the highscore form of the mode
    std::string levelScene;      // the scene the start button opens
    std::string menuScene = "Menu";
    std::string titleEn, titleRu;
    int startLives = 1;
    int startMoney = 1000;
    bool freeWeapons = false;  // every weapon owned, no money (free mode)
    bool weaponReset = false, weaponFullReset = false;
    bool sessionCheck = false;
    bool barricade = false;  // the mode defends a barricade: its repair panel is offered
    int lifeCost = 1500;
    int repairCost = 300, repairHealth = 25;
    std::string presetMain = "rifle", presetBackup = "pistol";
    std::vector<std::string> disabledWeapons;  // catalog weapons this mode's store leaves out
};

void BuildModeStartScreen(const ModeStartSetup& setup);

// The weapon store of a setup alone, covering the canvas (the training ground opens it during
// play); its open button is the caller's to set.
game::StoreWeapons* BuildWeaponStore(const ModeStartSetup& setup, engine::Transform* canvas);

// The random-weapon start screen: no shopping, a rolled pair from two candidate lists of the
// store's weapons, the crowd density slider and the best score.
struct RandomWeaponStartSetup {
    std::string scene = "ParkStart";
    std::string mode = "park";
    std::string levelScene = "LevelPark";
    std::string menuScene = "Menu";
    std::vector<std::string> mainCandidates, backupCandidates;  // store weapon ids
};

void BuildRandomWeaponStartScreen(const RandomWeaponStartSetup& setup);

}  // namespace content
