// What a hand weapon needs of the character that carries it. The player component implements
// it; a weapon finds it on its own object or above it (inactive ones included).
#pragma once

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

struct HitBullet;
class WeaponHandBase;

class IWeaponHolder {
public:
    virtual ~IWeaponHolder() = default;
    // The character's audio source: the weapons play their shot sounds on it, and every sprite
    // renderer under its object can be bound to a weapon clip layer.
    virtual engine::AudioSource* GetWeaponAudioSource() = 0;
    // The character's own transform (parent of ejected shells and dropped magazines; the
    // floor height of a falling silencer).
    virtual engine::Transform* GetHolderTransform() = 0;
    virtual void OnReloadStart(WeaponHandBase* weapon) = 0;
    virtual void OnReloadComplete(WeaponHandBase* weapon) = 0;
    virtual void OnShotWeapon(WeaponHandBase* weapon) = 0;
    virtual void OnHitBullet(const HitBullet& hit) = 0;
    // The aim control is shown and no weapon swing runs.
    virtual bool isReadyToShot() const = 0;
    virtual bool IsPlayAngleWeaponMove() const = 0;
    // Swing of the weapon arm from its current angle to targetAngle in `time` seconds.
    virtual void PlayAngleWeaponMove(float targetAngle, float time) = 0;
    // Swing from the current angle back to the last aim angle.
    virtual void PlayAngleWeaponMove(float time) = 0;
};

}  // namespace game
