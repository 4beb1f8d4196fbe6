// Projectiles of the projectile cartridge: arrows that stick in flesh or fall, fall out of a
// damaged sprite and rest in the ground ring; rockets that explode once; burning projectiles
// that stick, burn and hand their fire damage to the body once.
#include <gtest/gtest.h>

#include "WeaponTestSupport.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Weapon/WeaponArrow.h"
#include "game/Weapon/WeaponCartridgeArrows.h"
#include "game/Weapon/WeaponRocket.h"
#include "game/core/AnimatorSprite.h"
#include "game/player/CameraGame.h"

using namespace game;
using namespace weapontest;

namespace {

// A body that also takes arrows and fire.
class ArrowTarget : public WeaponTargetBody, public IWeaponFireRocketEntity {
    ZS_COMPONENT(ArrowTarget)
public:
    bool armorHole = true;
    std::vector<WeaponArrow*> arrows;
    std::vector<float> fireDamage;

    // These names reach the class through more than one base, so the overrides say which one is
    // meant. Without the Component:: prefix the call would go back to the override itself and
    // never end.
    engine::Transform* transform() const override { return Component::transform(); }
    engine::GameObject* gameObject() const override { return Component::gameObject(); }
    bool IsHighPriorityBullet() override { return Entity::IsHighPriorityBullet(); }
    // The answer comes from a plain flag, so a test can make the same body open or closed to
    // arrows.
    bool IsArmorHole(engine::Vector2, engine::Collider2D*) override { return armorHole; }
    void OnHitArrow(WeaponArrow* arrow) override { arrows.push_back(arrow); }
    // Each call is stored with its amount, so a test can check both how often the damage came and
    // how large it was.
    void OnFireRocketDamage(float damage, HitBullet) override { fireDamage.push_back(damage); }
};

// A fully opaque 60 x 200 pixel sprite at 100 pixels per unit.
engine::SpritePtr SolidSprite() {
    // At 100 pixels per unit this is 0.6 x 2.0 units, the same size as the collider box in
    // MakeTarget. A point on the box therefore has a pixel under it. Each call makes its own
    // texture, so a hole cut for one target does not show on another.
    auto tex = engine::Texture2D::Create(60, 200);
    std::vector<engine::Color32> px(60 * 200, engine::Color32{200, 40, 40, 255});
    tex->SetPixels32(px);
    tex->Apply();
    return engine::Sprite::Create(tex, {0, 0, 60, 200}, {0.5f, 0.5f}, 100);
}

ArrowTarget* MakeTarget(const std::string& name, float x, bool sprite = false) {
    engine::BuildScope scope;
    auto* g = engine::GameObject::Create(name);
    g->layer = kBodiesLayer;
    g->transform()->SetPosition({x, 0, 0});
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.6f, 2.0f});
    box->SetIsTrigger(true);
    box->SetSharedMaterial(Material("Flesh"));
    if (sprite) g->AddComponent<engine::SpriteRenderer>()->SetSprite(SolidSprite());
    auto* t = g->AddComponent<ArrowTarget>();
    // The body does not register itself; a test does that through Register, at the moment it
    // chooses.
    t->registerOnStart = false;
    // Far more than the cartridge's damage of 4, so the hits in these tests do not kill the body.
    // A test that needs a corpse calls Death itself.
    t->health = 1000;
    t->triggerList.push_back(box);
    return t;
}

// Fixture for shots that send out an object. The cartridge holds a prefab, a call such as
// UseArrows decides what that prefab builds, and weapon->Shot launches it along +x. The tests then
// step the world until the projectile has met something, and look at both the projectile and the
// body.
class Projectiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRegistry();
        // The ring of pictures on the ground is static and outlives a test. Ten empty slots give
        // each test the same start and drop references to pictures of a world that is gone.
        WeaponArrow::sceneGroundArrow.assign(10, nullptr);
        WeaponArrow::lastBloodPosition = {};
        cartridge = std::make_unique<WeaponCartridgeArrows>();
        cartridge->idString = "arrow";
        cartridge->distance = 3;
        cartridge->damage = 4;
        cartridge->layerBodies = kBodiesMask;
        weapon = MakeWeapon<WeaponHandBase>(cartridge.get(), &holder);
        world.Step(1);
    }
    void TearDown() override {
        ResetRegistry();
        WeaponArrow::sceneGroundArrow.assign(10, nullptr);
    }
    void Register(ArrowTarget* t) {
        // Order matters to the reader of a failure: a target that was made but not passed through
        // here is not yet among the entities the cartridge knows, and a shot will not count as
        // hitting it.
        t->OnSwitchTriggers(false);
        WeaponCartridge::AddEntityTriggers(t);
    }
    void UseArrows() {
        // The function runs once for each arrow launched, so the settings below hold for all
        // arrows of a test and can still be changed on a single arrow afterwards.
        cartridge->originalArrow = engine::Prefab{"arrow", [](engine::Transform* parent) {
                                                      auto* g = engine::GameObject::Create("Arrow", parent);
                                                      // Physics stays off during the flight. It is
                                                      // switched on when the arrow drops, which
                                                      // ArrowsStickOrFall checks through simulated().
                                                      g->AddComponent<engine::Rigidbody2D>()->SetSimulated(false);
                                                      auto* a = g->AddComponent<WeaponArrow>();
                                                      // The picture is a child object of its own, so that
                                                      // it can stay on the ground after the arrow has been
                                                      // destroyed.
                                                      auto* pic = engine::GameObject::Create("Picture", g->transform());
                                                      a->render = pic->AddComponent<engine::SpriteRenderer>();
                                                      a->render->SetSortingOrder(5);
                                                      // The three points are in the arrow's own space,
                                                      // along its flight. pointSpriteCheck is the one that
                                                      // decides whether there is still solid sprite under
                                                      // a stuck arrow.
                                                      a->pointTip = {0.4f, 0, 0};
                                                      a->pointFrontTip = {0.2f, 0, 0};
                                                      a->pointSpriteCheck = {0.3f, 0, 0};
                                                      a->floor = -1;
                                                      return g;
                                                  }};
    }
    std::vector<WeaponArrow*> Arrows() { return engine::FindObjectsOfType<WeaponArrow>(true); }

    // The cartridge outlives the world, as the registry keeps cartridges for the process.
    std::unique_ptr<WeaponCartridgeArrows> cartridge;
    // Members are destroyed in reverse order of declaration, so the world has to stay below the
    // cartridge for the line above to hold.
    engine::TestWorld world{11};
    WeaponHandBase* weapon = nullptr;
    FakeHolder* holder = nullptr;
};

TEST_F(Projectiles, ArrowsStickOrFall) {
    UseArrows();
    struct Case {
        const char* what;
        bool body, hole;
        WeaponArrow::State state;
        bool stuck;
    };
    // Flesh holds the arrow. Armour that reports no hole and a plain wall both throw it back, so
    // those two cases share their expectations.
    for (Case c : {Case{"flesh", true, true, WeaponArrow::State::InBody, true},
                   Case{"armour without a hole", true, false, WeaponArrow::State::OnGround, false},
                   Case{"a wall", false, false, WeaponArrow::State::OnGround, false}}) {
        engine::GameObject* obstacle = nullptr;
        ArrowTarget* target = nullptr;
        if (c.body) {
            target = MakeTarget("zombie", 6);
            target->armorHole = c.hole;
            Register(target);
            obstacle = target->gameObject();
        } else {
            obstacle = MakeWall("wall", 6)->gameObject();
        }
        weapon->Shot(6);
        world.StepSeconds(0.2f);
        auto arrows = Arrows();
        // Exactly one arrow is expected, which is why each pass has to clear away its own at the
        // end.
        ASSERT_EQ(arrows.size(), 1u) << c.what;
        WeaponArrow* a = arrows[0];
        EXPECT_EQ(a->hitState, c.state) << c.what;
        // Compared with a flag, the check works in both directions: a stuck arrow must be a child
        // of what it hit, and a fallen one must not be.
        EXPECT_EQ(a->transform()->parent() == obstacle->transform(), c.stuck) << c.what;
        if (c.stuck) {
            EXPECT_EQ(target->arrows.size(), 1u);
            EXPECT_EQ(target->hitCount, 1) << "the traced shot delivers the damage";
        } else {
            EXPECT_TRUE(a->body->simulated()) << c.what << ": it drops under physics";
            // The shot flies toward +x, so a negative speed means that it was thrown back.
            EXPECT_LT(a->body->velocity().x, 0) << c.what << ": pushed against its flight";
        }
        // The picture may still be a child of the arrow or may already have been set free. The
        // reference turns false if it dies with the arrow, so it is destroyed separately only when
        // it is still there.
        engine::ObjectRef<engine::SpriteRenderer> pic(a->render);
        engine::Object::DestroyImmediate(a->gameObject());
        if (pic) engine::Object::DestroyImmediate(pic->gameObject());
        // The registry is emptied before the obstacle goes, so that it holds no triggers of a
        // destroyed body.
        ResetRegistry();
        engine::Object::DestroyImmediate(obstacle);
    }
}

TEST_F(Projectiles, ArrowPassesACorpseToItsTargetAndDiesBeyondItsReach) {
    UseArrows();
    ArrowTarget* corpse = MakeTarget("corpse", 3);
    ArrowTarget* living = MakeTarget("zombie", 6);
    Register(corpse);
    Register(living);
    world.Step(1);
    // The corpse was registered while alive and stands in the line of fire, 3 units before the
    // living target. The arrow has to pass it because it is dead, not because it is unknown.
    corpse->Death();
    world.StepSeconds(0.05f);
    weapon->Shot(6);
    world.StepSeconds(0.3f);
    EXPECT_EQ(corpse->hitCount, 0);
    EXPECT_EQ(living->hitCount, 1);
    EXPECT_EQ(living->arrows.size(), 1u);

    // Something met beyond distHitArrow: gone without a hit.
    cartridge->distHitArrow = 20;
    ArrowTarget* far = MakeTarget("far", 25);
    Register(far);
    const int hitsBefore = living->hitCount;
    // The boxes near the origin are 2 units high and end at y = 1, so a shot along y = 2 clears
    // them. The far target is moved to the same height and spans 1 to 3.
    weapon->transform()->SetPosition({0, 2, 0});  // above the near bodies
    far->transform()->SetPosition({25, 2, 0});
    weapon->Shot(25);
    world.StepSeconds(0.6f);
    EXPECT_EQ(far->hitCount, 0);
    EXPECT_EQ(living->hitCount, hitsBefore);
    // An arrow still marked as Shot would be one that keeps flying. The arrow left in the living
    // body from the first shot is in another state and may stay.
    for (WeaponArrow* a : Arrows()) EXPECT_NE(a->hitState, WeaponArrow::State::Shot);
}

TEST_F(Projectiles, ArrowFallsOutWhenTheSpriteUnderItIsNoLongerSolid) {
    UseArrows();
    ArrowTarget* target = MakeTarget("zombie", 6, true);
    Register(target);
    weapon->Shot(6);
    world.StepSeconds(0.2f);
    ASSERT_EQ(target->arrows.size(), 1u);
    WeaponArrow* a = target->arrows[0];
    // The untouched sprite is asked first. Without this check, an arrow that falls out on any
    // damage at all would pass the test too.
    EXPECT_FALSE(a->OnDamageParentSprite(nullptr)) << "solid under the test point: it stays";
    EXPECT_EQ(a->hitState, WeaponArrow::State::InBody);

    // A hole at the test point.
    auto* renderer = target->GetComponent<engine::SpriteRenderer>();
    // pixelPoint is the place under the arrow in pixels of the texture. The loop clears a 7 x 7
    // square around it, so the neighbours of the tested pixel are transparent as well.
    const Vector2Int p = a->pixelPoint;
    engine::Texture2D* tex = renderer->sprite()->texture();
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) tex->SetPixel32(p.x + dx, p.y + dy, engine::Color32{0, 0, 0, 0});
    struct NoEffects : IWeaponEffectsHits {
        void StartWeapon() override {}
        void OnHitBullet(const HitBullet&, const engine::PhysicsMaterial2D*) override {}
    } effects;
    int bloods = 0;
    // The hook adds 1 for the expected effects object and 100 for a different one. A total of 1
    // thus proves both a single call and the right object.
    WeaponArrow::runOnceBlood = [&](IWeaponEffectsHits* fx, engine::Transform*, engine::Vector3, engine::Vector3, float,
                                    const engine::PhysicsMaterial2DPtr&) { bloods += fx == &effects ? 1 : 100; };
    // Set after the arrow has hit, so the hit itself is not reported to it; the fall reads the
    // pointer from the cartridge when it happens.
    cartridge->effectsHits = &effects;
    EXPECT_TRUE(a->OnDamageParentSprite(nullptr));
    EXPECT_EQ(a->hitState, WeaponArrow::State::OnGround);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(bloods, 1) << "the wound bleeds where the arrow came out";
    // The hook refers to local variables and the cartridge to a local object, while both holders
    // live on after this function. They have to be cleared before it returns, and for that reason
    // the checks since they were set are EXPECTs, which do not leave the test early.
    WeaponArrow::runOnceBlood = nullptr;
    cartridge->effectsHits = nullptr;
}

TEST_F(Projectiles, PixelTestStaysInsideTheTexture) {
    auto sprite = SolidSprite();
    struct Case {
        engine::Vector3 local;
        int x, y;
    };
    for (Case c : {Case{{0, 0, 0}, 30, 100}, Case{{0.295f, 0.995f, 0}, 59, 199}, Case{{0.3f, 1.0f, 0}, 60, 200},
                   Case{{-0.5f, -2, 0}, -20, -100}}) {
        // The pivot lies at pixel (30, 100) and a unit is 100 pixels, with the fraction cut off:
        // 0.295 gives 59.5 and so 59, the last column. 0.3 gives 60, one past it, and -0.5 gives
        // -20. The result is not clamped, so a caller must check the range before reading a pixel.
        const Vector2Int p = WeaponArrow::GetPixelPoint(c.local, *sprite);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
    // Converting infinity to an integer is undefined in C++, so the function has to settle on a
    // fixed value. The lowest integer lies outside any texture and fails the range check like
    // other far points.
    const Vector2Int inf = WeaponArrow::GetPixelPoint({std::numeric_limits<float>::infinity(), 0, 0}, *sprite);
    EXPECT_EQ(inf.x, std::numeric_limits<int32_t>::min());

    // A stuck arrow whose test point lies on the sprite's edge (one past its last column) or
    // far outside never reads a wrapped pixel: it falls out.
    UseArrows();
    // The value is used for x and y alike. 0.3 gives pixel (60, 130): the column is one too far
    // but the row is valid, so a plain row * width + column index would land on the opaque first
    // pixel of the next row and the arrow would stay. -5 is far outside on both axes.
    for (float edge : {0.3f, -5.0f}) {
        ArrowTarget* target = MakeTarget("zombie", 6, true);
        Register(target);
        weapon->Shot(6);
        world.StepSeconds(0.2f);
        ASSERT_EQ(target->arrows.size(), 1u);
        WeaponArrow* a = target->arrows[0];
        // The wanted point is known in the target's space, but the field is in the arrow's, so it
        // goes through world space.
        a->pointSpriteCheck = a->transform()->InverseTransformPoint(target->transform()->TransformPoint({edge, edge, 0}));
        EXPECT_TRUE(a->OnDamageParentSprite(nullptr)) << edge;
        ResetRegistry();
        engine::Object::DestroyImmediate(a->gameObject());
        engine::Object::DestroyImmediate(target->gameObject());
    }
}

TEST_F(Projectiles, GroundRingKeepsTheNewestPictures) {
    auto picture = [] {
        auto* g = engine::GameObject::Create("Picture");
        return g->AddComponent<engine::SpriteRenderer>();
    };
    // Three slots and four pictures: the write position wraps round, and the last picture lands in
    // slot 0, where the first one was.
    WeaponArrow::sceneGroundArrow.assign(3, nullptr);
    // These references turn false once their object is destroyed, so the vector can be asked later
    // which pictures survived.
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> made;
    for (int i = 0; i < 4; ++i) {
        made.emplace_back(picture());
        WeaponArrow::RenderRemove(made.back().get());
    }
    world.Step(1);
    EXPECT_FALSE(made[0]) << "the fourth picture pushes the first out";
    EXPECT_TRUE(made[1] && made[2] && made[3]);
    EXPECT_EQ(WeaponArrow::sceneGroundArrow[0].get(), made[3].get());

    // With no slots there is no position to wrap to, so an empty ring needs its own path, in which
    // the picture is destroyed.
    WeaponArrow::sceneGroundArrow.clear();  // a ragdoll limit of 0
    engine::ObjectRef<engine::SpriteRenderer> lone(picture());
    WeaponArrow::RenderRemove(lone.get());
    world.Step(1);
    EXPECT_FALSE(lone) << "with no ring the picture is not kept";
}

TEST_F(Projectiles, ScoreShares) {
    cartridge->bullets = 1;
    cartridge->numArrows = 1;
    EXPECT_FLOAT_EQ(cartridge->GetScaleScoresBullet(), 1);
    // A lone projectile scores once per frame: the first hit takes the whole share and a second
    // one gets nothing until the clock has moved on.
    EXPECT_FLOAT_EQ(cartridge->GetScaleScoresBullet(), 0) << "a second hit in the same frame";
    world.Step(1);
    EXPECT_FLOAT_EQ(cartridge->GetScaleScoresBullet(), 1);
    cartridge->numArrows = 3;
    cartridge->bullets = 2;
    // With several projectiles the share is 0.2, and it is paid although this frame has already
    // scored above. The rule of one score per frame does not hold here.
    EXPECT_FLOAT_EQ(cartridge->GetScaleScoresBullet(), 1.0f / 5.0f);
}

TEST_F(Projectiles, RocketExplodesOnceAndShakesTheCamera) {
    auto* camObj = engine::GameObject::Create("Camera");
    camObj->AddComponent<engine::Camera>()->SetAspect(16.0f / 9.0f);
    auto* cam = camObj->AddComponent<CameraGame>();
    cam->OnStartPlayer(weapon->transform());
    // The explosion object is kept in a static between rockets. It is cleared so that the first
    // shot has to make one and the count below starts from a known state.
    WeaponRocket::objectHitStage = nullptr;
    int explosionsMade = 0;
    engine::Prefab explosion{"explosion", [&explosionsMade](engine::Transform* parent) {
                                 // Counts how often the prefab is built, which tells a reused
                                 // explosion from a new one that took its place.
                                 ++explosionsMade;
                                 auto* g = engine::GameObject::Create("Explosion", parent);
                                 auto* part = engine::GameObject::Create("Fire", g->transform());
                                 part->AddComponent<engine::SpriteRenderer>();
                                 part->AddComponent<AnimatorSprite>();
                                 return g;
                             }};
    cartridge->originalArrow = engine::Prefab{
        "rocket", [&explosion](engine::Transform* parent) {
            auto* g = engine::GameObject::Create("Rocket", parent);
            auto* r = g->AddComponent<WeaponRocket>();
            r->render = engine::GameObject::Create("Picture", g->transform())->AddComponent<engine::SpriteRenderer>();
            r->objectExplode = explosion;
            return g;
        }};
    ArrowTarget* target = MakeTarget("zombie", 8);
    Register(target);
    for (int shot = 0; shot < 2; ++shot) {
        weapon->Shot(8);
        world.StepSeconds(0.25f);
        EXPECT_TRUE(engine::FindObjectsOfType<WeaponRocket>(true).empty()) << "the rocket is gone after its hit";
        // An ASSERT, because the next line follows the reference.
        ASSERT_TRUE(WeaponRocket::objectHitStage);
        const float x = WeaponRocket::objectHitStage->transform()->position().x;
        // The target's box begins at 8 - 0.3 = 7.7, so the explosion belongs shortly before x = 8
        // and well away from the weapon.
        EXPECT_GT(x, 6);
        EXPECT_LT(x, 8);
        EXPECT_GT(cam->timerPingPong, 0) << "an explosion shakes the camera";
    }
    EXPECT_EQ(explosionsMade, 1) << "the explosion object is made once and reused";
    EXPECT_EQ(target->hitCount, 2) << "one hit per rocket";

    // A collider beyond distHitArrow: destroyed without exploding.
    engine::Object::DestroyImmediate(WeaponRocket::objectHitStage.get());
    // The target at 8 now lies beyond the reach of 5, so the hit count must stay at 2.
    cartridge->distHitArrow = 5;
    weapon->Shot(8);
    world.StepSeconds(0.25f);
    EXPECT_FALSE(WeaponRocket::objectHitStage);
    EXPECT_EQ(target->hitCount, 2);
}

// Adds flames to the projectile fixture. UseFire puts a burning projectile into the same
// cartridge, so weapon and targets are used as before.
class BurningProjectiles : public Projectiles {
protected:
    void UseFire(float damage, engine::PhysicsMaterial2DPtr wall) {
        // Damage and wall material are captured by value, because the prefab is kept in the
        // cartridge and builds flames after this call has returned. A second call replaces the
        // first prefab.
        cartridge->originalArrow = engine::Prefab{"fire", [damage, wall](engine::Transform* parent) {
                                                      auto* g = engine::GameObject::Create("Fire", parent);
                                                      g->AddComponent<engine::SpriteRenderer>();
                                                      auto* anim = g->AddComponent<AnimatorSprite>();
                                                      auto tex = engine::Texture2D::Create(4, 4);
                                                      auto s = engine::Sprite::Create(tex, {0, 0, 4, 4}, {0.5f, 0.5f});
                                                      anim->animations = {{"fly", {s, s}}, {"burn", {s, s, s}}};
                                                      auto* f = g->AddComponent<WeaponFireRocket>();
                                                      f->damage = damage;
                                                      // Targets carry "Flesh", so a flame given another
                                                      // material here sticks to them and burns; meeting
                                                      // its floor or wall material puts it out.
                                                      f->floorWall = wall;
                                                      return g;
                                                  }};
    }
    std::vector<WeaponFireRocket*> Flames() { return engine::FindObjectsOfType<WeaponFireRocket>(true); }
};

TEST_F(BurningProjectiles, BurnsAndHandsItsFireDamageOnce) {
    UseFire(3, Material("Concrete"));
    ArrowTarget* target = MakeTarget("zombie", 6);
    Register(target);
    weapon->Shot(6);
    world.StepSeconds(0.3f);
    auto flames = Flames();
    ASSERT_EQ(flames.size(), 1u);
    EXPECT_EQ(flames[0]->currentSpeed, engine::Vector2{}) << "stuck";
    EXPECT_EQ(flames[0]->transform()->parent(), target->transform());
    EXPECT_NE(flames[0]->gameObject()->name().find(".Hit-"), std::string::npos);
    // The damage is held back until the flame has burnt down, so the list is still empty although
    // the flame is already stuck.
    EXPECT_TRUE(target->fireDamage.empty()) << "no damage while it burns";
    world.StepSeconds(4);
    // Comparing the whole list checks the number of calls together with the amount.
    EXPECT_EQ(target->fireDamage, std::vector<float>{3});
    EXPECT_TRUE(Flames().empty()) << "burnt out";
}

TEST_F(BurningProjectiles, NoDamageNoCallAndWallsPutItOut) {
    UseFire(0, Material("Concrete"));
    ArrowTarget* target = MakeTarget("zombie", 6);
    Register(target);
    weapon->Shot(6);
    world.StepSeconds(4.5f);
    EXPECT_TRUE(target->fireDamage.empty());
    EXPECT_TRUE(Flames().empty());

    ResetRegistry();
    engine::Object::DestroyImmediate(target->gameObject());
    MakeWall("wall", 5);
    // Damage is back at 3, so the flame goes out because of what it hit and not because it has no
    // damage to give.
    UseFire(3, Material("Concrete"));
    weapon->Shot(5);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(Flames().empty()) << "a floor or wall puts it out at once";
}

TEST_F(BurningProjectiles, TwoFlamesOnOneSpotLeaveTheLaterOne) {
    UseFire(3, Material("Concrete"));
    ArrowTarget* target = MakeTarget("zombie", 6);
    Register(target);
    weapon->Shot(6);
    world.StepSeconds(0.2f);
    ASSERT_EQ(Flames().size(), 1u);
    const engine::GameObject* first = Flames()[0]->gameObject();
    weapon->Shot(6);
    world.StepSeconds(0.2f);
    auto flames = Flames();
    ASSERT_EQ(flames.size(), 1u);
    // One flame left would also be true if the second had been dropped. The comparison shows that
    // the newer object is the one that stayed.
    EXPECT_NE(flames[0]->gameObject(), first);
}

TEST_F(BurningProjectiles, LeansWithTheBodysMovement) {
    UseFire(3, Material("Concrete"));
    ArrowTarget* target = MakeTarget("zombie", 6);
    Register(target);
    weapon->Shot(6);
    world.StepSeconds(0.2f);
    auto flames = Flames();
    ASSERT_EQ(flames.size(), 1u);
    WeaponFireRocket* f = flames[0];
    // DeltaAngle turns the 0 to 360 range of the Euler angle into a signed one, so 350 reads as
    // -10. Without it a small lean past zero would look like a jump of almost a full turn.
    float last = engine::Mathf::DeltaAngle(0, f->transform()->eulerAngles().z);
    for (int step = 0; step < 20; ++step) {
        // The body moves 0.05 units per frame of 0.02 s, a steady 2.5 units a second to the right,
        // and the stuck flame rides along as its child.
        target->transform()->Translate({0.05f, 0, 0});
        world.StepWith(0.02f);
        const float now = engine::Mathf::DeltaAngle(0, f->transform()->eulerAngles().z);
        // In one frame the lean may grow by speedRotateFire at most, and with a steady movement it
        // must not swing back. The 0.001 leaves room for rounding.
        EXPECT_LE(now - last, f->speedRotateFire + 1e-3f);
        EXPECT_GE(now, last - 1e-3f);
        last = now;
    }
    EXPECT_GT(last, 10) << "it leans toward +90 while the body moves right";
}

}  // namespace
