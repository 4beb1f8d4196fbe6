/*
 * Turns one shot into pellet rays, thins out what each ray met and hands damage to the registered
 * bodies that remain. ShotBullet switches the bodies' hit colliders on, traces and filters pellet
 * by pellet, lets the weapon, the cartridge and the body react to each hit, then switches the
 * colliders off again. The body registry and the id of whoever holds the colliders on are static,
 * so cartridges share them. The hit lists and the current pellet and hit are members that the next
 * pellet overwrites. During a trace GetEntity answers from a cached table, which registry changes
 * and the trace itself invalidate.
 */
#include "game/Weapon/WeaponCartridge.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/Weapon/IWeaponCartridgeEntity.h"
#include "game/Weapon/WeaponHandBase.h"

namespace game {

using engine::Collider2D;
using engine::Mathf;
using engine::RaycastHit2D;
using engine::Vector2;

// ---------------------------------------------------------------- HitsBullet

HitsBullet::HitsBullet(int32_t numsMin_, int32_t numsMax_, float distHitsMin_, float distHitsMax_, ModeHit modeHit_)
    : modeHit(modeHit_),
      numsMin(std::max(numsMin_, 1)),
      numsMax(std::max(numsMax_, 1)),
      distHitsMin(std::fabs(distHitsMin_)),
      distHitsMax(std::fabs(distHitsMax_)) {}

// The trace passes the last kept hit as the first distance, so the range limits the gap between
// neighbours, not the depth from the entry point. Both ends count: with 0.5 and 2, gaps of 0.5 and
// 2 pass. A hit nearer than the reference gives a negative d, which fails because the constructor
// stores absolute bounds.
bool HitsBullet::IsHitRangeDist(float distFirstHit, float distCurrentHit) const {
    const float d = distCurrentHit - distFirstHit;
    return distHitsMin <= d && d <= distHitsMax;
}

int32_t HitsBullet::GetRandomNumHits() {
    numsMin = std::max(numsMin, 1);
    numsMax = std::max(numsMax, 1);
    // The integer Range leaves out its upper end, so the + 1 makes numsMax reachable: 2 and 4 give
    // 2, 3 or 4.
    return engine::Random::Range(numsMin, numsMax + 1);
}

// ---------------------------------------------------------------- PhysicsMaterialMultiply

static bool SameMaterialName(const engine::PhysicsMaterial2D* a, const engine::PhysicsMaterial2D* b) {
    // Materials match by name, not by address, so two separate material objects with the same name
    // share an entry. A null on either side matches nothing.
    return a && b && a->name() == b->name();
}

PhysicsMaterialMultiply PhysicsMaterialMultiply::GetScaleDamage(const engine::PhysicsMaterial2DPtr& materialHit,
                                                                const std::vector<PhysicsMaterialMultiply>& list) {
    for (const auto& m : list)
        if (SameMaterialName(m.material.get(), materialHit.get())) return m;
    // The neutral entry: full damage on the hit, no loss on the way through and no stop threshold,
    // so an unlisted material does not slow the pellet.
    return PhysicsMaterialMultiply{materialHit, 1, 1, 0, 0};
}

// The threshold test is strict: with stopBulletDamage 0.3 a scale of 0.3 flies on and 0.29 stops.
// The trace passes the scale after scaleThrough has been applied, so the test is about what leaves
// the body, not what hit it.
bool PhysicsMaterialMultiply::StopBullet(float scaleDamage, float scaleThrough, float stopBulletDamage) {
    return scaleThrough == 0.0f || (stopBulletDamage != 0.0f && scaleDamage < stopBulletDamage);
}

bool PhysicsMaterialMultiply::StopBullet(float scaleDamage, const engine::PhysicsMaterial2DPtr& materialHit,
                                         const std::vector<PhysicsMaterialMultiply>& list) {
    for (const auto& m : list)
        if (SameMaterialName(m.material.get(), materialHit.get()))
            return StopBullet(scaleDamage, m.scaleThrough, m.stopBulletDamage);
    // Agrees with the neutral entry of GetScaleDamage, which does not stop a pellet either.
    return false;
}

// ---------------------------------------------------------------- EntityTriggers

EntityTriggers::EntityTriggers(IWeaponCartridgeEntity* e) : entity(e) {
    // A body without a scene object leaves the token empty, and alive() then counts the entry as
    // live for as long as it is registered.
    if (e)
        if (engine::GameObject* g = e->gameObject()) token_ = g->LifeToken();
}

void EntityTriggers::SetActiveTriggers(bool value) {
    if (entity && alive()) entity->OnSwitchTriggers(value);
}

// ---------------------------------------------------------------- HitBullet

HitBullet::HitBullet(WeaponCartridge* cartridge_, const ShotBullet& bullet_, WeaponHandBase* weapon_,
                     const RaycastHit2D& rayHit, float scaleDamage_)
    : id(NextRunningId(numHits)), bullet(bullet_), weapon(weapon_), cartridge(cartridge_) {
    const int32_t shots = weapon ? weapon->shotsCount : 0;
    // Whole seconds plus 1000 per shot: at 12.7 s with shotsCount 5 the id is 5012. Hits made
    // while neither value changes share it, which ties the pellets of one shot together. The sum
    // is formed in 64 bits before it is narrowed.
    idShot = static_cast<int32_t>(static_cast<int64_t>(std::floor(engine::Time::time)) + 1000LL * shots);
    raycastHit = rayHit;
    if (Collider2D* col = rayHit.collider.get())
        localPoint = Vector2(col->transform()->InverseTransformPoint(engine::Vector3(rayHit.point.x, rayHit.point.y, 0)));
    // Runs for each hit of the damage walk, so during a trace this lookup is answered from the
    // table instead of a scan of the registry.
    entity = WeaponCartridge::GetEntity(rayHit.collider.get());
    scaleDamage = scaleDamage_;
    // The cartridge's damage and impulse are totals for the whole shot, split evenly over its
    // pellets: damage 80 with 8 bullets is 10 per pellet, and 5 at scale 0.5. Without a cartridge
    // both come out as 0.
    const float pellets = cartridge ? static_cast<float>(cartridge->bullets) : 1.0f;
    const float cDamage = cartridge ? cartridge->damage : 0.0f;
    const float cImpulse = cartridge ? cartridge->impulse : 0.0f;
    damage = (cDamage / pellets) * scaleDamage;
    // The push grows with the damage scale only up to 1.25: a scale of 2 doubles the damage but
    // raises the impulse by a quarter.
    impulse = std::min(scaleDamage, 1.25f) * (cImpulse / pellets);
    impulseDirection = bullet.rayDirection * impulse;
    hasDamageMaterial = false;
    if (cartridge && rayHit.collider) {
        const engine::PhysicsMaterial2D* mat = rayHit.collider->sharedMaterial().get();
        // This flag asks for the very same material object, unlike the name match used for the
        // damage factors.
        for (const auto& m : cartridge->damageMultiply)
            if (mat && m.material.get() == mat) {
                hasDamageMaterial = true;
                break;
            }
    }
}

// Gives the pellet's hits as the ray returned them, before any filter. It is a reference to the
// cartridge's own list, so copy it if it must outlive the next pellet.
const std::vector<RaycastHit2D>& HitBullet::raycastBulletHits() const {
    static const std::vector<RaycastHit2D> none;
    return cartridge ? cartridge->lastRayHits : none;
}

// ---------------------------------------------------------------- stock and start

void WeaponCartridge::StartWeapon(WeaponHandBase*) {
    // A cartridge without hit effects starts nothing.
    if (effectsHits) effectsHits->StartWeapon();
}

void WeaponBulletLine::StartWeapon(WeaponHandBase* weapon) {
    WeaponCartridge::StartWeapon(weapon);
    // A virtual call, so a derived cartridge's switch handling also runs at the start, after the
    // hit effects are ready.
    OnWeaponSwitch(weapon);
}

// Takes one unit from a limited stock. At 0 nothing is taken and the default cartridge is handed
// back, so the caller must use the returned pointer; a stock of 1 falls to 0 and this cartridge is
// still returned.
WeaponCartridge* WeaponCartridge::OnAddToWeapon(WeaponCartridge* defaultCartridge) {
    if (totalStockNum == 0) return defaultCartridge;
    if (totalStockNum > 0) --totalStockNum;
    return this;
}

// Gives back the unit OnAddToWeapon took, so call it once for each time this cartridge was
// returned. The unlimited mark -1 must stay untouched: raised by one it would read as an empty
// stock.
void WeaponCartridge::OnRemoveFromWeapon() {
    if (totalStockNum != -1) ++totalStockNum;
}

// ---------------------------------------------------------------- registry

int WeaponCartridge::CountEntities() {
    int n = 0;
    for (const auto& e : entities) {
        if (!e) break;
        ++n;
    }
    return n;
}

void WeaponCartridge::AddEntityTriggers(IWeaponCartridgeEntity* entity) {
    if (!entity) return;
    InvalidateLookup();
    // With no body registered nobody can be holding colliders on. An id left over here would
    // switch the new body on at once and keep other owners out of EnableEntityTriggers.
    if (entities.empty() || !entities[0]) idTriggers = 0;
    auto entry = std::make_shared<EntityTriggers>(entity);
    bool placed = false;
    for (auto& slot : entities) {
        // Taking the first empty slot keeps the used ones packed at the front, which the scans
        // rely on when they stop at a null. There is no check for duplicates: a body added twice
        // holds two slots, and each removal frees one.
        if (!slot) {
            slot = entry;
            placed = true;
            break;
        }
    }
    if (!placed) {
        // Grows by exactly one slot.
        oldArray = entities;
        std::vector<std::shared_ptr<EntityTriggers>> grown(oldArray.size() + 1);
        std::copy(oldArray.begin(), oldArray.end(), grown.begin());
        grown.back() = entry;
        entities = std::move(grown);
        oldArray.clear();
    }
    // A body registered in the middle of a trace joins in the current state, so the pellets still
    // to come can hit it.
    entry->SetActiveTriggers(idTriggers != 0);
}

void WeaponCartridge::RemoveEntityTriggers(IWeaponCartridgeEntity* entity) {
    InvalidateLookup();
    for (size_t i = 0; i < entities.size(); ++i) {
        if (!entities[i]) return;  // the first empty slot ends the scan
        if (entities[i]->entity != entity) continue;
        // Shifting down, rather than swapping in the last entry, keeps the slot order, and that
        // order decides which body owns a collider listed by two. The vector keeps its length and
        // the freed last slot is reused.
        for (size_t j = i; j + 1 < entities.size(); ++j) entities[j] = entities[j + 1];
        entities.back() = nullptr;
        return;
    }
}

namespace {

// A small open-addressed map from object addresses to a value, emptied in constant time: the
// trace asks "seen before?" and "whose collider?" for every hit of every pellet.
template <class V> class PointerMap {
public:
    // Empties the map, with room for `n` keys.
    void Reset(size_t n) {
        // Capacity is a power of two and at least twice the keys, so the table stays at most half
        // full and each probe reaches a free slot. For 20 keys it is 64, with mask 63 and shift
        // 58. Do not insert more than n distinct keys, and call Reset before the first Find or
        // Insert, since the slots start out empty.
        size_t cap = 16;
        while (cap < 2 * n) cap <<= 1;
        if (slots_.size() < cap) slots_.assign(cap, Slot{});
        mask_ = cap - 1;
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(cap));
        // Raising the generation makes every older slot count as free without touching it. When
        // the counter wraps to 0, old marks could match again, so they are wiped and counting
        // restarts at 1; 0 stays the mark of an unused slot.
        if (++gen_ == 0) {
            for (Slot& sl : slots_) sl.gen = 0;
            gen_ = 1;
        }
    }
    // The value for `key`, or nullptr.
    const V* Find(const void* key) const {
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            const Slot& sl = slots_[i];
            // A slot from an older generation ends the probe. That holds because keys are never
            // removed one by one, so no gap can open inside a chain.
            if (sl.gen != gen_) return nullptr;
            if (sl.key == key) return &sl.value;
        }
    }
    // False (and the value kept) when `key` is already there.
    bool Insert(const void* key, const V& value) {
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            Slot& sl = slots_[i];
            if (sl.gen != gen_) {
                sl = {key, gen_, value};
                return true;
            }
            if (sl.key == key) return false;
        }
    }

private:
    struct Slot {
        const void* key = nullptr;
        uint32_t gen = 0;
        V value{};
    };
    size_t Home(const void* key) const {
        // A multiplicative hash: the top bits of the product pick the slot, because the low bits
        // of aligned addresses hardly differ.
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
    }
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    unsigned shift_ = 60;
    uint32_t gen_ = 0;
};

}  // namespace

struct WeaponCartridge::EntityLookup {
    struct Owner {
        const Collider2D* collider;
        size_t order;  // slot order, so the first body owning a collider keeps it
        IWeaponCartridgeEntity* entity;
    };
    // What the table was built from. RevalidateLookup compares the address and length of each
    // collider list, not its elements.
    struct Snapshot {
        IWeaponCartridgeEntity* entity;
        const void* data;
        size_t size;
    };
    // A count, not a flag: a hit handler may start another trace, and the end of that one must not
    // end table use for the outer trace.
    int traceDepth = 0;
    bool valid = false;
    std::vector<Owner> owners;
    PointerMap<IWeaponCartridgeEntity*> byCollider;  // the first owner of each collider
    std::vector<Snapshot> snapshot;
};

WeaponCartridge::EntityLookup& WeaponCartridge::Lookup() {
    static EntityLookup lookup;
    return lookup;
}

void WeaponCartridge::InvalidateLookup() { Lookup().valid = false; }

// Walks the registry with the same skips as the build in GetEntity; the two loops must stay alike
// or a good table would be thrown away after each hit. It only marks the table stale, and the next
// GetEntity rebuilds it.
void WeaponCartridge::RevalidateLookup() {
    EntityLookup& lookup = Lookup();
    if (!lookup.valid) return;
    size_t k = 0;
    for (const auto& e : entities) {
        if (!e) break;
        if (!e->alive() || !e->entity) continue;
        const auto& list = e->entity->GetCollider2Ds();
        if (k >= lookup.snapshot.size() || lookup.snapshot[k].entity != e->entity ||
            lookup.snapshot[k].data != list.data() || lookup.snapshot[k].size != list.size()) {
            lookup.valid = false;
            return;
        }
        ++k;
    }
    // Catches bodies that died at the end of the registry: the loop then ends before the snapshot
    // does.
    if (k != lookup.snapshot.size()) lookup.valid = false;
}

IWeaponCartridgeEntity* WeaponCartridge::GetEntity(const Collider2D* trigger) {
    if (!trigger) return nullptr;
    EntityLookup& lookup = Lookup();
    // Outside a trace nothing checks whether the table still fits the bodies, so the registry is
    // scanned directly. Both ways give the first live body in slot order that lists the collider.
    if (lookup.traceDepth == 0) return ScanEntity(trigger);
    if (!lookup.valid) {
        lookup.owners.clear();
        lookup.snapshot.clear();
        size_t order = 0;
        for (const auto& e : entities) {
            if (!e) break;
            if (!e->alive() || !e->entity) continue;
            const auto& list = e->entity->GetCollider2Ds();
            lookup.snapshot.push_back({e->entity, list.data(), list.size()});
            for (Collider2D* c : list) lookup.owners.push_back({c, order++, e->entity});
        }
        lookup.byCollider.Reset(lookup.owners.size());
        // Insert refuses a key it already holds, so going through the owners in slot order leaves
        // a shared collider with its first body.
        for (const auto& o : lookup.owners) lookup.byCollider.Insert(o.collider, o.entity);
        lookup.valid = true;
    }
    IWeaponCartridgeEntity* const* e = lookup.byCollider.Find(trigger);
    return e ? *e : nullptr;
}

IWeaponCartridgeEntity* WeaponCartridge::ScanEntity(const Collider2D* trigger) {
    for (const auto& e : entities) {
        if (!e) break;
        if (!e->alive() || !e->entity) continue;
        for (Collider2D* c : e->entity->GetCollider2Ds())
            if (c == trigger) return e->entity;
    }
    return nullptr;
}

// The id must not be 0, which stands for no owner. Holds are not counted: a second call by the
// same owner changes nothing, and its first DisableEntityTriggers switches everything off.
void WeaponCartridge::EnableEntityTriggers(int32_t idShot) {
    if (idTriggers != 0) return;  // another owner holds them on
    idTriggers = idShot;
    // Handlers may register bodies while we switch; walk a copy of the slots.
    auto copy = entities;
    for (const auto& e : copy) {
        if (!e) break;
        e->SetActiveTriggers(true);
    }
}

void WeaponCartridge::DisableEntityTriggers(int32_t idShot) {
    // Only the holder may switch off. If owner 5 holds the colliders and weapon 9 fires, both of
    // weapon 9's calls do nothing and owner 5's hold lasts.
    if (idShot != idTriggers) return;
    idTriggers = 0;
    auto copy = entities;
    for (const auto& e : copy) {
        if (!e) break;
        e->SetActiveTriggers(false);
    }
}

// An index outside the list removes nothing and yields a full copy. The result is also left in
// tempArray.
std::vector<RaycastHit2D> WeaponCartridge::RaycastRemove(const std::vector<RaycastHit2D>& arrayList, int removeIndex) {
    std::vector<RaycastHit2D> out;
    out.reserve(arrayList.size());
    for (int i = 0; i < static_cast<int>(arrayList.size()); ++i)
        if (i != removeIndex) out.push_back(arrayList[static_cast<size_t>(i)]);
    tempArray = out;
    return out;
}

// ---------------------------------------------------------------- pellet direction

float WeaponCartridge::GetAngle(float g, float s, float e, float c, float n) {
    // Blends a random angle with an even fan, in degrees. The even angle is the middle of slice c
    // out of n: with s = 10 and n = 4 the slices give 7.5, 2.5, -2.5 and -7.5. With r = 0.25 the
    // random angle is 5, so pellet 0 at e = 0.5 ends at 6.25 plus g.
    const float r = engine::Random::value();
    const float rand = s - 2.0f * s * r;
    const float even = s - 2.0f * s * (c / n) - s / n;
    float delta = even - rand;
    // Wraps the difference into 0 to 360 and then to at most 180 either way, so the blend takes
    // the shorter turn: -12.5 becomes 347.5 and then -12.5 again.
    delta = Mathf::Clamp(delta - std::floor(delta / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // An e of 0 leaves the purely random angle and 1 the even fan. The factor turns degrees into
    // radians.
    return (rand + Mathf::Clamp01(e) * delta + g) * 0.017453292f;
}

// ---------------------------------------------------------------- the trace

void WeaponCartridge::ShotBullet(WeaponHandBase* weapon, float distToAim) {
    if (!weapon) return;
    const engine::Vector3 p = weapon->GetBoltPosition();
    ShotBullet(weapon, Vector2(p.x, p.y), weapon->GetGlobalAngle(), distToAim);
}

void WeaponCartridge::ShotBullet(WeaponHandBase* weapon, Vector2 rayPosition, float globalAngle, float distToAim) {
    ShotBullet(weapon, rayPosition, globalAngle, distToAim,
               [this](std::vector<RaycastHit2D>& hits) { DefaultRaycastSort(hits); });
}

static const engine::GameObject* ObjectOf(const RaycastHit2D& h) {
    const Collider2D* c = h.collider.get();
    return c ? c->gameObject() : nullptr;
}
static const engine::Transform* TransformOf(const RaycastHit2D& h) {
    const Collider2D* c = h.collider.get();
    return c ? c->transform() : nullptr;
}
static const engine::PhysicsMaterial2D* MaterialOf(const RaycastHit2D& h) {
    const Collider2D* c = h.collider.get();
    return c ? c->sharedMaterial().get() : nullptr;
}

// The filters run in a fixed order, each working on what the last one left, and the front of the
// list is what gets damaged first. Once the colliders are on, the code must run through to the
// cleanup after the loop, so a pellet without hits uses continue, not return.
void WeaponCartridge::ShotBullet(WeaponHandBase* weapon, Vector2 rayPosition, float globalAngle, float distToAim,
                                 const RaycastSortMethod& sortMethod) {
    if (!weapon) return;
    const int32_t owner = weapon->GetInstanceID();
    EnableEntityTriggers(owner);
    // Bodies may have switched their colliders just now; the table starts afresh.
    ++Lookup().traceDepth;
    InvalidateLookup();
    distLastAim = distToAim;
    // The damage walk stops when its count equals numsMax. A value of 0 would never be equal, and
    // the pellet would not be stopped by the count.
    hitsBullet.numsMax = std::max(hitsBullet.numsMax, 1);
    // Asked once per shot, since the pellets all start from the same point.
    engine::Physics2D::OverlapPointAllNonAlloc(collidersOverlap, rayPosition, layerBodies);

    for (int c = 0; c < bullets; ++c) {
        shotBullet =
            game::ShotBullet(rayPosition, GetAngle(globalAngle, angleRandom * weapon->scaleAngleScatter, angleSpread,
                                                   static_cast<float>(c), static_cast<float>(bullets)));
        engine::Physics2D::RaycastAllNonAlloc(rayHits, rayPosition, shotBullet.rayDirection, distance, layerBodies);
        // Kept before filtering, for HitBullet::raycastBulletHits.
        lastRayHits = rayHits;

        // Bodies the muzzle is inside of are not hit.
        if (!collidersOverlap.empty())
            std::erase_if(rayHits, [this](const RaycastHit2D& h) {
                return std::find(collidersOverlap.begin(), collidersOverlap.end(), h.collider.get()) !=
                       collidersOverlap.end();
            });
        if (rayHits.empty()) continue;

        if (sortMethod) sortMethod(rayHits);

        // One hit per object (the first of each), and none on the parent or a child of an
        // earlier kept hit; one pass, in order.
        {
            // Seen objects; kept transforms and their parents (a none kept is related to
            // nothing): t is related to a kept k when t's parent is k or k's parent is t.
            static PointerMap<bool> seen, keptSelf, keptParents;
            seen.Reset(rayHits.size());
            keptSelf.Reset(rayHits.size());
            keptParents.Reset(rayHits.size());
            size_t out = 0;
            for (size_t i = 0; i < rayHits.size(); ++i) {
                const engine::GameObject* g = ObjectOf(rayHits[i]);
                // Hits without a collider share the null key, so at most one of them stays; the
                // damage walk passes over it.
                if (!seen.Insert(g, true)) continue;
                const engine::Transform* t = TransformOf(rayHits[i]);
                if (t) {
                    const engine::Transform* tp = t->parent();
                    // Say B has parent A and child C. With B kept, later hits on A and C are
                    // dropped, while another child of A stays. Only direct parents are compared,
                    // so a child of C stays too.
                    if ((tp && keptSelf.Find(tp)) || keptParents.Find(t)) continue;
                    keptSelf.Insert(t, true);
                    if (tp) keptParents.Insert(tp, true);
                }
                if (out != i) rayHits[out] = std::move(rayHits[i]);
                ++out;
            }
            rayHits.resize(out);
        }
        // Leg swap.
        if (rayHits.size() >= 2 && engine::Random::value() >= 0.5f) {
            IWeaponCartridgeEntity* first = GetEntity(rayHits[0].collider.get());
            // In half of the cases the second hit moves to the front when the first body says the
            // two objects are interchangeable, so either can take the first damage.
            if (first && first->IsHitToIdenticalTriggers(const_cast<engine::GameObject*>(ObjectOf(rayHits[0])),
                                                         const_cast<engine::GameObject*>(ObjectOf(rayHits[1]))))
                std::swap(rayHits[0], rayHits[1]);
        }
        // Group filter.
        if (hitsBullet.numsMax >= 2 && rayHits.size() >= 2) {
            // Kept hits are packed at the front, in order.
            size_t out = 1;
            // The first hit is always kept, and each later one is measured against the last kept
            // hit.
            IWeaponCartridgeEntity* lastEntity = GetEntity(rayHits[0].collider.get());
            for (size_t i = 1; i < rayHits.size(); ++i) {
                const RaycastHit2D& last = rayHits[out - 1];
                IWeaponCartridgeEntity* e = GetEntity(rayHits[i].collider.get());
                const bool nextGroup =
                    e && e == lastEntity && e->IsHitToNextGroup(last.collider.get(), rayHits[i].collider.get());
                // With a range of 0.25 to 1 and hits at 3, 3.125, 3.75 and 5, the second is too
                // close to 3 and goes, 3.75 stays, and 5 goes because it lies 1.25 past 3.75.
                // Within one body, IsHitToNextGroup can keep a hit whatever its distance.
                if (nextGroup || hitsBullet.IsHitRangeDist(last.distance, rayHits[i].distance)) {
                    if (out != i) rayHits[out] = std::move(rayHits[i]);
                    ++out;
                    lastEntity = e;
                }
            }
            rayHits.resize(out);
        }
        if (hitsBullet.modeHit == ModeHit::RANDOM_ONCE && static_cast<int>(rayHits.size()) > hitsBullet.numsMin) {
            const int pick = engine::Random::Range(0, static_cast<int>(rayHits.size()));
            // Copied out first, because assign overwrites the list the picked hit lies in.
            RaycastHit2D one = rayHits[static_cast<size_t>(pick)];
            rayHits.assign(1, one);
        }
        if (hitsBullet.modeHit == ModeHit::RANDOM_FIRST && static_cast<int>(rayHits.size()) > hitsBullet.numsMin) {
            // At most all but one hit are dropped, so the list keeps a front element: with 4 hits
            // n is 0 to 3, and n = 2 leaves the third and fourth.
            const int n = engine::Random::Range(0, static_cast<int>(rayHits.size()));
            rayHits.erase(rayHits.begin(), rayHits.begin() + n);
            raycastHit = rayHits[0];
            IWeaponCartridgeEntity* firstEntity = GetEntity(raycastHit.collider.get());
            const engine::PhysicsMaterial2D* firstMat = MaterialOf(raycastHit);
            for (size_t i = 1; i < rayHits.size();) {
                if (GetEntity(rayHits[i].collider.get()) == firstEntity && MaterialOf(rayHits[i]) != firstMat)
                    rayHits.erase(rayHits.begin() + static_cast<long>(i));
                else ++i;
            }
        }

        // Damage walk.
        float scale = 1.0f;
        int k = 0;
        for (const RaycastHit2D& hit : rayHits) {
            const Collider2D* col = hit.collider.get();
            // Hits without a material are passed over: they neither weaken the pellet nor count
            // towards numsMax.
            if (!col || !col->sharedMaterial()) continue;
            materialDamage = PhysicsMaterialMultiply::GetScaleDamage(col->sharedMaterial(), damageMultiply);
            // The running scale carries over from body to body. With scaleFirst 0.8 and
            // scaleThrough 0.5 the first hit gets 0.8 and 0.4 goes on; a next material with
            // scaleFirst 1.5 is hit at 0.6.
            scale *= materialDamage.scaleFirst;
            // The weapon's damageScale goes into the hit only, not into the running scale, so it
            // has no say in when the pellet stops.
            hitBullet = HitBullet(this, shotBullet, weapon, hit, scale * weapon->damageScale);
            entity = hitBullet.entity;
            weapon->OnHitBullet(hitBullet);
            OnHitBullet(hitBullet);
            // The weapon and the cartridge hear of each walked hit, but only a registered body
            // with the right tag is told and adds to totalDamage. An empty tagEntity accepts any
            // registered body.
            if (hitBullet.entity && (tagEntity.empty() || hitBullet.entity->CompareTag(tagEntity))) {
                hitBullet.entity->OnHitBullet(hitBullet);
                weapon->totalDamage += hitBullet.damage;
            }
            // A handler may have changed a body's colliders or the registry.
            RevalidateLookup();
            // Both random modes end after one counted hit; only FIRST goes on, up to numsMax hits.
            if (hitsBullet.modeHit != ModeHit::FIRST || k + 1 == hitsBullet.numsMax) break;
            scale *= materialDamage.scaleThrough;
            if (PhysicsMaterialMultiply::StopBullet(scale, materialDamage.scaleThrough, materialDamage.stopBulletDamage))
                break;
            ++k;
        }
    }

    --Lookup().traceDepth;
    InvalidateLookup();
    // Does nothing when another owner held the colliders on before this shot.
    DisableEntityTriggers(owner);
    const Vector2 d = shotBullet.rayDirection;
    const float len = d.magnitude();
    rayGizmos.origin = engine::Vector3(rayPosition.x, rayPosition.y, 0);
    // Keeps the direction of the last pellet at unit length; the length test avoids a division by
    // zero.
    rayGizmos.direction = len > 0.00001f ? engine::Vector3(d.x / len, d.y / len, 0) : engine::Vector3::zero();
    collidersOverlap.clear();
    entity = nullptr;
}

// Chooses between a high priority body and a lower one by the aim distance, looking at
// neighbouring pairs until one decides. With fewer than two hits the mode stays Dead and the list
// is left as it is.
void WeaponCartridge::DefaultRaycastSort(std::vector<RaycastHit2D>& hits) {
    const float aim = distLastAim;
    entityAimMode = BulletHitMode::Dead;
    for (size_t i = 0; i + 1 < hits.size(); ++i) {
        IWeaponCartridgeEntity* a = GetEntity(hits[i].collider.get());
        IWeaponCartridgeEntity* b = GetEntity(hits[i + 1].collider.get());
        if (!a) continue;
        if (a->IsHighPriorityBullet()) {
            entityAimMode = BulletHitMode::Alive;
            break;
        }
        if (b && b->IsHighPriorityBullet()) {
            const float di = hits[i].distance, dn = hits[i + 1].distance;
            // The line lies a quarter of the way from the lower priority hit to the high priority
            // one: with hits at 4 and 8 it is 5, so an aim of 5.5 passes over the nearer body and
            // 4.5 settles on it.
            entityAimMode = aim > di + 0.25f * (dn - di) ? BulletHitMode::Alive : BulletHitMode::Dead;
            break;
        }
    }
    if (entityAimMode == BulletHitMode::Alive) {
        // A living body met first: dead bodies in the way are passed over.
        for (size_t i = 0; i < hits.size() && hits.size() > 1;) {
            IWeaponCartridgeEntity* e = GetEntity(hits[i].collider.get());
            // Hits on no registered body stay in place, so they can still come before the living
            // one.
            if (e && !e->IsHighPriorityBullet()) hits.erase(hits.begin() + static_cast<long>(i));
            else ++i;
        }
    } else {
        // Aimed at a corpse: the body whose hit lies closest to the aim distance is the target.
        deadEntity = nullptr;
        float best = 9999.0f;
        for (const auto& h : hits) {
            IWeaponCartridgeEntity* e = GetEntity(h.collider.get());
            if (!e) continue;
            const float diff = std::fabs(aim - h.distance);
            // The strict test lets the earlier hit win a tie. With aim 6 and bodies at 3, 5.5 and
            // 9 the middle one is chosen, and the hit at 3 is then cut from the front.
            if (diff < best) {
                best = diff;
                deadEntity = e;
            }
        }
        // Without a registered body among the hits there is no target, and the list stays whole.
        if (deadEntity)
            while (hits.size() > 1 && GetEntity(hits[0].collider.get()) != deadEntity) hits.erase(hits.begin());
    }
}

}  // namespace game
