// The options screen of the main menu: four tabs of toggles and lists, the language choice with
// the player's own language text, and the control layout editor.
#pragma once

namespace engine {
class Button;
class RectTransform;
}  // namespace engine
namespace game {
class ScreenMenu;
}

namespace content {

void BuildOptionsScreen(engine::RectTransform* canvas, game::ScreenMenu* mainScreen, engine::Button* showButton);

}  // namespace content
