#include "content/scenes/MenuOptions.h"

#include "content/scenes/MenuUI.h"
#include "engine/core/GameObject.h"
#include "game/UI/ScreenMenu.h"

namespace content {

using namespace engine;
using namespace menuui;

void BuildOptionsScreen(RectTransform* canvas, game::ScreenMenu* mainScreen, Button* showButton) {
    RectTransform* screen = Rect("Options", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
    auto* sm = screen->gameObject()->AddComponent<game::ScreenMenu>();
    sm->group = "main";
    sm->buttonShow = showButton;
    RectTransform* panel = Panel("Panel", screen, {0.5f, 0.5f}, {0, 0}, {1100, 640});
    Label("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -20}, {900, 50}, 36, TextAnchor::UpperCenter,
          Tr(2140, "Options", "Настройки"));
    Button* back = MakeButton("Back", panel, {1, 0}, {-130, 50}, {200, 60}, Tr(2136, "Back", "Назад"));
    mainScreen->buttonsBack.emplace_back(back);
}

}  // namespace content
