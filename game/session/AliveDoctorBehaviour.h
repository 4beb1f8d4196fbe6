// The behaviour hooks that make a spawned body a living person of the saving-people level: it
// silences the body, dresses it in one consistent outfit, runs it left past the player (drawn
// toward the player's height as it comes near), makes it unhittable once it has passed the
// muzzle of the player's weapon, saves it beyond the left edge of the view, and kills it when
// a part is torn off or cut. Its death is reported to the level's director.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "game/zombies/EntityBehaviour.h"
#include "game/zombies/ZombieCharacteristic.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class AreaBody;
class DestroyBodyJoints;
class SpliceBody;
class ZombieInHome;

class AliveDoctorBehaviour : public EntityBehaviour {
    ZS_COMPONENT(AliveDoctorBehaviour)
public:
    std::string animationStart;
    std::string animatorParameterRagdollSwitch;
    float checkBoltDistance = 0;
    std::vector<RandomSpriteName> randomSprites;

    engine::ObjectRef<ZombieInHome> doctor;
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> renders;
    engine::Vector3 boltPosition{};  // x = 0 until measured
    engine::SpritePtr weaponSprite;
    engine::Vector2 distPlayer{1000, 1000};
    engine::AnimatorStateInfo stateAnimator;
    engine::Vector3 currentSpeed{};

    void Initialize(ZombieInHome* newZombie) override;
    void OnUpdate() override;
    void OnRagdollEnable() override;
    void OnDeath() override;
    void OnDestroyBodyJoints(AreaBody& area, DestroyBodyJoints& comp);
    void OnSpliceBody(AreaBody& area, SpliceBody& comp);

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
