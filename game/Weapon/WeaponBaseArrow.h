// The base of a flying projectile of a projectile cartridge (arrows, rockets, burning
// projectiles): the weapon and cartridge that launched it, the body it was aimed at, which
// colliders met by its look-ahead ray stop it, and the order of the hits its traced shot keeps.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/Weapon/HitBullet.h"
#include "game/Weapon/IWeaponCartridgeEntity.h"
#include "game/Weapon/WeaponHandBase.h"

namespace engine {
class Collider2D;
}

namespace game {

class WeaponCartridgeArrows;

// A registered body held weakly: it reads as none once the body's object is gone.
class EntityHandle {
public:
    EntityHandle() = default;
    EntityHandle(IWeaponCartridgeEntity* e) { Reset(e); }
    EntityHandle& operator=(IWeaponCartridgeEntity* e) {
        Reset(e);
        return *this;
    }
    IWeaponCartridgeEntity* get() const { return object_ ? entity_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    void Reset(IWeaponCartridgeEntity* e) {
        entity_ = e;
        object_ = e ? e->gameObject() : nullptr;
    }
    IWeaponCartridgeEntity* entity_ = nullptr;
    engine::ObjectRef<engine::GameObject> object_;
};

class WeaponBaseArrow : public engine::Component {
    ZS_COMPONENT(WeaponBaseArrow)
public:
    engine::ObjectRef<WeaponHandBase> weapon;
    WeaponCartridgeArrows* cartridge = nullptr;
    EntityHandle entityToHit;
    // Raised just before each traced hit is handed to the projectile.
    WeaponEvent<WeaponBaseArrow*> onHitToTrigger;

    static inline IWeaponCartridgeEntity* triggerEntity = nullptr;

    virtual void OnFire() {}
    // Whether a collider met by the look-ahead ray stops this projectile: always without a
    // target; else for a collider of no registered body, when both that body and the target
    // are alive (or just died), or when it is the target itself.
    virtual bool IsTriggerToShot(engine::Collider2D* trigger, IWeaponCartridgeEntity* target);
    virtual void OnHitBullet(HitBullet) {}
    // With a living body among the hits, only the living bodies' hits are kept.
    virtual std::vector<engine::RaycastHit2D> RaycastSort(const std::vector<engine::RaycastHit2D>& rayHits);

    void OnDestroy() override;

private:
    friend class WeaponCartridgeArrows;
    int triggerOwner_ = 0;  // the launching cartridge's id, which holds the hit colliders on
};

}  // namespace game
