// The training dummy: its stage list and ring of corpses, the kick that kills the nearest
// listed dummies, bullet hits handed to it directly (nothing registers it with the shot
// tracing), and the manager that keeps one target on stage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/damage/DamageTestSupport.h"
#include "game/damage/HolesShader.h"
#include "game/damage/SpriteHoles.h"
#include "game/zombies/ManagerTestDummy.h"
#include "game/zombies/TestDummy.h"

using namespace game;
using engine::Vector2;

namespace {

// This is a layer index; the cartridge needs a mask, hence the shift by it in the fixture.
constexpr int kBodiesLayer = content::layer::kBodies;

// These lists and counters are static and shared between tests, so the fixture resets them on the
// way in and on the way out. Two empty slots in entities are what limits the listed dummies to
// two.
void ResetDummies() {
    TestDummy::kills = 0;
    TestDummy::SetMaxRagdolls(4);
    TestDummy::entities.assign(2, nullptr);
    WeaponCartridge::entities.clear();
    SpriteHoles::lastShaderName.clear();
    SpriteHoles::materialGetVector.clear();
    SpriteHoles::hitRenders.clear();
}

struct Dummies : ::testing::Test {
    // The destructor's body runs before the members are destroyed, so the static lists are emptied
    // while the world still exists.
    engine::TestWorld world{3};
    engine::MaterialPtr holes;
    WeaponBulletLine cartridge;

    Dummies() {
        ResetDummies();
        // The shader has to be registered before a material is created by its name.
        HolesShader::Register();
        holes = engine::Material::Create(HolesShader::kName);
        holes->SetFloat("_WidthHoleTex", 10);
        holes->SetFloat("_PixelPerUnit", 100);
        cartridge.layerBodies = 1 << kBodiesLayer;
        cartridge.impulse = 5;
    }
    ~Dummies() override { ResetDummies(); }

    // A dummy at x: a dynamic part "torso" (tagged like the dummy, with a sprite) and a part
    // "plate" that carries another tag.
    TestDummy* Make(const std::string& name, float x) {
        engine::BuildScope scope;
        auto* root = engine::GameObject::Create(name);
        root->tag = "Dummy";
        root->transform()->SetPosition({x, 1, 0});
        auto* d = root->AddComponent<TestDummy>();
        // The dummies share this one material; a renderer has its own only once it is marked,
        // which Holes relies on.
        d->materialHolesSkin = holes;
        for (const char* part : {"torso", "plate"}) {
            auto* g = engine::GameObject::Create(part, root->transform());
            g->layer = kBodiesLayer;
            g->tag = std::string(part) == "torso" ? "Dummy" : "Armor";
            // The torso spans heights 0.5 to 1.5 and the plate 2 to 3, so a hit at the centre of
            // one is well over 0.2 away from the other.
            g->transform()->SetLocalPosition({0, std::string(part) == "torso" ? 0.0f : 1.5f, 0});
            auto* rb = g->AddComponent<engine::Rigidbody2D>();
            // Without gravity, a part's velocity changes only through the push being measured.
            rb->SetGravityScale(0);
            auto* box = g->AddComponent<engine::BoxCollider2D>();
            box->SetSize({0.6f, 1.0f});
            auto* r = g->AddComponent<engine::SpriteRenderer>();
            // 60 by 100 pixels at 100 per unit is 0.6 by 1, the size of the box, so picture and
            // collider cover the same area.
            r->SetSprite(damage_test::SolidSprite(60, 100, {200, 180, 150, 255}, name + part));
            d->rigidbodies.push_back(rb);
            d->spritesRigidbodies.push_back(r);
        }
        return d;
    }

    // Builds a hit by hand at the centre of a part. The offset moves only the point, while the
    // collider stays that of the named part; the normal faces left, so a push goes right.
    HitBullet Hit(TestDummy* d, const char* part, Vector2 offset = {0, 0}) {
        HitBullet h;
        engine::Transform* t = d->transform()->Find(part);
        h.raycastHit.collider = t->gameObject()->GetComponent<engine::Collider2D>();
        const engine::Vector3 p = t->position();
        h.raycastHit.point = Vector2{p.x, p.y} + offset;
        h.raycastHit.normal = {-1, 0};
        h.scaleDamage = 1;
        h.cartridge = &cartridge;
        h.entity = d;
        return h;
    }

    // Counts the slots, kMaxSlot included, whose stored vector has a non-zero x or y. A renderer
    // still on the shared material has no holes.
    static int Holes(TestDummy* d, int renderer) {
        auto* r = d->spritesRigidbodies[static_cast<size_t>(renderer)];
        if (!r->hasOwnMaterial()) return 0;
        int n = 0;
        for (int k = 0; k <= SpriteHoles::kMaxSlot; ++k) {
            engine::Vector4 v = r->material()->GetVector(SpriteHoles::SlotName(k));
            if (v.x != 0 || v.y != 0) ++n;
        }
        return n;
    }
};

TEST(TestDummyRing, SizeIsAtLeastOne) {
    struct Case {
        int set;
        int length;
    };
    for (Case c : {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{6, 6}}) {
        TestDummy::SetMaxRagdolls(c.set);
        EXPECT_EQ(TestDummy::maxRagdolls(), c.length) << "set " << c.set;
    }
    // No fixture runs for this plain test, so it puts the static ring size back itself.
    TestDummy::SetMaxRagdolls(4);
}

TEST_F(Dummies, StartIsKinematicListedAtMostTwiceAndNeverRegistered) {
    TestDummy* a = Make("a", 0);
    TestDummy* b = Make("b", 1);
    TestDummy* c = Make("c", 2);
    world.Step();
    EXPECT_TRUE(a->rigidbodies[0]->isKinematic());
    EXPECT_EQ(TestDummy::entities[0].get(), a);
    EXPECT_EQ(TestDummy::entities[1].get(), b);
    EXPECT_EQ(WeaponCartridge::CountEntities(), 0) << "a dummy does not join the shot tracing";

    // The third dummy is not listed, so the kick cannot reach it even when it is closest.
    auto* player = engine::GameObject::Create("player")->transform();
    // The distances are 2 to a, 1 to b and 0 to c, yet a falls: the strike takes the first listed
    // dummy within reach and does not compare distances.
    player->SetPosition({2, 0, 0});
    EXPECT_TRUE(TestDummy::PlayerStrike(player, 1));
    EXPECT_TRUE(a->isDead) << "first listed dummy in range";
    EXPECT_FALSE(b->isDead) << "one hit kills one dummy";
    EXPECT_FALSE(c->isDead);
    EXPECT_FALSE(a->rigidbodies[0]->isKinematic()) << "a dead dummy falls freely";

    // A destroyed dummy's slot is free for the next one.
    engine::Object::Destroy(b->gameObject());
    // The destroyed dummy must be gone before the next one starts, or its slot would still look
    // taken.
    world.Step();
    TestDummy* d = Make("d", 10);
    world.Step();
    EXPECT_EQ(TestDummy::entities[1].get(), d);
}

TEST_F(Dummies, KickReachesLessThanThreeAndAHalf) {
    struct Case {
        float dx;
        bool dies;
    };
    for (Case c : {Case{3.5f, false}, Case{3.49f, true}, Case{-3.49f, true}}) {
        // Dummies from earlier cases stay in the world, and the first one is still alive at the
        // same x; emptying the slots keeps the strike from finding it.
        TestDummy::entities.assign(2, nullptr);
        TestDummy* d = Make("d", 0);
        world.Step();
        auto* player = engine::GameObject::Create("player")->transform();
        // The player is 1 lower than the dummy, so a full distance would be about 3.63 for 3.49
        // across. The dummy still dies, so only the horizontal gap counts, and 3.5 itself is out
        // of reach.
        player->SetPosition({c.dx, 0, 0});
        EXPECT_EQ(TestDummy::PlayerStrike(player, 2), c.dies) << c.dx;
        EXPECT_EQ(d->isDead, c.dies) << c.dx;
    }
}

TEST_F(Dummies, FifthDeathDestroysTheFirstCorpse) {
    std::vector<TestDummy*> all;
    for (int i = 0; i < 5; ++i) all.push_back(Make("d" + std::to_string(i), 0));
    world.Step();
    // The newest corpse enters at index 0 and pushes the others back: after four deaths the ring
    // is d3, d2, d1, d0, and the fifth pushes d0 out. Death is called directly, so dummies without
    // a slot count as well.
    for (auto* d : all) d->Death();
    EXPECT_EQ(TestDummy::kills, 5);
    EXPECT_EQ(TestDummy::ragdolls[0].get(), all[4]);
    EXPECT_EQ(TestDummy::ragdolls[3].get(), all[1]);
    // No step follows the deaths, so the first corpse is only marked and its pointer can still be
    // read.
    EXPECT_TRUE(all[0]->gameObject()->IsMarkedForDestroy());
    EXPECT_FALSE(all[1]->gameObject()->IsMarkedForDestroy());

    // Dying again changes nothing: the ring holds each corpse once.
    all[4]->Death();
    EXPECT_EQ(TestDummy::kills, 5);
    // Had d4 entered a second time, index 1 would hold d4 and d1 would have been pushed out.
    EXPECT_EQ(TestDummy::ragdolls[1].get(), all[3]);
}

TEST_F(Dummies, HitsMakeHolesOnTheSkinAndPushTheParts) {
    TestDummy* d = Make("d", 0);
    world.Step();
    d->Death();  // dynamic parts, so the push shows
    world.Step();

    // Skin: a hole in the torso sprite and a push against the normal.
    d->OnHitBullet(Hit(d, "torso"));
    EXPECT_EQ(Holes(d, 0), 1);
    EXPECT_EQ(Holes(d, 1), 0);
    // Impulse 5 times damage scale 1 against a normal of (-1, 0) gives +5 along x.
    EXPECT_FLOAT_EQ(d->force.x, 5);
    // Three frames last 0.05 seconds and so cover at least two physics steps of 0.02; the force
    // must act in just one, as a second would double the speed to 0.2.
    world.Step(3);
    // A force over one physics step (5 x 0.02 on a mass of 1), not an impulse.
    EXPECT_NEAR(d->rigidbodies[0]->velocity().x, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(d->rigidbodies[1]->velocity().x, 0) << "the other part was not near the hit";

    // Another tag: a push, no hole.
    d->OnHitBullet(Hit(d, "plate"));
    EXPECT_EQ(Holes(d, 1), 0);
    world.Step(3);
    EXPECT_NEAR(d->rigidbodies[1]->velocity().x, 0.1f, 1e-4f);

    // Nothing within 0.2 of the point: no hole, no push.
    const Vector2 before = d->rigidbodies[0]->velocity();
    d->force = {0, 0};
    // The record still names the torso's collider, but the parts are looked up around the point,
    // so a point 3 units away finds none. The force is zeroed first to show that a miss leaves it
    // alone.
    d->OnHitBullet(Hit(d, "torso", {3, 0}));
    EXPECT_TRUE(d->colldersHit.empty());
    EXPECT_EQ(Holes(d, 0), 1);
    EXPECT_FLOAT_EQ(d->force.x, 0);
    EXPECT_FLOAT_EQ(d->rigidbodies[0]->velocity().x, before.x);

    // A hit record without a cartridge reaches nothing.
    HitBullet bare = Hit(d, "torso");
    bare.cartridge = nullptr;
    d->OnHitBullet(bare);
    EXPECT_EQ(Holes(d, 0), 1);
}

TEST_F(Dummies, ManagerPlacesWalksAndReplaces) {
    TestDummy* tpl = Make("template", 0);
    // The template is only a model for the manager to place, so it is switched off before any step
    // can run it as a target.
    tpl->gameObject()->SetActive(false);
    struct Case {
        float speed;
        float lineStop;
    };
    // The cases cover standing still, walking left, walking right, and a stop line to the right of
    // the start that prevents walking.
    for (Case c : {Case{0, -100}, Case{-1, -100}, Case{1.5f, -100}, Case{1, 100}}) {
        auto* g = engine::GameObject::Create("manager");
        g->transform()->SetPosition({5, 0, 0});
        auto* m = g->AddComponent<ManagerTestDummy>();
        m->entities.push_back(tpl);
        m->timeStart = 0.1f;
        m->speed = c.speed;
        m->lineStop = c.lineStop;
        world.Step();
        EXPECT_FALSE(m->dummyOnStage) << "placed after timeStart";
        world.StepSeconds(0.2f);
        ASSERT_TRUE(m->dummyOnStage);
        Entity* first = m->dummyOnStage.get();
        // The target may already have walked since it was placed, so its progress is measured from
        // here and not from the manager's position.
        const float x0 = first->transform()->position().x;
        world.Step(60);
        // floor(speed x 1000 x 1/60) / 1000 per frame.
        const float perFrame = std::floor(c.speed * 1000.0f / 60.0f) * 0.001f;
        // The floor rounds down for negative speeds too: -1 gives -16.67, then -17, so -0.017 a
        // frame and -1.02 after 60. A speed of 1.5 gives 25, so 0.025 a frame and 1.5 in total.
        const float expected = (c.lineStop < x0 && c.speed != 0) ? perFrame * 60 : 0;
        EXPECT_NEAR(first->transform()->position().x - x0, expected, 1e-3f) << c.speed;
        first->Death();
        // One frame is shorter than the timeStart of 0.1, so a replacement does not wait for that
        // delay again.
        world.Step();
        EXPECT_NE(m->dummyOnStage.get(), first) << "a dead target is replaced";
        EXPECT_TRUE(m->dummyOnStage);
        // The manager goes before the next case, or it would keep placing targets alongside the
        // new one.
        engine::Object::Destroy(g);
        world.Step();
    }
}

}  // namespace
