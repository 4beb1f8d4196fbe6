/*
 * Runs a single circular hit area from hit to reaction. HitTest filters by damage, weapon or
 * event, brings the world point into the object's space and tests the shape; a hit goes to
 * Activate, which lowers the health and, at 0, calls the listeners and then the reactions. Setup
 * must have stored the start health before that, so Activate runs it on demand. The methods taking
 * a name work on the areas of the same object. A listener component and a sound reaction follow at
 * the end.
 */
#include "game/Area/AreaDamage.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/NumberText.h"
#include "engine/math/Random.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

// startMade is copied with the start health and rounded position, so a copy of a set-up area is
// not set up again.
AreaDamage::AreaDamage(const AreaDamage& o)
    : Component(o),
      areaName(o.areaName),
      reuse(o.reuse),
      position(o.position),
      globalHitPoint(o.globalHitPoint),
      localHitPoint(o.localHitPoint),
      radius(o.radius),
      angle(o.angle),
      limitAngle(o.limitAngle),
      health(o.health),
      startHealth(o.startHealth),
      minDamage(o.minDamage),
      weapons(o.weapons),
      listComps(o.listComps),
      events(o.events),
      startMade(o.startMade),
      hit(o.hit) {}

void AreaDamage::Setup() {
    if (!startMade) {
        // Set before the reactions run, so that one calling Activate from OnStartArea does not
        // enter this block again.
        startMade = true;
        startHealth = health;
        // Rounds up to thousandths: 0.1234 becomes 0.124, and -0.1234 becomes -0.123.
        position = {std::ceil(position.x * 1000.0f) / 1000.0f, std::ceil(position.y * 1000.0f) / 1000.0f};
        // Iterating over a copy lets a reaction change listComps during the loop.
        auto comps = listComps;
        for (auto& c : comps)
            if (c) c->OnStartArea(*this);
    }
    if (health == 0) Activate(0.0f);
}

bool AreaDamage::InShape(Vector2 local) const {
    if (Vector2::Distance(position, local) > radius) return false;
    if (angle == 0 && limitAngle == 0) return true;
    float a = std::atan2(local.y - position.y, local.x - position.x) * 57.29578f + 360.0f;
    // Wraps into one turn: -90 degrees became 270 above and stays 270, while 90 became 450 and
    // returns to 90.
    a -= std::floor(a / 360.0f) * 360.0f;
    a = engine::Mathf::Clamp(a, 0.0f, 360.0f);
    // The second test serves sectors that cross 0: with angle 350 and limitAngle 20, a point at 5
    // counts as 365 and lies within 350 to 370.
    return (angle <= a && a <= angle + limitAngle) || (angle <= a + 360.0f && a + 360.0f <= angle + limitAngle);
}

bool AreaDamage::HitTest(Vector2 globalPoint, float damage) {
    // An early return leaves hit and both hit points as the previous test set them.
    if (!enabled() || damage < minDamage) return false;
    globalHitPoint = globalPoint;
    localHitPoint = Vector2(transform()->InverseTransformPoint(Vector3(globalPoint.x, globalPoint.y, 0)));
    hit = InShape(localHitPoint);
    if (!hit) return false;
    Activate(damage);
    // True means the point was inside, not that the health ran out.
    return true;
}

bool AreaDamage::HitTest(Vector2 globalPoint, float damage, const engine::Object* weaponType) {
    // An empty weapon list accepts any weapon.
    if (!weapons.empty()) {
        bool found = false;
        for (auto& w : weapons)
            if (w.get() == weaponType) found = true;
        if (!found) return false;
    }
    return HitTest(globalPoint, damage);
}

bool AreaDamage::HitTest(Vector2 globalPoint, float damage, const std::string& idEvent) {
    return HasEvent(idEvent) && HitTest(globalPoint, damage);
}

void AreaDamage::Activate(float damage) {
    // Damage can arrive before Start; without this the refill below would use an unset start
    // health.
    if (!startMade) Setup();
    // Clamping makes the exact comparison with 0 work: health 3 minus damage 5 gives 0. A disabled
    // area still loses health but does not react.
    health = std::max(health - damage, 0.0f);
    if (health != 0 || !enabled()) return;
    onActivationListener.Invoke(*this);
    auto comps = listComps;
    for (auto& c : comps)
        if (c) c->Activate(*this);
    // This comes after the reactions and overrides any enabled state they set. The refill happens
    // for one-shot areas too, so Enable brings them back with full health.
    SetEnabled(reuse);
    health = startHealth;
}

void AreaDamage::Activate(const std::string& name) {
    // Damage equal to the current health brings it to exactly 0.
    for (auto* a : GetComponents<AreaDamage>())
        if (a->areaName == name) a->Activate(a->health);
}

void AreaDamage::Activate(engine::GameObject* object) {
    if (!object) return;
    for (auto* a : object->GetComponents<AreaDamage>()) a->Activate(a->health);
}

void AreaDamage::Disable(const std::string& name) {
    for (auto* a : GetComponents<AreaDamage>())
        if (a->areaName == name) a->SetEnabled(false);
}

void AreaDamage::Enable(const std::string& name) {
    for (auto* a : GetComponents<AreaDamage>())
        if (a->areaName == name) a->SetEnabled(true);
}

void AreaDamage::Destroy(const std::string& name) {
    for (auto* a : GetComponents<AreaDamage>())
        if (a->areaName == name) engine::Object::Destroy(a);
}

bool AreaDamage::HasEvent(const std::string& eventName) const {
    // The area's own name counts as an event, and an empty name matches any area.
    if (areaName == eventName || eventName.empty()) return true;
    for (auto& e : events)
        if (e == eventName) return true;
    return false;
}

bool AreaDamage::IsConnected(const ComponentArea* component) const {
    for (auto& c : listComps)
        if (c.get() == component) return true;
    return false;
}

void AreaDamage::AddListener(const Listener& listener) {
    // Adding a listener again moves it to the end instead of calling it twice.
    onActivationListener.RemoveAll(listener);
    onActivationListener.Append(listener);
}

Vector2 AreaDamage::GetGlobalPosition() const {
    return Vector2(transform()->TransformPoint(Vector3(position.x, position.y, 0)));
}

std::string AreaDamage::ToString() const {
    return gameObject()->name() + ".AreaDamage(" + areaName + ":" + engine::FloatText(position.x) + ";" +
           engine::FloatText(position.y) + " [" + engine::FloatText(radius) + "])";
}

bool AreaDamage::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    const std::string* s = std::get_if<std::string>(&arg);
    if (name == "Activate") {
        // A string selects areas by name, a float is damage to this area, and anything else uses
        // up its whole health.
        if (s) Activate(*s);
        else if (const float* f = std::get_if<float>(&arg)) Activate(*f);
        else Activate();
        return true;
    }
    if (s && name == "Disable") {
        Disable(*s);
        return true;
    }
    if (s && name == "Enable") {
        Enable(*s);
        return true;
    }
    if (s && name == "Destroy") {
        Destroy(*s);
        return true;
    }
    return Component::CallMethod(name, arg);
}

void AreaDamage::OnCloned(const engine::CloneMap& map) {
    for (auto& c : listComps) c = map.Remap(c);
}

// ---------------------------------------------------------------- ComponentAreaTest

void ComponentAreaTest::Awake() {
    if (!enabled() || !objectAreas) return;
    for (auto* a : objectAreas->gameObject()->GetComponents<AreaDamage>()) {
        if (!areaNameOrGroup.empty() && a->gameObject()->name() != areaNameOrGroup && !a->HasEvent(areaNameOrGroup))
            continue;
        // The callback holds a checked reference, so it does nothing once this component is gone.
        engine::ObjectRef<ComponentAreaTest> self(this);
        a->AddListener(AreaDamage::Listener(this, 1, [self](AreaDamage& area) {
            if (self) self->Activate(area);
        }));
    }
}

void ComponentAreaTest::Update() {
    if (objectAreas) position = objectAreas->GetGlobalPosition();
}

// ---------------------------------------------------------------- PlaySoundArea

engine::AudioClipPtr PlaySoundArea::PickClip(int k) const {
    const int n = static_cast<int>(randomClip.size());
    return (n > 0 && k < n) ? randomClip[static_cast<size_t>(k)] : audioClip;
}

void PlaySoundArea::OnActivationArea(AreaDamage& area) {
    const int n = static_cast<int>(randomClip.size());
    // With three random clips k runs from 0 to 3, and 3 picks audioClip, making it one draw among
    // four.
    const int k = engine::Random::Range(0, n + 1);
    engine::AudioClipPtr clip = PickClip(k);
    source = area.GetComponentInParent<engine::AudioSource>(true);
    // Without an audio source on the area's object or above there is nothing to play on.
    if (engine::AudioSource* s = source.get()) {
        s->SetClip(clip);
        s->Play();
    }
}

}  // namespace game
