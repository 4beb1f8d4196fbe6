// Body damage costs. Precompute: the loading screen's work for the generated body, every
// damaged copy of every part sprite in every look (the art itself is made once beforehand).
// Aim: under 1 s. Bullet hole: one many-renderer hole write on a standing body, the work of one
// pellet that reaches flesh (hit box, entry walk, meat test, skin holes). Aim: under 20 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "content/art/BodyArt.h"
#include "content/art/BodyRig.h"
#include "content/data/BodyDamageLists.h"
#include "engine/core/TestWorld.h"
#include "engine/time/Time.h"
#include "game/damage/ListDamagesSprites.h"
#include "game/damage/SpriteHoles.h"
#include "game/damage/SpriteWithDamage.h"

namespace {

void BM_PrecomputeBodyDamages(benchmark::State& state) {
    content::GetBodyArt();
    const auto& lists = content::BodyDamageLists();
    size_t copies = 0;
    for (auto _ : state) {
        game::SpriteWithDamage::ClearRegistry();
        game::ListDamagesSprites::components.clear();
        for (const auto& list : lists) list->LoadStep();
        copies = game::SpriteWithDamage::sprites.size();
        benchmark::DoNotOptimize(copies);
    }
    state.counters["copies"] = static_cast<double>(copies);
    state.counters["lists"] = static_cast<double>(lists.size());
}
BENCHMARK(BM_PrecomputeBodyDamages)->Unit(benchmark::kMillisecond);

void BM_BulletHoleOnBody(benchmark::State& state) {
    engine::TestWorld world;
    const content::BodyArt& art = content::GetBodyArt();
    content::BodyRig rig = content::BuildZombieBody(nullptr, {0, 0, 0}, 0);
    world.Step();
    const std::vector<engine::SpriteRenderer*> skins = rig.SkinRenderers();
    // Points over the torso, thighs and arms, each hit on its own part.
    struct Target {
        engine::GameObject* part;
        engine::Vector2 point;
    };
    std::vector<Target> targets;
    for (const content::BodyRig::Part& p : rig.parts) {
        const engine::Bounds b = p.skin->bounds();
        for (float fx : {0.35f, 0.5f, 0.65f})
            for (float fy : {0.3f, 0.55f, 0.8f})
                targets.push_back({p.object, {b.min().x + b.size().x * fx, b.min().y + b.size().y * fy}});
    }
    auto meatOf = [](engine::GameObject* g) { return content::BodyRig::MeatOf(g); };
    auto positions = [](const engine::SpritePtr& s) { return game::ListDamagesSprites::GetDamagePositions(s.get()); };
    const engine::Vector2 weapon{-6, 2};
    size_t i = 0;
    int64_t written = 0;
    for (auto _ : state) {
        engine::Time::time += 0.02f;  // one pellet per frame: no same-frame growth
        const Target& t = targets[i++ % targets.size()];
        const bool hit = game::SpriteHoles::AddHole(t.part, art.skinHolesMaterial, art.meatHolesMaterial, t.point,
                                                    weapon, 0.12f, skins, meatOf, {}, positions);
        written += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["parts"] = static_cast<double>(skins.size());
    state.counters["hit"] = static_cast<double>(written) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_BulletHoleOnBody)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
