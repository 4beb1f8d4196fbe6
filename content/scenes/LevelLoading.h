// What the first level of a run would otherwise make in its first frame (the level art, the
// bodies' art and settings, the player's and the weapons' art, gore, every sound), made one
// piece per frame while the loading screen shows.
#pragma once
#include "engine/core/Component.h"
#include "game/core/IScreenLoadingGame.h"

namespace content {

game::IScreenLoadingGame* LevelContentLoading();

// A start whose loading screen is switched off (sprite damage off in the options, or a start that
// broke off while loading) goes straight to the menu, so the menu makes what is left of that
// content, one piece a frame, before a level needs it.
class LevelContentWarmup : public engine::Component {
    ZS_COMPONENT(LevelContentWarmup)
public:
    void Update() override;
};

}  // namespace content
