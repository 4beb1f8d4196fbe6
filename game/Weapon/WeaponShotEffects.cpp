/*
 * Ejects shells from a fixed pool, so that firing creates no objects. Setup fills the pool, OnFire
 * notes the skin of each fired cartridge, and the ejector's Reset takes the next shells in turn
 * and launches them with those skins. Each shell then moves itself in Update: it falls, lands
 * once, slides to a stop and either rests or fades. Idle and landed shells hang under one shared
 * holder object.
 */
#include "game/Weapon/WeaponShotEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/Weapon/WeaponCartridge.h"

namespace game {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------- WeaponShell

engine::Transform* WeaponShell::GetParent() {
    // Held weakly, so if the holder object is destroyed the next call makes a new one.
    static engine::ObjectRef<engine::GameObject> holder;
    if (!holder) holder = engine::GameObject::Create("WeaponShells");
    return holder->transform();
}

void WeaponShell::Awake() {
    render = GetComponent<engine::SpriteRenderer>();
    if (render) startRenderSortingOrder = render->sortingOrder();
    // Deactivating the object can call OnDisable, and this flag makes it ignore the shell's own
    // switch-off.
    ownDisable_ = true;
    gameObject()->SetActive(false);
    ownDisable_ = false;
    transform()->SetParent(GetParent());
}

// If activeSelf is already false, the shell itself was switched off and nothing is left to do; if
// it is still true, a parent was hidden. Switching the shell off then keeps it from reappearing in
// mid-air with that parent.
void WeaponShell::OnDisable() {
    // Hidden with its holder while flying: it stops and waits to be thrown again.
    if (ownDisable_ || !enabled() || !gameObject()->activeSelf()) return;
    ownDisable_ = true;
    gameObject()->SetActive(false);
    SetEnabled(false);
    ownDisable_ = false;
}

void WeaponShell::Reset(engine::Transform* parent, Vector3 pos, std::shared_ptr<engine::Sprite> sprite, float angleMove,
                        float impulse, float angleRotation, int speedRotate_) {
    transform()->SetParent(parent);
    if (render) {
        render->SetSprite(std::move(sprite));
        render->SetSortingOrder(startRenderSortingOrder);
    }
    transform()->SetEulerAngles(Vector3(0, 0, angleRotation));
    transform()->SetPosition(pos);
    position = pos;
    const float a = angleMove * Mathf::Deg2Rad;
    // Varies the throw between 90 and 100 percent of the impulse, so 5 becomes 4.5 to 5.
    const float r = engine::Random::Range(90.0f, 100.0f);
    speed = Vector3(std::cos(a), std::sin(a), 0) * (impulse * r / 100.0f);
    speedRotate = speedRotate_;
    gameObject()->SetActive(true);
    SetEnabled(true);
    startPosition = pos.y;
    // Must be loaded again at each throw, because landing sets it to zero.
    gravity = engine::Physics2D::gravity();
    currentTimerSlide = timeSlide;
    // Shifts the landing height by up to 0.1 either way so that shells do not all rest on one
    // line.
    currentGround = ground + static_cast<float>(engine::Random::Range(-10, 10)) / 100.0f;
    landed_ = false;
    if (render) {
        engine::Color c = render->color();
        c.a = 1;
        render->SetColor(c);
    }
}

void WeaponShell::Update() {
    const float frame = engine::Time::deltaTime;
    // Only the flight uses the doubled time; rotation and the slide timer run on the plain frame
    // time.
    const float t = 2.0f * frame;  // shells run at double speed
    deltaTime = t;
    speed.y += t * gravity.y;
    position.x += speed.x * t;
    position.y += speed.y * t;
    transform()->SetPosition(position);
    if (gravity.y != 0.0f && speedRotate != 0) transform()->Rotate(frame * static_cast<float>(speedRotate));
    // Stays true after landing, since height, vertical speed and gravity are then fixed. The slide
    // is therefore updated each frame, while landed_ limits the landing itself to one pass.
    if (position.y <= currentGround) {
        currentTimerSlide -= frame;
        // The slide slows evenly to zero: with slideOnGround 1 and timeSlide 1, the speed is 0.75
        // after 0.25 s. Its direction comes from the sign of slideOnGround, not from the flight.
        speed.x = slideOnGround * Mathf::Clamp(timeSlide != 0.0f ? currentTimerSlide / timeSlide : 0.0f, 0.0f, 1.0f);
        if (!landed_) {
            landed_ = true;
            position.y = currentGround;
            speed.y = 0;
            gravity = Vector2::zero();
            transform()->SetEulerAngles(
                Vector3(0, 0, static_cast<float>(engine::Random::Range(rotationGroundMin, rotationGroundMax))));
            speedRotate = 0;
            if (render) render->SetSortingOrder(0);
            // Moves the shell from the throw's parent to the shared holder; the position is then
            // written again so that it lies exactly at the landing height.
            transform()->SetParent(GetParent());
            transform()->SetPosition(position);
        }
    }
    if (hide) {
        const float span = std::fabs(currentGround - startPosition);
        // Opaque down to half the drop, then fading: thrown from 2 to ground 0, a shell at 0.5 has
        // alpha 0.5. It reaches 0 at the ground, so a hiding shell vanishes on landing.
        const float alpha = Mathf::Clamp(span > 0.0f ? (position.y - currentGround) / span * 2.0f : 0.0f, 0.0f, 1.0f);
        if (render) {
            engine::Color c = render->color();
            c.a = alpha;
            render->SetColor(c);
        }
        if (alpha <= 0.0f) gameObject()->SetActive(false);
    } else if (gravity.y == 0.0f && speed.x == 0.0f) {
        // A resting shell stays visible but needs no more updates until Reset enables it again.
        SetEnabled(false);
    }
}

// ---------------------------------------------------------------- SourceWeaponShell

void SourceWeaponShell::Setup(const std::string& weaponName) {
    quantity = std::max(quantity, 1);
    lastShotPatron.assign(static_cast<size_t>(quantity), nullptr);
    // A pool that already has shells is kept, so a repeated call adds none.
    if (!original || numCreate <= 0 || !shells.empty()) return;
    for (int i = 0; i < numCreate; ++i) {
        WeaponShell* s = engine::Instantiate(original, nullptr);
        if (!s) continue;
        s->gameObject()->SetName(weaponName + "." + original->gameObject()->name());
        // A copy of an inactive template has not set itself up yet; run that now (it hides
        // itself again), or its late set-up would hide the first shell it is thrown as.
        if (!s->gameObject()->activeSelf()) s->gameObject()->SetActive(true);
        shells.emplace_back(s);
    }
}

void SourceWeaponShell::OnFire(WeaponCartridge* patron) {
    // Covers a shot fired before Setup has sized the list, which would otherwise make the modulo
    // below divide by zero.
    if (lastShotPatron.empty()) lastShotPatron.assign(static_cast<size_t>(std::max(quantity, 1)), nullptr);
    std::shared_ptr<engine::Sprite> s = skin;
    // A cartridge without a shell skin of its own, or a null one, falls back to the current skin.
    if (auto* withShell = dynamic_cast<IPatronWithShell*>(patron)) s = withShell->GetShellSkin();
    // The slots form a ring: with quantity 6, the seventh shot overwrites the first.
    lastShotPatron[static_cast<size_t>(idLastPatron) % lastShotPatron.size()] = s;
    ++idLastPatron;
}

void SourceWeaponShell::Reset(engine::Transform* parent, engine::Transform* weapon) {
    idLastPatron = 0;
    // Drops shells destroyed elsewhere first, so that each entry picked below can be used without
    // a null check.
    std::erase_if(shells, [](const engine::ObjectRef<WeaponShell>& s) { return !s; });
    if (shells.empty() || quantity < 1 || !weapon) return;
    const float w = weapon->eulerAngles().z;
    for (int i = 0; i < quantity; ++i) {
        // Goes round the pool: with 3 shells, index 2 is followed by 0. A pool smaller than the
        // number in flight takes back the shell thrown longest ago.
        current = (current + 1) % static_cast<int>(shells.size());
        // An empty slot keeps the skin of the previous shell. The choice is stored in the member,
        // so it also carries over to later throws.
        if (static_cast<size_t>(i) < lastShotPatron.size() && lastShotPatron[static_cast<size_t>(i)])
            skin = lastShotPatron[static_cast<size_t>(i)];
        WeaponShell* shell = shells[static_cast<size_t>(current)].get();
        const Vector3 from = weapon->TransformPoint(Vector3(position.x, position.y, 0));
        // With the weapon at 30 degrees, angle 90 and scatter 20, shells leave between 120 and 140
        // degrees.
        const float throwAngle =
            w + static_cast<float>(angle) + static_cast<float>(engine::Random::Range(0, angleScatter));
        const int spin = engine::Random::Range(angleSpeedMin, angleSpeedMax);
        shell->Reset(parent, from, skin, throwAngle, impulse, static_cast<float>(angleRotation) + std::floor(w), spin);
    }
}

}  // namespace game
