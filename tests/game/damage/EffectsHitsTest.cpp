// Hit-effect pools: copies handed out in turn, a busy copy taken back from the body part it
// has drifted farthest from, pools shared by assets of one template, and the blood-amount
// switch that builds no pool and plays nothing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "game/damage/BloodBase.h"
#include "game/damage/WeaponEffectsHits.h"

using namespace game;

namespace {

// An effect that stays busy (its object active) once played.
class TestEffect : public BloodBase {
    ZS_COMPONENT(TestEffect)
public:
    int played = 0;
    void OnHitBullet(HitBullet hit) override {
        BloodBase::OnHitBullet(hit);
        gameObject()->SetActive(true);
        ++played;
    }
};

TestEffect* Template() {
    auto* g = engine::GameObject::Create("fx");
    return g->AddComponent<TestEffect>();
}

engine::Transform* Owner(float x) {
    auto* g = engine::GameObject::Create("part");
    g->transform()->SetPosition({x, 0, 0});
    return g->transform();
}

}  // namespace

TEST(EffectsHits, PoolHandsOutInTurnThenTakesFarthestBusyCopy) {
    engine::TestWorld world(31);
    WeaponCartridge::effectsHitIsEnabled = true;
    WeaponEffectsHits fx;
    fx.SetName("rifle.hits");
    EffectHitMaterial e;
    e.material = engine::PhysicsMaterial2D::Create("Flesh");
    e.drops = Template();
    e.max = 3;
    fx.effectsHitsMaterials.push_back(e);
    fx.StartWeapon();
    EffectHitMaterial& m = fx.effectsHitsMaterials[0];
    ASSERT_EQ(m.sceneBlood.size(), 3u);
    for (auto& b : m.sceneBlood) EXPECT_FALSE(b->gameObject()->activeSelf());

    // Free copies go in turn.
    BloodBase* a = m.GetCurrentBlood(Owner(0));
    BloodBase* b = m.GetCurrentBlood(Owner(0));
    BloodBase* c = m.GetCurrentBlood(Owner(0));
    EXPECT_EQ(a, m.sceneBlood[1].get());
    EXPECT_EQ(b, m.sceneBlood[2].get());
    EXPECT_EQ(c, m.sceneBlood[0].get());

    // All three busy, their body parts at distances 1, 5 and 2: the one 5 away is taken.
    const float at[3] = {1, 5, 2};
    engine::Transform* owners[3];
    for (int i = 0; i < 3; ++i) {
        m.sceneBlood[i]->gameObject()->SetActive(true);
        owners[i] = Owner(at[i]);
        m.entityBlood[i] = owners[i];
    }
    engine::Transform* newOwner = Owner(9);
    BloodBase* taken = m.GetCurrentBlood(newOwner);
    EXPECT_EQ(taken, m.sceneBlood[1].get());
    EXPECT_EQ(m.entityBlood[1].get(), newOwner);
    // One of them free again: that one is taken at once.
    m.sceneBlood[2]->gameObject()->SetActive(false);
    EXPECT_EQ(m.GetCurrentBlood(Owner(0)), m.sceneBlood[2].get());

    // A second asset with the same template shares the copies.
    WeaponEffectsHits other;
    other.SetName("shotgun.hits");
    EffectHitMaterial e2 = e;
    e2.sceneBlood.clear();
    other.effectsHitsMaterials.push_back(e2);
    other.StartWeapon();
    EXPECT_EQ(other.effectsHitsMaterials[0].sceneBlood[0], m.sceneBlood[0]);
}

TEST(EffectsHits, HitPlaysMatchingMaterialOnlyAndBloodAmountZeroBuildsNothing) {
    struct Case {
        bool enabled;
        const char* material;
        int expectPlayed;
    };
    const Case cases[] = {{true, "Flesh", 1}, {true, "Metal", 0}, {false, "Flesh", 0}};
    for (const Case& k : cases) {
        engine::TestWorld world(32);
        WeaponCartridge::effectsHitIsEnabled = k.enabled;
        WeaponEffectsHits fx;
        EffectHitMaterial e;
        e.material = engine::PhysicsMaterial2D::Create("Flesh");
        e.drops = Template();
        e.max = 2;
        fx.effectsHitsMaterials.push_back(e);
        fx.StartWeapon();
        EXPECT_EQ(static_cast<bool>(fx.parent), k.enabled);
        HitBullet hit;
        hit.raycastHit.point = {1, 2};
        auto mat = engine::PhysicsMaterial2D::Create(k.material);
        fx.OnHitBullet(hit, mat.get());
        int played = 0;
        for (auto& b : fx.effectsHitsMaterials[0].sceneBlood) played += static_cast<TestEffect*>(b.get())->played;
        EXPECT_EQ(played, k.expectPlayed) << k.material << " enabled=" << k.enabled;
    }
    WeaponCartridge::effectsHitIsEnabled = true;
}
