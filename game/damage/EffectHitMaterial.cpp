/*
 * Keeps a pool of gore effects and picks one for each bullet hit. A pool is set up by taking over
 * another entry's copies, if there are any, and then filling the empty slots from the template. On
 * a hit, GetCurrentBlood chooses a slot and OnHitBullet plays its effect. sceneBlood and
 * entityBlood run in parallel: the same index gives an effect and the body part it was last used
 * for.
 */
#include "game/damage/EffectHitMaterial.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/damage/BloodBase.h"
#include "game/damage/GoreCounters.h"

namespace game {

int EffectHitMaterial::PoolSize() const {
    // With scaleMax 1.5 and max 3 this is floor(4.5), so 4; a negative product gives 0.
    return std::max(0, static_cast<int>(std::floor(scaleMax * static_cast<float>(max))));
}

bool EffectHitMaterial::Matches(const engine::PhysicsMaterial2D* m) const {
    if (!m || !material) return false;
    return material.get() == m || material->name() == m->name();
}

void EffectHitMaterial::ListUpdate(const std::vector<engine::ObjectRef<BloodBase>>& objectsOnStage) {
    // A list whose first slot is empty counts as no pool, and the present one stays.
    if (objectsOnStage.empty() || !objectsOnStage.front()) return;
    max = std::max(max, 1);
    // A list of 3 with a PoolSize of 5 gives 5 slots; the last two stay empty for the other
    // overload to fill.
    const size_t n = std::max(objectsOnStage.size(), static_cast<size_t>(PoolSize()));
    sceneBlood.assign(n, nullptr);
    entityBlood.assign(n, nullptr);
    std::copy(objectsOnStage.begin(), objectsOnStage.end(), sceneBlood.begin());
}

void EffectHitMaterial::ListUpdate(engine::GameObject* parent) {
    current = 0;
    if (sceneBlood.empty() || !sceneBlood.front()) {
        sceneBlood.assign(static_cast<size_t>(PoolSize()), nullptr);
        entityBlood.assign(sceneBlood.size(), nullptr);
    }
    entityBlood.resize(sceneBlood.size());
    BloodBase* tpl = drops.get();
    if (!tpl) return;
    // The milliseconds within the current second, 0 to 999: a time of 12.5 gives 500.
    const int stamp = static_cast<int>(std::fmod(engine::Time::time * 1000.0f, 1000.0f));
    for (size_t i = 0; i < sceneBlood.size(); ++i) {
        // Copies taken over from another entry are kept.
        if (sceneBlood[i]) continue;
        BloodBase* copy = engine::Instantiate(tpl, parent ? parent->transform() : nullptr);
        if (!copy) continue;
        copy->transform()->SetPosition({0, 0, 0});
        copy->transform()->SetEulerAngles({0, 0, 0});
        copy->gameObject()->SetName(tpl->gameObject()->name() + "." + std::to_string(i) + "." + std::to_string(stamp));
        copy->gameObject()->SetActive(false);
        sceneBlood[i] = copy;
    }
}

BloodBase* EffectHitMaterial::GetCurrentBlood(engine::Transform* headLegOrBody) {
    const int n = static_cast<int>(sceneBlood.size());
    if (n == 0) return nullptr;  // a pool of no slots plays nothing
    if (static_cast<int>(entityBlood.size()) != n) entityBlood.resize(static_cast<size_t>(n));
    // Wraps into 0 to n - 1, also from a negative start: with n = 3, 2 goes to 0 and -1 goes to 0.
    current = ((current + 1) % n + n) % n;
    BloodBase* at = sceneBlood[static_cast<size_t>(current)].get();
    // The search runs only if the next copy is still playing and its body part exists; otherwise
    // that copy is used as it is.
    if (at && at->gameObject()->activeInHierarchy() && entityBlood[static_cast<size_t>(current)]) {
        maxDist = 0;
        int chosen = -1;
        for (id = 0; id < n; ++id) {
            BloodBase* b = sceneBlood[static_cast<size_t>(id)].get();
            if (!b) continue;
            // An idle copy ends the search at once, even after a far one was noted.
            if (!b->gameObject()->activeInHierarchy()) {
                chosen = id;
                break;
            }
            engine::Transform* owner = entityBlood[static_cast<size_t>(id)].get();
            // An effect whose body part went away is the first to take back.
            distEntityBlood = owner ? engine::Vector3::Distance(b->transform()->position(), owner->position())
                                    : std::numeric_limits<float>::max();
            // The first busy copy is taken whatever its distance; distances 1, 4 and 2 end with
            // index 1.
            if (chosen < 0 || distEntityBlood > maxDist) {
                maxDist = distEntityBlood;
                chosen = id;
            }
        }
        if (chosen >= 0) current = chosen;
    }
    entityBlood[static_cast<size_t>(current)] = headLegOrBody;
    return sceneBlood[static_cast<size_t>(current)].get();
}

void EffectHitMaterial::OnHitBullet(const HitBullet& hitBullet) {
    if (BloodBase* b = GetCurrentBlood(hitBullet.raycastHit.transform.get())) {
        ++GoreCounters::hitEffects;
        b->OnHitBullet(hitBullet);
    }
}

}  // namespace game
