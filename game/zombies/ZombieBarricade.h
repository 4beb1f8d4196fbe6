// The wall that zombies must break before they reach the player in the barricade levels.
// Zombies within reach strike it instead of the player; a bar shows its health, each blow
// tilts and shakes the wall and plays a sound, and at 0 the wall plays its break animation,
// loses its collider, and the player is walked left to a set x before the move controls come
// on. The health is carried through a run in the class-wide `currentHealth`.
#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/zombies/ZombieServices.h"

namespace engine {
class AudioSource;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class AnimatorSprite;
class PlayerMove;

class ZombieBarricade : public engine::Component, public IZombieBarricade {
    ZS_COMPONENT(ZombieBarricade)
public:
    static constexpr float maxHealth = 100;
    // The barricade of the current scene; none when there is none or it is broken.
    static inline engine::ObjectRef<ZombieBarricade> onStage;
    // Health carried through a run (0..100, whole numbers); below 0 means unset.
    static inline float currentHealth = -1;

    // ---- editor fields ----
    float health = 100;
    engine::ObjectRef<engine::RectTransform> indicatorHealth;  // its parent is the whole indicator
    engine::ObjectRef<PlayerMove> player;
    float targetPositionX = 0;
    engine::ObjectRef<AnimatorSprite> animatorWall;
    engine::ObjectRef<engine::AudioSource> sourceAudio;
    engine::AudioClipPtr soundDamage;
    engine::AudioClipPtr soundBreak;
    float angleBreak = 0;
    std::vector<engine::ObjectRef<engine::GameObject>> buttonsControlls;

    // ---- run-time ----
    float rotate = 0;
    engine::Vector3 rotationWallStart{0, 0, 0};
    engine::Vector3 rotationWallEnd{0, 0, 0};

    // A zombie's blow.
    void OnStrikeZombie(float damage) override;
    engine::Vector3 BarricadePosition() override;
    // Redraws the bar; answers the health fraction shown.
    float UpdateInidicatorHealth(float health);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
