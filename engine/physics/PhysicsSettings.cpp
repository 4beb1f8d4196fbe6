// The project's physics settings, as an editor would keep them beside the scenes: the names of
// the game's layers and which of them ignore each other.
#include <array>
#include <string>

#include "engine/physics/Physics2D.h"

namespace engine {

void ProjectLayerNames(std::array<std::string, LayerMask::kLayerCount>& n) {
    n[8] = "Level";
    n[9] = "Bodies";
    n[10] = "Ragdoll";
    n[11] = "Player";
    n[12] = "NoShot";
    n[13] = "Props";
    n[14] = "Projectiles";
    n[15] = "Gore";
}

void ApplyProjectPhysicsSettings() {
    // Ragdoll parts collide with the level and with ragdoll parts; gore with the level only.
    const int level = 8, ragdoll = 10, gore = 15;
    for (int l = 0; l < LayerMask::kLayerCount; ++l) {
        if (l != level && l != ragdoll) Physics2D::IgnoreLayerCollision(ragdoll, l, true);
        if (l != level) Physics2D::IgnoreLayerCollision(gore, l, true);
    }
}

}  // namespace engine
