/*
 * Flies two kinds of projectile by integrating speed and gravity by hand and passing each new
 * position to the cartridge for hit testing. For both, OnFire sets the speed and makes the first
 * step at once, later steps come from the frame or physics update, and OnHitBullet ends the
 * flight. The rocket then shows an explosion object shared by all rockets and destroys itself. The
 * burning one reparents itself to the collider it struck and goes on stepping there until its
 * timer runs out.
 */
#include "game/Weapon/WeaponRocket.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/Weapon/WeaponCartridgeArrows.h"
#include "game/Weapon/WeaponServices.h"
#include "game/core/AnimatorSprite.h"

namespace game {

using engine::Mathf;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------- rocket

void WeaponRocket::OnCloned(const engine::CloneMap& map) { render = map.Remap(render); }

// With a weapon set, the rocket first takes the weapon's bolt position and angle; the speed is
// read from the transform afterwards, so this order matters.
void WeaponRocket::OnFire() {
    engine::Transform* t = transform();
    if (WeaponHandBase* w = weapon.get()) {
        t->SetPosition(w->GetBoltPosition());
        t->SetRotation(engine::Quaternion{w->GetGlobalAngle()});
    }
    const Vector3 r = t->right();
    currentSpeed = Vector2{r.x, r.y} * speed;
    Step(Time::deltaTime);
}

void WeaponRocket::Step(float dt) {
    engine::Transform* t = transform();
    currentSpeed.y += dt * scaleGravity * engine::Physics2D::gravity().y;
    position = t->position();
    position.x += currentSpeed.x * dt;
    position.y += currentSpeed.y * dt;
    position.z = 0;
    t->SetPosition(position);
    // The tested length exceeds the nominal step so that frame time jitter leaves no gap: speed 80
    // and a 0.02 s frame give 2 units against 1.6 travelled. It uses the set speed, not the
    // current one changed by gravity.
    const float length = speed * 1.25f * std::max(Time::deltaTime, Time::smoothDeltaTime);
    // The hit test can end in this rocket's destruction, so a weak reference is taken before the
    // call and tested before any member is read again.
    engine::ObjectRef<WeaponRocket> self(this);
    if (cartridge) cartridge->IsHitToTrigger(this, position, length, t->eulerAngles().z);
    if (!self || IsMarkedForDestroy()) return;
    timerLive -= dt;
    if (timerLive <= 0.0f) engine::Object::Destroy(gameObject());
}

void WeaponRocket::Update() {
    if (!enabled() || IsMarkedForDestroy()) return;
    Step(Time::deltaTime);
}

void WeaponRocket::OnHitBullet(HitBullet) {
    if (!enabled() || IsMarkedForDestroy()) return;
    engine::Transform* t = transform();
    // The blast point; the rocket's picture goes.
    t->Translate(t->TransformDirection({slideExplode.x, slideExplode.y, 0}));
    if (render) render->SetEnabled(false);
    WeaponHandBase* w = weapon.get();
    if (w && w->audioSource && soundHit) w->audioSource->PlayOneShot(soundHit);

    // The explosion object, made once and reused.
    if (!objectHitStage && objectExplode) {
        // The reference is static and weak: all rockets share one explosion, and a new one is made
        // only after the old object is gone. A second hit while it still plays moves it and
        // restarts it.
        if (engine::GameObject* g = objectExplode.Instantiate(nullptr)) {
            objectHitStage = g;
            // Drops the references to the animators of an earlier explosion object before those of
            // the new one are collected.
            animationExplode.clear();
            for (AnimatorSprite* a : g->GetComponentsInChildren<AnimatorSprite>(true)) animationExplode.emplace_back(a);
        }
    }
    // It plays where the rocket is.
    if (engine::GameObject* g = objectHitStage.get()) {
        // The rocket was already shifted by slideExplode above, so this is the blast point and not
        // the raw hit position.
        g->transform()->SetPosition(t->position());
        g->SetActive(true);
        for (auto& ref : animationExplode) {
            AnimatorSprite* a = ref.get();
            if (!a) continue;
            a->gameObject()->SetActive(true);
            a->SetEnabled(true);
            a->GotoAndPlay(1);
            a->transform()->Rotate(static_cast<float>(engine::Random::Range(0, 360)));
        }
    }
    // The camera shakes.
    WeaponServices::ExplosionShake(distanceSnake, periodSnake, timeSnake);
    // Later hits of the same traced shot do nothing.
    SetEnabled(false);
    engine::Object::Destroy(gameObject());
}

// ---------------------------------------------------------------- burning projectile

void WeaponFireRocket::OnCloned(const engine::CloneMap& map) {
    render = map.Remap(render);
    animationSprite = map.Remap(animationSprite);
    renderBodyHit = map.Remap(renderBodyHit);
}

void WeaponFireRocket::Awake() {
    // References set beforehand win; only empty ones are looked up on this object.
    if (!animationSprite) animationSprite = GetComponent<AnimatorSprite>();
    if (!render) render = GetComponent<engine::SpriteRenderer>();
}

void WeaponFireRocket::OnFire() {
    const Vector3 r = transform()->right();
    // Each shot keeps 75 to 100 percent of the set speed, so 80 becomes 60 to 80.
    currentSpeed = Vector2{r.x, r.y} * (speed * engine::Random::Range(75.0f, 100.0f) / 100.0f);
    // Scales the set lifetime in place: 3 s becomes 2.4 to 3.6 s.
    timerLive *= engine::Random::Range(0.8f, 1.2f);
    // Spin in degrees per second for the burn-out; over its quarter second, 540 turns the flame by
    // 135 degrees.
    disableAngle = static_cast<float>(engine::Random::Range(540, 1440));
    hitScale = std::ceil(engine::Random::value() * 100.0f) / 100.0f;
    // One random value drives both size and animation: hitScale 0 gives scale 0.5 and speed 40,
    // hitScale 1 gives scale 1.25 and speed 15, so larger flames flicker more slowly.
    const float s = 0.5f + 0.75f * hitScale;
    transform()->SetLocalScale({s, s, 1});
    if (animationSprite) animationSprite->speed = std::ceil(40.0f - 25.0f * hitScale);
    Step(Time::fixedDeltaTime);
}

void WeaponFireRocket::FixedUpdate() {
    if (IsMarkedForDestroy()) return;
    Step(Time::fixedDeltaTime);
}

void WeaponFireRocket::Step(float t) {
    engine::Transform* tr = transform();
    timerLive -= t;
    // Horizontal speed doubles as the state flag: non-zero means in flight, and OnHitBullet zeroes
    // it to switch to the stuck branch.
    if (currentSpeed.x != 0.0f) {
        // In flight.
        currentSpeed.y += t * scaleGravity * engine::Physics2D::gravity().y;
        position = tr->position();
        position.x += currentSpeed.x * t;
        position.y += currentSpeed.y * t;
        position.z = 0;
        tr->SetPosition(position);
        engine::ObjectRef<WeaponFireRocket> self(this);
        if (cartridge) cartridge->IsHitToTrigger(this, position, speed * t, tr->eulerAngles().z);
        if (!self || IsMarkedForDestroy()) return;
    } else {
        // Stuck: the flame leans against the body's movement.
        position = tr->position();
        deltaPosition = position - lastPosition;
        lastPosition = position;
        // Movement per step maps to a lean of at most 90 degrees either way: with speedMoveRotate
        // 0.1, a shift of 0.05 gives 45. A zero setting means no lean and avoids the division.
        angleMove = speedMoveRotate != 0.0f ? Mathf::Clamp(deltaPosition.x / speedMoveRotate * 90.0f, -90.0f, 90.0f) : 0.0f;
        const float d = Mathf::DeltaAngle(tr->eulerAngles().z, angleMove);
        // Turns in fixed steps and leaves differences within half a step alone; with a step of 2,
        // correcting a difference of 0.5 would overshoot and make the flame swing back and forth.
        if (d > speedRotateFire / 2.0f) tr->Rotate(speedRotateFire);
        else if (d < -speedRotateFire / 2.0f) tr->Rotate(-speedRotateFire);
        // entityHit is a raw pointer that does not notice the body's end, so the weak
        // entityObject_ must be tested before the call. Zeroing damage afterwards makes the
        // payment happen once.
        if (timerLive <= 0.0f && damage != 0.0f && entityHit && entityObject_) {
            entityHit->OnFireRocketDamage(damage, bulletHit);
            damage = 0;
        }
    }
    // Burn-out: shrink, spin and rise over the last quarter second.
    if (timerLive <= 0.25f) {
        // Clamping to exactly 0 is what lets the equality test below trigger the destruction.
        timerLive = std::max(timerLive, 0.0f);
        // Runs from 1 to 0 over the last 0.25 s. At 0.125 s it is 0.5, which gives scale 1.25 by
        // 0.6; the random scale from OnFire is replaced here.
        const float a = Mathf::Clamp01(timerLive * 4.0f);
        tr->SetLocalScale({1.5f - 0.5f * a, 0.2f + 0.8f * a, 1});
        tr->Rotate(disableAngle * t);
        tr->Translate({0, 2.5f * t, 0});
        if (timerLive == 0.0f) engine::Object::Destroy(gameObject());
    }
}

void WeaponFireRocket::OnHitBullet(HitBullet hit) {
    if (IsMarkedForDestroy() || currentSpeed.x == 0.0f) return;
    engine::Collider2D* col = hit.raycastHit.collider.get();
    const engine::PhysicsMaterial2D* mat = col ? col->sharedMaterial().get() : nullptr;
    // The wall material matches by identity or by name, so a separate instance with the same name
    // counts too.
    const bool onWall = mat && floorWall && (mat == floorWall.get() || mat->name() == floorWall->name());
    // Walls and hits without an entity get the hit effect and end the projectile; only the
    // remaining hits go on to stick.
    if (onWall || !hit.entity) {
        if (cartridge && cartridge->effectsHits) cartridge->effectsHits->OnHitBullet(hit, floorWall.get());
        timerLive = 0;
        engine::Object::Destroy(gameObject());
        return;
    }
    // Sticks and burns.
    bulletHit = hit;
    // An entity without this interface still carries the flame, but entityHit stays null and no
    // fire damage is dealt.
    entityHit = dynamic_cast<IWeaponFireRocketEntity*>(hit.entity);
    entityObject_ = entityHit ? hit.entity->gameObject() : nullptr;
    if (animationSprite) {
        animationSprite->SwitchNextAnimation();
        animationSprite->loop = true;
        animationSprite->PlayRandomFrame();
    }
    if (render && renderMaterialHit) render->SetSharedMaterial(renderMaterialHit);
    currentSpeed = {0, 0};
    gameObject()->SetName(gameObject()->name() + ".Hit-" + std::to_string(hit.id));
    engine::Transform* t = transform();
    t->SetPosition({hit.raycastHit.point.x, hit.raycastHit.point.y, 0});
    if (col) t->SetParent(col->transform(), true);
    t->SetRotation(engine::Quaternion::identity());
    // Sets the starting point for the lean; without it the first stuck step would measure a jump
    // from an old position.
    lastPosition = t->position();
    if (col) {
        renderBodyHit = col->GetComponent<engine::SpriteRenderer>();
        if (engine::SpriteRenderer* rb = renderBodyHit.get(); rb && render) {
            render->SetSortingLayerID(rb->sortingLayerID());
            // Takes the body's layer and a higher order, so that the flame is drawn over the
            // sprite it sticks to.
            render->SetSortingOrder(rb->sortingOrder() + 20);
        }
    }
    // One flame per spot: earlier ones close by on the same part go out.
    onStage = engine::FindObjectsOfType<WeaponFireRocket>(true);
    const Vector3 here = t->localPosition();
    for (WeaponFireRocket* other : onStage) {
        // Local positions can be compared only under the same parent, and the new flame must not
        // put itself out. A flame destroyed here before its timer ends does not deal its damage.
        if (other == this || other->transform()->parent() != t->parent()) continue;
        if ((other->transform()->localPosition() - here).magnitude() < 0.2f)
            engine::Object::Destroy(other->gameObject());
    }
    // The list is static and holds raw pointers, so it must not keep them beyond this call.
    onStage.clear();
}

}  // namespace game
