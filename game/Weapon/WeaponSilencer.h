// A silencer: the attachment object that muffles a firearm (a sound built once from the
// weapon's own shot sound), heats with every shot and cools over time, wears out, shows wear
// and heat as a tint, and bursts and drops to the floor when it overheats or wears out; and
// the component on a firearm that mounts silencers and swaps the weapon's sound, noise and
// muzzle effects while one is on.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/Weapon/Musket.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class AnimatorSprite;

class WeaponSilencer : public engine::Component {
    ZS_COMPONENT(WeaponSilencer)
public:
    float noiseScale = 1;
    int32_t coolingSpeed = 60;      // heat (in shots) shed per minute; more heat breaks it
    int32_t serviceLifeShot = 100;  // shots it lasts
    WeaponShotEffectBase* shotEffect = nullptr;
    engine::AudioClipPtr audioShot;
    engine::AnimationCurve soundVolume;  // 0: silencer sound, 1: filtered weapon sound
    float soundTimeShift = 0;
    int32_t soundCutoffFrequency = 1250;
    float lowpassResonanceQ = 1;
    engine::Color heatColor{1, 0, 0, 1};
    engine::Color glowingMaxColor{1, 0.92156863f, 0.015686275f, 1};
    int32_t speedRotate = 0;
    float angleDropMove = 0;
    float impulseDrop = 5;
    float timeGroundSlide = 1;
    float slideOnGround = 2.5f;
    WeaponEvent<WeaponSilencer*> onDeath;
    AnimatorSprite* explodeAnimator = nullptr;
    float shotsToDestroy = 0;  // heat, in shots
    float usedShots = 0;       // wear
    bool isDead = false;
    engine::Color startColor{0, 0, 0, 1};
    engine::AudioClipPtr newAudioClip;
    engine::SpriteRenderer* renderCache = nullptr;
    float timeDisabe = 0;
    float c = 0, a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0;
    std::array<float, 2> inputHistory{};
    std::array<float, 3> outputHistory{};

    // Every muffled sound built in the process, found again by name.
    static inline std::vector<engine::AudioClipPtr> audioList;

    engine::SpriteRenderer* render();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    void OnShotRifle(WeaponHandBase* weapon);
    void Death();
    engine::AudioClipPtr GetAudioClip(const engine::AudioClipPtr& rifleShot);
    void HighPassFilter(std::vector<float>& waveData, int channels, int audioSampleFrequency, int cutoffFrequency);
    void LowPassFilter(std::vector<float>& waveData, int channels, int audioSampleFrequency, int cutoffFrequency);
    float AddInput(float newInput);
    engine::Routine RunEffectDropToGround();
    // The wear and heat tint for the current state.
    engine::Color TintColor() const;

private:
    void FilterChannels(std::vector<float>& waveData, int channels);
    bool wasDisabled_ = false;
    engine::ObjectRef<engine::Transform> floorHolder_;
};

class WeaponSilencerMod : public engine::Component {
    ZS_COMPONENT(WeaponSilencerMod)
public:
    engine::Vector2 localPoint{};
    engine::Transform* bolt = nullptr;
    engine::Object* debugSprite = nullptr;
    engine::Object* smoke = nullptr;
    engine::Transform* doublePistol = nullptr;
    Musket* weapon = nullptr;
    std::vector<engine::ObjectRef<WeaponSilencer>> createdSilencer;
    engine::ObjectRef<WeaponSilencer> sceneSilencer;
    engine::ObjectRef<WeaponSilencer> sceneDoubleSilencer;
    std::vector<NameAnimationFire> silencerFire;
    engine::AudioClipPtr startAudioShot;
    float startNoiseVolume = 0;
    std::vector<NameAnimationFire> startFire;
    std::vector<engine::AudioClipPtr> startShotAudioList;

    // Mounts the silencer template with that wear, or takes it off when there is none or it
    // is worn out.
    void SkinUpdate(WeaponSilencer* silencerSkin, float usedShots);
    void SkinDisable();
    WeaponSilencer* Create(WeaponSilencer* silencerTemplate, engine::Transform* parent);
    void OnFire(WeaponHandBase* weapon);
    void OnSilencerDeath(WeaponSilencer* silencer);
    void OnCloned(const engine::CloneMap& map) override;
    void OnDestroy() override;
};

}  // namespace game
