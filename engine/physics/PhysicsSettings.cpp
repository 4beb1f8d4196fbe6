// The project's physics settings, as an editor would keep them beside the scenes: the names of
// the game's layers and which of them ignore each other.
#include "engine/physics/Physics2D.h"

namespace engine {

void ApplyProjectPhysicsSettings() {
    LayerMask::SetLayerName(8, "Level");
    LayerMask::SetLayerName(9, "Bodies");
    LayerMask::SetLayerName(10, "Ragdoll");
    LayerMask::SetLayerName(11, "Player");
    LayerMask::SetLayerName(12, "NoShot");
    LayerMask::SetLayerName(13, "Props");
    LayerMask::SetLayerName(14, "Projectiles");
    LayerMask::SetLayerName(15, "Gore");
    // Ragdoll parts collide with the level and with ragdoll parts; gore with the level only.
    const int level = 8, ragdoll = 10, gore = 15;
    for (int l = 0; l < LayerMask::kLayerCount; ++l) {
        if (l != level && l != ragdoll) Physics2D::IgnoreLayerCollision(ragdoll, l, true);
        if (l != level) Physics2D::IgnoreLayerCollision(gore, l, true);
    }
}

}  // namespace engine
