// The barricade: the health carried through a run, the bar, the tilt and shake of a blow, the
// break and the walk of the player to the set x afterwards, and how zombies reach it.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AnimatorSprite.h"
#include "game/damage/DamageTestSupport.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/player/PlayerMove.h"
#include "game/zombies/ZombieBarricade.h"
#include "game/zombies/ZombieServices.h"

using namespace game;

namespace {

// currentHealth is static and a negative value means that nothing is carried, so it is put back to
// -1 on both sides of a test. The pointers are plain views of engine objects: once the barricade
// has gone after its break, wall must not be used, and the break test looks for it by type
// instead.
struct Barricade : ::testing::Test {
    engine::TestWorld world{5};
    ZombieBarricade* wall = nullptr;
    engine::GameObject* indicator = nullptr;
    engine::RectTransform* bar = nullptr;
    AnimatorSprite* sprite = nullptr;
    engine::AudioSource* source = nullptr;
    PlayerMove* player = nullptr;
    engine::GameObject* controls = nullptr;

    Barricade() {
        ZombieBarricade::currentHealth = -1;
        ZombieServices::Reset();
    }
    ~Barricade() override {
        ZombieBarricade::currentHealth = -1;
        ZombieServices::Reset();
    }

    // The barricade at x 8 with its wall sprite (three break frames), bar, sounds and a player
    // at x 10 who is to be walked to x 6 after the break.
    ZombieBarricade* Make(float health, float carried) {
        // Has to be in place before the first world.Step, when the barricade reads it. Fields may
        // still be changed between Make and that step.
        ZombieBarricade::currentHealth = carried;
        engine::BuildScope scope;
        auto* p = engine::GameObject::Create("player");
        p->transform()->SetPosition({10, 0, 0});
        player = p->AddComponent<PlayerMove>();
        // The move buttons: without the left one (and its image) a stop request does nothing.
        for (auto* slot : {&player->buttonMoveLeft, &player->buttonMoveRight}) {
            auto* b = engine::GameObject::Create("move");
            auto* pointer = b->AddComponent<TouchButtonPointer>();
            pointer->image = b->AddComponent<engine::Image>();
            *slot = pointer;
        }
        // Starts switched off, so that the break test can see the barricade switch it on.
        controls = engine::GameObject::Create("controls", nullptr, false);

        indicator = engine::GameObject::Create("indicator");
        indicator->AddComponent<engine::RectTransform>();
        // The barricade is handed only the bar; the indicator that it shows and hides is the bar's
        // parent, so this parenting is needed.
        auto* barObj = engine::GameObject::Create("bar", indicator->transform());
        bar = barObj->AddComponent<engine::RectTransform>();
        barObj->AddComponent<engine::Image>();

        auto* root = engine::GameObject::Create("barricade");
        root->transform()->SetPosition({8, 0, 0});
        root->AddComponent<engine::BoxCollider2D>();
        source = root->AddComponent<engine::AudioSource>();
        auto* w = engine::GameObject::Create("wall", root->transform());
        w->AddComponent<engine::SpriteRenderer>();
        sprite = w->AddComponent<AnimatorSprite>();
        AnimationSprite breakAnim;
        breakAnim.name = "break";
        for (int i = 0; i < 3; ++i)
            breakAnim.frames.push_back(damage_test::SolidSprite(4, 4, {90, 60, 30, 255}, "plank" + std::to_string(i)));
        sprite->animations.push_back(breakAnim);
        sprite->initialAnimation = "break";
        // No playing by itself and no loop, so a running sprite can only mean that the break
        // started it.
        sprite->playStart = false;
        sprite->loop = false;

        wall = root->AddComponent<ZombieBarricade>();
        wall->health = health;
        wall->indicatorHealth = bar;
        wall->player = player;
        wall->targetPositionX = 6;
        wall->animatorWall = sprite;
        wall->sourceAudio = source;
        wall->soundDamage = engine::AudioClip::Create("damage", 4410, 1, 44100);
        wall->soundBreak = engine::AudioClip::Create("break", 44100, 1, 44100);
        wall->angleBreak = 10;
        wall->buttonsControlls.push_back(controls);
        return wall;
    }
};

TEST_F(Barricade, StartTakesTheCarriedHealth) {
    struct Case {
        float own, carried, health;
        bool barShown;
        float scale;
    };
    // Own health replaces a negative carried value and caps a larger one, 250 to 100. The scale is
    // a share of 100, not of own health: a wall with 60 shows 0.6 although undamaged. It is cut
    // down to hundredths, so 99.5 gives 0.99.
    for (Case c : {Case{100, -1, 100, false, 1}, Case{100, 37, 37, true, 0.37f}, Case{100, 250, 100, false, 1},
                   Case{60, -0.5f, 60, true, 0.6f}, Case{100, 99.5f, 99.5f, true, 0.99f}}) {
        Make(c.own, c.carried);
        world.Step();
        EXPECT_FLOAT_EQ(wall->health, c.health) << c.carried;
        EXPECT_FLOAT_EQ(ZombieBarricade::currentHealth, c.health) << c.carried;
        EXPECT_EQ(indicator->activeSelf(), c.barShown) << c.carried;
        EXPECT_FLOAT_EQ(bar->transform()->localScale().x, c.scale) << c.carried;
        auto col = bar->gameObject()->GetComponent<engine::Image>()->color;
        // Red grows as health falls while green fades only a little: at 0.37 red is 0.63 and green
        // about 0.951.
        EXPECT_NEAR(col.r, 1 - c.scale, 1e-5f);
        EXPECT_NEAR(col.g, 0.92156863f + 0.07843137f * c.scale, 1e-5f);
        EXPECT_EQ(ZombieBarricade::onStage.get(), wall);
        EXPECT_EQ(ZombieServices::Barricade(), static_cast<IZombieBarricade*>(wall)) << "zombies reach it";
        engine::Engine::Get().Reset();
    }
}

TEST_F(Barricade, BlowsRoundTheCarriedHealthAndShakeTheWall) {
    Make(50, -1);
    world.Step();
    wall->OnStrikeZombie(12.5f);
    EXPECT_FLOAT_EQ(wall->health, 37.5f);
    EXPECT_FLOAT_EQ(ZombieBarricade::currentHealth, 38) << "halves go to the even neighbour";
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), wall->soundDamage);
    // 37.5 counts as 0.37 on the bar, so the tilt is 10 x 0.63 = 6.3 degrees. The shake starts 1
    // to 2.5 degrees beyond it, between 7.3 and 8.8, and rotate runs from 1 to 0 as it swings
    // back.
    const float tilt = 10 * (1 - 0.37f);
    EXPECT_NEAR(wall->rotationWallEnd.z, tilt, 1e-4f);
    EXPECT_GE(wall->rotationWallStart.z, tilt + 1);
    EXPECT_LE(wall->rotationWallStart.z, tilt + 2.5f);
    EXPECT_FLOAT_EQ(wall->rotate, 1);
    world.Step();
    const float z = sprite->transform()->localEulerAngles().z;
    EXPECT_GT(z, tilt) << "the shake starts past the tilt";
    world.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(wall->rotate, 0);
    EXPECT_NEAR(sprite->transform()->localEulerAngles().z, tilt, 1e-3f) << "and settles on it";

    // Subtracted from the exact 37.5, not from the rounded 38 that is carried.
    wall->OnStrikeZombie(0.5f);
    EXPECT_FLOAT_EQ(wall->health, 37);
    EXPECT_FLOAT_EQ(ZombieBarricade::currentHealth, 37);

    // A blow of 0 only rewrites the carried value.
    world.StepSeconds(0.5f);
    // A wrong value and a stopped source are set up first, so the 37 below proves the rewrite and
    // the silence proves that no blow was played.
    ZombieBarricade::currentHealth = 5;
    source->Stop();
    wall->OnStrikeZombie(0);
    EXPECT_FLOAT_EQ(ZombieBarricade::currentHealth, 37);
    EXPECT_FLOAT_EQ(wall->rotate, 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Barricade, ANegativeTiltShakesWithoutATurn) {
    Make(50, -1);
    wall->angleBreak = -10;
    world.Step();
    wall->OnStrikeZombie(10);
    world.Step();
    // Euler angles can read back as 0 to 360, so DeltaAngle turns, say, 354 into -6. At health 40
    // the full tilt is -10 x 0.6 = -6, inside the bounds.
    const float z = engine::Mathf::DeltaAngle(0, sprite->transform()->localEulerAngles().z);
    EXPECT_GT(z, -10.0f);
    EXPECT_LT(z, 0.0f);
}

TEST_F(Barricade, BreakingStopsZombiesAndWalksThePlayerLeft) {
    Make(20, -1);
    world.Step();
    // 20 - 15 = 5, and the second blow stops at 0 instead of going to -10; a negative carried
    // value would later be read as no carried health at all.
    wall->OnStrikeZombie(15);
    wall->OnStrikeZombie(15);
    EXPECT_FLOAT_EQ(wall->health, 0);
    EXPECT_FLOAT_EQ(ZombieBarricade::currentHealth, 0);
    EXPECT_FALSE(ZombieBarricade::onStage) << "later zombies no longer strike it";
    EXPECT_EQ(ZombieServices::Barricade(), nullptr);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_TRUE(sprite->isPlaying()) << "the break animation";
    EXPECT_EQ(source->clip(), wall->soundBreak);
    world.Step();
    EXPECT_EQ(wall->gameObject()->GetComponent<engine::Collider2D>(), nullptr);

    // The player walks left (3 units a second) until it reaches x 6; then the controls come on
    // and the barricade goes.
    world.StepSeconds(0.5f);
    EXPECT_LT(player->transform()->position().x, 10);
    EXPECT_FALSE(controls->activeSelf());
    // 4 units at 3 a second take about 1.33 s, so 2 s in all are enough. The player may overshoot
    // 6 by less than 0.1.
    world.StepSeconds(1.5f);
    EXPECT_LE(player->transform()->position().x, 6.0f);
    EXPECT_GT(player->transform()->position().x, 5.9f);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(engine::FindObjectOfType<ZombieBarricade>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<AnimatorSprite>(), nullptr);
}

TEST_F(Barricade, AWallBrokenEarlierInTheRunBreaksSilently) {
    // 0 is a real carried value, unlike -1: the wall is taken as broken and its own 100 is not
    // used.
    Make(100, 0);
    world.Step();
    EXPECT_FLOAT_EQ(wall->health, 0);
    EXPECT_FALSE(ZombieBarricade::onStage);
    EXPECT_FALSE(wall->sourceAudio) << "the audio source is destroyed";
    // 3 is one past the last index, 2, of the three frames.
    EXPECT_EQ(sprite->currentFrame(), 3) << "the wall shows its last frame";
}

}  // namespace
