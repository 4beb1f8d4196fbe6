/*
 * Builds a cartridge kind's pools of blood effects and answers bullet hits with effects and at
 * most one sound per millisecond. StartWeapon prepares the pools, so it has to run before
 * RunOnceBlood and GetObjectsHits draw on them. Objects enter a process-wide registry in the
 * constructor and leave it in the destructor; StartWeapon walks a copy of that registry to find
 * pools made from the same drops object.
 */
#include "game/damage/WeaponEffectsHits.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/damage/BloodBase.h"

namespace game {

namespace {
// Never destroyed: assets kept in static storage elsewhere leave it at exit, in whatever order
// the statics go.
std::vector<WeaponEffectsHits*>& Registry() {
    static auto* r = new std::vector<WeaponEffectsHits*>;
    return *r;
}
}  // namespace

WeaponEffectsHits::WeaponEffectsHits() { Registry().push_back(this); }

// Both lists hold raw pointers, so the object has to leave them before its memory goes.
WeaponEffectsHits::~WeaponEffectsHits() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    std::erase(allLists, this);
}

const std::vector<WeaponEffectsHits*>& WeaponEffectsHits::Loaded() { return Registry(); }

void WeaponEffectsHits::StartWeapon() {
    // A set parent marks the pools as built, so a repeated call leaves them alone.
    if (parent || !WeaponCartridge::effectsHitIsEnabled) {
        allLists.clear();
        return;
    }
    allLists = Registry();
    parent = engine::GameObject::Create(name().empty() ? "WeaponEffectsHits" : name());
    for (EffectHitMaterial& e : effectsHitsMaterials) {
        for (WeaponEffectsHits* other : allLists) {
            if (other == this) continue;
            for (const EffectHitMaterial& o : other->effectsHitsMaterials)
                if (o.drops && o.drops == e.drops) e.ListUpdate(o.sceneBlood);
        }
        e.ListUpdate(parent.get());
    }
    allLists.clear();
}

void WeaponEffectsHits::OnHitBullet(const HitBullet& hit, const engine::PhysicsMaterial2D* material) {
    if (!WeaponCartridge::effectsHitIsEnabled) return;
    for (EffectHitMaterial& e : effectsHitsMaterials)
        if (e.Matches(material)) e.OnHitBullet(hit);
    // Time is cut to whole milliseconds: hits at 2.0151 s and 2.0154 s both give 2015, and the
    // second stays silent.
    const float now = std::floor(engine::Time::time * 1000.0f);
    if (timePlaySound == now || soundsHit.empty() || !hit.weapon || !hit.weapon->audioSource) return;
    timePlaySound = now;
    // The same material object matches, and so does another one of equal name. The first match
    // ends the search, even when its sound is unset.
    for (const SoundHitBullet& s : soundsHit) {
        if (!s.material || !material || (s.material.get() != material && s.material->name() != material->name()))
            continue;
        if (s.sound) hit.weapon->audioSource->PlayOneShot(s.sound, s.volumeScale);
        break;
    }
}

void WeaponEffectsHits::RunOnceBlood(engine::Transform* headLegBody, engine::Vector3 globalPosition,
                                     engine::Vector3 lineMove, float ground, const engine::PhysicsMaterial2D* material) {
    if (!WeaponCartridge::effectsHitIsEnabled) return;
    for (EffectHitMaterial& e : effectsHitsMaterials)
        if (e.Matches(material))
            if (BloodBase* b = e.GetCurrentBlood(headLegBody))
                b->OnGetDrops(headLegBody, globalPosition, lineMove, ground);
}

const std::vector<engine::ObjectRef<BloodBase>>& WeaponEffectsHits::GetObjectsHits(const engine::GameObject* sample) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<engine::ObjectRef<BloodBase>> none;
    if (!sample) return none;
    for (const EffectHitMaterial& e : effectsHitsMaterials)
        for (const auto& b : e.sceneBlood)
            if (b && b->gameObject() == sample) return e.sceneBlood;
    return none;
}

}  // namespace game
