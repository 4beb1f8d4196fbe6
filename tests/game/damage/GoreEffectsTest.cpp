// Gore effects: drops that fall to their floor line and stain it, child fans, the decal ring,
// smoke that ends when its animation outruns the physics step, and chunks held by a pause.
#include <gtest/gtest.h>

#include <cmath>

#include "content/data/goreEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/time/Time.h"
#include "game/core/AnimatorSprite.h"
#include "game/damage/Blood.h"
#include "game/damage/CloudSmokeHit.h"
#include "game/damage/Decals.h"
#include "game/damage/Meat.h"

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

// Sprites have 100 pixels per unit and a centred pivot, so a height of 8 pixels is 0.08 world
// units.
engine::SpritePtr Dot(int w, int h, const std::string& name) {
    auto t = engine::Texture2D::Create(w, h);
    std::vector<engine::Color32> px(static_cast<size_t>(w * h), engine::Color32(138, 7, 7, 255));
    t->SetPixels32(px);
    t->Apply();
    auto s =
        engine::Sprite::Create(t, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f}, 100);
    s->SetName(name);
    return s;
}

// Frames are 4 pixels wide and h tall, named by the animation name plus their index. The default
// height of 8 is the number behind the radius check in the first blood test.
AnimationSprite Anim(const std::string& name, int frames, int h = 8) {
    AnimationSprite a{name, {}};
    for (int i = 0; i < frames; ++i) a.frames.push_back(Dot(4, h, name + std::to_string(i)));
    return a;
}

// A drop with a 4-frame flight animation and a separate stain renderer.
Blood* MakeDrop(const std::string& name, int children = 0) {
    // The scope lasts until the return, so the components start with the fields set here, and the
    // drop is already disabled by then. OnGetDrops is what switches it on.
    engine::BuildScope scope;
    auto* g = engine::GameObject::Create(name);
    g->AddComponent<engine::SpriteRenderer>();
    auto* anim = g->AddComponent<AnimatorSprite>();
    anim->animations = {Anim("fly", 4)};
    anim->speed = 20;
    auto* stainObj = engine::GameObject::Create("stain", g->transform());
    auto* stain = stainObj->AddComponent<engine::SpriteRenderer>();
    auto* b = g->AddComponent<Blood>();
    b->gravity = {0, -10};
    b->randomGround = 0;
    b->dropsScale = false;
    b->renderOnFloor = stain;
    // With a single stain in the list, the landing test can name the sprite it expects.
    b->sprites = {Dot(12, 3, "stainA")};
    b->dropsNum = children;
    b->dropsSpeed = 2;
    b->dropsTimeDelay = 0;
    b->dropsAngle = 10;
    b->SetEnabled(false);
    return b;
}

}  // namespace

TEST(GoreBlood, DropFallsToFloorLineAndLeavesStain) {
    engine::TestWorld world(21);
    Blood* drop = MakeDrop("drop");
    // The drop goes through one frame before it is launched, as in the other launch tests here.
    world.Step();
    drop->OnGetDrops(nullptr, {1, 2, 0}, {0, 0, 0}, 0.5f);
    EXPECT_TRUE(drop->enabled());
    // A quarter of the 8-pixel frame height at 100 pixels per unit: 8 * 0.25 / 100 = 0.02.
    EXPECT_NEAR(drop->renderRadius, 8 * 0.25f / 100, 1e-6f);
    // The step limit makes a drop that never lands fail at the assertion below instead of looping
    // for ever.
    for (int i = 0; i < 120 && drop->enabled(); ++i) world.Step();
    ASSERT_FALSE(drop->enabled()) << "the drop lands";
    // Landed below floor + radius, then moved down by the radius onto the line.
    EXPECT_LT(drop->transform()->position().y, 0.5f);
    // A fall of 1.5 units under gravity 10 ends at about 5.5 units per second, so the last step
    // can carry the drop some way past the line. The check allows 0.2 for that and for the radius.
    EXPECT_GT(drop->transform()->position().y, 0.5f - 0.2f);
    // The launch velocity was zero, so nothing may push the drop sideways.
    EXPECT_NEAR(drop->transform()->position().x, 1.0f, 1e-5f);
    EXPECT_TRUE(drop->renderOnFloor->gameObject()->activeSelf());
    EXPECT_EQ(drop->renderOnFloor->sprite()->name(), "stainA");
    EXPECT_FALSE(drop->render->enabled());
}

TEST(GoreBlood, FanLaunchesChildrenAfterEndOfFrameAndFlightTimeFollowsGravity) {
    engine::TestWorld world(22);
    Blood* drop = MakeDrop("primary", 3);
    world.Step();
    // Solving 2 + 5t - 5t^2 = 0 gives t of about 1.306. The check below expects the stored flight
    // time to be 1.30.
    drop->OnGetDrops(nullptr, {0, 2, 0}, {0, 5, 0}, 0);
    // Straight up at 5 from 2 above the floor under gravity 10: 1.30 s.
    EXPECT_FLOAT_EQ(drop->angleMove.w, 1.30f);
    // The children exist as soon as the primary is launched but stay inactive. The next step
    // switches them on, so these checks have to come before it.
    ASSERT_EQ(drop->drops.size(), 3u);
    for (auto& c : drop->drops) EXPECT_FALSE(c->gameObject()->activeSelf());
    world.Step();
    for (auto& c : drop->drops) {
        EXPECT_TRUE(c->gameObject()->activeSelf());
        EXPECT_TRUE(c->enabled());
        // Each child carries the instance id of the drop that launched it.
        EXPECT_EQ(c->source, drop->GetInstanceID());
    }
    // A crowd radius of 0 counts neighbours but gives no boost (no division by it).
    drop->maxDistSpeed = 0;
    // The added speed is 0 as well, so a careless ratio of the two would be 0 / 0. The NaN would
    // then pass into the move vector, which the finite checks would catch.
    drop->addSpeedInPoint = 0;
    HitBullet hit;
    hit.raycastHit.point = {0, 1};
    hit.raycastHit.normal = {1, 0};
    drop->OnHitBullet(hit);
    EXPECT_TRUE(std::isfinite(drop->move.x));
    EXPECT_TRUE(std::isfinite(drop->move.y));
}

TEST(GoreBlood, WithoutGravityTheDropNeverTurnsToRest) {
    engine::TestWorld world(23);
    Blood* drop = MakeDrop("float");
    drop->gravity = {0, 0};
    world.Step();
    drop->OnGetDrops(nullptr, {0, 2, 0}, {1, 0, 0}, 0);
    // With no gravity there is no fall to time, so the flight time stays 0. An angle computed by
    // dividing by it would not be finite, which the check after five steps would show.
    EXPECT_EQ(drop->angleMove.w, 0.0f);
    world.Step(5);
    EXPECT_TRUE(std::isfinite(drop->transform()->eulerAngles().z));
}

TEST(GoreDecals, RingReusesOldestSlotAndEmptyRingPlacesNothing) {
    engine::TestWorld world(24);
    auto* tpl = engine::GameObject::Create("decal");
    auto* ringObj = engine::GameObject::Create("decals");
    auto* ring = ringObj->AddComponent<Decals>();
    ring->original = tpl;
    ring->max = 5;
    // The ring hides its template during this step; the placed decals are separate objects.
    world.Step();
    EXPECT_FALSE(tpl->activeSelf());
    std::vector<engine::GameObject*> placed;
    // Six decals go into five slots, so the sixth takes slot 0 again. It is the same object moved
    // to x = 5, not a new one, and the fifth still has a slot of its own.
    for (int i = 0; i < 6; ++i) placed.push_back(ring->AddDecal({static_cast<float>(i), 0, 0}));
    EXPECT_EQ(placed[5], placed[0]);
    EXPECT_NE(placed[4], placed[0]);
    EXPECT_FLOAT_EQ(placed[0]->transform()->position().x, 5.0f);
    EXPECT_EQ(placed[0]->transform()->parent(), ringObj->transform());

    auto* none = engine::GameObject::Create("floorDecals")->AddComponent<DecalsOnFloor>();
    none->list = {{"blood", tpl}};
    world.Step();
    EXPECT_EQ(none->AddDecal({0, 0, 0}, "blood"), nullptr) << "max 0: no slot";
    none->max = 2;
    // The step above already ran with no slots, so Start is called again by hand to take up the
    // new max.
    none->Start();
    // A name that is not in the list gives null even when slots are free.
    EXPECT_EQ(none->AddDecal({0, 0, 0}, "oil"), nullptr);
    EXPECT_NE(none->AddDecal({0, 0, 0}, "blood"), nullptr);
}

TEST(GoreSmoke, EndsWhenItsAnimationRunsOutBetweenPhysicsSteps) {
    engine::TestWorld world(25);
    // Held by pointer so the build can be ended in the middle of the test: the delete below closes
    // it once the fields are set and before the first step.
    engine::BuildScope* scope = new engine::BuildScope;
    auto* g = engine::GameObject::Create("smoke");
    g->AddComponent<engine::SpriteRenderer>();
    auto* anim = g->AddComponent<AnimatorSprite>();
    anim->animations = {Anim("puff", 3)};
    anim->loop = false;
    auto* smoke = g->AddComponent<CloudSmokeHit>();
    smoke->timeLive = 0.5f;
    smoke->speed = 30;  // 30 / 2 * 3 frames: a puff far shorter than a frame
    delete scope;
    world.Step();
    HitBullet hit;
    auto* bodyObj = engine::GameObject::Create("body");
    hit.raycastHit.transform = bodyObj->transform();
    hit.raycastHit.point = {0, 1};
    smoke->OnHitBullet(hit);
    ASSERT_TRUE(g->activeSelf());
    // The limit of 300 steps turns smoke that never ends into a failed check rather than a hang.
    for (int i = 0; i < 300 && g->activeSelf(); ++i) world.Step();
    EXPECT_FALSE(g->activeSelf()) << "the smoke ends once its lifetime is used up";
}

TEST(GoreMeat, PauseHoldsChunksAndLandingChunkSlidesHalfASecond) {
    engine::TestWorld world(26);
    auto* g = engine::GameObject::Create("chunk");
    g->AddComponent<engine::SpriteRenderer>();
    auto* stainObj = engine::GameObject::Create("stain", g->transform());
    auto* stain = stainObj->AddComponent<engine::SpriteRenderer>();
    auto* meat = g->AddComponent<Meat>();
    // One picture per list leaves no choice of sprite to chance.
    meat->skin = {Dot(6, 6, "m0")};
    meat->bloodSkin = {Dot(10, 3, "b0")};
    meat->renderOnFloor = stain;
    meat->gravity = {0, -10};
    world.Step();
    meat->OnGetDrops(nullptr, {0, 3, 0}, {1, 0, 0}, 0);
    engine::Time::timeScale = 0;
    // Taken after the launch and after time has stopped, so ten steps at scale 0 must leave the
    // chunk exactly here, although it has a sideways speed of 1 and gravity pulling on it.
    const Vector3 held = g->transform()->position();
    world.Step(10);
    EXPECT_EQ(g->transform()->position(), held);
    // The time scale is static, so it must go back to 1 both for the landing below and for later
    // tests.
    engine::Time::timeScale = 1;
    meat->OnGetDrops(nullptr, {0, -2, 0}, {1, 0, 0}, 0);  // below its floor: lands at once
    world.Step();
    EXPECT_TRUE(stainObj->activeSelf());
    // Landing shows the stain but does not end the chunk, which stays enabled while it slides. The
    // 0.55 seconds below go just past the half second.
    EXPECT_TRUE(meat->enabled());
    world.StepSeconds(0.55f);
    EXPECT_FALSE(meat->enabled());
}

// The wound fountain of the scene templates, as the bleeding wounds' pool uses it: a copy that
// is switched on plays its animation, and hides itself once it has played.
TEST(GoreFountain, WoundFountainCopyPlaysEachTimeItIsSwitchedOn) {
    engine::TestWorld world(27);
    const content::GoreTemplates& t = content::PrepareGoreTemplates();
    engine::GameObject* copy = engine::Instantiate(t.woundFountain, nullptr);
    // Switched off first, so that round 0 starts with the same off-to-on change as round 1.
    copy->SetActive(false);
    auto* render = copy->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(render);
    // The second round proves that the animation starts over and does not stay at its end. The
    // limit of 600 frames stops a copy that never hides itself.
    for (int round = 0; round < 2; ++round) {
        copy->SetActive(true);
        int frames = 0;
        bool shown = false;
        while (copy->activeSelf() && frames < 600) {
            world.Step();
            ++frames;
            // Sampled after each step and only while the copy is active, so a sprite left on a
            // hidden copy does not count as shown.
            shown = shown || (copy->activeSelf() && render->sprite());
        }
        EXPECT_FALSE(copy->activeSelf()) << "round " << round;
        EXPECT_TRUE(shown) << "round " << round;
        // A copy that hides itself almost at once would pass the activity check, so a minimum
        // length is asked for too.
        EXPECT_GT(frames, 3) << "round " << round;
    }
}
