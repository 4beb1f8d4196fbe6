// The touch controls of a level, laid out for a landscape phone screen (1280 x 720 reference)
// and usable with the mouse: the aim and fire area over the whole view, walking left and right
// at the bottom left, kick, reload, weapon switch and use at the bottom right, the health bar
// and the score, money and damage counters at the top. They are wired to the player's fields;
// the player and its mover hook up their listeners when they wake.
#pragma once

namespace engine {
class RectTransform;
}

namespace game {
class ButtonsControll;
class Player;
class PlayerMove;
}  // namespace game

namespace content {

struct LevelControlsParts {
    engine::RectTransform* aim = nullptr;
    engine::RectTransform* moveLeft = nullptr;
    engine::RectTransform* moveRight = nullptr;
    engine::RectTransform* kick = nullptr;
    engine::RectTransform* reload = nullptr;
    engine::RectTransform* mainWeapon = nullptr;
    engine::RectTransform* backupWeapon = nullptr;
    engine::RectTransform* use = nullptr;
    engine::RectTransform* health = nullptr;
    // Applies the layout saved by the control layout editor (for kControlsLayoutVersion).
    game::ButtonsControll* layout = nullptr;
};

// The version of the controls' layout: a saved layout of another version is ignored.
constexpr int kControlsLayoutVersion = 1;

// Builds the controls under a root canvas (scaled from 1280 x 720) and hands them to the
// player and its mover. Run it in the scene build before the player wakes.
LevelControlsParts BuildLevelControls(engine::RectTransform* canvas, game::Player* player, game::PlayerMove* mover);

}  // namespace content
