// Small fixtures of the player tests: a player rig built the way a level builder builds it
// (root with the player and its mover, head, body and the weapon arm), weapon templates that
// load by id, a level camera, a health bar, target bodies and pointer records.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Weapon/RifleWithMagazine.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponTargetBody.h"
#include "game/Weapon/WeaponTemplates.h"
#include "game/core/AnimationCurveClip.h"
#include "game/player/CameraGame.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerServices.h"
#include "support/ClassWideState.h"

namespace playertest {

constexpr int kBodiesLayer = content::layer::kBodies;
constexpr int kBodiesMask = 1 << kBodiesLayer;

inline engine::PhysicsMaterial2DPtr Flesh() {
    static auto m = engine::PhysicsMaterial2D::Create("Flesh");
    return m;
}

// One cartridge type for every test weapon (the registry keeps it for the process).
inline game::WeaponBulletLine* Cartridge() {
    static game::WeaponBulletLine* c = [] {
        auto p = std::make_shared<game::WeaponBulletLine>();
        p->idString = "player-test";
        p->damage = 1;
        p->distance = 40;
        p->layerBodies = kBodiesMask;
        game::WeaponBulletLine* raw = p.get();
        game::WeaponTemplates::RegisterCartridge(p);
        return raw;
    }();
    return c;
}

// Weapon templates "rifle" (magazine of 5) and "rifle2", loadable by id.
inline void RegisterWeapons() {
    for (const char* id : {"rifle", "rifle2"}) {
        game::WeaponTemplates::RegisterWeapon(id, engine::Prefab{id, [](engine::Transform* parent) {
                                                                     auto* g =
                                                                         engine::GameObject::Create("weapon", parent);
                                                                     g->transform()->SetLocalPosition({0.3f, 0, 0});
                                                                     auto* w = g->AddComponent<game::RifleWithMagazine>();
                                                                     w->cartridge = Cartridge();
                                                                     w->magazineMax = 5;
                                                                     w->bolt = {0.6f, 0, 0};
                                                                     w->shotsInMinute = 600;
                                                                     return g;
                                                                 }});
    }
}

// A hand weapon whose reload state the test sets.
class ReloadingGun : public game::WeaponHandBase {
    ZS_COMPONENT(ReloadingGun)
public:
    bool reloading = false;
    bool isReloading() const override { return reloading; }
};

// A ReloadingGun named `name` under the player's arm, playing `clip`.
inline ReloadingGun* MakeGun(game::Player* p, const std::string& name,
                             std::shared_ptr<game::AnimationCurveClip> clip = nullptr) {
    engine::BuildScope scope;
    auto* g = engine::GameObject::Create(name, p->hands);
    auto* w = g->AddComponent<ReloadingGun>();
    w->cartridge = Cartridge();
    w->animationClip = std::move(clip);
    w->bolt = {0.6f, 0, 0};
    return w;
}

struct Rig {
    engine::GameObject* root = nullptr;
    game::Player* player = nullptr;
    game::PlayerMove* mover = nullptr;
    engine::RectTransform* bar = nullptr;
};

// A player at the origin facing +x. The hands sit 1.5 above the root; `configure` sets fields
// before the set-up runs. With `healthBar`, a bar under a shown parent is made.
inline Rig MakePlayer(const std::function<void(game::Player&, game::PlayerMove&)>& configure = {}, bool healthBar = true) {
    RegisterWeapons();
    Rig rig;
    engine::BuildScope scope;
    if (healthBar) {
        auto* back = engine::GameObject::Create("HealthBack");
        back->AddComponent<engine::RectTransform>();
        auto* barObj = engine::GameObject::Create("Health", back->transform());
        rig.bar = barObj->AddComponent<engine::RectTransform>();
        barObj->AddComponent<engine::Image>();
    }
    rig.root = engine::GameObject::Create("Player");
    rig.root->layer = content::layer::kPlayer;
    rig.root->AddComponent<engine::AudioSource>();
    auto* head = engine::GameObject::Create("Head", rig.root->transform());
    head->transform()->SetLocalPosition({0, 2.8f, 0});
    auto* body = engine::GameObject::Create("Body", rig.root->transform());
    body->transform()->SetLocalPosition({0, 1.6f, 0});
    auto* hands = engine::GameObject::Create("Hands", rig.root->transform());
    hands->transform()->SetLocalPosition({0, 1.5f, 0});
    rig.mover = rig.root->AddComponent<game::PlayerMove>();
    rig.player = rig.root->AddComponent<game::Player>();
    rig.player->head = head->transform();
    rig.player->body = body->transform();
    rig.player->hands = hands->transform();
    if (rig.bar) rig.player->displayHealth = rig.bar;
    if (configure) configure(*rig.player, *rig.mover);
    return rig;
}

// The level camera: 16:9, width 10, walls at 0 and 40.
inline game::CameraGame* MakeCamera(float leftWall = 0, float rightWall = 40, float width = 10) {
    engine::Screen::SetResolution(1280, 720);
    engine::BuildScope scope;
    auto* g = engine::GameObject::Create("Main Camera");
    g->tag = "MainCamera";
    g->transform()->SetPosition({0, 3, -10});
    auto* cam = g->AddComponent<engine::Camera>();
    cam->SetAspect(16.0f / 9.0f);
    auto* cg = g->AddComponent<game::CameraGame>();
    cg->leftWall = leftWall;
    cg->rightWall = rightWall;
    cg->width = width;
    return cg;
}

// A registered hittable box body on the body layer.
inline game::WeaponTargetBody* MakeBody(const std::string& name, engine::Vector2 at, engine::Vector2 size = {0.6f, 2.0f}) {
    auto* g = engine::GameObject::Create(name);
    g->layer = kBodiesLayer;
    g->transform()->SetPosition({at.x, at.y, 0});
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    box->SetSharedMaterial(Flesh());
    auto* b = g->AddComponent<game::WeaponTargetBody>();
    b->registerOnStart = false;
    b->health = 1000;
    b->triggerList.push_back(box);
    b->OnSwitchTriggers(false);
    game::WeaponCartridge::AddEntityTriggers(b);
    return b;
}

// A pointer record at a world point (through the main camera).
inline engine::PointerEventData TouchAt(engine::Vector3 world) {
    engine::PointerEventData e;
    engine::Camera* cam = engine::Camera::main();
    const engine::Vector3 s = cam ? cam->WorldToScreenPoint(world) : world;
    e.position = {s.x, s.y};
    return e;
}

// Clears every class-wide state the player keeps, so each test starts from a fresh process.
inline void ResetStatics() { testsupport::ResetPlayerState(); }

}  // namespace playertest
