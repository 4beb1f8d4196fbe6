// Zombie type settings and the small value records that dress a new zombie: tints, sprite
// variants, the meat that goes with a skin, random start damage, animator start parameters.
// `ZombieCharacteristic` is a data asset (the persons' settings of the saving-people mode
// derive from it); its instance fields are scene data that no game code reads, but its
// class-wide `randomSkin` is the running offset of every sprite-variant pick.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Animator;
struct AnimatorStateInfo;
}  // namespace engine

namespace game {

class ZombieInHome;

// An animator parameter set at a zombie's set-up: `boolValue` for a bool parameter,
// `floatValue` for a float one; `value` is the bool a spawner sets with the same record.
struct ZombieAnimatorStartParameter {
    std::string parameterName;
    bool value = false;
    bool boolValue = false;
    float floatValue = 0;
};

// Variants for the renderers that show `replace` (or, failing that, one of `sprites`).
// `lastSelected` is a running offset advanced at every pick.
struct RandomSpriteName {
    engine::SpritePtr replace;
    std::vector<engine::SpritePtr> sprites;
    int lastSelected = 0;
};

// A renderer that shows `skin` gets `meat` on its meat layer.
struct MeatSkinBySprite {
    engine::SpritePtr skin;
    engine::SpritePtr meat;
};

// One body render that may start damaged: each rectangle is a hole area in `render`'s local
// space (x, y the centre; width, height the half extents).
struct BodyDamagePointList {
    engine::ObjectRef<engine::SpriteRenderer> render;
    float random = 0;
    int maxHoles = 0;
    float scaleHoles = 1;  // not read
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> nearbyRender;
    std::vector<engine::Rect> localRects;
};

struct PhysicMaterialSprite {
    engine::SpritePtr sprite;
    engine::PhysicsMaterial2DPtr material;
};

struct AreaNameEnabled {
    std::string areaName;
    bool enabled = false;
};

// Editor data of a strike state; nothing calls its test.
struct AnimatorStateMoveProperty {
    std::string state;
    float attackDist = 0;
    float loopAttackDist = 0;
    bool useClipName = false;
    std::vector<std::string> walkStateList;
    std::string parameterName;
    bool parameterValue = false;
    bool transitionBreak = false;
    float crossFadeTime = 0;
    std::string stateLoop;
    std::string walkToPlayer;
    float walkCrossFade = 0;

    bool IsHitState(const engine::AnimatorStateInfo& currentState, const engine::Animator& animator);
};

// What the editor draws for a kind: a wire box of the slide around the zombie and a line
// from the zombie to the zombie plus the slide, in one colour.
struct ZombieOutline {
    engine::Color color;
    engine::Vector3 boxCenter;
    engine::Vector3 boxSize;
    engine::Vector3 lineFrom, lineTo;
};

class ZombieCharacteristic : public engine::Object {
public:
    static inline int randomSkin = 0;

    engine::Vector2 slide{0, 0};
    int damageStrike = 1;
    float damageBarricade = 1;
    int health = 10;
    engine::AnimatorControllerPtr animatorController;
    std::vector<std::string> animationStart;
    std::vector<engine::Color> colorsBody, colorsLegs;
    std::vector<RandomSpriteName> randomSprites;
    bool damageSkin = true;
    std::vector<PhysicMaterialSprite> physicsMaterialSprites;
    std::vector<engine::SpritePtr> switchRenders;
    std::vector<AreaNameEnabled> areaDamageDisable;

    ~ZombieCharacteristic() override = default;
    // Editor only: the outline of a zombie of this kind.
    virtual ZombieOutline Outline(const ZombieInHome& zombie) const;
};

using ZombieCharacteristicPtr = std::shared_ptr<ZombieCharacteristic>;

}  // namespace game
