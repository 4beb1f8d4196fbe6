// One physics part of a zombie: its rigid body and the sprite that the body carries while the
// part is physical. Off, the body rests and the animator moves the sprite; on, the body
// simulates on the zombie's floor line and the sprite follows it, drawn `slideRagdoll` above.
// A switch names the activation code it expects and the one it sets, so a limb cut off (258)
// is never pulled back by the whole body's get-up (147).
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class ZombieInHome;

class RigidbodyRender {
public:
    RigidbodyRender(engine::Rigidbody2D* body, engine::SpriteRenderer* spriteRender, ZombieInHome* zombie);

    engine::ObjectRef<engine::Rigidbody2D> body;
    engine::ObjectRef<engine::Transform> render;
    engine::ObjectRef<engine::Transform> startRenderParent;
    engine::Vector3 startRenderPosition{};
    engine::Vector3 startRenderRotation{};
    engine::Vector3 startRenderScale{1, 1, 1};
    engine::ObjectRef<engine::SpriteRenderer> spriteRender;
    engine::ObjectRef<engine::SpriteRenderer> meatRender;
    engine::ObjectRef<engine::SpriteRenderer> boneRender;
    engine::ObjectRef<ZombieInHome> zombie;
    engine::Vector3 slideRagdoll{};
    int activationCode = 0;
    bool enabled = false;
    std::string startRenderName;
    float velocityMax = 0;
    float angularMax = 0;
    float enableTime = 0;
    float disableTime = 0;
    float timeIgnoreImpulse = 0;
    float ragdollStartAngle = 0;
    engine::Vector3 ragdollStartPosition{};
    float clipTargetAngle = 0;
    engine::Vector3 clipTargetPosition{};

    void Enable(int currentCode, int newCode);
    void Disable(int currentCode, int newCode);
    void DisableToScene(int newCode);
    // While on: the sprite takes the body's pose plus the slide.
    void Update();
    void AddImpulse(engine::Vector2 force, engine::Vector2 position);
    engine::Vector2 slideRagdoll2D() const { return {slideRagdoll.x, slideRagdoll.y}; }
    void SetVelocityMax(float maxVelocity, float maxAngular) {
        velocityMax = maxVelocity;
        angularMax = maxAngular;
    }
    void SetTimeIgnoreImpulse(float timeIgnore);
    // The body simulates now.
    bool simulated() const;

private:
    bool CodeAllows(int currentCode) const { return activationCode == 0 || activationCode == currentCode; }
};

}  // namespace game
