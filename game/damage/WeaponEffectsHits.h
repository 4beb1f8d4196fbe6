// A cartridge kind's hit effects: per physics material a pool of gore effect copies and a hit
// sound. Pools are built once per asset when a cartridge starts with a weapon; assets that use
// the same effect template share its copies.
#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/damage/EffectHitMaterial.h"

namespace game {

struct SoundHitBullet {
    engine::PhysicsMaterial2DPtr material;
    engine::AudioClipPtr sound;
    float volumeScale = 1;
};

class WeaponEffectsHits : public engine::Object, public IWeaponEffectsHits {
public:
    WeaponEffectsHits();
    ~WeaponEffectsHits() override;
    WeaponEffectsHits(const WeaponEffectsHits&) = delete;
    WeaponEffectsHits& operator=(const WeaponEffectsHits&) = delete;

    std::vector<EffectHitMaterial> effectsHitsMaterials;
    std::vector<SoundHitBullet> soundsHit;
    engine::ObjectRef<engine::GameObject> parent;
    // Game time in whole milliseconds of the last hit sound (none yet: -1).
    float timePlaySound = -1;

    static inline std::vector<WeaponEffectsHits*> allLists;

    void StartWeapon() override;
    void OnHitBullet(const HitBullet& hit, const engine::PhysicsMaterial2D* material) override;
    void RunOnceBlood(engine::Transform* headLegBody, engine::Vector3 globalPosition, engine::Vector3 lineMove,
                      float ground, const engine::PhysicsMaterial2D* material);
    // The pool holding that effect object, or an empty one.
    const std::vector<engine::ObjectRef<BloodBase>>& GetObjectsHits(const engine::GameObject* sample) const;

    // Every asset alive in the process.
    static const std::vector<WeaponEffectsHits*>& Loaded();
};

}  // namespace game
