// What a firearm calls at a shot to make it visible: the muzzle effect chain and the ejector
// of shells and magazines with the shell objects it throws.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class WeaponCartridge;

// A muzzle effect (flash, smoke) on a sprite-animated object under the weapon; the concrete
// effect components derive from it.
class WeaponShotEffectBase : public engine::Component {
public:
    // Starts this effect and the effects chained after it.
    virtual void OnFire() = 0;
    // Its sprite animation still plays from an earlier shot.
    virtual bool IsAnimationPlaying() const = 0;
};

// A thrown shell or magazine: flies under gravity, lands, slides and rests (or fades).
class WeaponShell : public engine::Component {
    ZS_COMPONENT(WeaponShell)
public:
    bool hide = false;
    float ground = 0;
    float timeSlide = 1;
    float slideOnGround = 1;
    int rotationGroundMin = 0, rotationGroundMax = 0;
    float normalDist = 1;

    int speedRotate = 0;
    engine::Vector3 speed{};
    engine::SpriteRenderer* render = nullptr;
    float startPosition = 0;
    int startRenderSortingOrder = 0;
    float currentTimerSlide = 0;
    engine::Vector2 gravity{};
    float currentGround = 0;
    engine::Vector3 position{};
    float deltaTime = 0;

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void Reset(engine::Transform* parent, engine::Vector3 position, std::shared_ptr<engine::Sprite> sprite,
               float angleMove, float impulse, float angleRotation, int speedRotate);
    // The shared holder object "WeaponShells".
    static engine::Transform* GetParent();

private:
    bool landed_ = false;
    bool ownDisable_ = false;
};

// Ejector of shells (and of the full and empty magazines of a rifle), held by a firearm.
struct SourceWeaponShell {
    int frame = 0;  // clip frame at which the shells fly; 0 = at the shot
    WeaponShell* original = nullptr;
    int numCreate = 0;
    engine::Vector2 position{};
    int angleRotation = 0, angle = 0, angleScatter = 0;
    float impulse = 0;
    int angleSpeedMin = 0, angleSpeedMax = 0;
    std::shared_ptr<engine::Sprite> skin;
    int quantity = 1;
    std::vector<engine::ObjectRef<WeaponShell>> shells;
    int current = 0;
    std::vector<std::shared_ptr<engine::Sprite>> lastShotPatron;
    int idLastPatron = 0;

    // Made when the weapon is created, with the weapon's name.
    void Setup(const std::string& weaponName);
    // Remembers the skin of the fired cartridge.
    void OnFire(WeaponCartridge* patron);
    // Throws `quantity` shells from the weapon.
    void Reset(engine::Transform* parent, engine::Transform* weapon);
};

}  // namespace game
