// What the first level of a run would otherwise make in its first frame (the level art, the
// bodies' art and settings, the player's and the weapons' art, gore, every sound), made one
// piece per frame while the loading screen shows.
#pragma once
#include "game/core/IScreenLoadingGame.h"

namespace content {

game::IScreenLoadingGame* LevelContentLoading();

}  // namespace content
