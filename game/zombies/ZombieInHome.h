// The zombie as the rest of the game sees it: weapons register and hit it, spawners create it
// from templates and hear its death, level directors read its kill counters, the player kicks
// through it. One component on the zombie's root carries all of it:
//   ZombieInHome.cpp        set-up, the per-frame step, fade-in, kick, blows, death, poses;
//   ZombieInHomeDamage.cpp  bullet, arrow and fire hits, body-part health, rewards, holes;
//   ZombieInHomeRagdoll.cpp physics parts, falling, getting up, twitches, clean-up;
//   ZombieInHomeVoice.cpp   voice calls and the mouth.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/Weapon/HitBullet.h"
#include "game/Weapon/IWeaponCartridgeEntity.h"
#include "game/core/Entity.h"
#include "game/zombies/PlayAnimatorLayer.h"
#include "game/zombies/RigidbodyRender.h"

namespace game {

class EntityBehaviour;
class ZombieAnimatorPain;
class IZombiePlayer;
class AreaBody;

enum class BodyMoveState {
    Any = 0,
    IsMove = 1,
    IsRunning = 2,
    IsStand = 3,
    IsVertical = 4,
    IsSitting = 5,
    IsLieDown = 6,
    IsBackLieDown = 7,
    IsDogMove = 8
};

// Called once for every zombie or ragdoll that a kick hits.
using PlayerStrikeListener = std::function<void()>;

// An event whose listeners stay with the original when the zombie is cloned from a template.
template <class... A> struct ZombieEvent : engine::Event<A...> {
    ZombieEvent() = default;
    ZombieEvent(const ZombieEvent&) : engine::Event<A...>() {}
    ZombieEvent& operator=(const ZombieEvent&) { return *this; }
};

// One entry of the body-part health table.
struct PartBodyDamage {
    engine::ObjectRef<engine::Collider2D> partBody;
    float health = 10;
    float scaleMoney = 0;
    std::string groupHitIgrone;
    bool enabled = true;
    float scaleDamage = 1;

    PartBodyDamage() = default;
    explicit PartBodyDamage(engine::Collider2D* body) : partBody(body) {}
};

// Colliders that can be hit only during a window of an animation state.
struct AnimationColliderTrigger {
    std::string nameOrTag;
    std::string layerName;
    float minTime = 0;
    float maxTime = 1;
    std::vector<engine::ObjectRef<engine::Collider2D>> triggers;
};

struct TriggerNamePosition {
    std::string name;
    engine::Vector3 position{};
    float distance = 0;
};

// A get-up pose: where the head (and named parts) lie in it, zombie-local.
struct StateBodyTransfrom {
    std::string stateName;
    std::string parameter;
    bool value = false;
    engine::Vector3 position{};
    std::vector<TriggerNamePosition> childObjects;
    float currDist = 0;
    static inline engine::Vector3 bodyPivotSlide{0, 1.5f, 0};
};

struct FaceAnimation {
    std::string name;
    std::vector<engine::SpritePtr> frames;
};

struct MuscleTimeReflex {
    static constexpr float ImpulseMin = 150;
    static constexpr float ImpulseMax = 155;
    float timeReflex = 0;
    engine::ObjectRef<engine::Rigidbody2D> body;
    engine::ObjectRef<engine::Joint2D> joint;
    int steps = 0;
};

class ZombieInHome : public Entity,
                     public IWeaponCartridgeEntity,
                     public IWeaponFireRocketEntity,
                     public IWeaponArrowEntity,
                     public IPlayAnimatorLayerEntity,
                     public engine::InstanceList<ZombieInHome> {
    ZS_COMPONENT(ZombieInHome)
public:
    static constexpr int ragdollDead = 147;
    static constexpr int ragdollArea = 258;

    // ---- class-wide (live for the process) ----
    static inline int kills = 0;
    static inline int countHandStrike = 0;
    static inline float startTime = 0, startRealTime = 0;
    static inline float deadTime = 0, deadRealTime = 0;
    static inline std::vector<engine::ObjectRef<ZombieInHome>> entities;
    static inline std::vector<engine::ObjectRef<ZombieInHome>> deadRagdolls{6};
    static inline std::vector<engine::ObjectRef<ZombieInHome>> liveRagdolls{6};
    static inline engine::ObjectRef<engine::GameObject> ragdollParent;
    static inline float idPlayerStrike = 0;
    static inline bool ragdollSpasms = true;
    static inline bool displayBoneRender = true;
    static inline bool ragdollBullet = true;
    static inline std::string lastPlaySound;
    static inline int mainAssaultClip = -1;
    static inline int mainRageClip = -1;

    static float killTime();
    static float killUnscaledTime();
    static int numAlive();
    static int maxRagdolls() { return static_cast<int>(deadRagdolls.size()); }
    // Replaces both rings with empty ones; a size below 1 gives rings of one slot.
    static void SetMaxRagdolls(int value);

    // ---- editor fields ----
    float damageStrike = 1;
    float damageSitting = 0.5f;
    float damageLieDown = 0.5f;
    float damageBarricade = 1;
    float damageBatScale = 1;
    float speedScaleMin = 1, speedScaleMax = 2;
    float speedScale = 1;
    float speedMove = 0;
    engine::Color colorBody = engine::Color::white();
    engine::Color colorLegs = engine::Color::white();
    float colorShadowTime = 0.75f;
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> spritesOfBody, spritesOfLegs, spritesClothes;
    float bloodRadius = 0.75f;
    std::vector<engine::TexturePtr> bloodList;
    engine::MaterialPtr materialHolesSkin, materialMeatHoles, materialClothes;
    engine::PhysicsMaterial2DPtr materialBody, materialMeat;
    float armorHoleRadius = 0;
    float floor = 0;
    std::vector<engine::ObjectRef<engine::Rigidbody2D>> rigidbodies;
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> spritesRigidbodies;
    std::vector<float> angleImpulseDeath;
    std::vector<StateBodyTransfrom> stateBodyTransfrom;
    engine::AnimationCurve bodyMoveRagdollCurve;
    engine::ObjectRef<engine::Joint2D> bat;
    engine::ObjectRef<engine::Transform> head, body, leftArmHand, rightArmHand, leftHand, rightHand, leftLeg, leftShin,
        rightLeg, rightShin;
    float ragdollHealth = 0.5f;
    float ragdollAttackRandom = 0.5f;
    float ragdollAttackDistance = 6;
    engine::ObjectRef<engine::Rigidbody2D> headRigidbody, bodyRigidbody;
    std::string faceAreaDisableName = "ротОтключить";
    std::vector<PartBodyDamage> triggetHealth;
    std::vector<AnimationColliderTrigger> animationTriggers;
    engine::AnimationCurve blendScaleCurve;
    float attackDist = 3;
    float maxDeltaTime = 0.05f;
    float aggressionScale = 0;
    ZombieEvent<Entity*> onEntityDeath, onEntityDestroy, onSwitchStandBreakLeg;
    float maxScores = 40;
    float money = 200;
    float startDistanceToPlayer = 10;
    float startHealth = 123;
    float ragdollLiveStartTime = 1;
    float ragdollBodyMaxSpeed = 0.5f;
    engine::Vector2 distPlayer{100, 100};
    float rightCameraWall = 5, upCameraWall = 10, downCameraWall = 0;
    float intervalMuscleSpasm = 2;
    float numMuscleSpasm = 6;
    std::array<const engine::Object*, 3> areaWeaponTypes{};
    std::vector<MuscleTimeReflex> reflexMuscles;

    // ---- voice and mouth ----
    std::vector<engine::AudioClipPtr> soundsAssault, soundsPain, soundsStrike, soundsRage, soundsDie, soundsSliceJoints;
    std::vector<FaceAnimation> faceAnimation;
    float faceFramePlay = 0;  // driven by clips
    std::vector<engine::SpritePtr> faceAnimationFrames;
    // The frames the running mouth sequence plays (a copy: the list above is cleared when it
    // stops); kept, so that speaking again does not allocate.
    std::vector<engine::SpritePtr> faceSequenceFrames;
    engine::CoroutineHandle faceSequence;
    float soundTimeMark = 0;
    float playAssaultTime = 0;
    int idPlayRage = -1;

    // ---- run time ----
    engine::ObjectRef<engine::SortingGroup> sortingGroup;
    engine::ObjectRef<engine::Animator> animator;
    engine::ObjectRef<ZombieAnimatorPain> painAnimator;
    engine::ObjectRef<PlayAnimatorLayer> playAnimatorLayer;
    engine::ObjectRef<EntityBehaviour> entityBehaviour;
    engine::ObjectRef<engine::AudioSource> sound;
    std::vector<engine::ObjectRef<engine::Collider2D>> triggerList;
    engine::Vector3 startPositionBody{};
    float startCreateTime = 0;
    bool ragdollAttack = false;
    float timeRandomSlideBlend = 0;
    float lastZombiePosition = 0;
    float currentSpeed = 0;
    bool isRagdoll = false;
    // An ambusher playing dead far from the player waits once per fall, then gets up: a player
    // who never comes near must not leave it lying (and the level unfinished) for good.
    bool ambushWaited = false;
    engine::ObjectRef<engine::Rigidbody2D> physBodyBat;
    engine::ObjectRef<engine::SpringJoint2D> legMuscleJoint;
    std::vector<std::shared_ptr<RigidbodyRender>> ragdollRender;
    // False once a pass over the parts found all of them off; a part switched on sets it again.
    // Most zombies walk with every part off, so their late update reads no part at all.
    bool partsMayBeOn = true;
    engine::ObjectRef<engine::SpriteRenderer> bodyRender, faceRender;
    engine::SpritePtr startFace;
    float timerTransitionRandom = 0;
    float timerMuscleSpasm = 0;
    float ragdollLiveTimer = 0;
    float timeMuscleSpasm = -1000;
    engine::ObjectRef<engine::Rigidbody2D> ragdollMoveBody;
    int lastStateAreaBody = 0;

    // ---- damage state ----
    std::vector<engine::Vector3> armorHoleList;
    std::vector<int> armorHoleColliderList;
    std::vector<WeaponArrow*> arrowsHitList;
    HitBullet lastHitBullet;
    bool damageBody = false;
    bool addingScores = false;
    engine::Vector3 bodyDeformitySize{};
    engine::RaycastHit2D raycastToBlood;
    int effectMeatHitTime = 0;

    // ---- queries ----
    engine::Vector3 positionHeadBody() const;
    engine::Vector3 positionLegBody() const;
    engine::Vector2 distanceToPlayer() const;  // (100, 100) without a player
    float playerDistanceScale() const;
    float timeAlive() const;
    bool IsVerticalBody() const;
    bool IsStand() const;
    bool IsSitting() const;
    bool IsLieDown() const;
    bool IsBackLieDown() const;
    bool IsDogMove() const;
    bool IsRunning() const;
    bool IsMove() const;
    bool IsFrontCrowd() const;
    float GetStandScale() const;
    float GetBodyHorizontalScale() const;
    float GetBodyVerticalScale() const { return 1.0f - GetBodyHorizontalScale(); }
    bool IsHitCurrentBodyMode(BodyMoveState state) const;
    bool IsHitCurrentBodyMode(AnimationHitBody::EntityPosition searchBodyMode) override;
    // The signed angle from a to b, in (-180, 180].
    static float AngleBetween(float a, float b);

    // ---- operations ----
    static bool PlayerStrike(engine::Transform* player, int numHits, float idStrike,
                             const PlayerStrikeListener& onHitListener);
    void SetScaleHealth(float scaleHealth);
    void SetScaleSpeed(float scale, float walkSpeedScale);
    void Death() override;
    float HealthDamage(float damage, engine::Transform* damageBody);
    bool IsScoresTrigger(const engine::Collider2D* trigger) const;

    // Animation events.
    void AttackStrike();
    void PlayerEventEath();
    void Stand();
    void ReadyMove();
    void StartMove(float newSpeedMove) { speedMove = newSpeedMove; }
    void AnimatorPlay(const std::string& state);

    // ---- weapon interfaces ----
    engine::Transform* transform() const override { return Component::transform(); }
    engine::GameObject* gameObject() const override { return Component::gameObject(); }
    bool IsHighPriorityBullet() override { return Entity::IsHighPriorityBullet(); }
    bool CompareTag(std::string_view tag) const override { return Component::CompareTag(tag); }
    void OnSwitchTriggers(bool value) override;
    void OnHitBullet(HitBullet hit) override;
    const std::vector<engine::Collider2D*>& GetCollider2Ds() override;
    bool IsHitToIdenticalTriggers(engine::GameObject* firstLeg, engine::GameObject* otherLeg) override;
    bool IsHitToNextGroup(engine::Collider2D* firstHit, engine::Collider2D* nextHit) override;
    void OnFireRocketDamage(float damage, HitBullet hit) override;
    bool IsArmorHole(engine::Vector2 arrowLocalHitPosition, engine::Collider2D* trigger) override;
    bool IsArmorHole(engine::Vector2 arrowLocalHitPosition, engine::Collider2D* trigger, bool arrowUpdate);
    void OnHitArrow(WeaponArrow* arrow) override;
    void OnActivationTransitionRagdoll() override;

    // ---- holes ----
    void AddHole(engine::GameObject* render, engine::Vector3 globalPoint, engine::Vector3 weaponPosition,
                 bool addArmorHole);
    engine::SpriteRenderer* GetMeatRenderBySkin(engine::GameObject* renderHit);
    void OnMeatRenderHoleDamage(engine::GameObject* renderHit);

    // ---- ragdoll ----
    void ActivationRagdoll();
    void ActivationRagdoll(float time, float maxBodySpeed);
    void ActivationRagdoll(float time, float maxBodySpeed, engine::Rigidbody2D* moveBody);
    // Schedules the next get-up try `time` seconds ahead (replacing a pending one).
    void RagdollDisable(float time);
    void RagdollDisableTry();
    void RagdollDisable() { RagdollDisable(std::string()); }
    // The get-up into a state ("" = chosen by the pose).
    void RagdollDisable(const std::string& playStateAnimator);
    std::string GetStateBodyTransfrom();
    void OnRigidbodyEnabled(RigidbodyRender& part);
    void OnRigidbodyDisabled(RigidbodyRender& part);
    void RagdollDestroy();
    void RagdollMuscleSpasm(float scale);
    void DisableMuscleSpasm(const engine::Rigidbody2D* physBody);
    RigidbodyRender* GetRigidbodyByTrasform(const engine::Transform* headOrLeg);
    static engine::Vector3 Lerp(engine::Vector3 start, engine::Vector3 target, float time);
    static float LerpAngle(float start, float target, float time);

    // ---- voice and mouth ----
    void PlaySound(const engine::AudioClipPtr& audio);
    void PlaySoundReplace(const engine::AudioClipPtr& audio);
    void PlaySoundOnce(const engine::AudioClipPtr& audio);
    void PlaySoundOneClip(const engine::AudioClipPtr& audio);
    void PlaySoundPain();
    void PlaySoundStrike();
    void PlaySoundAssault();
    void PlaySoundRage();
    void PlayFaceAnimation();
    void StopFaceAnimation();
    void UpdateFaceFrameList(engine::SpriteRenderer* render);
    void DisableFaceAnimation(AreaBody& area);
    bool IsPlayingOneOf(const std::vector<engine::AudioClipPtr>& clips) const;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine FadeIn();
    engine::Routine LegJointSequence();
    engine::Routine ClubSequence();
    engine::Routine FaceSequence();
    void StepRagdollTimer(float dt);
    void CollectTriggers();
    bool IsPlayerPosition(engine::Vector3& out) const;
    engine::AudioClipPtr FindClip(const std::string& name) const;
    // Hit areas on a collider's transform switched with it.
    void SetAreasOn(const engine::Collider2D* collider, bool enabled);
    // Scores and money of one hit on collider `c` (and the damage counted, for fire and
    // rockets): a live hit on a scoring area pays scores and the lost health's worth of money.
    void PayHit(IZombiePlayer& p, const engine::Collider2D* c, float healthBefore, WeaponCartridge* k,
                std::optional<float> damage);

    std::vector<engine::Collider2D*> triggerRaw_;
};

}  // namespace game
