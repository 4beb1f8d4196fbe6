// What area reactions do to a zombie's body beyond lost health: the meat that shows under a
// damaged skin, sounds of flesh torn, and the loss of limbs when a sprite is swapped for a
// damaged copy, a joint breaks, a part is torn off its joints or a limb is cut in two. Lost
// limbs set the animator's lost-limb bools, can drop the zombie into a ragdoll, and kill it
// when both arms and both legs are gone (or when a reaction says so, or the head comes off).
// It sits beside the zombie on the same object and subscribes to the reactions of the
// zombie's areas just before its first frame.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Area/AreaBody.h"
#include "game/damage/ParametersDamageSprites.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class BreakSpriteRender;
class DamageOfSprite;
class DestroyBodyJoints;
class DestroyJoint;
class RigidbodyRender;
class SpliceBody;
class ZombieInHome;

class ZombieWounds : public engine::Component {
    ZS_COMPONENT(ZombieWounds)
public:
    engine::ObjectRef<ZombieInHome> zombie;
    ParametersDamageSprites newAddedHole;  // the damage looked up last by OnDamageSprite

    // Subscribes the listeners to every area of the zombie; runs once (Start calls it).
    void Wire();

    // The first physics part drawn by `body` that has a meat layer shows it.
    void ShowMeat(engine::Transform* body);
    // A part of the body is lost.
    void OnLegsBreak(engine::GameObject* leg, bool playRagdoll);

    void OnDamageSprite(AreaBody& area, DamageOfSprite& areaComp);
    void OnBreakSpriteRender(AreaBody& area, BreakSpriteRender& areaComp);
    void OnDestroyJoint(AreaBody& area, DestroyJoint& areaComp);
    void OnDestroyBodyJoints(AreaBody& area, DestroyBodyJoints& areaComp);
    void OnSpliceBody(AreaBody& area, SpliceBody& spliceBodyArea);

    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void PlaySliceSound();
    void LosePart(RigidbodyRender& part);
    void RecheckArrows(engine::SpriteRenderer* render);
    // Destroys the leg spring joint when the test says it hangs on one of the bodies.
    template <class Test> void DestroyLegJointIf(Test test);
    bool wired_ = false;
};

}  // namespace game
