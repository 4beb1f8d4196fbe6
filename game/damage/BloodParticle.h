// Particle blood: an emitter at the hit whose particles fall and settle on the floor around
// the hit body's feet; once all lie still the emitter pauses and stays visible.
#pragma once
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "game/damage/BloodBase.h"

namespace game {

class BloodParticle : public BloodBase {
    ZS_COMPONENT(BloodParticle)
public:
    engine::ObjectRef<engine::ParticleSystem> particles;
    engine::Vector2 randomGround{0, 0};
    std::string sortingLayerName;
    float scale = 1;
    engine::Vector2 ground{0, 0};
    engine::ObjectRef<engine::ParticleSystemRenderer> render;
    int startSortLayer = 0;
    std::vector<engine::ParticleSystem::Particle> particleList;
    std::vector<engine::Vector2> particleGround;
    std::vector<bool> particleDown;
    std::vector<engine::Vector3> particlePosition;
    engine::ObjectRef<engine::Transform> hitBody;
    engine::Vector3 hitLocalPosition{};
    int countOnGround = 0;

    static inline std::vector<engine::ObjectRef<BloodParticle>> sceneClouds;

    void OnHitBullet(HitBullet hitBullet) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override { sceneClouds.clear(); }
    void OnCloned(const engine::CloneMap& map) override {
        particles = map.Remap(particles);
        render = map.Remap(render);
    }
};

}  // namespace game
