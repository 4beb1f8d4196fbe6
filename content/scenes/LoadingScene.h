// "Loading": the first scene of a game start. Its loading screen runs the loading objects
// (the UI art and glyphs, then whatever other content adds with AddLoadingObject) with a
// progress bar and a completion mark, then opens "Menu" when that scene exists, else "Demo".
#pragma once
#include "game/core/IScreenLoadingGame.h"

#include <string>

namespace content {

void RegisterLoadingScene();
// Adds a process-lifetime loading object to the loading screen's list (after the UI art).
void AddLoadingObject(game::IScreenLoadingGame* object);
// The scene the loader opens when it is done; empty: the menu, or until the menu exists the
// numbered-levels start (else the demo).
void SetLoadingNextScene(const std::string& name);

}  // namespace content
