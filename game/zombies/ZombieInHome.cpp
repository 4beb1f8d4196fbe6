/*
 * Runs a zombie from creation to corpse: it gathers its parts, measures posture and distance,
 * deals and takes blows, blends a ragdoll back into animation and retires the dead. Awake finds
 * components and the rest pose, then Start sets speeds and camera limits, calls the behaviour and
 * rebuilds the shared zombie list. In each frame Update lets the behaviour act first, then
 * measures speed and counts down the ragdoll timer, and LateUpdate steps the ragdoll parts. The
 * posture tests compare the body with the rest position saved in Awake, and both blows and sounds
 * of death depend on state kept here. Death moves the zombie into the ring of corpses, whose size
 * limits how many stay.
 */
#include "game/zombies/ZombieInHome.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatedFields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/Area/AreaBodyList.h"
#include "game/Area/OrganRegeneration.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/damage/DamageOfSprite.h"
#include "game/damage/SpriteHoles.h"
#include "game/zombies/EntityBehaviour.h"
#include "game/zombies/ZombieAnimatorPain.h"
#include "game/zombies/ZombieServices.h"

namespace game {

namespace {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

// A division of 0 by 0 gives NaN, which would pass through a clamp and spread into positions and
// colours, so it counts as 0.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }

// The live zombies as a spawn or a death lists them; kept so that listing allocates nothing.
std::vector<ZombieInHome*>& LiveScratch() {
    static std::vector<ZombieInHome*> live;
    return live;
}

// Makes the field reachable by name for animation; Update rounds its value to a frame index and
// treats 0 as no face animation.
const bool kFaceField =
    engine::AnimatedFields::Register<ZombieInHome>("ZombieInHome", "faceFramePlay", &ZombieInHome::faceFramePlay);

template <class T> void RemapAll(std::vector<engine::ObjectRef<T>>& v, const engine::CloneMap& map) {
    for (auto& r : v) r = map.Remap(r);
}

}  // namespace

// ------------------------------------------------------------------ class-wide

float ZombieInHome::killTime() { return std::floor(Mathf::Max(deadTime - startTime, 0.0f) * 100.0f) / 100.0f; }

// Rounds down to hundredths, so 12.347 seconds gives 12.34. It uses real time, so pauses and slow
// motion do not distort it, and the maximum holds it at 0 when no death has followed the start.
float ZombieInHome::killUnscaledTime() {
    return std::floor(Mathf::Max(deadRealTime - startRealTime, 0.0f) * 100.0f) / 100.0f;
}

int ZombieInHome::numAlive() {
    int n = 0;
    for (const auto& z : entities)
        if (z && !z->isDead) ++n;
    return n;
}

void ZombieInHome::SetMaxRagdolls(int value) {
    // A ring needs a slot to push the oldest corpse out of; without one corpses would pile up.
    const size_t n = static_cast<size_t>(Mathf::Max(value, 1));
    // Filling with null empties both rings, so corpses listed before this call are no longer
    // pushed out by later deaths.
    deadRagdolls.assign(n, nullptr);
    liveRagdolls.assign(n, nullptr);
}

// Gives the signed shortest turn from a to b, above -180 and up to 180. From 350 to 10 the
// remainder is -340, which becomes 20; from 10 to 350 it is 340, which becomes -20.
float ZombieInHome::AngleBetween(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d < 0) d += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must read as 0.
    if (d >= 360.0f) d -= 360.0f;
    return d > 180.0f ? d - 360.0f : d;
}

// ------------------------------------------------------------------ queries

bool ZombieInHome::IsPlayerPosition(Vector3& out) const { return ZombieServices::PlayerPosition(out); }

// The x lies midway between head and body, so it follows a leaning or fallen zombie better than
// the root does; the y stays the root's. Without either part the root stands in.
Vector3 ZombieInHome::positionHeadBody() const {
    const Vector3 root = transform()->position();
    if (!head || !body) return {root.x, root.y, 0};
    return {(head->position().x + body->position().x) * 0.5f, root.y, 0};
}

Vector3 ZombieInHome::positionLegBody() const {
    const Vector3 root = transform()->position();
    // Takes whichever of shin and body lies further left, with the root as fallback.
    if (!leftShin || !body) return {root.x, root.y, 0};
    return {Mathf::Min(leftShin->position().x, body->position().x), root.y, 0};
}

Vector2 ZombieInHome::distanceToPlayer() const {
    Vector3 p;
    // With no player the distance is far on both axes, so near tests fail. Otherwise it is zombie
    // minus player, positive in x while the zombie stands to the right.
    if (!IsPlayerPosition(p)) return {100, 100};
    const Vector3 h = positionHeadBody();
    return {h.x - p.x, h.y - p.y};
}

float ZombieInHome::playerDistanceScale() const {
    Vector3 p;
    if (!IsPlayerPosition(p)) return 1;
    // Scales by the half view width measured in Start. With the player at 0, the zombie at 7.5 and
    // a start distance of 12, it is 6 / 12 = 0.5.
    return Clamp01(std::fabs(p.x + 1.5f - transform()->position().x) / startDistanceToPlayer);
}

float ZombieInHome::timeAlive() const { return engine::Time::time - startCreateTime; }

bool ZombieInHome::IsVerticalBody() const {
    if (!body) return false;
    // AngleBetween makes 350 degrees read as 10 away from upright, so a lean to either side is
    // judged alike.
    return std::fabs(AngleBetween(body->eulerAngles().z, 0)) <= 40.0f;
}

bool ZombieInHome::IsStand() const {
    if (!body) return false;
    // Needs both an upright body and one within 0.8 of its rest place, so a crouched but upright
    // zombie counts as sitting instead.
    return Vector3::Distance(body->localPosition(), startPositionBody) <= 0.8f && IsVerticalBody();
}

bool ZombieInHome::IsSitting() const { return !IsStand() && IsVerticalBody(); }

bool ZombieInHome::IsLieDown() const { return body && std::fabs(body->localPosition().y) < 0.7f; }

bool ZombieInHome::IsBackLieDown() const {
    // An angle of 270 equals -90, so the body angles strictly between 210 and 330 pass, provided
    // the body is also low.
    return IsLieDown() && std::fabs(AngleBetween(body->eulerAngles().z, -90.0f)) < 60.0f;
}

bool ZombieInHome::IsDogMove() const {
    return body && speedMove < 0 && body->localPosition().y > 1.0f &&
           std::fabs(AngleBetween(body->eulerAngles().z, 110.0f)) < 20.0f;
}

bool ZombieInHome::IsRunning() const { return animator && animator->enabled() && speedMove <= -6.0f && IsStand(); }

bool ZombieInHome::IsMove() const {
    return animator && animator->enabled() && animator->GetCurrentAnimatorStateInfo(0).IsTag("move");
}

bool ZombieInHome::IsFrontCrowd() const {
    const float x = transform()->position().x;
    // One living, standing zombie with a smaller x is enough to refuse. Equal x does not refuse,
    // so two level zombies may both be in front, and a lone zombie is.
    for (const auto& z : entities)
        if (z && z.get() != this && !z->isDead && z->IsStand() && z->transform()->position().x < x) return false;
    return true;
}

float ZombieInHome::GetStandScale() const {
    if (!body) return 0;
    // A rest height of 0 (bad data) leaves nothing to scale by.
    if (startPositionBody.y == 0.0f) return Clamp01(body->localPosition().y);
    // A body at 0.6 with a rest height of 1.2 gives 0.5; heights above the rest stay at 1.
    return Clamp01(body->localPosition().y / startPositionBody.y);
}

float ZombieInHome::GetBodyHorizontalScale() const {
    if (!body) return 0;
    // Upright gives 0, a lean of 45 degrees gives 0.5, and 90 degrees or more gives 1.
    return Mathf::Min(std::fabs(AngleBetween(body->eulerAngles().z, 0)) / 90.0f, 1.0f);
}

bool ZombieInHome::IsHitCurrentBodyMode(BodyMoveState state) const {
    switch (state) {
        case BodyMoveState::Any: return true;
        case BodyMoveState::IsMove: return IsMove();
        case BodyMoveState::IsRunning: return IsRunning();
        case BodyMoveState::IsStand: return IsStand();
        case BodyMoveState::IsVertical: return IsVerticalBody();
        case BodyMoveState::IsSitting: return IsSitting();
        case BodyMoveState::IsLieDown: return IsLieDown();
        case BodyMoveState::IsBackLieDown: return IsBackLieDown();
        case BodyMoveState::IsDogMove: return IsDogMove();
    }
    return false;
}

bool ZombieInHome::IsHitCurrentBodyMode(AnimationHitBody::EntityPosition mode) {
    switch (mode) {
        case AnimationHitBody::EntityPosition::IsVertical: return IsVerticalBody();
        case AnimationHitBody::EntityPosition::IsMove: return IsMove();
        case AnimationHitBody::EntityPosition::IsBackLieDown: return IsBackLieDown();
    }
    return false;
}

// ------------------------------------------------------------------ set-up

void ZombieInHome::CollectTriggers() {
    triggerList.clear();
    // The argument true includes inactive children, so colliders switched off at this moment are
    // listed too.
    for (engine::Collider2D* c : gameObject()->GetComponentsInChildren<engine::Collider2D>(true))
        triggerList.push_back(c);
}

void ZombieInHome::SetScaleSpeed(float scale, float walkSpeedScale) {
    // Spreads the speed by a tenth either way so that zombies with equal settings differ: a scale
    // of 1.2 draws from 1.08 to 1.32 before the limits cut it.
    float s = engine::Random::Range(0.9f * scale, 1.1f * scale);
    s = Mathf::Clamp(s, speedScaleMin, speedScaleMax);
    // Up to the next thousandth; the small allowance keeps 1.1 from reading as 1.101.
    speedScale = static_cast<float>(std::ceil(static_cast<double>(s) * 1000.0 - 1e-4) / 1000.0);
    if (engine::Animator* a = animator.get()) {
        a->SetFloat("speedMove", speedScale);
        // The pain component keeps its own resting value of this parameter and must be told of the
        // new one, or the two would disagree.
        if (ZombieAnimatorPain* pain = painAnimator.get()) pain->SetRestingValue("speedMove", speedScale);
        // Moves from the walk scale towards the highest speed by aggression: with 0.5, a walk
        // scale of 1 and a maximum of 2, the result is 1.5.
        a->SetFloat("walkSpeedScale", Clamp01(aggressionScale) * (speedScaleMax - walkSpeedScale) + walkSpeedScale);
        a->SetFloat("walkRandomScale", Mathf::Round(engine::Random::value() * 100.0f) / 100.0f);
    }
}

void ZombieInHome::Awake() {
    if (DamageOfSprite::areaEnabled && materialHolesSkin) SpriteHoles::IsHolesMaterial(materialHolesSkin.get());

    ragdollRender.clear();
    partsMayBeOn = true;
    // Bodies and sprites are paired by index, so the order of the two lists must match. The
    // shorter list sets the count, and a pair with a missing half is left out.
    const size_t parts = Mathf::Min(static_cast<int>(rigidbodies.size()), static_cast<int>(spritesRigidbodies.size()));
    for (size_t i = 0; i < parts; ++i)
        if (rigidbodies[i] && spritesRigidbodies[i])
            ragdollRender.push_back(
                std::make_shared<RigidbodyRender>(rigidbodies[i].get(), spritesRigidbodies[i].get(), this));

    sortingGroup = GetComponent<engine::SortingGroup>();
    painAnimator = GetComponent<ZombieAnimatorPain>();
    animator = GetComponent<engine::Animator>();
    entityBehaviour = GetComponent<EntityBehaviour>();
    playAnimatorLayer = GetComponent<PlayAnimatorLayer>();
    if (engine::Animator* a = animator.get()) {
        // The pose must advance off screen too, as hits and posture read the body parts. Keeping
        // the state on disable lets the animator resume where it was when StepRagdollTimer
        // switches it on.
        a->cullingMode = engine::AnimatorCullingMode::AlwaysAnimate;
        a->keepAnimatorStateOnDisable = true;
    }

    SetScaleHealth(1);
    sound = GetComponent<engine::AudioSource>();
    CollectTriggers();
    // IsStand and GetStandScale measure against this position, so it has to be read while the body
    // is still in its rest pose.
    startPositionBody = body ? body->localPosition() : Vector3{};
    startCreateTime = engine::Time::time;

    // A setting of 1 is certain. The draw starts at 0 and the comparison is strict, so a setting
    // of 0 cannot succeed.
    ragdollAttack = ragdollAttackRandom == 1.0f ? true : engine::Random::Range(0.0f, 0.99999994f) < ragdollAttackRandom;
    // An offset from 0 to 9.9 in tenths keeps zombies from reading the blend curve in step.
    timeRandomSlideBlend = static_cast<float>(engine::Random::Range(0, 100)) * 0.1f;
    // Without this starting value the first Update would measure the whole distance from an old
    // position as speed.
    lastZombiePosition = transform()->position().x;
    attackDist = 3;

    if (!ragdollParent) ragdollParent = engine::GameObject::Create("ragdollParent");
    isRagdoll = false;
    physBodyBat = bat ? bat->GetComponent<engine::Rigidbody2D>() : nullptr;
    // Gives an interval from 0.5 to 1.5 seconds. Death may set it to 0, which Update takes as no
    // spasms.
    intervalMuscleSpasm = std::floor(engine::Random::value() * 100.0f) / 100.0f + 0.5f;
    legMuscleJoint = gameObject()->GetComponentInChildren<engine::SpringJoint2D>(true);
    if (legMuscleJoint) legMuscleJoint->SetEnabled(false);
    if (armorHoleRadius != 0) {
        armorHoleList.assign(15, Vector3{});
        armorHoleColliderList.assign(15, 0);
    }
}

void ZombieInHome::Start() {
    SetScaleSpeed(engine::Random::Range(speedScaleMin, speedScaleMax),
                  std::ceil(engine::Random::Range(1.0f, speedScaleMax) * 100.0f - 1e-3f) / 100.0f);
    if (animator) animator->SetFloat("aggressionScale", aggressionScale);

    // The orthographic size is half the view height, so times the aspect it is half the width,
    // rounded down: 5 at 16:9 gives 8. playerDistanceScale divides by it.
    if (engine::Camera* cam = engine::Camera::main())
        startDistanceToPlayer = std::floor(cam->orthographicSize() * cam->aspect());
    ZombieCameraView view;
    if (ZombieServices::Camera(view)) {
        rightCameraWall = view.rightWall - 1.5f;
        upCameraWall = view.y;
        downCameraWall = view.y - view.orthographicSize;
    } else {
        // No level camera: limits that never act, the floor one included.
        rightCameraWall = upCameraWall = 9999;
        downCameraWall = -9999;
    }

    // Comes after the speed parameters and camera limits, so that the behaviour finds them set and
    // its own animator values are not overwritten by them.
    if (entityBehaviour) entityBehaviour->Initialize(this);

    // Room for the longest face animation is reserved once, so that filling these lists during
    // play need not allocate.
    size_t mostFaceFrames = 0;
    for (const auto& entry : faceAnimation) mostFaceFrames = std::max(mostFaceFrames, entry.frames.size());
    faceAnimationFrames.reserve(mostFaceFrames);
    faceSequenceFrames.reserve(mostFaceFrames);

    if (AreaBodyList* list = areas()) {
        if (!faceAnimation.empty() && !faceAreaDisableName.empty())
            list->AddListener(faceAreaDisableName,
                              AreaBody::Listener(this, 1, [this](AreaBody& a) { DisableFaceAnimation(a); }),
                              AreaBody::EventType::Activate);
    }

    bodyRender = body ? body->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    faceRender = head ? head->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    startFace = faceRender ? faceRender->sprite() : nullptr;

    WeaponCartridge::AddEntityTriggers(this);

    // The list is built anew instead of being appended to, so gone zombies and duplicates do not
    // gather in it.
    entities.clear();
    std::vector<ZombieInHome*>& live = LiveScratch();
    Active(live);
    for (ZombieInHome* z : live) entities.push_back(z);
    // Zero means the clock has not started, so a later zombie leaves the first one's start time
    // alone.
    if (startTime == 0) startTime = engine::Time::time;
    if (startRealTime == 0) startRealTime = engine::Time::realtimeSinceStartup;

    if (colorShadowTime != 0) StartCoroutine(FadeIn());
}

engine::Routine ZombieInHome::FadeIn() {
    // The loop spans many frames, in which a renderer may be destroyed; the references are checked
    // at each use, and the original colours are kept beside them by index.
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> renders;
    std::vector<engine::Color> colors;
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
        renders.push_back(r);
        colors.push_back(r->color());
    }
    const float total = colorShadowTime;
    float t = 0;
    while (t <= total) {
        const float f = Clamp01(t / total);
        for (size_t i = 0; i < renders.size(); ++i)
            if (engine::SpriteRenderer* r = renders[i].get()) {
                const engine::Color c = colors[i];
                // Colour rises from black while alpha moves from opaque to its own value: at half
                // way a red of 0.8 with alpha 0.5 shows as 0.4 with alpha 0.75.
                r->SetColor(engine::Color(f * c.r, f * c.g, f * c.b, 1.0f + f * (c.a - 1.0f)));
            }
        co_await engine::WaitForEndOfFrame{};
        t += engine::Time::deltaTime;
    }
}

// ------------------------------------------------------------------ the per-frame step

void ZombieInHome::Update() {
    // Goes first, so that the speed measured below includes the movement the behaviour makes in
    // this frame.
    if (entityBehaviour) entityBehaviour->OnUpdate();
    const float dt = engine::Time::deltaTime;

    // Corpses twitch here, before the return for the dead. Despite its name, numMuscleSpasm is a
    // time in seconds that runs down with each frame, and the twitching ends when it reaches 0.
    if (isRagdoll && isDead && engine::Time::timeScale != 0 && !angleImpulseDeath.empty() && intervalMuscleSpasm != 0 &&
        numMuscleSpasm != 0) {
        timerMuscleSpasm -= dt;
        numMuscleSpasm = Mathf::Max(numMuscleSpasm - dt, 0.0f);
        if (timerMuscleSpasm <= 0) {
            RagdollMuscleSpasm(0.4f);
            timerMuscleSpasm = intervalMuscleSpasm;
        }
    }
    if (isDead) return;

    const Vector3 root = transform()->position();
    currentSpeed = 0;
    // A paused frame would divide by 0, and a ragdoll is moved by physics instead of walking, so
    // in both cases the speed stays 0.
    if (dt != 0 && !isRagdoll) {
        currentSpeed = (root.x - lastZombiePosition) / dt;
        lastZombiePosition = root.x;
    }
    if (currentSpeed != 0 && sortingGroup)
        sortingGroup->SetSortingOrder(Mathf::Abs(Mathf::FloorToInt(root.y * 100.0f)));

    StepRagdollTimer(dt);

    if (engine::Animator* a = animator.get()) {
        a->SetFloat("blendRandomScale", Clamp01(blendScaleCurve.Evaluate(engine::Time::time + timeRandomSlideBlend)));
        // A new value is drawn at intervals of 0.2 seconds instead of each frame, so that
        // transitions which test it see a number that holds for a while.
        if (engine::Time::time > timerTransitionRandom) {
            a->SetFloat("transitionRandom", engine::Random::value());
            timerTransitionRandom = engine::Time::time + 0.2f;
        }
    }

    if (faceFramePlay != 0 && faceRender) {
        if (!faceAnimationFrames.empty()) {
            const int n = static_cast<int>(faceAnimationFrames.size());
            // Wraps in both directions, since the remainder of a negative number is negative: with
            // 4 frames, 5 gives 1 and -1 gives 3.
            const int i = ((Mathf::RoundToInt(faceFramePlay) % n) + n) % n;
            faceRender->SetSprite(faceAnimationFrames[static_cast<size_t>(i)]);
        } else {
            UpdateFaceFrameList(faceRender.get());
        }
    }

    // Only a zombie that is neither moving nor standing is held inside the limits, so one walking
    // in from beyond the right edge is not pulled back. One limit is corrected per frame.
    if (currentSpeed == 0 && !IsStand()) {
        Vector3 p = transform()->position();
        if (p.x > rightCameraWall) {
            p.x = rightCameraWall;
            transform()->SetPosition(p);
        } else if (p.y > upCameraWall) {
            p.y = upCameraWall;
            transform()->SetPosition(p);
        } else if (p.y < downCameraWall) {
            p.y = downCameraWall;
            transform()->SetPosition(p);
        }
    }
}

void ZombieInHome::StepRagdollTimer(float dt) {
    // Zero means no recovery is running. Otherwise the timer counts down: until 0.5 the ragdoll
    // lies, in the last half second the parts move into the clip pose, and at the end the animator
    // takes over.
    if (ragdollLiveTimer == 0) return;
    ragdollLiveTimer -= dt;
    Vector3 player;
    const bool hasPlayer = IsPlayerPosition(player);
    // A zombie chosen in Awake to attack from the ground cuts its wait short when the player is
    // near, leaving just the length of the blend.
    if (ragdollAttack && ragdollLiveTimer > 0.5f && hasPlayer && positionHeadBody().x - player.x < ragdollAttackDistance) {
        RagdollDisable(0.5f);
        return;
    }
    if (isRagdoll) {
        // A body still moving fast cannot start to rise, so it is given another 2 seconds. The
        // return below keeps the blend from running while physics still holds the parts.
        if (ragdollLiveTimer <= 0.5f && ragdollMoveBody && ragdollMoveBody->velocity().magnitude() > ragdollBodyMaxSpeed)
            RagdollDisable(2.0f);
        return;
    }
    if (ragdollLiveTimer <= 0.5f) {
        // Maps the last half second to 0 through 1: a timer of 0.5 gives 0, 0.2 gives 0.6, and
        // anything below 0 stays at 1.
        const float e = Clamp01(1.0f - 2.0f * ragdollLiveTimer);
        const float k = bodyMoveRagdollCurve.Evaluate(e);
        for (const auto& part : ragdollRender) {
            if (part->activationCode != ragdollDead) continue;
            engine::Transform* r = part->render.get();
            if (!r) continue;
            r->SetLocalPosition(part->ragdollStartPosition +
                                (part->clipTargetPosition - part->ragdollStartPosition) * Clamp01(k));
            // The limbs take the shortest turn: from 350 to 10 at half way the result is 350 + 0.5
            // * 20 = 360, where a plain average would swing round to 180.
            float angle;
            if (r == head.get() || r == body.get())
                angle = LerpAngle(part->ragdollStartAngle, part->clipTargetAngle, k);
            else
                angle =
                    part->ragdollStartAngle + Clamp01(k) * AngleBetween(part->ragdollStartAngle, part->clipTargetAngle);
            r->SetLocalEulerAngles({0, 0, angle});
        }
    }
    if (ragdollLiveTimer <= 0) {
        if (animator) animator->SetEnabled(true);
        // Set to exactly 0, because the check at the top tests for equality and a negative rest
        // would keep the timer running.
        ragdollLiveTimer = 0;
    }
}

void ZombieInHome::LateUpdate() {
    // When a pass finds no part on, later frames skip the loop. Code that switches a part on must
    // therefore raise this flag too, or the part is not updated.
    if (!partsMayBeOn) return;
    // Reading whether a part is on waits on memory, so ask for the next ones early.
    bool anyOn = false;
    const size_t n = ragdollRender.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 2 < n) engine::Prefetch(ragdollRender[i + 2].get());
        RigidbodyRender& part = *ragdollRender[i];
        part.Update();
        // Read after the part's own Update, so that a part which switches itself off there no
        // longer counts.
        anyOn = anyOn || part.enabled;
    }
    partsMayBeOn = anyOn;
}

void ZombieInHome::OnDestroy() {
    RagdollDestroy();
    lastPlaySound.clear();
    entities.clear();
    std::vector<ZombieInHome*>& live = LiveScratch();
    Active(live);
    // Destruction may be delayed, so this zombie and others already marked are left out. The event
    // comes last, and its listeners see the finished list.
    for (ZombieInHome* z : live)
        if (z != this && !z->IsMarkedForDestroy()) entities.push_back(z);
    onEntityDestroy.Invoke(this);
}

// ------------------------------------------------------------------ the kick

bool ZombieInHome::PlayerStrike(engine::Transform* player, int numHits, float idStrike,
                                const PlayerStrikeListener& onHitListener) {
    if (!player) return false;
    int h = numHits;
    // The tags are a priority: the whole crowd is asked for one tag before the next, so attackers
    // use up the hits before those merely standing.
    static const char* const kTags[] = {"attack", "running", "move", "stand", "ambush", ""};
    // A copy, because a kick or its listener may kill a zombie and change the shared list during
    // the loop.
    const auto list = entities;
    for (const char* tag : kTags) {
        for (const auto& ref : list) {
            if (h <= 0) break;
            ZombieInHome* z = ref.get();
            if (!z || !z->entityBehaviour) continue;
            if (z->entityBehaviour->OnPlayerStrike(tag)) {
                if (onHitListener) onHitListener();
                --h;
            }
        }
    }

    // Ragdolls are handled apart from the hits above. The id is stored once one is kicked, so
    // further calls for the same strike do not kick them again.
    if (idPlayerStrike != idStrike && numHits >= 0) {
        const float px = player->position().x;
        const float sx = player->localScale().x;
        int count = numHits;
        // A ragdoll qualifies when it has its parts, leans at most 45 degrees and is near the
        // player, measured first at the body and then more tightly at its centre of mass.
        auto qualifies = [px](ZombieInHome* z) {
            if (!z || z->ragdollRender.empty() || !z->body || !z->bodyRigidbody) return false;
            if (std::fabs(px - z->body->position().x) > 7.0f) return false;
            if (std::fabs(AngleBetween(z->bodyRigidbody->transform()->eulerAngles().z, 0)) > 45.0f) return false;
            return std::fabs(px - z->bodyRigidbody->worldCenterOfMass().x) <= 3.5f;
        };
        auto kick = [&](ZombieInHome* z, float getUp) {
            z->RagdollDisable(getUp);
            // The sign of the player's x scale turns the push: a scale of -1 throws the body left
            // with 40, and the lift of 30 stays the same.
            z->bodyRigidbody->AddForce({sx * 40.0f, 30.0f}, engine::ForceMode2D::Impulse);
            if (onHitListener) onHitListener();
            idPlayerStrike = idStrike;
            --count;
        };
        bool ended = false;
        for (const auto& ref : std::vector<engine::ObjectRef<ZombieInHome>>(liveRagdolls)) {
            ZombieInHome* z = ref.get();
            if (!z || !qualifies(z)) continue;
            kick(z, z->ragdollLiveStartTime);
            if (count < 0) {
                ended = true;
                break;
            }
        }
        if (!ended)
            for (const auto& ref : std::vector<engine::ObjectRef<ZombieInHome>>(deadRagdolls)) {
                ZombieInHome* z = ref.get();
                // Death inserts corpses at slot 0 and shifts the rest back, so an empty slot is
                // taken as the end. The live ring above can have gaps, as Death clears single
                // slots there.
                if (!z) break;
                if (!qualifies(z)) continue;
                kick(z, 5.0f);
                if (count < 0) break;
            }
    }
    // Tells whether the first stage spent all its hits; kicked ragdolls do not count towards this.
    return h == 0;
}

// ------------------------------------------------------------------ blows and events

void ZombieInHome::AttackStrike() {
    if (isDead) return;
    // A blow that arrives while the animator is blending to another state is dropped before
    // anything is counted.
    if (animator && animator->IsInTransition(0)) return;
    // A zombie whose bat is gone falls back to its plain damage.
    if (damageBatScale != 1 && !bat) damageBatScale = 1;
    IZombiePlayer* player = ZombieServices::Player();
    engine::Transform* pt = player ? player->PlayerTransform() : nullptr;
    if (!pt) return;
    const Vector3 p = pt->position();
    const Vector3 h = positionHeadBody();
    // Only a player to the left has a horizontal distance: player 2 and zombie 5 give 3, while a
    // player at or beyond the zombie gives 0 and is within reach.
    distPlayer = {std::fabs(Mathf::Min(p.x - h.x, 0.0f)), p.y - h.y};
    if (!player->PlayerIsDead()) ++countHandStrike;

    if (IZombieBarricade* b = ZombieServices::Barricade()) {
        // The barricade is tried first and the return ends the blow, so one strike does not hurt
        // both it and the player.
        if (h.x - b->BarricadePosition().x <= attackDist) {
            b->OnStrikeZombie(damageBatScale * damageBarricade);
            return;
        }
    }
    if (distPlayer.x > attackDist) return;
    float damage;
    // The order matters: an upright body can also be low enough to count as lying, and it must
    // take the sitting damage.
    if (!IsStand() && IsVerticalBody()) damage = damageSitting;
    else if (IsLieDown()) damage = damageLieDown;
    else if (animator && (animator->GetBool("destroyHandEvery") || animator->GetBool("destroyArmEvery")))
        damage = damageSitting;
    else damage = damageStrike;
    player->StrikeZombie(damageBatScale * damage);
}

void ZombieInHome::PlayerEventEath() {
    if (IZombiePlayer* p = ZombieServices::Player()) p->ZombieBeginEath();
}

void ZombieInHome::Stand() {
    if (animator) animator->SetBool("move", false);
}

void ZombieInHome::ReadyMove() {
    if (animator) animator->SetBool("move", true);
}

void ZombieInHome::AnimatorPlay(const std::string& state) {
    // The state is not forced on a zombie that is dead, limp or fallen, as the change would clash
    // with the ragdoll or its recovery.
    if (isDead || isRagdoll || !animator || !animator->enabled() || !IsVerticalBody()) return;
    animator->CrossFadeInFixedTime(state, 0.2f);
}

// ------------------------------------------------------------------ death

void ZombieInHome::Death() {
    // A second call must change nothing, or the kill would count twice and the corpse would fill
    // two slots.
    if (isDead) return;
    StopAllCoroutines();
    Entity::Death();
    CancelInvoke();

    RagdollDisable(4.0f);
    ActivationRagdoll();

    // The ring keeps the newest corpse first: with three slots holding A, B and C, the death of D
    // destroys C and leaves D, A and B.
    if (!deadRagdolls.empty()) {
        if (ZombieInHome* oldest = deadRagdolls.back().get())
            if (oldest != this) engine::Object::Destroy(oldest->gameObject());
        for (size_t i = deadRagdolls.size() - 1; i > 0; --i) deadRagdolls[i] = deadRagdolls[i - 1];
        deadRagdolls[0] = this;
    }

    int living = 0;
    for (const auto& z : entities)
        if (z && !z->isDead) ++living;
    // About half the corpses may twitch, and only with at most five zombies alive, which limits
    // the physics work in a crowd.
    const bool keep = ragdollSpasms && engine::Random::value() > 0.5f && living <= 5;
    if (!keep) intervalMuscleSpasm = 0;

    if (AreaBodyList* list = areas())
        for (AreaBody& a : list->list)
            for (auto& c : a.listComps)
                if (auto* regrowth = dynamic_cast<OrganRegeneration*>(c.get())) engine::Object::Destroy(regrowth);

    for (auto& rec : animationTriggers)
        for (auto& c : rec.triggers)
            if (c) c->SetEnabled(false);
    animationTriggers.clear();

    // The death sound may cut off a cry of pain or assault, but any other clip still playing is
    // left to finish.
    if (!soundsDie.empty() && sound &&
        (!sound->isPlaying() || IsPlayingOneOf(soundsPain) || IsPlayingOneOf(soundsAssault))) {
        sound->Stop();
        sound->SetClip(soundsDie[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(soundsDie.size())))]);
        sound->Play();
        PlayFaceAnimation();
    }

    // Each death overwrites these times, so the kill times run up to the latest one.
    deadTime = engine::Time::time;
    deadRealTime = engine::Time::realtimeSinceStartup;
    ++kills;

    // The count and times are already updated and the animator still exists, so the behaviour and
    // the listeners can use both.
    if (entityBehaviour) entityBehaviour->OnDeath();
    onEntityDeath.Invoke(this);

    if (playAnimatorLayer) engine::Object::Destroy(playAnimatorLayer.get());
    if (animator) engine::Object::Destroy(animator.get());
    // Cleared at once, since a destroyed component may linger until the frame ends and the checks
    // elsewhere must already find none.
    playAnimatorLayer = nullptr;
    animator = nullptr;

    for (auto& slot : liveRagdolls)
        if (slot.get() == this) {
            slot = nullptr;
            break;
        }
}

// ------------------------------------------------------------------ calls by name and clones

engine::AudioClipPtr ZombieInHome::FindClip(const std::string& name) const {
    // The lists are searched in this order, so if two clips share a name the earlier list wins; an
    // unknown name gives null.
    for (const auto* list : {&soundsAssault, &soundsPain, &soundsStrike, &soundsRage, &soundsDie, &soundsSliceJoints})
        for (const auto& c : *list)
            if (c && c->name() == name) return c;
    return nullptr;
}

bool ZombieInHome::CallMethod(std::string_view n, const engine::MethodArg& arg) {
    auto text = [&arg]() -> std::string {
        const std::string* s = std::get_if<std::string>(&arg);
        return s ? *s : std::string();
    };
    // Takes a float or a whole number; an argument of another type reads as 0, as the text helper
    // above gives an empty string.
    auto number = [&arg]() -> float {
        if (const float* f = std::get_if<float>(&arg)) return *f;
        if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        return 0.0f;
    };
    if (n == "AttackStrike") {
        AttackStrike();
        return true;
    }
    if (n == "PlayerEventEath") {
        PlayerEventEath();
        return true;
    }
    if (n == "Stand") {
        Stand();
        return true;
    }
    if (n == "ReadyMove") {
        ReadyMove();
        return true;
    }
    if (n == "StartMove") {
        StartMove(number());
        return true;
    }
    if (n == "AnimatorPlay") {
        AnimatorPlay(text());
        return true;
    }
    if (n == "RagdollDisableTry") {
        RagdollDisableTry();
        return true;
    }
    if (n == "PlaySound") {
        PlaySound(FindClip(text()));
        return true;
    }
    if (n == "PlaySoundReplace") {
        PlaySoundReplace(FindClip(text()));
        return true;
    }
    if (n == "PlaySoundOnce") {
        PlaySoundOnce(FindClip(text()));
        return true;
    }
    if (n == "PlaySoundOneClip") {
        PlaySoundOneClip(FindClip(text()));
        return true;
    }
    if (n == "PlaySoundAssault") {
        PlaySoundAssault();
        return true;
    }
    if (n == "PlaySoundStrike") {
        PlaySoundStrike();
        return true;
    }
    if (n == "PlaySoundRage") {
        PlaySoundRage();
        return true;
    }
    if (n == "PlaySoundPain") {
        PlaySoundPain();
        return true;
    }
    // Names not handled here go to the base class, whose answer tells the caller whether the
    // method exists.
    return Entity::CallMethod(n, arg);
}

void ZombieInHome::OnCloned(const engine::CloneMap& map) {
    Entity::OnCloned(map);
    // A cloned reference still points into the original, so each one is replaced by its
    // counterpart in the copy; otherwise the copy would move the original's limbs.
    RemapAll(collidersBody, map);
    RemapAll(spritesOfBody, map);
    RemapAll(spritesOfLegs, map);
    RemapAll(spritesClothes, map);
    RemapAll(rigidbodies, map);
    RemapAll(spritesRigidbodies, map);
    bat = map.Remap(bat);
    for (auto* t :
         {&head, &body, &leftArmHand, &rightArmHand, &leftHand, &rightHand, &leftLeg, &leftShin, &rightLeg, &rightShin})
        *t = map.Remap(*t);
    headRigidbody = map.Remap(headRigidbody);
    bodyRigidbody = map.Remap(bodyRigidbody);
    for (auto& e : triggetHealth) e.partBody = map.Remap(e.partBody);
    for (auto& r : animationTriggers) RemapAll(r.triggers, map);
    for (auto& r : reflexMuscles) {
        r.body = map.Remap(r.body);
        r.joint = map.Remap(r.joint);
    }
    // Run-time state belongs to the original; the copy finds its own when it is created.
    ragdollRender.clear();
    triggerList.clear();
    triggerRaw_.clear();
    // Awake looks these components up again on the copy, while the body and face renderers wait
    // for Start.
    sortingGroup = nullptr;
    animator = nullptr;
    painAnimator = nullptr;
    playAnimatorLayer = nullptr;
    entityBehaviour = nullptr;
    sound = nullptr;
    physBodyBat = nullptr;
    legMuscleJoint = nullptr;
    bodyRender = faceRender = nullptr;
    ragdollMoveBody = map.Remap(ragdollMoveBody);
    faceSequence = {};
}

}  // namespace game
