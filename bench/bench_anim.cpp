// Animator work per frame for a crowd: 60 zombies, each a rig of 14 animated parts under a
// three-layer controller (walk and attack on the base layer with cross-fades, an override hit
// layer and an additive pain layer), with walk events. One iteration is one frame's animator
// phase. The per-frame budget is 16.7 ms; the animators should take well under 1 ms of it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

const char* const kParts[14] = {"Body",      "Body/Head",      "Body/Jaw",
                                "Body/ArmL", "Body/ArmL/Fore", "Body/ArmL/Fore/Hand",
                                "Body/ArmR", "Body/ArmR/Fore", "Body/ArmR/Fore/Hand",
                                "LegL",      "LegL/Shin",      "LegL/Shin/Foot",
                                "LegR",      "LegR/Shin"};

// A swing of `amp` degrees around `base` over `len` seconds, five keys.
AnimationCurve Swing(float len, float base, float amp, float phase) {
    return AnimationCurve::Polyline({{0, base + amp * phase},
                                     {len * 0.25f, base + amp},
                                     {len * 0.5f, base - amp * phase},
                                     {len * 0.75f, base - amp},
                                     {len, base + amp * phase}});
}

AnimationClipPtr RigClip(const std::string& name, float len, float amp, int parts, bool loop) {
    auto c = std::make_shared<AnimationClip>(name);
    c->loop = loop;
    for (int i = 0; i < parts; ++i) {
        c->SetRotationCurve(kParts[i], Swing(len, 0, amp + i, (i % 3) * 0.3f));
        if (i % 4 == 0) c->SetPositionCurves(kParts[i], Swing(len, 0, 0.05f, 0.5f), Swing(len, 0.1f, 0.03f, 0.2f));
    }
    return c;
}

class StepListener : public Component {
    ZS_COMPONENT(StepListener)
public:
    int steps = 0;
    bool CallMethod(std::string_view n, const MethodArg& a) override {
        if (n == "OnStep") {
            ++steps;
            return true;
        }
        return Component::CallMethod(n, a);
    }
};

AnimatorControllerPtr ZombieController() {
    auto c = std::make_shared<AnimatorController>("bench zombie");
    c->AddFloat("speedMove", 1);
    c->AddFloat("pain");
    c->AddTrigger("attack");
    auto& base = c->AddLayer("Base Layer");
    auto walk = RigClip("walk", 1.2f, 12, 14, true);
    walk->AddEvent(0.3f, "OnStep");
    walk->AddEvent(0.9f, "OnStep");
    AnimatorState& w = base.AddState("Walk", walk);
    w.tag = "move";
    w.speedParameter = "speedMove";
    base.AddState("Attack", RigClip("attack", 0.8f, 30, 14, false)).tag = "attack";
    base.AddTransition("Walk", "Attack").If("attack").Duration(0.2f, true);
    base.AddTransition("Attack", "Walk").ExitTime(0.9f).Duration(0.25f, true);
    auto& hit = c->AddLayer("Hit", 0.5f);
    hit.AddState("Empty");
    hit.AddState("HitHead", RigClip("hit", 0.6f, 20, 5, true));
    auto& pain = c->AddLayer("Pain", 0.7f, AnimatorLayerBlendingMode::Additive);
    AnimatorState& p = pain.AddState("Pain");
    p.blendTree.parameter = "pain";
    p.blendTree.children = {{RigClip("calm", 1.0f, 0, 6, true), 0}, {RigClip("hurt", 0.7f, 8, 6, true), 1}};
    return c;
}

GameObject* Zombie(const AnimatorControllerPtr& ctrl, int i) {
    BuildScope scope;
    GameObject* root = GameObject::Create("zombie" + std::to_string(i));
    for (const char* path : kParts) {
        std::string p = path;
        size_t slash = p.rfind('/');
        Transform* parent = slash == std::string::npos ? root->transform() : root->transform()->Find(p.substr(0, slash));
        GameObject::Create(p.substr(slash == std::string::npos ? 0 : slash + 1), parent)->AddComponent<SpriteRenderer>();
    }
    root->AddComponent<StepListener>();
    root->AddComponent<Animator>()->SetRuntimeAnimatorController(ctrl);
    return root;
}

void BM_AnimatorCrowd(benchmark::State& state) {
    TestWorld world(1);
    auto ctrl = ZombieController();
    std::vector<Animator*> anims;
    for (int i = 0; i < 60; ++i) {
        Animator* a = Zombie(ctrl, i)->GetComponent<Animator>();
        a->SetFloat("speedMove", 0.9f + 0.005f * i);
        a->SetFloat("pain", (i % 5) * 0.25f);
        a->Play("HitHead", 1, (i % 7) / 7.0f);
        a->Update(i * 0.013f);  // spread the phases
        anims.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        // A few zombies start an attack each frame, so cross-fades are always running.
        anims[static_cast<size_t>(frame % 60)]->SetTrigger("attack");
        Animator::UpdateAll(1.0f / 60.0f);
        ++frame;
    }
    // Sanity: the walk events reach the zombies (about 60 x 2 / 1.2 s per second).
    int steps = 0;
    for (Animator* a : anims) steps += a->GetComponent<StepListener>()->steps;
    state.counters["zombies"] = 60;
    state.counters["stepEventsPerFrame"] = frame ? static_cast<double>(steps) / frame : 0.0;
}
BENCHMARK(BM_AnimatorCrowd)->Unit(benchmark::kMicrosecond);

void BM_CurveEvaluate(benchmark::State& state) {
    AnimationCurve c = Swing(1.2f, 0, 12, 0.3f);
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.Evaluate(t));
        t += 0.0137f;
        if (t > 1.2f) t -= 1.2f;
    }
}
BENCHMARK(BM_CurveEvaluate);

}  // namespace

BENCHMARK_MAIN();
