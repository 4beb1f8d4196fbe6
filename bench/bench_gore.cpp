// Gore effects in flight. One frame of a scene with 20 playing copies of every effect kind
// (blood drops with their fans, particle blood, sprays, mist, smoke, both hit fountains, the
// wound fountain, meat chunks and meat launchers) over 30 blood stains on the floor; an effect
// that has ended is started again between frames, off the clock, as the pools do at the next
// hit. Drawing is not part of the frame. Aim: under 1 ms a frame.
// "allocs/frame" counts every heap allocation made inside the measured frames (AllocationCounter.h
// replaces the global operator new), the engine's own passes included; "playing" is the number
// of effects playing at the start of a frame (200 when every kind keeps its 20 going).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "content/data/goreEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/Weapon/HitBullet.h"
#include "game/Weapon/IWeaponCartridgeEntity.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The hit body: its feet are the floor line of every effect.
class BenchBody : public engine::Component, public game::IWeaponCartridgeEntity {
    ZS_COMPONENT(BenchBody)
public:
    engine::Transform* transform() const override { return Component::transform(); }
    GameObject* gameObject() const override { return Component::gameObject(); }
    void OnSwitchTriggers(bool) override {}
    bool IsHighPriorityBullet() override { return true; }
    bool CompareTag(std::string_view) const override { return false; }
    void OnHitBullet(game::HitBullet) override {}
    const std::vector<engine::Collider2D*>& GetCollider2Ds() override { return none_; }
    bool IsHitToIdenticalTriggers(GameObject*, GameObject*) override { return false; }
    bool IsHitToNextGroup(engine::Collider2D*, engine::Collider2D*) override { return false; }

private:
    std::vector<engine::Collider2D*> none_;
};

constexpr size_t kPerKind = 20;
constexpr int kStains = 30;

struct Scene {
    BenchBody* body = nullptr;
    std::vector<engine::Transform*> parts;
    std::vector<game::Blood*> drops;
    std::vector<game::BloodParticle*> particles;
    std::vector<game::BloodSpray*> sprays;
    std::vector<game::CloudBlood*> mists;
    std::vector<game::CloudSmokeHit*> smokes;
    std::vector<game::HitBloodFountain*> fountains;
    std::vector<game::HitSmokeFountain*> sparks;
    std::vector<GameObject*> woundFountains;
    std::vector<game::Meat*> meats;
    std::vector<game::MeatBlast*> blasts;
    std::vector<int> blastStart;  // frame of each launcher's last throw
    // A pellet on the i-th part, facing the shooter on the left. Each effect of a kind has a
    // part of its own, so that no smoke ends another on the same spot.
    game::HitBullet Hit(size_t i) {
        engine::Transform* part = parts[i % parts.size()];
        const float k = static_cast<float>(i % 3) / 3.0f;
        game::HitBullet h;
        h.localPoint = {-0.1f, 0.1f * k};
        const Vector3 p = part->TransformPoint({h.localPoint.x, h.localPoint.y, 0});
        h.raycastHit.point = {p.x, p.y};
        h.raycastHit.normal = Vector2(-1.0f, 0.3f * k).normalized();
        h.raycastHit.transform = part;
        h.entity = body;
        return h;
    }
};

template <class T> T* Copy(T* tpl, engine::Transform* holder, bool active) {
    T* c = engine::Instantiate(tpl, holder);
    c->gameObject()->SetActive(active);
    return c;
}

GameObject* Copy(GameObject* tpl, engine::Transform* holder, bool active) {
    GameObject* c = engine::Instantiate(tpl, holder);
    c->SetActive(active);
    return c;
}

Scene Build() {
    const content::GoreTemplates& t = content::PrepareGoreTemplates();
    Scene s;
    engine::BuildScope scope;
    GameObject* body = GameObject::Create("Body");
    s.body = body->AddComponent<BenchBody>();
    for (size_t i = 0; i < kPerKind; ++i) {
        GameObject* part = GameObject::Create("part" + std::to_string(i), body->transform());
        part->transform()->SetLocalPosition(
            {-0.4f + 0.2f * static_cast<float>(i % 5), 1.2f + 0.3f * static_cast<float>(i / 5), 0});
        s.parts.push_back(part->transform());
    }
    engine::Transform* holder = GameObject::Create("GoreBench")->transform();
    for (size_t i = 0; i < kPerKind; ++i) {
        s.drops.push_back(Copy(t.blood, holder, false));
        s.particles.push_back(Copy(t.particles, holder, false));
        s.sprays.push_back(Copy(t.woundSpray, holder, true));  // a spray shows only on an active object
        s.mists.push_back(Copy(t.mist, holder, false));
        s.smokes.push_back(Copy(t.smoke, holder, false));
        s.fountains.push_back(Copy(t.fountain, holder, false));
        s.sparks.push_back(Copy(t.sparks, holder, false));
        s.woundFountains.push_back(Copy(t.woundFountain, holder, false));
        s.meats.push_back(Copy(t.meat, holder, false));
        s.blasts.push_back(Copy(t.meatBlast, holder, false));
        s.blastStart.push_back(0);
    }
    return s;
}

// A launcher plays from its throw until its last chunk has stopped sliding; its chunks leave
// one after another, so right after the throw none of them is moving yet.
bool Done(const Scene& s, size_t i) {
    const game::MeatBlast* b = s.blasts[i];
    if (!b->gameObject()->activeSelf() || b->drops.empty()) return true;
    if (engine::Time::frameCount - s.blastStart[i] < 30) return false;
    for (const auto& m : b->drops)
        if (m && m->enabled()) return false;
    return true;
}

// Starts every effect that has ended, as the pools do at the next hit.
void Restart(Scene& s) {
    for (size_t i = 0; i < kPerKind; ++i) {
        if (!s.drops[i]->enabled()) s.drops[i]->OnHitBullet(s.Hit(i));
        game::BloodParticle* p = s.particles[i];
        if (!p->enabled() || !p->gameObject()->activeSelf()) p->OnHitBullet(s.Hit(i));
        if (!s.sprays[i]->enabled()) s.sprays[i]->OnHitBullet(s.Hit(i));
        if (!s.mists[i]->gameObject()->activeSelf()) s.mists[i]->OnHitBullet(s.Hit(i));
        if (!s.smokes[i]->gameObject()->activeSelf()) s.smokes[i]->OnHitBullet(s.Hit(i));
        if (!s.fountains[i]->gameObject()->activeSelf()) s.fountains[i]->OnHitBullet(s.Hit(i));
        if (!s.sparks[i]->gameObject()->activeSelf()) s.sparks[i]->OnHitBullet(s.Hit(i));
        if (!s.woundFountains[i]->activeSelf()) s.woundFountains[i]->SetActive(true);
        if (!s.meats[i]->enabled()) s.meats[i]->OnHitBullet(s.Hit(i));
        if (Done(s, i)) {
            s.blasts[i]->OnHitBullet(s.Hit(i));
            s.blastStart[i] = engine::Time::frameCount;
        }
    }
}

int Playing(const Scene& s) {
    int n = 0;
    for (auto* d : s.drops) n += d->enabled();
    for (auto* p : s.particles) n += p->enabled();
    for (auto* p : s.sprays) n += p->enabled();
    for (auto* m : s.mists) n += m->gameObject()->activeSelf();
    for (auto* m : s.smokes) n += m->gameObject()->activeSelf();
    for (auto* f : s.fountains) n += f->gameObject()->activeSelf();
    for (auto* f : s.sparks) n += f->gameObject()->activeSelf();
    for (auto* g : s.woundFountains) n += g->activeSelf();
    for (auto* m : s.meats) n += m->enabled();
    for (size_t i = 0; i < kPerKind; ++i) n += !Done(s, i);
    return n;
}

void BM_GoreFrame(benchmark::State& state) {
    engine::TestWorld world(5);
    game::Blood::dropsScene.clear();
    Scene s = Build();
    world.Step();
    // The stains: small wound drops dropped just above the floor, left where they land.
    const content::GoreTemplates& t = content::PrepareGoreTemplates();
    engine::Transform* holder = s.drops.front()->transform()->parent();
    for (int i = 0; i < kStains; ++i) {
        game::Blood* d = Copy(t.woundDrop, holder, true);
        d->OnGetDrops(nullptr, {-2.0f + 0.15f * static_cast<float>(i), 0.05f, 0}, {0, 0, 0}, 0);
    }
    // Warm up until every pool, list and fan has been made and every kind has cycled.
    for (int i = 0; i < 600; ++i) {
        Restart(s);
        world.Step();
    }
    bench::g_allocations = 0;
    int64_t playing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Restart(s);
        playing += Playing(s);
        state.ResumeTiming();
        bench::g_counting = true;
        world.Step();
        bench::g_counting = false;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(bench::g_allocations.load());
    state.counters["allocs/frame"] = static_cast<double>(bench::g_allocations.load()) / frames;
    state.counters["playing"] = static_cast<double>(playing) / frames;
    state.counters["drops"] = static_cast<double>(game::Blood::dropsScene.size());
}
BENCHMARK(BM_GoreFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
