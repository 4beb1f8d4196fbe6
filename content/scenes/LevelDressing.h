// Dressing shared by the level scenes: seeded wall pieces (a picture, a poster seen once per
// run, a stain, a lamp with its glow), dead bodies in recorded postures, furniture that keeps
// off doors, windows (with the wall-break trigger of a broken one), use areas with their
// pulsing signal, and the dressing of the numbered, waves and crowd levels by their look.
#pragma once
#include <vector>

#include "content/art/PlayerRig.h"
#include "content/data/LevelsData.h"
#include "content/scenes/LevelBuild.h"
#include "engine/core/Engine.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {
class InteractionArea;
}

namespace content::dressing {

// Everything a level built outside the numbered levels' builder shares: camera, shell, HUD,
// player with its controls (and the flashlight in a dark level), the fade, the pause window's
// order and the advertisement controller. The zombies count of the HUD is hidden.
struct LevelFrame {
    PlayerRigParts rig;
    level::Hud hud;
};
LevelFrame BuildLevelFrame(const LevelSetup& s, engine::Color sky);

engine::SpriteRenderer* Prop(const char* name, engine::Transform* parent, const engine::SpritePtr& s,
                             engine::Vector3 pos, const char* layer, int order);
game::InteractionArea* UseArea(engine::GameObject* on, float radius);
void DressWall(engine::Transform* parent, float x, float y, int index, float lampY);
void DeadBody(engine::Transform* parent, float x);
void Furnish(engine::Transform* parent, const std::vector<engine::Vector2>& points, int pieces,
             const std::vector<engine::SpritePtr>& doors);
std::vector<engine::SpritePtr> DoorSprites();
engine::Prefab WallBreakTrigger();
void Window(engine::Transform* parent, float x, bool withTrigger);
// The backgrounds and dressing a level of the numbered, waves or crowd modes gets by its look.
void DressLevel(const LevelSetup& s);

}  // namespace content::dressing
