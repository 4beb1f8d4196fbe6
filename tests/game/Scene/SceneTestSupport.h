// Small pieces of the scene tests: a player with its use button, sprites by name, and the
// reset of the class-wide state of the use areas, doors and dressing.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/BackgroundRandom.h"
#include "game/Scene/Door.h"
#include "game/Scene/InteractionArea.h"
#include "game/Scene/SpriteFurniture.h"
#include "game/Scene/SpriteRoom.h"
#include "game/Scene/SpriteRoomOnce.h"
#include "game/Scene/SceneState.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "support/ClassWideState.h"

namespace scenetest {

inline engine::SpritePtr NamedSprite(const std::string& name, int w = 100, int h = 100) {
    auto tex = engine::Texture2D::Create(w, h);
    auto s =
        engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f}, 100);
    s->SetName(name);
    return s;
}

// A bare player at x with a use button on a canvas object.
inline game::Player* PlayerWithUseButton(float x = 0) {
    engine::GameObject* g = engine::GameObject::Create("Player");
    g->transform()->SetPosition({x, 0, 0});
    auto* p = g->AddComponent<game::Player>();
    engine::RectTransform* rt = engine::CreateUIObject("ButtonUse", static_cast<engine::Transform*>(nullptr));
    rt->gameObject()->AddComponent<engine::Image>();
    p->buttonUse = rt->gameObject()->AddComponent<engine::Button>();
    return p;
}

inline void ResetSceneStatics() { testsupport::ResetSceneState(); }

}  // namespace scenetest
