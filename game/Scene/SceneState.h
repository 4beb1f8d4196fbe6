// The class-wide state of the scene pieces (use areas, doors, dressing seeds, furniture,
// backgrounds, skin triggers) back to the process's start: a fresh start in one process and
// the tests use it.
#pragma once

namespace game {

void ResetSceneState();

}  // namespace game
