// Pieces of a level scene shared (callers outside LevelScenes.cpp pass every argument) by the level builders: texts, sprites and static boxes, the
// room shell (floor, walls, backgrounds, no-shot wall), the HUD canvas and the spawners of a
// level's tuning.
#pragma once
#include <string>

#include "content/data/LevelsData.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class RectTransform;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {
class ScreenTitleLevel;
}

namespace content::level {

bool Russian();
engine::RectTransform* UI(const char* name, engine::Transform* parent, engine::Vector2 amin, engine::Vector2 amax,
                          engine::Vector2 pivot, engine::Vector2 pos, engine::Vector2 size, bool active);
engine::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pivot,
                    engine::Vector2 pos, engine::Vector2 size, int fontSize, engine::TextAnchor align,
                    engine::Color color, const std::string& text);
engine::SpriteRenderer* Sprite(const char* name, engine::Transform* parent, const engine::SpritePtr& s,
                               engine::Vector3 pos, const char* layer, int order);
engine::BoxCollider2D* StaticBox(const char* name, engine::Vector2 center, engine::Vector2 size, int layer);
// Floor, walls, backgrounds and the no-shot wall of a level from leftWall to rightWall.
engine::Collider2D* BuildRoomShell(const LevelSetup& s);

struct Hud {
    engine::Text* zombies = nullptr;
    game::ScreenTitleLevel* title = nullptr;
    engine::RectTransform* canvas = nullptr;
};
Hud BuildHud(const std::string& titleText);

void AddSpawners(engine::GameObject* on, const LevelSetup& s);

// A mode's start scene: starts or goes on with the mode's run and opens its first scene.
void BuildModeStart(const LevelSetup& s);

}  // namespace content::level
