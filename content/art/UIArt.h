// Generated UI art: panels, buttons, slider parts, the progress bar and a check mark, all
// greyscale-on-white so images tint them with their colour. Made on first use, deterministic.
#pragma once
#include "engine/render/Sprite.h"
#include "game/core/IScreenLoadingGame.h"

namespace content::uiart {

// Rounded rectangle with a soft edge, nine-sliced (border 12).
engine::SpritePtr Panel();
// Button face: rounded, lighter at the top, darker rim, nine-sliced (border 14).
engine::SpritePtr Button();
// Slider track and fill (rounded bars, sliced), handle (a disc).
engine::SpritePtr SliderTrack();
engine::SpritePtr SliderFill();
engine::SpritePtr SliderHandle();
// A tick, for toggles and the loading screen's completion mark.
engine::SpritePtr Checkmark();

// Prepares the UI art and the glyphs of the menu's text sizes, one piece per step, as a loading
// object of the loading screen.
game::IScreenLoadingGame* Loading();

}  // namespace content::uiart
