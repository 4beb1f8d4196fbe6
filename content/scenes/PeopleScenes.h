// The saving-people mode: its start scene "PeopleStart" and the corridor "LevelPeople", where
// living persons run past the player to the left while zombies come the same way.
#pragma once

namespace content {

void RegisterPeopleScenes();

}  // namespace content
