// The behaviour of every zombie. It dresses a new zombie (tints, sprite variants, the meat
// that goes with the chosen skins, a random start state, animator start parameters, random
// start holes), and each frame moves it by the speed of its animation state, lets it climb
// towards the player's height, drives the body from the planted foot while the legs hurt,
// keeps zombie and player apart, holds the zombie in front of a barricade and feeds the
// animator the distance to the player. It also takes the player's kick and answers the
// player's death.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/zombies/EntityBehaviour.h"
#include "game/zombies/ZombieCharacteristic.h"

namespace engine {
class GameObject;
}

namespace game {

class ZombieBehaviour : public EntityBehaviour {
    ZS_COMPONENT(ZombieBehaviour)
public:
    using RendererList = std::vector<engine::ObjectRef<engine::SpriteRenderer>>;

    // ---- class-wide (live for the process) ----
    static inline bool bodyWithDamage = true;  // settings key "damageNewZombies"
    static inline bool playerIsDead = false;

    // ---- editor fields ----
    engine::ObjectRef<engine::SpriteRenderer> leftFoot, rightFoot;
    std::vector<std::string> animationStart;
    std::vector<ZombieAnimatorStartParameter> animatorParameter;
    std::vector<engine::Color> colorsBody, colorsLegs;
    std::vector<RandomSpriteName> randomSprites;
    std::vector<MeatSkinBySprite> meatSkinSprites;
    std::vector<AnimatorStateMoveProperty> strikeAnimations;  // not read
    std::vector<BodyDamagePointList> bodyDamage;

    // ---- run-time ----
    engine::ObjectRef<ZombieInHome> zombie;
    engine::Vector2 distToPlayer{100, 100};
    engine::Vector2 distBarricade{100, 100};
    engine::AnimatorStateInfo stateAnimator;
    engine::Vector3 lastPosition{0, 0, 0};
    engine::Vector3 localFootPosition{0, 0, 0};
    engine::Vector3 leftLastPosition{0, 0, 0}, rightLastPosition{0, 0, 0};
    engine::Vector3 footDistLeft{0, 0, 0}, footDistRight{0, 0, 0};
    engine::Vector3 footSpeed{0, 0, 0};
    engine::Vector3 currentSpeed{0, 0, 0};
    float timeMarkStrikePlayer = 0;
    RendererList renders;

    void Initialize(ZombieInHome* newZombie) override;
    void OnUpdate() override;
    bool OnPlayerStrike(const std::string& tag) override;
    void OnPlayerDeath() override;
    void OnDeath() override;
    // Tints and sprite variants of a new zombie, and the meat of the chosen skins.
    virtual void ChangeSprite(engine::GameObject* parent, engine::Color colorBody, engine::Color colorLegs,
                              const RendererList& body, const RendererList& legs);
    // The random start holes.
    void RandomDamageSprites(ZombieInHome* target);

    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    // The base layer's state being entered during a transition, else its current one.
    engine::AnimatorStateInfo BaseState() const;
    engine::Vector3 FootPoint(const engine::SpriteRenderer* foot) const;
    void StopListening();
    bool listening_ = false;
};

}  // namespace game
