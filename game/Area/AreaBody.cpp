/*
 * Models a hittable region attached to a transform, with health that hits wear down until the
 * region activates. HitTest filters by state and weapon, maps the point into local space, checks
 * the shape, tells components and listeners, and passes the damage to Activate. Activate settles
 * regeneration, subtracts the damage and, at zero health, notifies again and acts on the linked
 * next area. Initialize must run first, because it resolves that link and records the starting
 * health that resets return to. Times are compared with the engine clock.
 */
#include "game/Area/AreaBody.h"

#include <atomic>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/NumberText.h"
#include "engine/time/Time.h"
#include "game/Area/AreaBodyList.h"

namespace game {

namespace {

int NewAreaId() {
    // Distinct, never 0 (0 is the "no link" value of nextArea).
    static std::atomic<int> counter{0};
    // The increment comes before the read, so the first id is 1. Copying an area copies its id, so
    // ids tell constructed areas apart, not copies.
    return ++counter;
}

float Now() { return engine::Time::time; }

const std::string& ObjectName(const engine::Transform* t) {
    static const std::string empty;
    return t && t->gameObject() ? t->gameObject()->name() : empty;
}

}  // namespace

// The name is assigned in the body because it needs the finished id: id 3 gives "area3".
AreaBody::AreaBody() : id(NewAreaId()) { name = "area" + std::to_string(id); }

AreaBody::AreaBody(std::string areaName) : name(std::move(areaName)), id(NewAreaId()) {}

AreaBody::AreaBody(const AreaBody& o) { *this = o; }

// Carries over settings and current state but not the wiring to others: listeners are cleared and
// the resolved link is dropped, as it points into the source's list. Initialize finds it again
// from nextArea. The self-assignment test matters, because without it the area would lose its own
// listeners.
AreaBody& AreaBody::operator=(const AreaBody& o) {
    if (this == &o) return *this;
    name = o.name;
    enabled = o.enabled;
    id = o.id;
    transform = o.transform;
    reuse = o.reuse;
    position = o.position;
    radius = o.radius;
    limitAngle = o.limitAngle;
    angle = o.angle;
    boxSize = o.boxSize;
    shape = o.shape;
    health = o.health;
    regenerationPerSecond = o.regenerationPerSecond;
    restoredHealth = o.restoredHealth;
    healthTotal = o.healthTotal;
    nextArea = o.nextArea;
    nextAreaAction = o.nextAreaAction;
    parentManager = o.parentManager;
    weapons = o.weapons;
    listComps = o.listComps;
    events = o.events;
    startHealth = o.startHealth;
    startHealthTotal = o.startHealthTotal;
    globalHitPoint = o.globalHitPoint;
    localHitPoint = o.localHitPoint;
    damageSum = o.damageSum;
    damage = o.damage;
    freezeTime = o.freezeTime;
    onHitTestListener.Clear();
    onActivationListener.Clear();
    nextAreaBody = nullptr;
    lastHitTime = o.lastHitTime;
    hit = o.hit;
    activating_ = false;
    return *this;
}

void AreaBody::Initialize(std::deque<AreaBody>& list) {
    auto comps = listComps;
    for (auto& c : comps)
        if (c) c->OnStartArea(*this);
    nextAreaBody = nullptr;
    // Runs after OnStartArea, so a component can still change nextArea there. The pointer refers
    // to an element of the deque: adding at either end keeps it valid, while erasing or
    // reassigning the list does not.
    for (auto& a : list)
        if (a.id == nextArea) nextAreaBody = &a;
    // With regeneration on and no ceiling given, the initial health becomes the ceiling.
    if (restoredHealth == 0 && regenerationPerSecond != 0) restoredHealth = health;
    startHealth = std::max(health, startHealth);
    startHealthTotal = std::max(healthTotal, startHealthTotal);
    // An area that starts with no health fires at once, so the link has to be resolved by now.
    if (health == 0) Activate(0);
}

bool AreaBody::InShape(engine::Vector2 local) const {
    // boxSize is the full size: a 4 by 2 box accepts offsets up to 2 and 1, edges included.
    if (shape == AreaShape::Box)
        return std::fabs(local.x - position.x) <= boxSize.x * 0.5f && std::fabs(local.y - position.y) <= boxSize.y * 0.5f;
    if (engine::Vector2::Distance(position, local) > radius) return false;
    // Both at 0 stands for the full circle rather than an empty sector.
    if (angle == 0 && limitAngle == 0) return true;
    float a = std::atan2(local.y - position.y, local.x - position.x) * 57.29578f + 360.0f;
    // Brings the angle into one turn: -90 degrees became 270 above and stays, while 90 became 450
    // and returns to 90.
    a -= std::floor(a / 360.0f) * 360.0f;
    a = engine::Mathf::Clamp(a, 0.0f, 360.0f);
    // The second test handles a sector that crosses 360. With angle 350 and limitAngle 20, a point
    // at 5 degrees fails the first test but passes as 365, which lies between 350 and 370.
    return (angle <= a && a <= angle + limitAngle) || (angle <= a + 360.0f && a + 360.0f <= angle + limitAngle);
}

// Returns whether the point struck the shape, not whether the area activated. The global point and
// the damage are stored even on a miss, whereas a disabled or frozen area leaves every field
// untouched.
bool AreaBody::HitTest(engine::Vector2 globalPoint, float dmg) {
    if (!enabled || Now() < freezeTime) return false;
    globalHitPoint = globalPoint;
    engine::Transform* t = transform.get();
    damage = dmg;
    if (!t) {
        // Without its body part the area cannot be placed: a miss.
        hit = false;
        localHitPoint = {0, 0};
        return false;
    }
    engine::Vector2 local = t->InverseTransformPoint({globalPoint.x, globalPoint.y, 0});
    localHitPoint = local;
    if (!InShape(local)) {
        hit = false;
        localHitPoint = {0, 0};
        return false;
    }
    hit = true;
    // The copy lets a component change listComps from its callback without breaking the loop.
    auto comps = listComps;
    for (auto& c : comps)
        if (c) c->OnHitArea(*this);
    onHitTestListener.Invoke(*this);
    // Activate checks enabled and freezeTime again, so a callback above can still cancel the
    // damage by disabling or freezing the area.
    Activate(dmg);
    return true;
}

bool AreaBody::HitTest(engine::Vector2 globalPoint, float dmg, const engine::Object* weaponType) {
    if (!enabled || Now() < freezeTime) return false;
    // An empty list accepts any weapon. Otherwise the object itself must match by address, so a
    // null weaponType is refused.
    if (!weapons.empty()) {
        bool pass = false;
        for (auto& w : weapons)
            if (weaponType && w.get() == weaponType) {
                pass = true;
                break;
            }
        if (!pass) return false;
    }
    return HitTest(globalPoint, dmg);
}

bool AreaBody::HitTest(engine::Vector2 globalPoint, float dmg, const std::vector<const engine::Object*>& weaponTypes) {
    if (!enabled || Now() < freezeTime) return false;
    // Unlike the single-weapon overload, a caller that passes no weapon types gets past the
    // filter.
    if (!weapons.empty() && !weaponTypes.empty()) {
        bool pass = false;
        for (auto& w : weapons) {
            const engine::Object* entry = w.get();
            if (!entry) continue;
            for (const engine::Object* t : weaponTypes)
                if (t == entry) {
                    pass = true;
                    break;
                }
            if (pass) break;
        }
        if (!pass) return false;
    }
    return HitTest(globalPoint, dmg);
}

bool AreaBody::Activate() { return Activate(health); }

// Returns true only when this call brought health to 0 and ran the activation. An area whose
// health is already 0 and does not regenerate activates on every accepted call.
bool AreaBody::Activate(float dmg) {
    float now = Now();
    if (!enabled || now < freezeTime) return false;
    // Stops endless recursion when areas link in a circle or a callback hits this area again; such
    // nested damage is ignored.
    if (activating_) return false;
    // Regeneration is worked out on demand, so health is out of date between hits. With health 50,
    // a rate of 10, a ceiling of 100 and 2 seconds since the last hit it becomes 70, and damage of
    // 40 then leaves 30.
    if (health < restoredHealth && regenerationPerSecond != 0)
        health = std::min(restoredHealth, health + regenerationPerSecond * (now - lastHitTime));
    healthTotal = std::max(healthTotal - dmg, 0.0f);
    // The total does not regenerate, so once it is used up the area activates however much health
    // has grown back. A startHealthTotal of 0 turns this limit off.
    if (startHealthTotal != 0 && healthTotal <= 0 && regenerationPerSecond != 0) health = 0;
    lastHitTime = now;
    damageSum += dmg;
    damage = dmg;
    health = std::max(health - dmg, 0.0f);
    if (health != 0) return false;

    activating_ = true;
    auto comps = listComps;
    for (auto& c : comps)
        if (c) c->Activate(*this);
    onActivationListener.Invoke(*this);
    if (AreaBody* next = nextAreaBody) {
        switch (nextAreaAction) {
            case ActionNextAreaType::Activate: {
                // The next area's whole health is handed over as the damage. It must be enabled
                // first, since Activate ignores a disabled area.
                float d = next->health;
                next->enabled = true;
                next->Activate(d);
                break;
            }
            case ActionNextAreaType::Enable: next->enabled = true; break;
            case ActionNextAreaType::Disable: next->enabled = false; break;
            case ActionNextAreaType::Damage: next->Activate(dmg); break;
            case ActionNextAreaType::TimeFreeze: next->freezeTime = now + 0.25f; break;
            case ActionNextAreaType::None: break;
        }
    }
    activating_ = false;
    // Comes after the callbacks and the link, so a reusable area ends up enabled even if one of
    // them disabled it.
    if (reuse) {
        enabled = true;
        damageSum = 0;
        health = startHealth;
        healthTotal = startHealthTotal;
    }
    return true;
}

// Replaces any earlier freeze instead of adding to it, so a shorter time can end it sooner.
void AreaBody::Freeze(float time) { freezeTime = Now() + time; }

bool AreaBody::isActive() const { return enabled && Now() >= freezeTime; }

void AreaBody::ResetHealth() {
    enabled = true;
    damageSum = 0;
    health = startHealth;
    healthTotal = startHealthTotal;
}

// The new value also becomes the one later resets return to. A total in use is raised if it is too
// small, from 50 to 80 for a newHealth of 80; a total of 0 stays off.
void AreaBody::ResetHealth(float newHealth) {
    health = startHealth = newHealth;
    enabled = true;
    damageSum = 0;
    if (startHealthTotal != 0 && startHealthTotal < newHealth) startHealthTotal = newHealth;
    healthTotal = startHealthTotal;
}

void AreaBody::AddListener(const Listener& listener, EventType eventType) {
    ListenerList& slot = eventType == EventType::Activate ? onActivationListener : onHitTestListener;
    // A slot holding just this listener is set again instead of appended to, so adding it twice in
    // a row does not make it run twice.
    if (slot.empty() || slot.IsOnly(listener)) slot.Set(listener);
    else slot.Append(listener);
}

void AreaBody::RemoveListener(const Listener& listener, EventType eventType) {
    ListenerList& slot = eventType == EventType::Activate ? onActivationListener : onHitTestListener;
    slot.RemoveLast(listener);
    if (slot.IsOnly(listener)) slot.Clear();
}

void AreaBody::RemoveListener(const Listener& listener) {
    RemoveListener(listener, EventType::Activate);
    RemoveListener(listener, EventType::HitTest);
}

bool AreaBody::IsConnected(const ComponentArea* component) const {
    if (!component) return false;
    for (auto& c : listComps)
        if (c.get() == component) return true;
    return false;
}

bool AreaBody::HasEvent(const std::string& eventName) const {
    // The area's own name counts as one of its events.
    if (name == eventName) return true;
    for (auto& e : events)
        if (e == eventName) return true;
    return false;
}

bool AreaBody::HasEvent(const std::string& transformName, const std::string& eventName) const {
    const engine::Transform* t = transform.get();
    return t && ObjectName(t) == transformName && HasEvent(eventName);
}

std::string AreaBody::GetFullName() const {
    const engine::Transform* t = transform.get();
    if (!t) return name;
    std::string s = ObjectName(t) + "." + name;
    if (!events.empty()) s += " +" + events[0];
    return s;
}

std::string AreaBody::GetFullName(bool shortText) const {
    (void)shortText;
    // Both values of shortText give the same text, cut to 38 bytes.
    const engine::Transform* t = transform.get();
    std::string s = t ? ObjectName(t) + "." + name : name;
    if (s.size() > 38) s.resize(38);
    return s;
}

engine::Vector2 AreaBody::GetGlobalPosition() const {
    const engine::Transform* t = transform.get();
    // Without a transform the local position is returned unchanged.
    if (!t) return position;
    return t->TransformPoint({position.x, position.y, 0});
}

std::string AreaBody::ToString() const {
    return ObjectName(transform.get()) + ".(" + name + ":" + engine::FloatText(position.x) + ";" +
           engine::FloatText(position.y) + " [" + engine::FloatText(radius) + "])";
}

}  // namespace game
