/*
 * Start sends the ZombieInHome on the same object into a ragdoll, and Update then polls until the
 * zombie either gets up for its strike or has no living zombie or player left to work with; in
 * both cases the component destroys itself.
 */
#include "game/zombies/ZombieLyingDown.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieServices.h"

namespace game {

void ZombieLyingDown::Start() {
    zombie = GetComponent<ZombieInHome>();
    ZombieInHome* z = zombie.get();
    if (!z) return;
    // Without a start state the body falls from the pose it has.
    if (engine::Animator* a = z->animator.get(); a && !animationStart.empty()) {
        a->Play(animationStart[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(animationStart.size())))],
                0, 0);
        // Advances the animator before the ragdoll call below, so the fall begins from the chosen
        // state.
        a->Update(engine::Time::smoothDeltaTime);
    }
    z->ActivationRagdoll(100, 5);
}

void ZombieLyingDown::Update() {
    ZombieInHome* z = zombie.get();
    IZombiePlayer* player = ZombieServices::Player();
    if (!z || z->isDead || !player || !player->PlayerTransform()) {
        engine::Object::Destroy(this);
        return;
    }
    // Height plays no part. With the default 4.5, an x of 4.4 wakes the zombie and 4.5 does not;
    // near a dead player it goes on waiting.
    if (z->distanceToPlayer().x < distanceToAttack && !player->PlayerIsDead()) {
        z->RagdollDisable(playStrikeAnimaton);
        engine::Object::Destroy(this);
    }
}

void ZombieLyingDown::OnCloned(const engine::CloneMap& map) { zombie = map.Remap(zombie); }

}  // namespace game
