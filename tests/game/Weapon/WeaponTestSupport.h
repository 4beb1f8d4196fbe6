// Small fixtures of the weapon tests: materials, target bodies built from engine colliders, a
// stand-in for the player, and weapons made the way a scene builder makes them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/scenes/StandIns.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/Weapon/WeaponTargetBody.h"
#include "support/ClassWideState.h"

namespace weapontest {

constexpr int kBodiesLayer = content::layer::kBodies;
constexpr int kBodiesMask = 1 << kBodiesLayer;

inline engine::PhysicsMaterial2DPtr Material(const std::string& name) {
    static std::vector<engine::PhysicsMaterial2DPtr> all;
    for (auto& m : all)
        if (m->name() == name) return m;
    all.push_back(engine::PhysicsMaterial2D::Create(name));
    return all.back();
}

// Empties the process-wide registry so every test starts from none.
inline void ResetRegistry() { testsupport::ResetWeaponState(); }

// A box-shaped body at x (one trigger collider of the material), registered at once.
inline game::WeaponTargetBody* MakeBody(const std::string& name, float x, const std::string& material = "Flesh",
                                        float width = 0.5f, float height = 2.0f, bool registerNow = true) {
    auto* g = engine::GameObject::Create(name);
    g->layer = kBodiesLayer;
    g->transform()->SetPosition({x, 0, 0});
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize({width, height});
    box->SetIsTrigger(true);
    if (!material.empty()) box->SetSharedMaterial(Material(material));
    auto* body = g->AddComponent<game::WeaponTargetBody>();
    body->registerOnStart = false;
    body->health = 1000;
    body->triggerList.push_back(box);
    body->OnSwitchTriggers(false);
    if (registerNow) game::WeaponCartridge::AddEntityTriggers(body);
    return body;
}

// A collider that is no registered body (a wall, a prop).
inline engine::BoxCollider2D* MakeWall(const std::string& name, float x, const std::string& material = "Concrete") {
    auto* g = engine::GameObject::Create(name);
    g->layer = kBodiesLayer;
    g->transform()->SetPosition({x, 0, 0});
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.5f, 4.0f});
    if (!material.empty()) box->SetSharedMaterial(Material(material));
    return box;
}

// Records what a weapon tells its holder.
using FakeHolder = content::StandInWeaponHolder;

// A cartridge asset with plain defaults for the trace tests.
inline std::unique_ptr<game::WeaponBulletLine> MakeCartridge(int bullets = 1, float damage = 10, float distance = 50) {
    auto c = std::make_unique<game::WeaponBulletLine>();
    c->idString = "test";
    c->bullets = bullets;
    c->damage = damage;
    c->distance = distance;
    c->layerBodies = kBodiesMask;
    return c;
}

// A weapon at the origin aiming along +x, held by a FakeHolder; built inside a BuildScope so
// its fields are set before its set-up runs. T is the weapon class.
template <class T>
T* MakeWeapon(game::WeaponCartridge* cartridge, FakeHolder** holderOut = nullptr,
              const std::function<void(T&)>& configure = {}) {
    engine::BuildScope scope;
    auto* holderObj = engine::GameObject::Create("player");
    auto* holder = holderObj->AddComponent<FakeHolder>();
    auto* g = engine::GameObject::Create("gun", holderObj->transform());
    auto* w = g->template AddComponent<T>();
    w->cartridge = cartridge;
    if (configure) configure(*w);
    if (holderOut) *holderOut = holder;
    return w;
}

}  // namespace weapontest

#include "game/core/AnimationCurveClip.h"

namespace weapontest {

// A clip of one layer "gun" spanning frames 0..total with the given labels.
inline std::shared_ptr<game::AnimationCurveClip> MakeClip(std::vector<game::FrameNameLabel> labels, int total = 120,
                                                          float frameRate = 30) {
    auto clip = std::make_shared<game::AnimationCurveClip>();
    clip->frameRate = frameRate;
    game::LayerTimeline layer("gun");
    layer.curveX.AddKey(0, 1);
    layer.curveX.AddKey(static_cast<float>(total), 1);
    clip->layers.push_back(layer);
    clip->frameLabels = std::move(labels);
    return clip;
}

}  // namespace weapontest
