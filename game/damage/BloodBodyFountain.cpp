/*
 * Each hit effect is an object that switches itself on and off. OnHitBullet places it, starts a
 * random animation and keeps the hit body along with the hit point in that body's space; Update
 * turns that point back into a world position each frame, so the effect rides on a moving body.
 * The blood version ends when the point comes near the feet, the smoke version when its animation
 * stops. The wound version takes no hit data and simply plays once per activation.
 */
#include "game/damage/BloodBodyFountain.h"

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/Weapon/IWeaponCartridgeEntity.h"

namespace game {

using engine::Random;
using engine::Vector3;

namespace {

// The shared start of both hit fountains.
void PlayAtHit(BloodBase& self, AnimatorSprite* anim, const HitBullet& hit,
               engine::ObjectRef<engine::Transform>& hitBody, Vector3& hitLocal) {
    self.transform()->SetEulerAngles({0, 0, BloodBase::NormalAngle(hit)});
    self.transform()->SetLocalPosition({hit.localPoint.x, hit.localPoint.y, 0});
    if (anim) {
        anim->SwitchRandomAnimation();
        // The remainder is taken before abs, so the start frame lies in 0 to 3 for negative ids
        // too: id -7 gives -3, then 3. Different instances thus tend to start on different frames.
        anim->GotoAndPlay(std::abs(self.GetInstanceID() % 4));
        // Integer percent turned into a factor: a draw of 110 plays at 1.1 times the normal rate.
        anim->timeScale = static_cast<float>(Random::Range(100, 120)) / 100.0f;
    }
    hitBody = hit.raycastHit.transform.get();
    hitLocal = Vector3(hit.localPoint.x, hit.localPoint.y, 0);
}

void ClearSprite(AnimatorSprite* anim) {
    if (anim && anim->render()) anim->render()->SetSprite(nullptr);
}

}  // namespace

// ---------------------------------------------------------------- HitBloodFountain

void HitBloodFountain::Awake() {
    animator = GetComponent<AnimatorSprite>();
    ClearSprite(animator.get());
    if (animator) animator->Stop();
    if (engine::SpriteRenderer* g = groundRender.get()) {
        g->gameObject()->SetActive(false);
        // Moved out to this object's own parent, so the ground sprite stays visible when the
        // fountain deactivates itself.
        g->transform()->SetParent(transform()->parent());
        g->gameObject()->SetName(g->gameObject()->name() + std::to_string(GetInstanceID()));
    }
}

void HitBloodFountain::OnHitBullet(HitBullet hit) {
    PlayAtHit(*this, animator.get(), hit, hitBody, hitLocalPosition);
    zombie = hit.entity;
    zombieObject = hit.entity ? hit.entity->gameObject() : nullptr;
    gameObject()->SetActive(true);
    if (AnimatorSprite* anim = animator.get()) {
        if (engine::SpriteRenderer* r = anim->render()) {
            // Update disables the renderer once an animation has run out, so a reused fountain
            // must enable it again.
            r->SetEnabled(true);
            r->SetSprite(nullptr);
            r->SetFlipY(Random::value() > 0.5f);
        }
    }
}

void HitBloodFountain::Update() {
    AnimatorSprite* anim = animator.get();
    // Only the picture goes away here. The object has to stay active, because the ground sprite is
    // placed by a later Update.
    if (anim && !anim->isPlaying() && anim->render()) anim->render()->SetEnabled(false);
    engine::Transform* b = hitBody.get();
    // With the body or the entity gone there are no feet to measure against, so the fountain ends
    // without a ground sprite.
    if (!b || !zombie || !zombieObject) {
        gameObject()->SetActive(false);
        return;
    }
    transform()->SetPosition(b->TransformPoint(hitLocalPosition));
    const Vector3 feet = zombie->transform()->position();
    // Waits until the hit point is less than one unit above the entity's position: with feet at y
    // 2, the point must drop below 3.
    if (transform()->position().y >= feet.y + 1.0f) return;
    if (anim) anim->Stop();
    if (engine::SpriteRenderer* g = groundRender.get()) {
        // An empty list keeps whatever sprite the ground renderer already has.
        if (!groundSprites.empty())
            g->SetSprite(groundSprites[static_cast<size_t>(Random::Range(0, static_cast<int>(groundSprites.size())))]);
        g->SetFlipX(Random::value() > 0.5f);
        g->SetFlipY(Random::value() > 0.5f);
        // Directly below the hit point, but at the height and depth of the feet.
        g->transform()->SetPosition({transform()->position().x, feet.y, feet.z});
        g->gameObject()->SetActive(true);
    }
    gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- HitSmokeFountain

void HitSmokeFountain::Awake() {
    animator = GetComponent<AnimatorSprite>();
    ClearSprite(animator.get());
    if (animator) animator->Stop();
}

void HitSmokeFountain::OnHitBullet(HitBullet hit) {
    PlayAtHit(*this, animator.get(), hit, hitBody, hitLocalPosition);
    gameObject()->SetActive(true);
    if (AnimatorSprite* anim = animator.get()) {
        if (engine::SpriteRenderer* r = anim->render()) {
            r->SetEnabled(true);
            r->SetSprite(nullptr);
            r->SetFlipY(Random::value() > 0.5f);
        }
    }
}

void HitSmokeFountain::Update() {
    // A body that went away leaves the smoke where it was until the animation ends.
    if (engine::Transform* b = hitBody.get()) transform()->SetPosition(b->TransformPoint(hitLocalPosition));
    if (!animator || !animator->isPlaying()) gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- BloodBodyFountain

void BloodBodyFountain::Awake() { animator = GetComponent<AnimatorSprite>(); }

void BloodBodyFountain::OnEnable() {
    // Same scheme as in PlayAtHit, here with start frames 0 to 4.
    if (AnimatorSprite* anim = animator.get()) anim->GotoAndPlay(std::abs(GetInstanceID() % 5));
}

void BloodBodyFountain::Update() {
    AnimatorSprite* anim = animator.get();
    if (anim && anim->isPlaying()) return;
    ClearSprite(anim);
    gameObject()->SetActive(false);
}

}  // namespace game
