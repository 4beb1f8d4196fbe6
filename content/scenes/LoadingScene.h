// "Loading": the first scene of a game start. Its loading screen runs the loading objects
// (the UI art and glyphs, then whatever other content adds with AddLoadingObject) with a
// progress bar and a completion mark, then opens "Menu" when that scene exists, else "Demo".
#pragma once
#include "game/MainMenu/IScreenLoadingGame.h"

namespace content {

void RegisterLoadingScene();
// Adds a process-lifetime loading object to the loading screen's list (after the UI art).
void AddLoadingObject(game::IScreenLoadingGame* object);

}  // namespace content
