// One game mode's help panel in the main menu. Panels that replace one another are components
// of one object; the selected one shows its title and text, puts its picture into the shared
// image and is remembered for the process, so the menu reopens on the last selected mode. Its
// play button loads the mode's start scene, and is on exactly when that scene is registered: a
// mode whose scenes are not built yet shows its help with the play button off.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class GameModeHelp : public engine::Component {
    ZS_COMPONENT(GameModeHelp)
public:
    engine::ObjectRef<engine::Button> buttonShow;
    engine::ObjectRef<engine::Button> buttonPlay;
    engine::ObjectRef<engine::Image> image;
    engine::ObjectRef<engine::GameObject> title;
    engine::ObjectRef<engine::GameObject> text;
    engine::SpritePtr screenshot;
    std::string sceneName;
    std::string highscores;
    std::vector<engine::ObjectRef<GameModeHelp>> screenHelp;

    static inline std::string selectedMode;
    // The highscore table the highscore screen opens on (its default selection).
    static inline std::string selectAsDefault;

    // Whether the mode can be played: its start scene exists.
    bool playable() const;
    void Show();
    void Hide() { SetActiveComponents(false); }
    void LoadScene();
    void SetActiveComponents(bool value);
    bool isSelected() const { return selectedMode == sceneName && buttonShow && !buttonShow->interactable(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
