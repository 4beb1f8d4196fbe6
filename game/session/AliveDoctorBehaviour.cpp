/*
 * Runs a ZombieInHome body as a person to be saved. Initialize must come first, since it binds the
 * body as doctor and OnUpdate does nothing without it. Each OnUpdate measures the distance to the
 * player, moves the body, closes the hit window and finally tests for the exit, with later steps
 * using the values of earlier ones. Torn or cut parts lead to Death, and OnDeath passes the body
 * to the director.
 */
#include "game/session/AliveDoctorBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/Area/AreaBodyList.h"
#include "game/Area/DestroyJoint.h"
#include "game/Area/SpliceBody.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/player/Player.h"
#include "game/session/GameSavingPeople.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

using engine::Vector3;

void AliveDoctorBehaviour::Initialize(ZombieInHome* newZombie) {
    doctor = newZombie;
    ZombieInHome* z = doctor.get();
    if (!z) return;
    if (engine::Animator* a = z->animator.get()) {
        if (!animationStart.empty()) a->Play(animationStart, 0, 0.0f);
        // Advancing the animator at once applies the start state now instead of at its next
        // regular update.
        a->Update(engine::Time::deltaTime);
    }
    // A person makes none of the zombie's sounds.
    z->soundsRage.clear();
    z->soundsPain.clear();
    z->soundsDie.clear();
    if (AreaBodyList* list = z->areas()) {
        using E = AreaBody::EventType;
        list->AddComponentListener<DestroyBodyJoints>(
            ComponentListener<DestroyBodyJoints>(
                this, 1, [this](AreaBody& a, DestroyBodyJoints& c) { OnDestroyBodyJoints(a, c); }),
            E::Activate);
        list->AddComponentListener<SpliceBody>(
            ComponentListener<SpliceBody>(this, 2, [this](AreaBody& a, SpliceBody& c) { OnSpliceBody(a, c); }),
            E::Activate);
    }
    // One draw for every renderer, so a person wears one consistent outfit.
    const int a = engine::Random::Range(1, 400);
    renders.clear();
    for (engine::SpriteRenderer* r : z->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        renders.push_back(r);
        // Read once before the loop, so a sprite just put on is not matched against later entries.
        // If two entries name the same sprite, the last one wins.
        const engine::SpritePtr shown = r->sprite();
        if (!shown) continue;
        for (const RandomSpriteName& e : randomSprites) {
            // An entry without variants changes nothing.
            if (e.replace != shown || e.sprites.empty()) continue;
            // Lists of equal length get the same index: a draw of 137 picks entry 1 of 4 in each,
            // and entry 2 of 3.
            r->SetSprite(e.sprites[static_cast<size_t>(a) % e.sprites.size()]);
        }
    }
}

void AliveDoctorBehaviour::OnUpdate() {
    ZombieInHome* z = doctor.get();
    Player* p = Player::onStage.get();
    if (!z || z->isDead || !p) return;
    const Vector3 pos = z->transform()->position();
    const Vector3 pp = p->transform()->position();
    // Player minus person: x is negative while the person is still to the right of the player.
    distPlayer = {pp.x - pos.x, pp.y - pos.y};
    engine::Animator* anim = z->animator.get();
    stateAnimator = anim ? anim->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};

    // A body lying in its ragdoll is moved by its physics parts, not by its steps.
    if (!z->isRagdoll) {
        // This is the step for one frame, not a rate, as it is added straight to the position.
        // Capping the frame time keeps a slow frame from causing a jump: -2 per second with a cap
        // of 0.05 moves at most -0.1.
        currentSpeed = {z->speedMove * stateAnimator.speed * stateAnimator.speedMultiplier *
                            std::min(z->maxDeltaTime, engine::Time::deltaTime),
                        0, 0};
        // Applies only when moving left, between 5 and 12 units to the player's right. At a
        // distance of (-8, 6) the sine is 0.6, so a step of -0.1 in x adds 0.06 in y.
        if (currentSpeed.x < 0 && distPlayer.x > -12 && distPlayer.x < -5)
            currentSpeed.y = std::fabs(currentSpeed.x) * std::sin(std::atan2(distPlayer.y, distPlayer.x));
        z->transform()->SetPosition(pos + currentSpeed);
    }

    // Past the muzzle of the player's weapon a person can no longer be hit.
    if (!z->triggerList.empty() && std::fabs(distPlayer.x) < checkBoltDistance) {
        // The muzzle is measured once, and the comparison with the head starts on a later update.
        // Weapon changes after that do not move the stored point.
        if (boltPosition.x == 0) {
            WeaponHandBase* w = p->currentWeapon.get();
            engine::SpriteRenderer* r = w ? w->gameObject()->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
            if (r && r->sprite()) {
                weaponSprite = r->sprite();
                const engine::Sprite& s = *weaponSprite;
                // The distance from the pivot to the sprite's right edge in local units: width
                // 200, pivot 50 and 100 pixels per unit give 1.5.
                boltPosition = w->transform()->TransformPoint({(s.rect().width - s.pivot().x) / s.pixelsPerUnit(), 0, 0});
            }
        } else if (z->head && z->head->position().x <= boltPosition.x) {
            z->triggerList.clear();
            z->triggetHealth.clear();
            // No absolute distance is below 0, so this check does not run again for this person.
            checkBoltDistance = 0;
        }
    }

    GameSavingPeople* director = GameSavingPeople::scene.get();
    // The position is read again because the body may have moved above. Nobody is saved once the
    // player is dead.
    if (director && !p->isDead && distPlayer.x > 0 && z->transform()->position().x < director->roomLeftWall()) {
        engine::Object::Destroy(z->gameObject());
        director->OnSavedPerson();
    }
}

void AliveDoctorBehaviour::OnRagdollEnable() {
    ZombieInHome* z = doctor.get();
    if (engine::Animator* a = z ? z->animator.get() : nullptr; a && !animatorParameterRagdollSwitch.empty())
        a->SetBool(animatorParameterRagdollSwitch, true);
}

void AliveDoctorBehaviour::OnDeath() {
    // Searches the scene instead of using GameSavingPeople::scene, and skips the report if no
    // director is found.
    if (auto* director = engine::FindObjectOfType<GameSavingPeople>(true)) director->OnDeathPeople(doctor.get());
}

void AliveDoctorBehaviour::OnDestroyBodyJoints(AreaBody&, DestroyBodyJoints&) {
    if (ZombieInHome* z = doctor.get()) z->Death();
}

void AliveDoctorBehaviour::OnSpliceBody(AreaBody&, SpliceBody&) {
    if (ZombieInHome* z = doctor.get()) z->Death();
}

void AliveDoctorBehaviour::OnCloned(const engine::CloneMap& map) {
    EntityBehaviour::OnCloned(map);
    doctor = map.Remap(doctor);
    // References into the source body are redirected to the copy's own parts; otherwise the clone
    // would go on steering the original.
    for (auto& r : renders) r = map.Remap(r);
}

}  // namespace game
