// Links the game's subsystems to each other where one of them only publishes a hook: the kick
// and the flashlight read the zombies, arrows play the cartridge's blood effects.
#pragma once
#include <vector>

namespace game {
struct FlashlightBody;
}

namespace content {

// Installs every hook; repeated calls change nothing.
void InstallGameWiring();

// The flashlight's view of the zombies' registry, one record per slot in registry order.
void FillFlashlightBodies(std::vector<game::FlashlightBody>& slots);

}  // namespace content
