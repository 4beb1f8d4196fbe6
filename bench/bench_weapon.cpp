// One shotgun-like shot of 12 pellets through a crowd of 20 registered bodies of six hit
// colliders each (head, torso, two arms, two legs), standing 0.5 units apart in the line of
// fire: the hit colliders are switched on, 12 rays see every body on the layers, the hits are
// filtered, ordered and walked, and every accepted hit is handed to its body. Aim: under
// 0.2 ms per shot.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/Weapon/WeaponTargetBody.h"

using namespace engine;

namespace {

constexpr int kLayer = content::layer::kBodies;

struct Crowd {
    std::unique_ptr<TestWorld> world;
    std::unique_ptr<game::WeaponBulletLine> cartridge;
    game::WeaponHandBase* weapon = nullptr;
    std::vector<game::WeaponTargetBody*> bodies;
};

// `switched`: the hit colliders are triggers the bodies switch on and off around each shot (as
// zombies do); otherwise they are solid colliders that stay in the world, which leaves out
// the physics layer's cost of adding and removing them.
Crowd MakeCrowd(int count, bool switched) {
    Crowd c;
    c.world = std::make_unique<TestWorld>(42);
    game::WeaponCartridge::entities.clear();
    game::WeaponCartridge::idTriggers = 0;
    auto flesh = PhysicsMaterial2D::Create("Flesh");
    auto armor = PhysicsMaterial2D::Create("Armor");
    c.cartridge = std::make_unique<game::WeaponBulletLine>();
    c.cartridge->bullets = 12;
    c.cartridge->angleRandom = 8;
    c.cartridge->angleSpread = 0.5f;
    c.cartridge->damage = 12;
    c.cartridge->distance = 25;
    c.cartridge->layerBodies = 1 << kLayer;
    c.cartridge->hitsBullet = game::HitsBullet(1, 3, 0, 4, game::ModeHit::FIRST);
    c.cartridge->damageMultiply = {{flesh, 1, 0.7f, 0.3f, 0}, {armor, 0.4f, 0.3f, 0.3f, 0}};
    {
        BuildScope scope;
        auto* holder = GameObject::Create("player");
        auto* g = GameObject::Create("gun", holder->transform());
        g->transform()->SetPosition({0, 1.2f, 0});
        c.weapon = g->AddComponent<game::WeaponHandBase>();
        c.weapon->cartridge = c.cartridge.get();
    }
    struct Part {
        const char* name;
        float x, y, w, h;
        bool armour;
    };
    const Part parts[] = {{"head", 0, 1.6f, 0.3f, 0.3f, false},       {"torso", 0, 1.05f, 0.4f, 0.7f, true},
                          {"armL", -0.25f, 1.1f, 0.12f, 0.6f, false}, {"armR", 0.25f, 1.1f, 0.12f, 0.6f, false},
                          {"legL", -0.1f, 0.4f, 0.15f, 0.8f, false},  {"legR", 0.1f, 0.4f, 0.15f, 0.8f, false}};
    for (int i = 0; i < count; ++i) {
        auto* root = GameObject::Create("zombie" + std::to_string(i));
        root->transform()->SetPosition({2.0f + 0.5f * i, 0, 0});
        auto* body = root->AddComponent<game::WeaponTargetBody>();
        body->registerOnStart = false;
        body->dieAtZeroHealth = false;
        body->keepHits = 0;
        for (const Part& p : parts) {
            auto* part = GameObject::Create(p.name, root->transform());
            part->layer = kLayer;
            part->transform()->SetLocalPosition({p.x, p.y, 0});
            auto* box = part->AddComponent<BoxCollider2D>();
            box->SetSize({p.w, p.h});
            box->SetIsTrigger(switched);
            box->SetSharedMaterial(p.armour ? armor : flesh);
            body->triggerList.push_back(box);
            if (p.name[0] == 'l') body->legs.push_back(part);
        }
        body->OnSwitchTriggers(false);
        game::WeaponCartridge::AddEntityTriggers(body);
        c.bodies.push_back(body);
    }
    c.world->Step(1);
    return c;
}

void BM_ShotThroughCrowd(benchmark::State& state) {
    Crowd c = MakeCrowd(static_cast<int>(state.range(0)), state.range(1) != 0);
    int64_t hits = 0;
    for (auto _ : state) {
        c.cartridge->ShotBullet(c.weapon, {0, 1.2f}, 0, 6);
        benchmark::ClobberMemory();
    }
    for (auto* b : c.bodies) hits += b->hitCount;
    state.counters["hits/shot"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
    state.counters["bodies"] = static_cast<double>(c.bodies.size());
    game::WeaponCartridge::entities.clear();
}
BENCHMARK(BM_ShotThroughCrowd)->Args({20, 1})->Args({20, 0})->ArgNames({"bodies", "switched"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
