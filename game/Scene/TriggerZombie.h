// Zombie triggers: when their proximity trigger fires they create a zombie at a set point, and
// can re-arm the trigger a limited number of times. The forest tunes them by its difficulty.
// A wall break is a zombie trigger whose first zombie comes through a window with glass, a
// hole in the wall and a sound.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Scene/TriggerPlayerArea.h"
#include "game/zombies/ZombieCharacteristic.h"

namespace game {

class AnimatorSprite;
class ZombieInHome;

class TriggerZombie : public engine::Component, public ITriggerPlayerArea {
    ZS_COMPONENT(TriggerZombie)
public:
    static inline engine::ObjectRef<engine::AudioSource> cameraAudio;

    engine::Vector2 position;
    std::string categoryName;
    engine::Prefab zombie;
    std::string startAnimation;
    std::vector<std::string> startAnimations;
    float aggressionScale = 0.5f;
    engine::Vector3 aggressionArea;
    std::vector<ZombieAnimatorStartParameter> animatorParameter;
    engine::ObjectRef<TriggerZombie> areaBackZombie;
    engine::Vector3 resetAreaDistance;
    engine::Vector3 resetAreaTransform;
    int maxNextZombieReset = 2;
    std::vector<engine::Prefab> nextZombie;
    std::vector<engine::AudioClipPtr> resetSoundList;
    float corridorLerp = -0.123f;
    int numCreatedZombie = 0;
    engine::ObjectRef<TriggerPlayerArea> area;
    float baseRadius = -1;  // the trigger's radius before the first difficulty drift

    // The zombie created last (tests and the modes that follow it).
    engine::ObjectRef<ZombieInHome> lastZombie;

    void SetCorridorLerp(float gameCorridorLerp, const std::vector<engine::Prefab>& fastBackZombies);

    void Awake() override;
    void OnTouchArea(TriggerPlayerArea* a) override;
    void OnCloned(const engine::CloneMap& map) override {
        areaBackZombie = map.Remap(areaBackZombie);
        area = map.Remap(area);
    }

protected:
    void CreateZombie();
    engine::Routine ReArm();
    void PlayOnce(const engine::AudioClipPtr& clip) const;
};

class TriggerZombieWallBreak : public TriggerZombie {
    ZS_COMPONENT(TriggerZombieWallBreak)
public:
    engine::ObjectRef<engine::SpriteRenderer> wallHoleRender;
    engine::ObjectRef<AnimatorSprite> glassAnimation;
    engine::ObjectRef<engine::SpriteRenderer> groundRender;
    std::vector<engine::AudioClipPtr> soundList;
    static inline const engine::AudioClip* lastSound = nullptr;

    void Start() override;
    void OnTouchArea(TriggerPlayerArea* a) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine Glass();
};

}  // namespace game
