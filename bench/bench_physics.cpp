// Cost of one physics step with a crowd of awake ragdolls: 50 bodies of 11 parts held by 10
// hinges each, falling onto a level floor and piling up. Reported per step and as a share of a
// 16.7 ms frame. The step alone runs beside the same crowd built directly on Box2D, stepped
// after ours in the same run with the same iterations; "ratio" is our step time over Box2D's.
// The two worlds do the same work to the bit: "same_poses_pct" is the share of parts whose
// positions agree exactly at the end of each round.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

using namespace engine;

namespace {

struct Part {
    Rigidbody2D* body;
    Vector2 start;
    float angle;
};

// One ragdoll about 3.4 units tall with its feet at `base`.
void Ragdoll(Vector2 base, std::vector<Part>& parts) {
    BuildScope scope;
    const int layer = LayerMask::NameToLayer("Ragdoll");
    auto* root = GameObject::Create("ragdoll");
    auto part = [&](const char* name, Vector2 center, Vector2 size, bool circle) {
        auto* g = GameObject::Create(name, root->transform());
        g->layer = layer;
        g->transform()->SetPosition(base + center);
        // The body first, then its shape, as the zombies' parts are made.
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetUseAutoMass(true);
        if (circle) g->AddComponent<CircleCollider2D>()->SetRadius(size.x * 0.5f);
        else g->AddComponent<BoxCollider2D>()->SetSize(size);
        parts.push_back({rb, base + center, 0});
        return rb;
    };
    auto hinge = [](Rigidbody2D* child, Rigidbody2D* parent, Vector2 worldPivot, float lo, float hi) {
        auto* j = child->gameObject()->AddComponent<HingeJoint2D>();
        j->SetConnectedBody(parent);
        j->SetAnchor(child->transform()->InverseTransformPoint(worldPivot));
        j->SetUseLimits(true);
        j->SetLimits({lo, hi});
    };
    Rigidbody2D* pelvis = part("pelvis", {0, 1.75f}, {0.5f, 0.4f}, false);
    Rigidbody2D* chest = part("chest", {0, 2.35f}, {0.6f, 0.8f}, false);
    Rigidbody2D* head = part("head", {0, 3.05f}, {0.5f, 0.5f}, true);
    hinge(chest, pelvis, base + Vector2{0, 1.95f}, -30, 30);
    hinge(head, chest, base + Vector2{0, 2.8f}, -40, 40);
    for (float side : {-1.0f, 1.0f}) {
        Rigidbody2D* upper = part("upperArm", {0.4f * side, 2.4f}, {0.2f, 0.6f}, false);
        Rigidbody2D* fore = part("foreArm", {0.4f * side, 1.85f}, {0.18f, 0.55f}, false);
        hinge(upper, chest, base + Vector2{0.4f * side, 2.7f}, -150, 150);
        hinge(fore, upper, base + Vector2{0.4f * side, 2.1f}, -140, 0);
        Rigidbody2D* thigh = part("thigh", {0.15f * side, 1.2f}, {0.24f, 0.7f}, false);
        Rigidbody2D* shin = part("shin", {0.15f * side, 0.4f}, {0.2f, 0.8f}, false);
        hinge(thigh, pelvis, base + Vector2{0.15f * side, 1.55f}, -100, 30);
        hinge(shin, thigh, base + Vector2{0.15f * side, 0.8f}, 0, 140);
    }
}

struct Crowd {
    std::vector<Part> parts;
    explicit Crowd(int count) {
        auto* floor = GameObject::Create("floor");
        floor->layer = LayerMask::NameToLayer("Level");
        floor->transform()->SetPosition(Vector2{0, -0.5f});
        floor->AddComponent<BoxCollider2D>()->SetSize({400, 1});
        for (int i = 0; i < count; ++i)
            Ragdoll({-40.0f + 1.6f * static_cast<float>(i), 0.5f + 0.2f * static_cast<float>(i % 5)}, parts);
    }
    // Back to standing, each pushed over, so every body is awake and moving again.
    void Reset() {
        for (size_t i = 0; i < parts.size(); ++i) {
            Part& p = parts[i];
            p.body->SetPosition(p.start);
            p.body->SetRotation(0);
            p.body->SetVelocity({(i / 11) % 2 ? 3.0f : -3.0f, 0});
            p.body->SetAngularVelocity(0);
        }
        // The new poses reach the bodies here, outside the timed step, as the peer's do.
        PhysicsWorld::Get().FlushMoves();
    }
    int Awake() const {
        int n = 0;
        for (auto& p : parts) n += p.body->IsAwake() ? 1 : 0;
        return n;
    }
};

// The same crowd on a Box2D world of its own: the same shapes (density 1, friction 0.4, boxes
// made from their corners as our box colliders are), the same angular damping as our bodies'
// default drag, the same hinges and limits (converted to radians alike), the same floor,
// gravity, iterations and creation order.
class Box2DCrowd {
public:
    explicit Box2DCrowd(int count) : world_(b2Vec2(0.0f, -9.81f)) {
        world_.SetAllowSleeping(true);
        b2BodyDef fd;
        fd.position.Set(0, -0.5f);
        b2PolygonShape floor;
        floor.SetAsBox(200, 0.5f);
        world_.CreateBody(&fd)->CreateFixture(&floor, 0.0f)->SetFriction(0.4f);
        for (int i = 0; i < count; ++i)
            Ragdoll({-40.0f + 1.6f * static_cast<float>(i), 0.5f + 0.2f * static_cast<float>(i % 5)});
    }
    void Reset() {
        for (size_t i = 0; i < parts_.size(); ++i) {
            b2Body* b = parts_[i].first;
            b->SetTransform(parts_[i].second, 0);
            b->SetLinearVelocity({(i / 11) % 2 ? 3.0f : -3.0f, 0});
            b->SetAngularVelocity(0);
            b->SetAwake(true);
        }
    }
    void Step(float dt) { world_.Step(dt, 8, 3); }
    b2Vec2 Position(size_t i) const { return parts_[i].first->GetPosition(); }

private:
    b2Body* Part(b2Vec2 at, Vector2 size, bool circle) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position = at;
        d.angularDamping = 0.05f;
        b2Body* b = world_.CreateBody(&d);
        b2FixtureDef f;
        b2PolygonShape box;
        b2CircleShape disc;
        if (circle) {
            disc.m_radius = size.x * 0.5f;
            f.shape = &disc;
        } else {
            const float hx = size.x * 0.5f, hy = size.y * 0.5f;
            const b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
            box.Set(corners, 4);
            f.shape = &box;
        }
        f.density = 1.0f;
        f.friction = 0.4f;
        b->CreateFixture(&f);
        parts_.push_back({b, at});
        return b;
    }
    void Hinge(b2Body* child, b2Body* parent, b2Vec2 pivot, float lo, float hi) {
        b2RevoluteJointDef d;
        d.Initialize(parent, child, pivot);
        d.enableLimit = true;
        d.lowerAngle = lo * Mathf::Deg2Rad;
        d.upperAngle = hi * Mathf::Deg2Rad;
        world_.CreateJoint(&d);
    }
    void Ragdoll(b2Vec2 base) {
        auto at = [&](float x, float y) { return b2Vec2(base.x + x, base.y + y); };
        b2Body* pelvis = Part(at(0, 1.75f), {0.5f, 0.4f}, false);
        b2Body* chest = Part(at(0, 2.35f), {0.6f, 0.8f}, false);
        b2Body* head = Part(at(0, 3.05f), {0.5f, 0.5f}, true);
        Hinge(chest, pelvis, at(0, 1.95f), -30, 30);
        Hinge(head, chest, at(0, 2.8f), -40, 40);
        for (float side : {-1.0f, 1.0f}) {
            b2Body* upper = Part(at(0.4f * side, 2.4f), {0.2f, 0.6f}, false);
            b2Body* fore = Part(at(0.4f * side, 1.85f), {0.18f, 0.55f}, false);
            Hinge(upper, chest, at(0.4f * side, 2.7f), -150, 150);
            Hinge(fore, upper, at(0.4f * side, 2.1f), -140, 0);
            b2Body* thigh = Part(at(0.15f * side, 1.2f), {0.24f, 0.7f}, false);
            b2Body* shin = Part(at(0.15f * side, 0.4f), {0.2f, 0.8f}, false);
            Hinge(thigh, pelvis, at(0.15f * side, 1.55f), -100, 30);
            Hinge(shin, thigh, at(0.15f * side, 0.8f), 0, 140);
        }
    }

    b2World world_;
    std::vector<std::pair<b2Body*, b2Vec2>> parts_;
};

void Report(benchmark::State& state, double ns, int awakeSum, int samples) {
    double ms = ns / static_cast<double>(state.iterations()) / 1e6;
    state.counters["ms_per_step"] = ms;
    state.counters["frame_share_pct"] = ms / 16.7 * 100.0;
    state.counters["awake_bodies"] = samples ? static_cast<double>(awakeSum) / samples : 0;
}

// The physics step alone: Box2D's step and the transforms following their bodies; then the
// same step of the crowd built directly on Box2D.
void BM_PhysicsStepRagdolls(benchmark::State& state) {
    TestWorld world(1);
    Crowd crowd(static_cast<int>(state.range(0)));
    crowd.Reset();
    Box2DCrowd peer(static_cast<int>(state.range(0)));
    peer.Reset();
    double ns = 0, peerNs = 0;
    int steps = 0, awakeSum = 0, samples = 0, same = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        PhysicsWorld::Get().Step(0.02f);
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        t0 = std::chrono::steady_clock::now();
        peer.Step(0.02f);
        peerNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        if (++steps % 40 == 0) {  // 0.8 s: fallen and tangled, still moving; start again
            state.PauseTiming();
            awakeSum += crowd.Awake();
            ++samples;
            for (size_t i = 0; i < crowd.parts.size(); ++i) {
                const b2Vec2 a = crowd.parts[i].body->b2body()->GetPosition(), b = peer.Position(i);
                same += a.x == b.x && a.y == b.y;
            }
            crowd.Reset();
            peer.Reset();
            state.ResumeTiming();
        }
    }
    Report(state, ns, awakeSum, samples);
    state.counters["box2d_ms"] = peerNs / static_cast<double>(state.iterations()) / 1e6;
    state.counters["ratio"] = peerNs > 0 ? ns / peerNs : 0.0;
    state.counters["same_poses_pct"] =
        samples ? 100.0 * same / (static_cast<double>(samples) * static_cast<double>(crowd.parts.size())) : 0.0;
}
BENCHMARK(BM_PhysicsStepRagdolls)->Arg(50)->Unit(benchmark::kMillisecond);

// A whole frame holding one fixed step, with the crowd's components in the frame loop.
void BM_FrameWithRagdolls(benchmark::State& state) {
    TestWorld world(1);
    Crowd crowd(static_cast<int>(state.range(0)));
    crowd.Reset();
    world.StepWith(0.02f);
    double ns = 0;
    int steps = 0, awakeSum = 0, samples = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        world.StepWith(0.02f);
        ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        if (++steps % 40 == 0) {
            state.PauseTiming();
            awakeSum += crowd.Awake();
            ++samples;
            crowd.Reset();
            state.ResumeTiming();
        }
    }
    Report(state, ns, awakeSum, samples);
}
BENCHMARK(BM_FrameWithRagdolls)->Arg(50)->Unit(benchmark::kMillisecond);

// Switching the hit triggers of a crowd off and on, as every traced shot does: 50 bodies of 15
// trigger colliders on their sprite objects.
void BM_SwitchHitTriggers(benchmark::State& state) {
    TestWorld world(1);
    std::vector<Collider2D*> triggers;
    const int layer = LayerMask::NameToLayer("Bodies");
    for (int z = 0; z < 50; ++z) {
        auto* root = GameObject::Create("zombie");
        root->transform()->SetPosition(Vector2{static_cast<float>(z), 0});
        for (int k = 0; k < 15; ++k) {
            auto* g = GameObject::Create("sprite", root->transform());
            g->layer = layer;
            g->transform()->SetLocalPosition({0, 0.2f * static_cast<float>(k), 0});
            auto* c = g->AddComponent<PolygonCollider2D>();
            c->SetPoints({{-0.2f, -0.1f}, {0.2f, -0.1f}, {0.25f, 0.1f}, {0, 0.15f}, {-0.25f, 0.1f}});
            c->SetIsTrigger(true);
            triggers.push_back(c);
        }
    }
    for (auto _ : state) {
        for (Collider2D* c : triggers) c->SetEnabled(true);
        benchmark::DoNotOptimize(Physics2D::Raycast({-5, 1}, {1, 0}, 100, 1 << layer));
        for (Collider2D* c : triggers) c->SetEnabled(false);
    }
    state.counters["colliders"] = static_cast<double>(triggers.size());
}
BENCHMARK(BM_SwitchHitTriggers)->Unit(benchmark::kMillisecond);

// Animated bodies: 50 walking figures whose 15 sprite objects (a chain of limbs, each with a
// trigger collider) are posed by code every frame, followed by one traced shot.
void BM_AnimatedHitTriggers(benchmark::State& state) {
    TestWorld world(1);
    std::vector<Transform*> bones;
    const int layer = LayerMask::NameToLayer("Bodies");
    for (int z = 0; z < 50; ++z) {
        auto* root = GameObject::Create("zombie");
        root->transform()->SetPosition(Vector2{static_cast<float>(z), 0});
        Transform* parent = root->transform();
        for (int k = 0; k < 15; ++k) {
            // Three limbs of five bones each, every bone a child of the one before.
            if (k % 5 == 0) parent = root->transform();
            auto* g = GameObject::Create("sprite", parent);
            g->layer = layer;
            g->transform()->SetLocalPosition({0, 0.3f, 0});
            auto* c = g->AddComponent<BoxCollider2D>();
            c->SetSize({0.2f, 0.3f});
            c->SetIsTrigger(true);
            bones.push_back(g->transform());
            parent = g->transform();
        }
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        for (size_t i = 0; i < bones.size(); ++i) {
            float phase = t * 6 + static_cast<float>(i);
            bones[i]->SetLocalPosition({0.01f * std::sin(phase), 0.3f, 0});
            bones[i]->SetLocalEulerAngles({0, 0, 10 * std::sin(phase)});
        }
        benchmark::DoNotOptimize(Physics2D::RaycastAll({-5, 1}, {1, 0}, 100, 1 << layer));
    }
    state.counters["colliders"] = static_cast<double>(bones.size());
}
BENCHMARK(BM_AnimatedHitTriggers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
