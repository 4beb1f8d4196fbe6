/*
 * Joins the zombies to the player's kick and flashlight, and arrows to the blood effects, by
 * assigning static hooks. The flashlight's hook rebuilds its records from the zombie registry on
 * every call, so no zombie state is kept here between calls.
 */
#include "content/GameWiring.h"

#include "engine/render/SpriteRenderer.h"
#include "game/Weapon/WeaponArrow.h"
#include "game/damage/WeaponEffectsHits.h"
#include "game/player/PlayerFlashlight.h"
#include "game/player/PlayerMove.h"
#include "game/zombies/ZombieInHome.h"

namespace content {

void FillFlashlightBodies(std::vector<game::FlashlightBody>& slots) {
    slots.clear();
    slots.reserve(game::ZombieInHome::entities.size());
    for (const auto& ref : game::ZombieInHome::entities) {
        game::FlashlightBody b;
        // An empty slot still yields a default record, which keeps indices aligned: with three
        // entries and the second null, slots[1] is the untouched record and slots[2] still
        // describes the third zombie.
        if (const game::ZombieInHome* z = ref.get()) {
            b.present = true;
            b.id = z;
            b.isDead = z->isDead;
            b.timeAlive = z->timeAlive();
            b.timeDeath = z->timeDeath;
            b.positionHeadBodyX = z->positionHeadBody().x;
            // A zombie without a head rig is placed by its root, as positionHeadBody does.
            b.headPosition = z->head ? z->head->position() : z->transform()->position();
            // Needs headPosition set first, since that stands in when there is no body renderer.
            b.bodyRenderCenter = z->bodyRender ? z->bodyRender->bounds().center : b.headPosition;
            b.bodyHorizontalScale = z->GetBodyHorizontalScale();
            b.bodyVerticalScale = z->GetBodyVerticalScale();
            b.isStand = z->IsStand();
        }
        slots.push_back(b);
    }
}

void InstallGameWiring() {
    game::PlayerMove::playerStrike = game::ZombieInHome::PlayerStrike;
    game::PlayerFlashlight::bodies = FillFlashlightBodies;
    game::WeaponArrow::runOnceBlood = [](game::IWeaponEffectsHits* effects, engine::Transform* body,
                                         engine::Vector3 point, engine::Vector3 direction, float ground,
                                         const engine::PhysicsMaterial2DPtr& material) {
        // The cast gives null for a null pointer or another implementation of the interface, and
        // the arrow then plays no blood.
        if (auto* hits = dynamic_cast<game::WeaponEffectsHits*>(effects))
            hits->RunOnceBlood(body, point, direction, ground, material.get());
    };
}

}  // namespace content
