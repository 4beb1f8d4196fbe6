// One entry of a cartridge's hit effects: the physics material it answers for, the template of
// its gore effect and the pool of copies handed out in turn. A busy copy is taken back from
// the body part it has drifted farthest from.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "game/Weapon/HitBullet.h"

namespace game {

class BloodBase;

struct EffectHitMaterial {
    engine::PhysicsMaterial2DPtr material;
    engine::ObjectRef<BloodBase> drops;
    int max = 1;
    float scaleMax = 1;
    std::vector<engine::ObjectRef<BloodBase>> sceneBlood;
    std::vector<engine::ObjectRef<engine::Transform>> entityBlood;
    int current = -1;
    int id = 0;
    float maxDist = 0;
    float distEntityBlood = 0;

    // The number of copies the pool holds: floor(scaleMax * max).
    int PoolSize() const;
    // Takes over another entry's pool of the same template.
    void ListUpdate(const std::vector<engine::ObjectRef<BloodBase>>& objectsOnStage);
    // Fills the empty slots with deactivated copies of the template under the holder.
    void ListUpdate(engine::GameObject* parent);
    // The next copy to use, now owned by the given body part; none for an empty pool.
    BloodBase* GetCurrentBlood(engine::Transform* headLegOrBody);
    void OnHitBullet(const HitBullet& hitBullet);
    // Whether this entry answers for the material (the same object, or the same name).
    bool Matches(const engine::PhysicsMaterial2D* m) const;
};

}  // namespace game
