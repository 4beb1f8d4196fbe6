// Small fixtures of the gore tests: striped sprites whose rows can be told apart, and limbs
// made of a physics body and a sprite object in one local frame.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Area/AreaBodyList.h"
#include "game/damage/SpriteWithDamage.h"

namespace goretest {

// W x H opaque pixels; the red channel holds the row number, green the column.
inline engine::SpritePtr RowSprite(int W, int H, engine::Vector2 pivot, const std::string& name) {
    auto tex = engine::Texture2D::Create(W, H);
    std::vector<engine::Color32> px(static_cast<size_t>(W * H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            px[static_cast<size_t>(y * W + x)] = {static_cast<uint8_t>(y), static_cast<uint8_t>(x), 90, 255};
    tex->SetPixels32(px);
    tex->SetName(name);
    tex->Apply();
    auto s = engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(W), static_cast<float>(H)), pivot,
                                    100.0f, 0, engine::SpriteMeshType::FullRect);
    s->SetName(name);
    return s;
}

// A rectangle outline from (x0, y0) to (x1, y1).
inline std::vector<engine::Vector2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

struct Limb {
    engine::GameObject* root = nullptr;
    game::AreaBodyList* areas = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::GameObject* spriteObject = nullptr;
    engine::SpriteRenderer* render = nullptr;
};

// A limb hanging from the origin: a 0.2 x 1 body (fixed mass `mass`, no gravity) and a
// 20 x 100 px sprite whose pivot is its top edge, so both span local y from -1 to 0.
inline Limb MakeLimb(const std::string& name, float mass = 2.0f) {
    Limb l;
    engine::BuildScope scope;
    l.root = engine::GameObject::Create(name);
    l.areas = l.root->AddComponent<game::AreaBodyList>();
    auto* bodyObj = engine::GameObject::Create(name + "Body", l.root->transform());
    l.body = bodyObj->AddComponent<engine::Rigidbody2D>();
    l.body->SetGravityScale(0);
    l.body->SetMass(mass);
    bodyObj->AddComponent<engine::PolygonCollider2D>()->SetPoints(Box(-0.1f, -1.0f, 0.1f, 0.0f));
    l.spriteObject = engine::GameObject::Create(name + "Sprite", l.root->transform());
    l.render = l.spriteObject->AddComponent<engine::SpriteRenderer>();
    l.render->SetSprite(RowSprite(20, 100, {0.5f, 1.0f}, name + "Skin"));
    return l;
}

// An area on the sprite object that activates at the first hit and runs the reaction.
inline game::AreaBody& AddArea(Limb& l, game::ComponentArea* reaction, const std::string& areaName = "cut") {
    game::AreaBody a(areaName);
    a.transform = l.spriteObject->transform();
    a.position = {0, -0.5f};
    a.radius = 0.6f;
    a.health = 1;
    a.listComps = {reaction};
    return l.areas->Add(a);
}

}  // namespace goretest
