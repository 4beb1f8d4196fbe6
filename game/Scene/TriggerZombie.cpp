/*
 * Creates zombies when the TriggerPlayerArea on the same object fires, and prepares that trigger
 * for further ones. OnTouchArea creates the zombie and, if allowed, starts ReArm, which waits for
 * the player to be in the right place before it gives the trigger a new random action.
 * SetCorridorLerp adjusts the trigger, the aggression and the linked back trigger to a difficulty
 * value. The wall break builds on the same path and adds its hole, glass and sound for the first
 * zombie; numCreatedZombie ties these steps together.
 */
#include "game/Scene/TriggerZombie.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "game/core/AnimatorSprite.h"
#include "game/zombies/ZombieBehaviour.h"
#include "game/player/Player.h"
#include "game/zombies/ZombieInHome.h"

namespace game {

using engine::Mathf;
using engine::Random;

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void TriggerZombie::Awake() {
    area = GetComponent<TriggerPlayerArea>();
    // A limit below 2 becomes 1, which OnTouchArea takes as one zombie and no re-arming.
    if (maxNextZombieReset < 2) maxNextZombieReset = 1;
    if (!cameraAudio)
        if (engine::Camera* cam = engine::Camera::main()) cameraAudio = cam->GetComponent<engine::AudioSource>();
}

void TriggerZombie::PlayOnce(const engine::AudioClipPtr& clip) const {
    if (engine::AudioSource* a = cameraAudio.get(); a && clip) a->PlayOneShot(clip);
}

// Uses the prefab now in `zombie`, then chooses the one for the next call. Without a prefab or a
// copy it returns early and the count stays as it was.
void TriggerZombie::CreateZombie() {
    if (!zombie) return;
    engine::GameObject* copy =
        zombie.Instantiate(transform()->TransformPoint({position.x, position.y, 0}), engine::Quaternion{});
    if (!copy) return;
    ZombieBehaviour* behaviour = copy->GetComponent<ZombieBehaviour>();
    ZombieInHome* z = copy->GetComponentInChildren<ZombieInHome>(true);
    if (behaviour && z) behaviour->zombie = z;
    if (z) {
        z->ragdollAttackRandom = 1;
        z->colorShadowTime = 0.85f;
        z->aggressionScale = aggressionScale;
        lastZombie = z;
    }
    if (behaviour) {
        // A single startAnimation takes precedence over the list, so the choice made by
        // SetCorridorLerp holds for the zombies created after it.
        if (!startAnimation.empty()) behaviour->animationStart = {startAnimation};
        else if (!startAnimations.empty())
            behaviour->animationStart = {
                startAnimations[static_cast<size_t>(Random::Range(0, static_cast<int>(startAnimations.size())))]};
    }
    if (z)
        if (engine::Animator* anim = z->animator.get())
            for (const auto& p : animatorParameter) anim->SetBool(p.parameterName, p.value);
    // The index is the count before it is raised: with nextZombie {A, B} the first zombie comes
    // from the initial prefab, the second from A, the third from B and the fourth from A.
    if (!nextZombie.empty()) zombie = nextZombie[static_cast<size_t>(numCreatedZombie) % nextZombie.size()];
    ++numCreatedZombie;
    if (numCreatedZombie > 1 && !resetSoundList.empty())
        PlayOnce(resetSoundList[static_cast<size_t>(Random::Range(0, static_cast<int>(resetSoundList.size())))]);
}

void TriggerZombie::OnTouchArea(TriggerPlayerArea*) {
    CreateZombie();
    const bool rearm = maxNextZombieReset > 1 && !(resetAreaDistance == engine::Vector3{0, 0, 0});
    SetEnabled(rearm);
    if (rearm) StartCoroutine(ReArm());
}

// resetAreaDistance.z is the wait in seconds and x the largest signed offset of the player from
// the area. With x = -3 and the area at 10, the wait ends once he is at 7 or less, however far to
// that side.
engine::Routine TriggerZombie::ReArm() {
    co_await engine::WaitForSeconds{resetAreaDistance.z};
    while (true) {
        TriggerPlayerArea* a = area.get();
        Player* p = Player::onStage.get();
        if (!a) co_return;
        if (p && p->transform()->position().x - a->globalPosition().x <= resetAreaDistance.x) {
            // With a limit of 2, the first firing leaves the count at 1 and the trigger is
            // re-armed; after the second the count is 2 and the component is destroyed.
            if (numCreatedZombie < maxNextZombieReset) {
                a->SetPlayerEvent(TriggerPlayerArea::PlayerAction::Random);
                a->radius = resetAreaTransform.z;
                engine::Vector3 lp = a->localPosition;
                a->localPosition = {resetAreaTransform.x, resetAreaTransform.y, lp.z};
            } else {
                engine::Object::Destroy(this);
            }
            co_return;
        }
        co_await engine::WaitForSeconds{0.2f};
    }
}

// Repeating the last value changes nothing, so the random draws happen once per new difficulty.
// corridorLerp starts at a negative value, which lets a first call with 0 through.
void TriggerZombie::SetCorridorLerp(float d, const std::vector<engine::Prefab>& fastBackZombies) {
    if (d == corridorLerp) return;
    corridorLerp = d;
    TriggerPlayerArea* a = area.get();
    if (!a) return;
    const float r1 = Random::value(), r2 = Random::value(), r3 = Random::value();
    // The drift is taken from the radius found at the first call, so repeated calls stay
    // within its range instead of wandering off.
    if (baseRadius < 0) baseRadius = a->radius;
    // The integer range gives -0.55 to 0.49, so a base radius of 3.5 becomes 2.95 to 3.99 before
    // the blend below.
    a->radius = baseRadius + Random::Range(-55, 50) / 100.0f;
    // aggressionArea holds the target x, y and, in z, the radius. The weight is at most 0.15 for d
    // = 0, from 0.5 to 0.575 for d = 1, and 1 from d = 2 on. Positions blend from their current
    // values, so each new difficulty moves them on towards the target.
    const float t1 = Mathf::Clamp01(Lerp(r1 * 0.15f, 1, Mathf::Clamp01(d * 0.5f)));
    a->localPosition.x = Lerp(a->localPosition.x, aggressionArea.x, t1);
    a->localPosition.y = Lerp(a->localPosition.y, aggressionArea.y, t1);
    a->radius = Lerp(a->radius, aggressionArea.z, t1);
    const float t2 = Mathf::Clamp01(Lerp(r2 * 0.15f, 1, Mathf::Clamp01(d * 0.5f)));
    resetAreaTransform = {Lerp(resetAreaTransform.x, aggressionArea.x, t2),
                          Lerp(resetAreaTransform.y, aggressionArea.y, t2),
                          Lerp(resetAreaTransform.z, aggressionArea.z, t2)};
    // At d = 0 the scale is fully random, from d = 1 on it is 1; with r3 = 0.4 and d = 0.5 it is
    // 0.7.
    aggressionScale = Lerp(r3, 1, Mathf::Clamp01(d));
    const int n = static_cast<int>(startAnimations.size());
    if (n > 0) {
        // Higher difficulty favours the second half of the list. With n = 6, ia is 0 to 5 and ib 3
        // to 5; ia = 0, ib = 4 and d = 0.5 give entry 2.
        const int ia = Random::Range(0, n), ib = Random::Range(n / 2, n);
        const int idx = Mathf::RoundToInt(Lerp(static_cast<float>(ia), static_cast<float>(ib), Mathf::Clamp01(d)));
        startAnimation = startAnimations[static_cast<size_t>(((idx % n) + n) % n)];
    }
    TriggerZombie* back = areaBackZombie.get();
    if (!back) return;
    // Storing d here makes a later SetCorridorLerp on the back trigger with the same value return
    // at once, which keeps the settings copied below.
    back->corridorLerp = d;
    if (TriggerPlayerArea* ba = back->area.get()) {
        ba->SetPlayerEvent(a->playerEvent);
        ba->radius = a->radius;
        // The point goes through world space because the two triggers may have different
        // transforms; both then react around the same spot.
        const engine::Vector3 world = a->globalPosition();
        ba->localPosition = ba->transform()->InverseTransformPoint(world);
    }
    back->aggressionScale = Mathf::Clamp01(d * 0.75f);
    const int m = static_cast<int>(fastBackZombies.size());
    if (m > 0) {
        // The draw runs from d * m to m, so harder games pick from the end: with m = 4 and d = 0.5
        // it rounds to 2, 3 or 4, and the clamp turns 4 into the last index, 3.
        const int k = std::clamp(Mathf::RoundToInt(Random::Range(Mathf::Clamp01(d) * m, static_cast<float>(m))), 0, m - 1);
        back->zombie = fastBackZombies[static_cast<size_t>(k)];
    }
    // For d from 0 to 1 the back trigger survives with a chance of about d * 0.7, so 35% at d =
    // 0.5, and never more than 70%.
    if (d < Random::value() || Random::value() < 0.3f) {
        back->gameObject()->SetActive(false);
        engine::Object::Destroy(back->gameObject());
        areaBackZombie = nullptr;
    }
}

void TriggerZombieWallBreak::OnCloned(const engine::CloneMap& map) {
    TriggerZombie::OnCloned(map);
    wallHoleRender = map.Remap(wallHoleRender);
    glassAnimation = map.Remap(glassAnimation);
    groundRender = map.Remap(groundRender);
}

void TriggerZombieWallBreak::Start() {
    if (engine::SpriteRenderer* h = wallHoleRender.get()) h->gameObject()->SetActive(false);
    if (AnimatorSprite* g = glassAnimation.get()) g->gameObject()->SetActive(false);
}

void TriggerZombieWallBreak::OnTouchArea(TriggerPlayerArea* a) {
    TriggerZombie::OnTouchArea(a);
    // The base call has already counted its zombie, so 1 means the first one has just been
    // created; later zombies, or none at all, skip the break.
    if (numCreatedZombie != 1) return;
    if (!soundList.empty()) {
        size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(soundList.size())));
        // lastSound is shared by all wall breaks, so two in a row avoid the same clip by taking
        // the next one. A list of one wraps round to itself.
        if (soundList[i].get() == lastSound) i = (i + 1) % soundList.size();
        lastSound = soundList[i].get();
        PlayOnce(soundList[i]);
    }
    if (engine::SpriteRenderer* h = wallHoleRender.get()) h->gameObject()->SetActive(true);
    if (AnimatorSprite* g = glassAnimation.get()) {
        g->gameObject()->SetActive(true);
        g->SwitchRandomAnimation();
        g->GotoAndPlay(0);
    }
    StartCoroutine(Glass());
    if (a) a->SetPlayerEvent(TriggerPlayerArea::PlayerAction::Random);
}

engine::Routine TriggerZombieWallBreak::Glass() {
    AnimatorSprite* g = glassAnimation.get();
    if (!g) co_return;
    engine::ObjectRef<AnimatorSprite> glass(g);
    // d is the play time: 30 frames at speed 20 give 1.5 seconds. The glass takes the ground's
    // sorting after 0.75 seconds and is destroyed 1.5 seconds after that.
    const float d = g->speed > 0 ? static_cast<float>(g->totalFrames()) / g->speed : 0;
    co_await engine::WaitForSeconds{d * 0.5f};
    if (glass)
        if (engine::SpriteRenderer* r = glass->render(); r && groundRender) {
            r->SetSortingLayerName(groundRender->sortingLayerName());
            r->SetSortingOrder(groundRender->sortingOrder());
        }
    co_await engine::WaitForSeconds{d};
    if (glass) engine::Object::Destroy(glass.get());
    // A trigger limited to one zombie never starts ReArm, so its component is removed here once
    // the glass is done.
    if (numCreatedZombie >= maxNextZombieReset) engine::Object::Destroy(this);
}

}  // namespace game
