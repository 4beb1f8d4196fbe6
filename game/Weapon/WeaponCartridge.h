// An ammunition type (a data asset) and the shot tracing of ray-cast bullets: pellet angles,
// the ray of each pellet through everything on the body layers, the filters and the ordering
// of its hits, the damage walk with its falling scale, and the process-wide registry of
// hittable bodies whose hit colliders are switched on only while a shot is traced.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "game/Weapon/HitBullet.h"
#include "game/Weapon/ShotBullet.h"

namespace engine {
class Sprite;
}

namespace game {

class IWeaponCartridgeEntity;
class WeaponHandBase;

// How many bodies a pellet passes.
enum class ModeHit { FIRST = 0, RANDOM_ONCE = 1, RANDOM_FIRST = 2 };

struct HitsBullet {
    ModeHit modeHit = ModeHit::FIRST;
    int32_t numsMin = 1;
    int32_t numsMax = 1;
    float distHitsMin = 0;
    float distHitsMax = 0;

    HitsBullet() = default;
    // Stores the absolute distances and raises both counts to at least 1.
    HitsBullet(int32_t numsMin, int32_t numsMax, float distHitsMin, float distHitsMax, ModeHit modeHit);
    // d = current - first within [distHitsMin, distHitsMax].
    bool IsHitRangeDist(float distFirstHit, float distCurrentHit) const;
    // Raises both counts to at least 1; a random count from numsMin to numsMax inclusive.
    int32_t GetRandomNumHits();
};

// Factors of one physics material for one cartridge.
struct PhysicsMaterialMultiply {
    engine::PhysicsMaterial2DPtr material;
    float scaleFirst = 0;        // factor of the hit on this material
    float scaleThrough = 0;      // factor of what passes through; 0 stops the pellet
    float stopBulletDamage = 0;  // stop when the running scale falls below this (0 = never)
    float editorDamage = 0;

    // The first entry whose material's name equals materialHit's; (materialHit, 1, 1, 0, 0)
    // when none matches.
    static PhysicsMaterialMultiply GetScaleDamage(const engine::PhysicsMaterial2DPtr& materialHit,
                                                  const std::vector<PhysicsMaterialMultiply>& list);
    static bool StopBullet(float scaleDamage, float scaleThrough, float stopBulletDamage);
    // The same rule for the entry found by name; false when there is none.
    static bool StopBullet(float scaleDamage, const engine::PhysicsMaterial2DPtr& materialHit,
                           const std::vector<PhysicsMaterialMultiply>& list);
};

// Hit effects of a cartridge per physics material (pooled gore and hit sounds).
class IWeaponEffectsHits {
public:
    virtual ~IWeaponEffectsHits() = default;
    // Builds the pools when the cartridge starts with a weapon.
    virtual void StartWeapon() = 0;
    virtual void OnHitBullet(const HitBullet& hit, const engine::PhysicsMaterial2D* material) = 0;
};

// A cartridge whose fired case is thrown out as a shell.
class IPatronWithShell {
public:
    virtual ~IPatronWithShell() = default;
    virtual std::shared_ptr<engine::Sprite> GetShellSkin() = 0;
};

// One registry entry. It also keeps the life token of the body's scene object, so a body that
// went away without leaving the registry is passed over instead of being called.
class EntityTriggers {
public:
    explicit EntityTriggers(IWeaponCartridgeEntity* e);
    IWeaponCartridgeEntity* entity = nullptr;
    bool alive() const { return !token_ || *token_; }
    void SetActiveTriggers(bool value);

private:
    std::shared_ptr<engine::Object*> token_;
};

struct Ray3D {
    engine::Vector3 origin{};
    engine::Vector3 direction{};
};

class WeaponCartridge : public engine::Object {
public:
    enum class BulletHitMode { Alive = 0, Dead = 1, Default = 2 };
    // Orders (and thins out) the hits of one pellet in place.
    using RaycastSortMethod = std::function<void(std::vector<engine::RaycastHit2D>& rayHits)>;

    std::string idString = "5.45x39";
    std::string uiName;
    int32_t totalStockNum = -1;  // -1: unlimited
    int32_t bullets = 1;
    float angleRandom = 0;
    float angleSpread = 0;
    float damage = 1;
    float impulse = 5;
    float velocityMax = 0;
    float distance = 0;
    HitsBullet hitsBullet{1, 1, 0, 0, ModeHit::FIRST};
    std::vector<PhysicsMaterialMultiply> damageMultiply;
    std::string tagEntity;
    std::vector<engine::Object*> skillObjectTags;
    engine::LayerMask layerBodies{};
    IWeaponEffectsHits* effectsHits = nullptr;
    float angleRad = 0;
    std::vector<HitBullet> bulletHits;
    Ray3D rayGizmos;
    float distLastAim = 0;
    game::ShotBullet shotBullet;
    HitBullet hitBullet;
    std::vector<engine::RaycastHit2D> rayHits;
    std::vector<engine::RaycastHit2D> lastRayHits;
    std::vector<engine::Collider2D*> collidersOverlap;
    engine::RaycastHit2D raycastHit;
    BulletHitMode entityAimMode = BulletHitMode::Dead;
    IWeaponCartridgeEntity* entity = nullptr;
    IWeaponCartridgeEntity* deadEntity = nullptr;
    PhysicsMaterialMultiply materialDamage;

    static inline bool effectsHitIsEnabled = true;
    static inline bool infiniteAmmo = false;
    static inline int32_t idTriggers = 0;
    static inline std::vector<std::shared_ptr<EntityTriggers>> entities;  // null = empty slot
    static inline std::vector<std::shared_ptr<EntityTriggers>> oldArray;
    static inline std::vector<engine::RaycastHit2D> tempArray;

    WeaponCartridge() = default;
    ~WeaponCartridge() override = default;

    // ---- virtual steps ----
    virtual void OnWeaponDrawGizmos(WeaponHandBase*) {}
    virtual void OnWeaponSelectedDrawGizmos(WeaponHandBase*) {}
    virtual void StartWeapon(WeaponHandBase* weapon);
    virtual void OnWeaponSwitch(WeaponHandBase*) {}
    virtual void Shot(WeaponHandBase*, float) {}
    virtual void OnHitBullet(HitBullet) {}
    virtual float GetScaleScoresBullet() { return 1.0f / static_cast<float>(bullets); }

    // ---- stock ----
    WeaponCartridge* OnAddToWeapon(WeaponCartridge* defaultCartridge);
    void OnRemoveFromWeapon();

    // ---- the trace ----
    void ShotBullet(WeaponHandBase* weapon, float distToAim);
    void ShotBullet(WeaponHandBase* weapon, engine::Vector2 rayPosition, float globalAngle, float distToAim);
    void ShotBullet(WeaponHandBase* weapon, engine::Vector2 rayPosition, float globalAngle, float distToAim,
                    const RaycastSortMethod& sortMethod);
    void DefaultRaycastSort(std::vector<engine::RaycastHit2D>& hits);
    static float GetAngle(float globalAngleWeapon, float angleScatter, float evenlySpread, float currentArrow,
                          float totalArrows);

    // ---- registry of hittable bodies ----
    static void AddEntityTriggers(IWeaponCartridgeEntity* entity);
    static void RemoveEntityTriggers(IWeaponCartridgeEntity* entity);
    static IWeaponCartridgeEntity* GetEntity(const engine::Collider2D* trigger);
    static void EnableEntityTriggers(int32_t idShot);
    static void DisableEntityTriggers(int32_t idShot);
    static std::vector<engine::RaycastHit2D> RaycastRemove(const std::vector<engine::RaycastHit2D>& arrayList,
                                                           int removeIndex);
    // Number of slots in use (they are always at the front).
    static int CountEntities();

private:
    // While a shot is traced, collider-to-body answers come from a table built from the
    // registry; it is dropped whenever the registry changes or a hit handler changed a body's
    // collider list, and built again on the next question.
    struct EntityLookup;
    static EntityLookup& Lookup();
    static void InvalidateLookup();
    static void RevalidateLookup();
    static IWeaponCartridgeEntity* ScanEntity(const engine::Collider2D* trigger);
};

// The plain bullet type: traces every pellet as a ray.
class WeaponBulletLine : public WeaponCartridge, public IPatronWithShell {
public:
    std::shared_ptr<engine::Sprite> shellSkin;

    void StartWeapon(WeaponHandBase* weapon) override;
    void OnWeaponSwitch(WeaponHandBase*) override {}
    void Shot(WeaponHandBase* weapon, float distToAim) override { ShotBullet(weapon, distToAim); }
    std::shared_ptr<engine::Sprite> GetShellSkin() override { return shellSkin; }
};

}  // namespace game
