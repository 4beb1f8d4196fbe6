// Cost of particle simulation and of handing particles to the renderer, per frame.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// The rate over time is zero, so the callers fill the system themselves with one Emit of as many
// particles as maxParticles allows. Gravity, size and colour over lifetime are switched on, so a
// step is measured with these modules enabled.
ParticleSystem* Fountain(int maxParticles) {
    BuildScope scope;
    ParticleSystem* ps = AddParticleSystem(GameObject::Create("fx"));
    ps->main.startLifetime = 60;  // refilled when they run out
    ps->main.maxParticles = maxParticles;
    ps->main.gravityModifier = 1;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->sizeOverLifetime.enabled = true;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::Linear(Color::white(), Color(1, 1, 1, 0));
    ps->emission.rateOverTime = 0;
    return ps;
}

void BM_ParticleStep(benchmark::State& state) {
    TestWorld world(1);
    ParticleSystem* ps = Fountain(static_cast<int>(state.range(0)));
    ps->Emit(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ps->Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(ps->particles().data());
        // With a lifetime of 60 s and steps of 1/60 s, a batch lasts about 3600 steps. Clear comes
        // before Emit so that the refill starts from none instead of adding n to the survivors.
        if (ps->particleCount() < n) {  // lifetimes ran out: refill outside the timing
            state.PauseTiming();
            ps->Clear();
            ps->Emit(n);
            state.ResumeTiming();
        }
    }
    // Counts one item per particle per step, so the rates at 100, 1000 and 10000 particles compare
    // directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleStep)->Arg(100)->Arg(1000)->Arg(10000);

void BM_ParticleSubmit(benchmark::State& state) {
    TestWorld world(1);
    ParticleSystem* ps = Fountain(static_cast<int>(state.range(0)));
    ps->Emit(static_cast<int>(state.range(0)));
    auto* r = ps->GetComponent<ParticleSystemRenderer>();
    Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
    DrawList list;
    for (auto _ : state) {
        // Emptied each round, or the entries of earlier rounds would pile up; the particles are
        // never stepped here, so the same set is submitted every time.
        list.Clear();
        r->Submit(list, *cam);
        benchmark::DoNotOptimize(list.entries.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleSubmit)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
