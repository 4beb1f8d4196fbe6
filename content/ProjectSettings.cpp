// The project's settings, as an editor would keep them beside the scenes: the names of the
// game's physics layers, which of them ignore each other, and the sorting layers back to
// front. This file is linked into every program that uses content/ (see CMakeLists.txt), so
// the settings are in place before main and before anything looks a layer up.
#include "content/Layers.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SortingLayer.h"

namespace content {

namespace {

void Apply() {
    using engine::LayerMask;
    using engine::Physics2D;
    LayerMask::SetLayerName(layer::kLevel, "Level");
    LayerMask::SetLayerName(layer::kBodies, "Bodies");
    LayerMask::SetLayerName(layer::kRagdoll, "Ragdoll");
    LayerMask::SetLayerName(layer::kPlayer, "Player");
    LayerMask::SetLayerName(layer::kNoShot, "NoShot");
    LayerMask::SetLayerName(layer::kProps, "Props");
    LayerMask::SetLayerName(layer::kProjectiles, "Projectiles");
    LayerMask::SetLayerName(layer::kGore, "Gore");

    // Ragdoll parts collide with the level and with ragdoll parts; gore with the level only.
    for (int l = 0; l < LayerMask::kLayerCount; ++l) {
        if (l != layer::kLevel && l != layer::kRagdoll) Physics2D::IgnoreLayerCollision(layer::kRagdoll, l, true);
        if (l != layer::kLevel) Physics2D::IgnoreLayerCollision(layer::kGore, l, true);
    }

    engine::SortingLayer::SetLayers({"Background", "BackProps", "Floor", "Decals", "Default", "Corpses", "Bodies",
                                     "Player", "Weapons", "Effects", "Foreground", "Light"});
}

[[maybe_unused]] const bool registered = (engine::ProjectSettings::Register(&Apply), true);

}  // namespace

}  // namespace content
