// The flashlight's strength and cone size by the weapon's angle, its fake shadows, and the
// fade-out of the kill camera.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerFlashlight.h"

using namespace game;
using namespace playertest;

namespace {

// Drives the flashlight through a real player with a selected gun, since its strength and cone
// follow the angle held by that player. Aim writes the angle and steps one frame, after which the
// tests read the light's public state. Zombies come in through the class-wide bodies callback; it
// starts empty, and a test that wants shadows supplies its own list.
class Flashlight : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStatics();
        PlayerFlashlight::bodies = nullptr;
        rig = MakePlayer();
        MakeGun(rig.player, "gun");
        rig.player->SelectWeapon("gun", "gun");
        engine::BuildScope scope;
        auto* g = engine::GameObject::Create("Flashlight", rig.root->transform());
        light = g->AddComponent<PlayerFlashlight>();
        auto sprite = [g](const char* name) {
            return engine::GameObject::Create(name, g->transform())->AddComponent<engine::SpriteRenderer>();
        };
        light->lightRender = sprite("Cone");
        light->lightClosest = sprite("Glow");
        light->lightShot = sprite("Shot");
        light->shadowEntity = sprite("Shadow");
        light->shadowBackEntity = sprite("ShadowBack");
        light->shadowStandEntity = sprite("ShadowStand");
        light->shadowDeadEntity = sprite("ShadowDead");
        // A straight line from (0, 0) to (4, 4) gives back its input, so the curve does not
        // distort strengths in that range.
        light->lightColorCurve = engine::AnimationCurve::Linear(0, 0, 4, 4);
    }
    void TearDown() override {
        PlayerFlashlight::bodies = nullptr;
        ResetStatics();
    }
    void Aim(float angle) {
        rig.player->localAngleToMouse = angle;
        world.Step(1);
    }
    engine::TestWorld world{9};
    Rig rig;
    PlayerFlashlight* light = nullptr;
};

TEST_F(Flashlight, StrengthAndConeByTheWeaponAngle) {
    world.StepSeconds(0.5f);  // the first selection's swing is over
    EXPECT_EQ(PlayerFlashlight::main.get(), light);
    struct Case {
        float angle, strength, cone;
    };
    // Strength fits (angle + 55) / 20, not below 0: -35 gives 1 and -15 gives 2. Below -55 the
    // cone grows by 0.006 a degree, so -90 gives 1 + 35 * 0.006 = 1.21. At -72.5 the sum is 1.105,
    // and 110.5 hundredths go to the even 110.
    for (Case c : {Case{-55, 0, 1.0f}, Case{-60, 0, 1.03f}, Case{-35, 1, 1.0f}, Case{-15, 2, 1.0f}, Case{-90, 0, 1.21f},
                   Case{-72.5f, 0, 1.1f}}) {
        Aim(c.angle);
        EXPECT_NEAR(light->colorLerp, c.strength, 1e-4f) << c.angle;
        EXPECT_FLOAT_EQ(light->heightScale.y, c.cone) << c.angle;
        EXPECT_FALSE(light->shadowEntity->enabled()) << "no zombie: no shadow";
    }
}

TEST_F(Flashlight, FrontShadowGoesToTheNearestZombieThatLivedLongEnough) {
    world.StepSeconds(0.5f);
    int a = 0, b = 0, c = 0;
    std::vector<FlashlightBody> zombies(3);
    for (int i = 0; i < 3; ++i) {
        zombies[static_cast<size_t>(i)].present = true;
        zombies[static_cast<size_t>(i)].timeAlive = 2;
        zombies[static_cast<size_t>(i)].isStand = true;
    }
    zombies[0].id = &a;
    zombies[0].positionHeadBodyX = 6;
    zombies[0].headPosition = {6, 3, 0};
    zombies[1].id = &b;
    zombies[1].positionHeadBodyX = 4;
    zombies[1].headPosition = {4, 3, 0};
    zombies[1].timeAlive = 0.3f;  // too young for the front shadow
    zombies[2].id = &c;
    zombies[2].positionHeadBodyX = 6;  // a tie keeps the earlier
    // Differs from the first zombie's head at 6, so the shadow's position shows which of the tied
    // two was taken.
    zombies[2].headPosition = {6.5f, 3, 0};
    // The callback refers to this test's local list, so TearDown drops it before doing anything
    // else.
    PlayerFlashlight::bodies = [&](std::vector<FlashlightBody>& out) { out = zombies; };
    Aim(0);
    EXPECT_EQ(light->firstZombie, &a);
    EXPECT_TRUE(light->shadowEntity->enabled());
    EXPECT_FLOAT_EQ(light->shadowEntity->transform()->position().x, 6);
    EXPECT_EQ(light->backZombie, &b) << "the second zombie replaces the young one's shadow";
}

TEST_F(Flashlight, SmoothDisableFadesThenSwitchesOff) {
    world.StepSeconds(0.5f);
    light->lightRender->SetColor({1, 1, 1, 1});
    light->PlaySmoothDisable();
    world.StepSeconds(0.25f);
    const float mid = light->lightRender->color().a;
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.8f);
    world.StepSeconds(0.4f);
    // The whole object goes inactive at the end of the fade, not just its sprites.
    EXPECT_FALSE(light->gameObject()->activeSelf());
}

}  // namespace
