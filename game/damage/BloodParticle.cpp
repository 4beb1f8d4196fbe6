/*
 * Gives each particle its own random floor height at the hit, then watches the particles in
 * LateUpdate and pins every one that falls below its height. The per-particle arrays share one
 * index and are refilled by OnHitBullet, which also enables the component. When all live particles
 * are pinned, the system is paused and the component disables itself, so nothing more is computed
 * until the next hit.
 */
#include "game/damage/BloodParticle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/Weapon/IWeaponCartridgeEntity.h"

namespace game {

using engine::Random;
using engine::Vector2;
using engine::Vector3;

void BloodParticle::Awake() {
    if (!particles) particles = GetComponent<engine::ParticleSystem>();
    if (particles) render = particles->GetComponent<engine::ParticleSystemRenderer>();
    // Kept because LateUpdate moves settled blood to another layer; OnHitBullet puts this one
    // back.
    if (render) startSortLayer = render->sortingLayerID();
}

// The list is static and each Start rebuilds it from the instances below its own parent, so it
// holds the result of the last Start.
void BloodParticle::Start() {
    sceneClouds.clear();
    engine::Transform* parent = transform()->parent();
    auto found = parent ? parent->gameObject()->GetComponentsInChildren<BloodParticle>(true)
                        : gameObject()->GetComponentsInChildren<BloodParticle>(true);
    for (auto* b : found) sceneClouds.emplace_back(b);
}

void BloodParticle::OnHitBullet(HitBullet hit) {
    hitLocalPosition = Vector3(hit.localPoint.x, hit.localPoint.y, 0);
    hitBody = hit.raycastHit.transform.get();
    transform()->SetPosition(HitPoint(hit));
    const Vector2 n = hit.raycastHit.normal;
    transform()->SetEulerAngles({0, 0, std::atan2(-n.y, -n.x) * engine::Mathf::Rad2Deg});
    ground = Vector2::zero();
    if (hit.entity && hit.entity->transform()) ground = Vector2(hit.entity->transform()->position());
    SetEnabled(true);
    gameObject()->SetActive(true);
    engine::ParticleSystem* ps = particles.get();
    if (!ps) return;
    ps->Restart(true);
    ps->Play(true);
    if (render) render->SetSortingLayerID(startSortLayer);
    // A negative limit would become a huge size_t, so it is cut to 0 first.
    const size_t n0 = static_cast<size_t>(std::max(ps->main.maxParticles, 0));
    if (particleList.size() < n0) particleList.resize(n0);
    particleGround.assign(n0, Vector2::zero());
    particleDown.assign(n0, false);
    particlePosition.assign(n0, Vector3::zero());
    for (size_t i = 0; i < n0; ++i) {
        float x = ground.x + Random::Range(-randomGround.x, randomGround.x);
        float y = ground.y + Random::Range(-randomGround.y, randomGround.y);
        // About one particle in five gets a second offset: with randomGround.y at 0.5 it lands
        // within 1.0 of the feet line instead of 0.5.
        if (Random::value() < 0.2f) y += Random::Range(-randomGround.y, randomGround.y);
        particleGround[i] = {x, y};
    }
}

void BloodParticle::LateUpdate() {
    engine::ParticleSystem* ps = particles.get();
    if (!ps) return;
    if (engine::Transform* body = hitBody.get()) ps->transform()->SetPosition(body->TransformPoint(hitLocalPosition));
    const int count = ps->GetParticles(particleList);
    countOnGround = 0;
    // The arrays were sized at the hit and are empty before the first one, so particles beyond
    // their size are left alone.
    const int slots = std::min(count, static_cast<int>(particleDown.size()));
    for (int i = 0; i < slots; ++i) {
        auto& p = particleList[static_cast<size_t>(i)];
        const size_t k = static_cast<size_t>(i);
        // The flag makes the landing happen once; without it startSize would be multiplied by
        // scale again on later frames.
        if (!particleDown[k] && p.position.y < particleGround[k].y) {
            particleDown[k] = true;
            p.startSize *= scale;
            particlePosition[k] = p.position;
        }
        if (particleDown[k]) {
            // Repeated each frame, since the system is still running and would otherwise carry the
            // particle on.
            p.velocity = Vector3::zero();
            p.position = particlePosition[k];
            ++countOnGround;
        }
    }
    ps->SetParticles(particleList, count);
    // The count check keeps a system that has not emitted yet from passing as settled, as 0 would
    // equal 0.
    if (count > 0 && countOnGround == count) {
        if (render) {
            render->SetSortingLayerName(sortingLayerName);
            render->SetSortingOrder(0);
        }
        ps->Pause(true);
        SetEnabled(false);
    }
}

}  // namespace game
