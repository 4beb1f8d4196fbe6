/*
 * Carries an arrow through flight, sticking in a body part and lying on the ground. OnFire sets
 * the speed and Step then moves the arrow by hand, asking the cartridge for hits, with the physics
 * body switched off. OnHitBullet either fixes the arrow to the part that was hit or drops it. A
 * stuck arrow stays while the sprite pixel under it is opaque; OnDamageParentSprite tests this and
 * lets it fall. On the ground the physics body takes over, LateUpdate makes the detached picture
 * follow it, and at rest the picture goes into a ring shared by all arrows.
 */
#include "game/Weapon/WeaponArrow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/Weapon/WeaponCartridgeArrows.h"

namespace game {

using engine::Mathf;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

namespace {
// The larger value keeps the hit ray long enough when one frame takes longer than the smoothed
// time.
float FrameTime() { return std::max(Time::smoothDeltaTime, Time::deltaTime); }

int FloorOrLowest(float v) {
    // Converting NaN or infinity to an integer is undefined. The lowest integer fails the later
    // test for x and y above 0, so such a point counts as outside the sprite.
    if (!std::isfinite(v)) return std::numeric_limits<int32_t>::min();
    return Mathf::FloorToInt(v);
}
}  // namespace

void WeaponArrow::OnCloned(const engine::CloneMap& map) {
    render = map.Remap(render);
    body = map.Remap(body);
    renderBody = map.Remap(renderBody);
}

// Turns a point in the sprite's local units into pixels. For a sprite filling a 128 by 128
// texture, with pivot 64, 64 and 100 pixels per unit, local (-0.25, 0.5) gives (39, 114).
Vector2Int WeaponArrow::GetPixelPoint(Vector3 local, const engine::Sprite& sprite) {
    const engine::Rect r = sprite.rect();
    const float ppu = sprite.pixelsPerUnit();
    const Vector2 pivot = sprite.pivot();
    const float texH = sprite.texture() ? static_cast<float>(sprite.texture()->height()) : 0.0f;
    Vector2Int p;
    p.x = FloorOrLowest(r.x + local.x * ppu + pivot.x);
    p.y = FloorOrLowest(texH - r.y - r.height + local.y * ppu + pivot.y);
    return p;
}

// ---------------------------------------------------------------- flight

void WeaponArrow::OnFire() {
    hitState = State::Shot;
    body = GetComponent<engine::Rigidbody2D>();
    if (body) body->SetSimulated(false);
    const Vector3 r = transform()->right();
    currentSpeed = Vector2{r.x, r.y} * speed;
    // The first step is taken at once, so a target right in front is tested in the firing frame.
    Step(Time::deltaTime);
}

void WeaponArrow::Step(float dt) {
    engine::Transform* t = transform();
    if (hitState == State::Shot) {
        // Speed changes before position. With a gravity of -10, a scale of 0.25 and a dt of 0.02,
        // the vertical speed drops by 0.05.
        currentSpeed.y += dt * scaleGravity * engine::Physics2D::gravity().y;
        Vector3 p = t->position();
        p.x += currentSpeed.x * dt;
        p.y += currentSpeed.y * dt;
        p.z = 0;
        t->SetPosition(p);
        // The ray reaches a quarter further than one frame of flight: at speed 80 and 0.02 s the
        // arrow moves 1.6 and the ray covers 2.
        distArrowRayHit = speed * 1.25f * FrameTime();
        const Vector3 tip = t->TransformPoint(pointTip);
        // The hit call can change this arrow's state or destroy it, so it is checked through a
        // reference before any member is read again.
        engine::ObjectRef<WeaponArrow> self(this);
        if (cartridge) cartridge->IsHitToTrigger(this, tip, distArrowRayHit, t->eulerAngles().z);
        if (!self || IsMarkedForDestroy()) return;
        if (hitState == State::Shot) {
            timerLive -= dt;
            if (timerLive <= 0.0f) engine::Object::Destroy(gameObject());
        }
        return;
    }
    if (hitState == State::InBody) {
        engine::SpriteRenderer* rb = renderBody.get();
        if (rb) {
            const Vector3 bp = rb->transform()->position();
            const float ft = FrameTime();
            // The part's speed is taken from its movement since the last step, starting at the
            // position stored on impact. A zero frame time gives no speed instead of a division by
            // zero.
            renderVelocity = ft > 0.0f ? (bp - lastBodyPosition) / ft : Vector3{};
            lastBodyPosition = bp;
        }
        const Vector2 push{renderVelocity.x * scaleImpulse, -renderVelocity.y * scaleImpulse};
        // The tip under the floor line: the arrow turns flat and slides up out of it.
        position = t->TransformPoint(pointTip);
        if (position.y < spriteTipGround) {
            // The sign chooses the nearer flat side: at 60 degrees the arrow turns towards 0, at
            // 120 towards 180, and at exactly 90 it does not turn.
            const float a = Mathf::Round(t->eulerAngles().z) - 90.0f;
            const float s = a > 0.0f ? 1.0f : (a < 0.0f ? -1.0f : 0.0f);
            t->Rotate(s * angleTipSpeed * dt);
            t->Translate(t->right() * (spriteTipGround - position.y));
            // The arrow has moved over the sprite, so its hold is tested again. Once it has fallen
            // out, the rest of the step no longer applies.
            if (OnDamageParentSprite(renderBody.get(), push)) return;
        }
        position = t->TransformPoint(pointFrontTip);
        if (position.y < spriteTipGround) {
            // The difference is negative here, so the arrow backs out against its own direction.
            t->Translate(t->right() * (position.y - spriteTipGround));
            OnDamageParentSprite(renderBody.get(), push);
        }
    }
}

void WeaponArrow::Update() {
    if (Time::timeScale == 0.0f) return;
    if (hitState == State::OnGround) return;
    Step(Time::deltaTime);
}

void WeaponArrow::FixedUpdate() {
    if (hitState == State::OnGround) ++groundSteps_;
}

void WeaponArrow::LateUpdate() {
    if (hitState != State::OnGround || !body) return;
    engine::SpriteRenderer* pic = render;
    if (pic) {
        const Vector2 bp = body->position();
        // The body slides at floor level while the picture is drawn higher by the offset. With the
        // floor at 0 and spriteGround at 1.5, a body at 0 shows its picture at 1.5.
        pic->transform()->SetPosition({bp.x + slidePositionGround.x, bp.y + slidePositionGround.y, 0});
        pic->transform()->SetRotation(engine::Quaternion{body->rotation()});
        if (std::fabs(pic->transform()->position().y - spriteGround) <= 0.25f) pic->SetSortingOrder(0);
    }
    // A dropped arrow's push takes effect at the next physics step; until then it is not at rest.
    if (groundSteps_ > 0 && body->velocity().magnitude() <= 0.1f && (!pic || pic->sortingOrder() == 0)) {
        // The picture no longer belongs to the arrow's object, so it outlives the arrow destroyed
        // next.
        RenderRemove(pic);
        engine::Object::Destroy(gameObject());
    }
}

// ---------------------------------------------------------------- hits

void WeaponArrow::LeaveParents() {
    // Both keep their world position. Afterwards the arrow no longer follows the body part, and
    // the picture no longer follows the arrow.
    if (render) render->transform()->SetParent(nullptr, true);
    transform()->SetParent(nullptr, true);
}

void WeaponArrow::OnHitBullet(HitBullet hit) {
    if (hitState != State::Shot) return;
    engine::Transform* t = transform();
    // Null for a missing entity or one that does not take arrows; both end in the fall below.
    arrowEntity = dynamic_cast<IWeaponArrowEntity*>(hit.entity);
    engine::Collider2D* col = hit.raycastHit.collider.get();
    if (arrowEntity && col && arrowEntity->IsArmorHole(hit.localPoint, col)) {
        // Sticks in the body part that was hit.
        gameObject()->SetName(gameObject()->name() + ".Hit");
        const float g = arrowEntity->transform()->position().y;
        // An entity at height 1.5 over a floor at 0 gives a ground of 1.5, a tip limit of 1.25 and
        // a picture offset of 1.5.
        spriteGround = g;
        spriteTipGround = g - 0.25f;
        slidePositionGround.y = g - floor;
        hitState = State::InBody;
        if (body) body->SetSimulated(false);
        // The arrow is put on the hit point before it gets its parent, so the offset it keeps to
        // the part starts there.
        t->SetPosition({hit.raycastHit.point.x, hit.raycastHit.point.y, 0});
        engine::Transform* parent = col->transform();
        t->SetParent(parent, true);
        renderPointArrowJoint = parent->InverseTransformPoint(t->TransformPoint(pointSpriteCheck));
        renderBody = parent->GetComponent<engine::SpriteRenderer>();
        if (engine::SpriteRenderer* rb = renderBody.get()) {
            if (render) {
                if (spriteHit) render->SetSprite(spriteHit);
                render->SetSortingLayerID(rb->sortingLayerID());
                render->SetSortingOrder(rb->sortingOrder() - 1);
            }
            lastBodyPosition = rb->transform()->position();
        }
        arrowEntity->OnHitArrow(this);
        return;
    }
    // Falls to the floor: no body, or armour without a hole.
    spriteGround = arrowEntity ? arrowEntity->transform()->position().y : floor;
    spriteTipGround = spriteGround - 0.25f;
    slidePositionGround.y = spriteGround - floor;
    hitState = State::OnGround;
    groundSteps_ = 0;
    LeaveParents();
    // Taking off the offset that LateUpdate adds keeps the picture from jumping when physics takes
    // over.
    Vector3 p = t->position() - slidePositionGround;
    p.y = std::max(p.y, floor);
    p.z = 0;
    t->SetPosition(p);
    if (body) {
        body->SetSimulated(true);
        // The push is opposite to the flight, so the arrow bounces back from what it hit.
        body->AddForce(-currentSpeed);
        const float spin = static_cast<float>(engine::Random::Range(20, 130));
        body->AddTorque(engine::Random::value() < 0.5f ? -spin : spin);
    }
}

engine::SpriteRenderer* WeaponArrow::NextChildSprite(engine::SpriteRenderer* r) const {
    // The next layer down is the first child sprite; projectiles stuck in the part are no layer.
    for (engine::Transform* ch : r->transform()->children()) {
        if (ch->GetComponent<WeaponBaseArrow>()) continue;
        // The first child that is no projectile decides: if it has no sprite the result is null
        // and the search for layers ends.
        return ch->GetComponent<engine::SpriteRenderer>();
    }
    return nullptr;
}

// The sprite passed in is not used; the test starts at renderBody, with the flight speed as the
// push.
bool WeaponArrow::OnDamageParentSprite(engine::SpriteRenderer*) {
    return OnDamageParentSprite(Vector3{currentSpeed.x, currentSpeed.y, 0});
}

bool WeaponArrow::OnDamageParentSprite(Vector3 bodyVelocity) {
    return OnDamageParentSprite(renderBody.get(), Vector2{bodyVelocity.x * scaleImpulse, -bodyVelocity.y * scaleImpulse});
}

// Walks down the sprite layers under the arrow until one holds it. If none does, the arrow falls
// and the result is true. A missing sprite or an unreadable texture ends the walk with false, and
// the arrow stays.
bool WeaponArrow::OnDamageParentSprite(engine::SpriteRenderer* bulletRender, Vector2 impulse) {
    engine::SpriteRenderer* r = bulletRender;
    engine::Transform* t = transform();
    while (hitState == State::InBody && r && r->sprite() && r->sprite()->texture() && r->sprite()->texture()->isReadable()) {
        const engine::Sprite& sprite = *r->sprite();
        const engine::Texture2D& tex = *sprite.texture();
        // Worked out anew for each layer, since the point is in that sprite's own space.
        renderPointArrowJoint = r->transform()->InverseTransformPoint(t->TransformPoint(pointSpriteCheck));
        pixelPoint = GetPixelPoint(renderPointArrowJoint, sprite);
        const int64_t x = pixelPoint.x, y = pixelPoint.y;
        const engine::Rect rect = sprite.rect();
        // Only a pixel inside the sprite and its texture is read (no wrap-around).
        const bool inside = x > 0 && y > 0 && x < static_cast<int64_t>(rect.width) &&
                            y < static_cast<int64_t>(rect.height) && x < tex.width() && y < tex.height();
        // Only full opacity holds the arrow; an alpha of 254 already lets it through to the next
        // layer.
        if (inside && tex.GetPixel32(static_cast<int>(x), static_cast<int>(y)).a == 255) return false;
        if (engine::SpriteRenderer* next = NextChildSprite(r)) {
            r = next;
            continue;
        }
        // Falls out.
        spriteGround += engine::Random::Range(-0.2f, 0.2f);
        slidePositionGround.y = spriteGround - floor;
        hitState = State::OnGround;
        groundSteps_ = 0;
        LeaveParents();
        const Vector3 pic = render ? render->transform()->position() : t->position();
        Vector3 p = pic - slidePositionGround;
        p.y = std::max(p.y, floor);
        p.z = 0;
        t->SetPosition(p);
        if (body) {
            body->SetSimulated(true);
            // The push never exceeds the flight speed.
            const float m = std::fabs(std::max(currentSpeed.x, currentSpeed.y));
            body->AddForce({Mathf::Clamp(impulse.x, -m, m), Mathf::Clamp(impulse.y, -m, m)});
            body->AddTorque(static_cast<float>(engine::Random::Range(-60, 60)));
        }
        const Vector2 pic2{pic.x, pic.y};
        // The last position is shared by all arrows, so several falling out within 0.5 of one spot
        // play the effect once.
        if ((pic2 - lastBloodPosition).magnitude() > 0.5f) {
            lastBloodPosition = pic2;
            if (runOnceBlood && cartridge && cartridge->effectsHits)
                runOnceBlood(cartridge->effectsHits, r->transform(), pic, Vector3{0, 1, 0}, spriteGround, materialBody);
        }
        return true;
    }
    return false;
}

void WeaponArrow::RenderRemove(engine::SpriteRenderer* pic) {
    if (!pic) return;
    // Still the arrow's own picture: it goes with the arrow.
    if (pic->transform()->parent() && pic->transform()->parent()->GetComponent<WeaponArrow>()) return;
    auto& ring = sceneGroundArrow;
    if (ring.empty()) {
        // No ring (a ragdoll limit of 0): the picture is not kept.
        engine::Object::Destroy(pic->gameObject());
        return;
    }
    // The oldest picture leaves from the back, the rest move up one place and the new one takes
    // slot 0. With ten slots, the eleventh picture removes the first.
    if (engine::SpriteRenderer* last = ring.back().get()) engine::Object::Destroy(last->gameObject());
    for (size_t i = ring.size() - 1; i > 0; --i) ring[i] = ring[i - 1];
    ring[0] = pic;
}

}  // namespace game
