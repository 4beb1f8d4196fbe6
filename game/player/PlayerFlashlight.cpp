/*
 * Draws the light cone of the weapon in hand, the shadows zombies cast in it, and the brief
 * flashes of shots and explosions. Weapon switches choose the cone's mount, sprite and flash
 * sources; each late update then collects the bodies, gives them shadow roles, derives one light
 * level in colorLerp and colours the sprites from it. Explosion and muzzle flash work on those
 * fresh colours, so they must come after them. The prop shadows at the end find the light through
 * its static reference and set their own alpha after a camera has rendered.
 */
#include "game/player/PlayerFlashlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/Weapon/WeaponCartridgeArrows.h"
#include "game/core/AnimatorSprite.h"
#include "game/player/Player.h"

namespace game {

using engine::Color;
using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {
// Wraps into 0..360, negatives included: -10 becomes 350 and 370 becomes 10.
float Repeat360(float t) { return Mathf::Clamp(t - std::floor(t / 360.0f) * 360.0f, 0.0f, 360.0f); }
// The signed shortest turn from a to b: from 10 to 350 the wrapped difference is 340, which
// becomes -20.
float DeltaAngle(float a, float b) {
    float d = Repeat360(b - a);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// Alpha takes the same value as the channels, so Grey(0) is fully transparent, not opaque black.
Color Grey(float g) { return {g, g, g, g}; }
float Clamp01OrZero(float v) { return v < 0.0f ? 0.0f : Mathf::Clamp01(v); }
void Show(engine::SpriteRenderer* r, bool on) {
    if (r) r->SetEnabled(on);
}
}  // namespace

void PlayerFlashlight::OnCloned(const engine::CloneMap& map) {
    lightRender = map.Remap(lightRender);
    lightClosest = map.Remap(lightClosest);
    lightShot = map.Remap(lightShot);
    shadowEntity = map.Remap(shadowEntity);
    shadowBackEntity = map.Remap(shadowBackEntity);
    shadowStandEntity = map.Remap(shadowStandEntity);
    shadowDeadEntity = map.Remap(shadowDeadEntity);
    leftBlackBackground = map.Remap(leftBlackBackground);
    // Listeners are bound to the original's this, so the clone has to subscribe for itself in
    // Start().
    listening_ = false;
}

void PlayerFlashlight::Awake() { main = this; }

void PlayerFlashlight::OnDestroy() {
    // Cleared only while it still points here, so destroying an older light does not drop a newer
    // one that has taken over.
    if (main.get() == this) main = nullptr;
    if (Player* p = Player::onStage.get()) {
        // The listeners capture this, so they must leave the player's events before this object
        // goes.
        p->onSwitchWeapon.RemoveOwner(this);
        p->onShotWeapon.RemoveOwner(this);
        p->onHitBullet.RemoveOwner(this);
    }
    // The parts that left our object for the scene's root go with us.
    for (auto& g : detached_)
        if (engine::GameObject* o = g.get()) engine::Object::Destroy(o);
    detached_.clear();
}

void PlayerFlashlight::Start() {
    // Kept so that a later weapon switch can undo a weapon's own cone sprite.
    startLightSprite = lightRender ? lightRender->sprite() : nullptr;
    for (engine::SpriteRenderer* r : {lightRender, lightClosest}) {
        if (!r) continue;
        r->SetEnabled(true);
        r->gameObject()->SetActive(true);
    }
    for (engine::SpriteRenderer* s : {shadowEntity, shadowBackEntity, shadowStandEntity, shadowDeadEntity}) {
        if (!s) continue;
        // At the scene's root a shadow no longer moves with this object and can stay on its
        // zombie. The price is that destruction no longer takes it along, hence the entry in
        // detached_.
        s->transform()->SetParent(nullptr, true);
        detached_.emplace_back(s->gameObject());
    }
    Player* p = Player::onStage.get();
    if (p && !listening_) {
        listening_ = true;
        p->onSwitchWeapon.Add([this](WeaponHandBase* w) { OnWeaponSwitch(w); }, this);
        p->onShotWeapon.Add([this](WeaponHandBase* w) { OnShotWeapon(w); }, this);
    }
    if (engine::Camera* cam = engine::Camera::main()) mainCamera = cam->transform();
    if (leftBlackBackground) {
        leftBlackBackground->SetParent(nullptr, false);
        detached_.emplace_back(leftBlackBackground->gameObject());
    }
    // A weapon chosen before the listener was added raised no call here, so the present one is
    // applied by hand.
    if (p) OnWeaponSwitch(p->currentWeapon.get());
}

void PlayerFlashlight::RunShotFlash() {
    if (lightShot) lightShot->gameObject()->SetActive(true);
    // A timer of -1 means idle; 0 starts the flash, or restarts one still running, and
    // LateUpdate() advances it.
    shotFlashTimer = 0;
}

void PlayerFlashlight::RunExplodeFlash(const engine::AnimationCurve& curve) {
    explodeCurve = curve;
    explodeTimer = 0;
}

void PlayerFlashlight::OnShotWeapon(WeaponHandBase*) {
    // An empty list marks a weapon without muzzle flash; OnWeaponSwitch() decides that.
    if (!fireShotAnimator.empty()) RunShotFlash();
}

void PlayerFlashlight::OnHitRocket(const HitBullet&) {
    explodeCurve = rocketFlashCurve;
    explodeTimer = 0;
}

void PlayerFlashlight::OnWeaponSwitch(WeaponHandBase* weapon) {
    // With no weapon the mount and flash settings of the last one stay.
    if (!weapon) return;
    // The light hangs at the weapon's flashlight point.
    currentWeapon = weapon->flashlightParent ? weapon->flashlightParent : weapon->transform();
    localPoint = {weapon->flashlight.x, weapon->flashlight.y};
    // The light's first sprite; no fire animations yet.
    if (lightRender) lightRender->SetSprite(startLightSprite);
    fireShotAnimator.clear();
    // A musket's shot animations flash the light.
    musket = dynamic_cast<Musket*>(weapon);
    if (musket) fireShotAnimator = musket->shotAnimations;
    // Rocket hits flash the light.
    if (Player* p = Player::onStage.get()) {
        // Removing first keeps a repeated switch from adding a second listener, and drops the
        // rocket flash when the new weapon fires something else.
        p->onHitBullet.RemoveOwner(this);
        if (rocketCartrige && weapon->cartridge == rocketCartrige)
            p->onHitBullet.Add([this](HitBullet h) { OnHitRocket(h); }, this);
    }
    // Only weapons whose shot animation shows the fire texture flash.
    bool found = false;
    // The test looks at the very first frame of each fire object's first animation and compares
    // textures. One match keeps the whole list; without a fireTexture nothing can match and the
    // list is emptied.
    for (const NameAnimationFire& f : fireShotAnimator) {
        if (!f.fire || !fireTexture) continue;
        const AnimatorSprite* a = f.fire->GetComponent<AnimatorSprite>();
        if (!a || a->animations.empty() || a->animations.front().frames.empty()) continue;
        const engine::SpritePtr& first = a->animations.front().frames.front();
        if (first && first->texture() == fireTexture.get()) {
            found = true;
            break;
        }
    }
    if (!found) fireShotAnimator.clear();
    // A cone of the weapon's own.
    const std::string& name = weapon->gameObject()->name();
    for (const PlayerFlashlighWeaponSkin& skin : weaponLightSkin) {
        if (skin.idWeapon != name) continue;
        if (lightRender) lightRender->SetSprite(skin.sprite);
        // With a matching skin the cone hangs on the weapon's parent, and localPoint, still the
        // weapon's flashlight offset, is then read in the parent's frame. The first matching entry
        // wins.
        if (weapon->transform()->parent()) currentWeapon = weapon->transform()->parent();
        break;
    }
}

Vector3 PlayerFlashlight::ConeOrigin() const {
    // Before any weapon is set the cone starts at this object's own position.
    if (!currentWeapon) return transform()->position();
    return currentWeapon->TransformPoint({localPoint.x, localPoint.y, 0});
}

void PlayerFlashlight::PlaceShadow(engine::SpriteRenderer* shadow, const FlashlightBody& b, bool tiltOnly) {
    if (!shadow) return;
    Player* p = Player::onStage.get();
    const Vector3 hands = p && p->hands ? p->hands->position() : transform()->position();
    bodyRenderCenter = b.headPosition;
    shadow->SetEnabled(true);
    engine::Transform* t = shadow->transform();
    t->SetPosition(bodyRenderCenter);
    // The shadow is turned along the line from the player's arm to the zombie's head, so it points
    // away from the player.
    const float theta = std::atan2(bodyRenderCenter.y - hands.y, bodyRenderCenter.x - hands.x) * 57.29578f;
    t->SetRotation(engine::Quaternion{theta});
    const float z = t->eulerAngles().z;
    // Tilt is 0 on a level line and 1 from 90 degrees on: an angle of 330 is 30 away from level
    // and gives a third.
    const float tilt = std::min(1.0f, std::fabs(DeltaAngle(z, 0)) / 90.0f);
    // The body's horizontal scale can raise the curve's input above the tilt; with tiltOnly it is
    // ignored.
    const float s = tiltOnly ? tilt : std::max(tilt, b.bodyHorizontalScale);
    const float v = shadowCurve.Evaluate(s);
    // The curve gives darkness to take away: 0.25 leaves a grey of 0.75, and a negative value
    // leaves the full 1.
    shadow->SetColor(v < 0.0f ? Grey(1) : Grey(1.0f - std::min(v, 1.0f)));
}

void PlayerFlashlight::LateUpdate() {
    Player* player = Player::onStage.get();
    // With no living player nothing below runs, so colours, shadows and both flash timers stand
    // still.
    if (!player || player->isDead) return;
    const float dt = engine::Time::deltaTime;

    slots_.clear();
    if (bodies) bodies(slots_);
    const size_t slotCount = slots_.size();
    const float weaponAngle = currentWeapon ? currentWeapon->eulerAngles().z : 0.0f;
    const Vector3 origin = ConeOrigin();
    // Above 0 only while the weapon points higher than angleMaxToGround. With a limit of 320, a
    // distance of 20 and a weapon at 330, the turn to the limit is -10 and g is 0.5; at 310 the
    // turn is +10 and g is 0.
    const float g = std::fabs(std::min(DeltaAngle(weaponAngle, angleMaxToGround), 0.0f)) /
                    (angleDistance != 0.0f ? angleDistance : 1.0f);

    // The front zombie: alive for a while, nearest on the left.
    int front = -1;
    for (size_t i = 0; i < slotCount; ++i) {
        const FlashlightBody& b = slots_[i];
        if (!b.present || b.isDead || b.timeAlive < minTimeAlive) continue;
        // The smallest x wins, and on a tie the earlier slot keeps its place.
        if (front < 0 || b.positionHeadBodyX < slots_[static_cast<size_t>(front)].positionHeadBodyX)
            front = static_cast<int>(i);
    }
    firstZombie = front >= 0 ? slots_[static_cast<size_t>(front)].id : nullptr;

    // The front zombie's shadow, and the light dimmed with its distance.
    if (slotCount > 0 && front >= 0) {
        const FlashlightBody& fb = slots_[static_cast<size_t>(front)];
        PlaceShadow(shadowEntity, fb, false);
        const float scale = positionToSwitch.z != 0.0f ? positionToSwitch.z : 1.0f;
        const float D = Vector2::Distance({fb.bodyRenderCenter.x, fb.bodyRenderCenter.y}, {origin.x, origin.y});
        // The lower of the two levels counts: a curve value of 0.4 with g at 0.7 gives 0.4.
        // Without a front zombie g stands alone.
        colorLerp = std::min(lerpDistanceCurve.Evaluate(D / scale), g);
    } else {
        Show(shadowEntity, false);
        colorLerp = g;
    }

    // A young zombie fades its shadow in.
    Show(shadowBackEntity, false);
    attackZombie = nullptr;
    {
        int young = -1;
        for (size_t i = 0; i < slotCount; ++i) {
            const FlashlightBody& b = slots_[i];
            if (!b.present || b.isDead || b.timeAlive > minTimeAlive) continue;
            // Only a young zombie level with the front one or left of it counts.
            if (front >= 0 && b.headPosition.x > slots_[static_cast<size_t>(front)].headPosition.x) continue;
            if (young < 0 || b.positionHeadBodyX < slots_[static_cast<size_t>(young)].positionHeadBodyX)
                young = static_cast<int>(i);
        }
        if (young >= 0 && shadowBackEntity) {
            const FlashlightBody& b = slots_[static_cast<size_t>(young)];
            attackZombie = b.id;
            shadowBackEntity->SetEnabled(true);
            shadowBackEntity->transform()->SetPosition(b.headPosition);
            shadowBackEntity->transform()->SetRotation(engine::Quaternion{0});
            // Opacity runs at twice the time alive, so 0.25 gives 0.5 and full strength comes at
            // 0.5, but it never exceeds the body's vertical scale.
            const float m = std::min(Mathf::Clamp01(2.0f * b.timeAlive), b.bodyVerticalScale);
            shadowBackEntity->SetColor(Grey(m < 0.0f ? 0.0f : Mathf::Clamp01(m)));
        }
    }

    // The second zombie.
    int second = -1;
    // There is no age test here, so a young zombie can be the second one too. Both roles share
    // shadowBackEntity, and this later placement replaces the position, turn and colour of the
    // fade; the fade stays visible only when no second zombie is picked.
    if (slotCount >= 2 && front >= 0) {
        backZombie = nullptr;
        for (size_t i = 0; i < slotCount; ++i) {
            const FlashlightBody& b = slots_[i];
            if (!b.present || b.isDead || static_cast<int>(i) == front) continue;
            if (second < 0 || b.positionHeadBodyX < slots_[static_cast<size_t>(second)].positionHeadBodyX)
                second = static_cast<int>(i);
        }
        if (second >= 0) {
            backZombie = slots_[static_cast<size_t>(second)].id;
            PlaceShadow(shadowBackEntity, slots_[static_cast<size_t>(second)], false);
        }
    }

    // A standing zombie behind a fallen second one.
    Show(shadowStandEntity, false);
    if (slotCount >= 3 && front >= 0 && second >= 0 && !slots_[static_cast<size_t>(second)].isStand) {
        standZombie = nullptr;
        int stand = -1;
        for (size_t i = 0; i < slotCount; ++i) {
            const FlashlightBody& b = slots_[i];
            const int ii = static_cast<int>(i);
            if (!b.present || b.isDead || ii == front || ii == second || !b.isStand) continue;
            if (stand < 0 || b.positionHeadBodyX < slots_[static_cast<size_t>(stand)].positionHeadBodyX) stand = ii;
        }
        if (stand >= 0) {
            standZombie = slots_[static_cast<size_t>(stand)].id;
            // Placed by tilt alone, so this body's horizontal scale does not affect its shadow.
            PlaceShadow(shadowStandEntity, slots_[static_cast<size_t>(stand)], true);
        }
    }

    // The latest dead zombie not lying flat, in front of the weapon.
    Show(shadowDeadEntity, false);
    deadZombie = nullptr;
    {
        const float weaponX = player->currentWeapon ? player->currentWeapon->transform()->position().x : 0.0f;
        int dead = -1;
        for (size_t i = 0; i < slotCount; ++i) {
            const FlashlightBody& b = slots_[i];
            if (!b.present || !b.isDead) continue;
            // A horizontal scale above 0.8 counts as lying flat.
            if (b.bodyHorizontalScale > 0.8f || b.positionHeadBodyX < weaponX) continue;
            if (dead < 0) {
                dead = static_cast<int>(i);
                continue;
            }
            const FlashlightBody& held = slots_[static_cast<size_t>(dead)];
            // A body replaces the held one only if it died no earlier and also lies nearer. With
            // one held that died at 10 at x 4, a death at 12 at x 3 takes over, but one at x 6
            // does not.
            if (b.timeDeath >= held.timeDeath && b.positionHeadBodyX < held.positionHeadBodyX)
                dead = static_cast<int>(i);
        }
        if (dead >= 0) {
            deadZombie = slots_[static_cast<size_t>(dead)].id;
            PlaceShadow(shadowDeadEntity, slots_[static_cast<size_t>(dead)], false);
        }
    }

    // Light colours.
    if (lightRender) lightRender->SetColor(Grey(Clamp01OrZero(lightColorCurve.Evaluate(colorLerp))));
    if (lightClosest) {
        const float a = Clamp01OrZero(closestColorCurve.Evaluate(colorLerp));
        lightClosest->SetColor(Grey(a));
        lightClosest->SetEnabled(a != 0.0f);
    }

    // An explosion dims the light for a moment.
    if (explodeTimer != -1.0f) {
        explodeTimer += dt;
        const float drop = explodeCurve.Evaluate(explodeTimer);
        for (engine::SpriteRenderer* r : {lightRender, lightClosest}) {
            if (!r) continue;
            Color c = r->color();
            // Only alpha falls, by the curve's value: 0.9 with a drop of 0.3 becomes 0.6.
            c.a -= drop;
            r->SetColor(c);
        }
        // Tested after the drop is applied, so the first frame past the curve's end still counts
        // before the timer goes idle.
        if (explodeTimer > explodeCurve.lastTime()) explodeTimer = -1;
    }

    // The muzzle flash.
    if (shotFlashTimer != -1.0f) {
        shotFlashTimer += dt;
        // The flash takes over the light level for the rest of this frame. The cone and close
        // light are scaled by it, on top of the colours already set, while lightShot gets its
        // colour straight from the curve.
        colorLerp = fireShotCurve.Evaluate(shotFlashTimer);
        const float k = Clamp01OrZero(closestColorCurve.Evaluate(colorLerp));
        for (engine::SpriteRenderer* r : {lightRender, lightClosest}) {
            if (!r) continue;
            const Color c = r->color();
            r->SetColor({c.r * k, c.g * k, c.b * k, c.a * k});
        }
        if (lightShot) lightShot->SetColor(Grey(Clamp01OrZero(lightColorCurve.Evaluate(colorLerp))));
        if (shotFlashTimer > fireShotCurve.lastTime()) {
            shotFlashTimer = -1;
            // Undoes the activation made by RunShotFlash().
            if (lightShot) lightShot->gameObject()->SetActive(false);
        }
    }

    // The cone at the weapon, larger as it points down.
    const float span = DeltaAngle(heightScale.z, heightScale.w);
    // The weapon's share of the way from angle w (0) to angle z (1); equal angles give 0 instead
    // of a division by zero.
    angleScaleLerp = span != 0.0f ? std::fabs(DeltaAngle(weaponAngle, heightScale.w) / span) : 0.0f;
    // Scales between x and 1 and rounds up to hundredths. With x 0.5, z -60, w 60 and a weapon at
    // 15, the share is 45/120 = 0.375, the scale 0.6875 and the result 0.69.
    heightScale.y = std::ceil(100.0f * (heightScale.x + (1.0f - heightScale.x) * std::min(angleScaleLerp, 1.0f))) / 100.0f;
    if (lightRender) {
        engine::Transform* lt = lightRender->transform();
        lt->SetPosition(origin);
        if (currentWeapon) lt->SetRotation(currentWeapon->rotation());
        lt->SetLocalScale({heightScale.y, heightScale.y, 1});
    }

    // The black panel follows the player.
    if (leftBlackBackground) {
        const float camY = mainCamera ? mainCamera->position().y : 0.0f;
        // Takes x from the player, y from the camera and depth from this object.
        leftBlackBackground->SetPosition({player->transform()->position().x, camY, transform()->position().z});
    }
}

void PlayerFlashlight::PlaySmoothDisable() { StartCoroutine(SmoothDisable()); }

engine::Routine PlayerFlashlight::SmoothDisable() {
    float timer = 0;
    const float total = 0.5f;
    if (leftBlackBackground) leftBlackBackground->gameObject()->SetActive(false);
    // The starting colours are recorded once and each step scales from them, so the fade stays
    // linear. The weak references let a sprite vanish midway.
    std::vector<std::pair<engine::ObjectRef<engine::SpriteRenderer>, Color>> recorded;
    for (engine::SpriteRenderer* r :
         {lightShot, lightClosest, lightRender, shadowEntity, shadowStandEntity, shadowBackEntity, shadowDeadEntity})
        if (r) recorded.emplace_back(r, r->color());
    for (;;) {
        if (!gameObject()->activeInHierarchy()) co_return;
        co_await engine::WaitForEndOfFrame{};
        // Unscaled time keeps the fade running when the game's time scale is 0.
        timer += engine::Time::unscaledDeltaTime;
        // After 0.125 of the 0.5 seconds k is 0.75; from 0.5 on it is 0.
        const float k = 1.0f - Mathf::Clamp01(timer / total);
        for (auto& [ref, start] : recorded)
            if (engine::SpriteRenderer* r = ref.get())
                r->SetColor({start.r * k, start.g * k, start.b * k, start.a * k});
        if (timer > total) {
            // The shadows detached in Start() are not children and stay active; the zero colour of
            // the last step is what hides them.
            gameObject()->SetActive(false);
            co_return;
        }
    }
}

// ---------------------------------------------------------------- prop shadow

void PlayerFlashlightShadow::OnCloned(const engine::CloneMap& map) {
    render = map.Remap(render);
    trigger = map.Remap(trigger);
    // Zero means not subscribed, so the clone adds its own listener when enabled.
    listener_ = 0;
}

void PlayerFlashlightShadow::Awake() {
    render = GetComponent<engine::SpriteRenderer>();
    startColor = render ? render->color() : Color::white();
    // A trigger that is already disabled counts as activated from the start.
    if (engine::Component* t = trigger.get()) isActivited = !t->enabled();
}

void PlayerFlashlightShadow::Start() {
    // The light registers itself in Awake(), so the question waits until Start(). Without a light
    // the whole prop object is switched off.
    const bool on = static_cast<bool>(PlayerFlashlight::main);
    SetEnabled(on);
    gameObject()->SetActive(on);
}

void PlayerFlashlightShadow::OnEnable() {
    // The zero test keeps a repeated enable from subscribing twice.
    if (listener_ == 0)
        listener_ = engine::Camera::onPostRender.Add([this](engine::Camera*) { OnCameraRendered(); }, this);
}

void PlayerFlashlightShadow::OnDisable() {
    engine::Camera::onPostRender.RemoveOwner(this);
    listener_ = 0;
}

void PlayerFlashlightShadow::OnDestroy() {
    engine::Camera::onPostRender.RemoveOwner(this);
    listener_ = 0;
}

void PlayerFlashlightShadow::OnCameraRendered() {
    PlayerFlashlight* light = PlayerFlashlight::main.get();
    if (!light || !isActiveAndEnabled()) return;
    // The prop's share of the fade distance to the right of the light: with distanceAlpha 8, a
    // prop at 12, no offset and the light at 10, it is 0.25. A distance of 0 counts as fully away.
    const float t = distanceAlpha != 0.0f
                        ? (transform()->position().x + localPosition.x - light->transform()->position().x) / distanceAlpha
                        : 1.0f;
    engine::Component* trig = trigger.get();
    // Called by name, so the trigger can be any component that answers to "Activate".
    auto fire = [trig] { trig->CallMethod("Activate", engine::MethodArg{1}); };
    if (t < 0.0f) {
        currentColorScale = 0;
        // While the trigger stays enabled, each pass with t below 1 fires it and returns before
        // the tint, so the alpha changes only once the trigger is disabled or absent.
        if (trig && trig->enabled()) {
            fire();
            return;
        }
    } else if (t > 1.0f) {
        currentColorScale = 1;
    } else {
        currentColorScale = t;
        if (t < 1.0f && trig && trig->enabled()) {
            fire();
            return;
        }
    }
    // Only alpha follows the distance; the colour recorded in Awake() is kept, and an unchanged
    // alpha writes nothing.
    if (render && render->color().a != currentColorScale)
        render->SetColor({startColor.r, startColor.g, startColor.b, currentColorScale});
}

}  // namespace game
