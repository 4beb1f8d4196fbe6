// One whole frame of a crowded level without drawing: 50 living zombies of the game's template
// walking in (their set-up, per-frame steps, behaviours, hit-reaction and pain layers and
// three-layer animators) and 30 corpses resting as ragdolls on the floor (their physics parts,
// hinges and the sprites that follow them). The frame budget is 16.7 ms; all of this should
// take under 2 ms of it on one core.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/Layers.h"
#include "content/art/zombieKinds.h"
#include "content/scenes/StandIns.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Collider2D.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieServices.h"

namespace {

using game::ZombieInHome;

// The player the zombies walk to: far enough that they keep walking through the run.
using FarPlayer = content::StandInZombiePlayer;

struct Crowd {
    engine::TestWorld world{21};
    FarPlayer player;

    Crowd(int living, int corpses) {
        ZombieInHome::SetMaxRagdolls(corpses);
        ZombieInHome::entities.clear();
        ZombieInHome::ragdollParent = nullptr;
        game::WeaponCartridge::entities.clear();
        player.t = engine::GameObject::Create("player")->transform();
        player.t->SetPosition({-400, 0, 0});
        game::ZombieServices::player = [this]() -> game::IZombiePlayer* { return &player; };
        auto* ground = engine::GameObject::Create("ground");
        ground->layer = content::layer::kLevel;
        auto* box = ground->AddComponent<engine::BoxCollider2D>();
        box->SetSize({2000, 1});
        box->SetOffset({0, -0.5f});

        std::vector<ZombieInHome*> dying;
        for (int i = 0; i < corpses; ++i) dying.push_back(Make(-60.0f + 2.0f * static_cast<float>(i), i));
        for (int i = 0; i < living; ++i) Make(2.0f + 1.2f * static_cast<float>(i), i);
        world.Step(2);
        for (ZombieInHome* z : dying) z->Death();
        world.StepSeconds(4);  // the corpses come to rest
    }
    ~Crowd() {
        game::ZombieServices::Reset();
        ZombieInHome::SetMaxRagdolls(6);
    }
    ZombieInHome* Make(float x, int i) {
        engine::BuildScope scope;
        const auto kind = static_cast<content::ZombieKind>(i % static_cast<int>(content::ZombieKind::Count));
        ZombieInHome* z = content::BuildZombieKind(nullptr, {x, 0, 0}, kind);
        z->colorShadowTime = 0;
        z->ragdollAttackRandom = 0;
        return z;
    }
};

void BM_ZombieFrame(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) crowd.world.Step();
    state.SetLabel(std::to_string(ZombieInHome::numAlive()) + " living, " +
                   std::to_string(ZombieInHome::maxRagdolls()) + " corpse slots");
}
BENCHMARK(BM_ZombieFrame)->Args({50, 30})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
