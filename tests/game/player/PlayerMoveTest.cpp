// Walking between the walls, the kick's hit window, the fastest-walk check and the skins.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/player/PlayerSkinSwitcher.h"

using namespace game;
using namespace playertest;

namespace {

// Stand, walk and a one-second kick.
engine::AnimatorControllerPtr MoveController() {
    auto c = std::make_shared<engine::AnimatorController>("player");
    auto& layer = c->AddLayer("Base");
    auto clip = [](const char* name, float len, bool loop) {
        auto a = std::make_shared<engine::AnimationClip>(name, 30);
        a->SetLength(len);
        a->loop = loop;
        return a;
    };
    layer.AddState("Stand", clip("stand", 1, true));
    layer.AddState("Walk", clip("walk", 0.8f, true));
    // The kick does not loop and lasts one second, so the 1.2 s waits below outlast it.
    layer.AddState("StrikeLeg", clip("kick", 1, false));
    c->AddFloat("scaleFlastMove", 1);
    return c;
}

// Fixture with a player between walls at -6 and 4, walking at 3 units a second, and three touch
// buttons. The tests call the mover's methods directly and read the buttons for their colour and
// visibility.
class PlayerMoves : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStatics();
        Player::SetStartWeapons("rifle", "rifle2", 1, 1);
        // These settings are made in the configure callback because the mover must find its
        // animator, walls and buttons when its set-up runs.
        rig = MakePlayer([this](Player& p, PlayerMove& m) {
            auto* anim = p.gameObject()->AddComponent<engine::Animator>();
            anim->SetRuntimeAnimatorController(MoveController());
            m.leftWall = -6;
            m.rightWall = 4;
            m.speedMove = 3;
            m.stateMoveFree = "Walk";
            m.stateStand = "Stand";
            m.legStrikeTimeRange = {0.2f, 0.5f};
            // The loop runs over the addresses of the fixture's pointers, so each button made here
            // is also kept for the tests.
            for (auto** slot : {&left, &right, &kick}) {
                auto* g = engine::GameObject::Create("Button");
                auto* b = g->AddComponent<TouchButtonPointer>();
                b->image = g->AddComponent<engine::Image>();
                b->pressedColor = engine::Color::gray();
                *slot = b;
            }
            m.buttonMoveLeft = left;
            m.buttonMoveRight = right;
            m.buttonStrikeLeg = kick;
        });
        world.Step(2);
    }
    void TearDown() override { ResetStatics(); }
    float X() const { return rig.root->transform()->position().x; }

    engine::TestWorld world{6};
    Rig rig;
    TouchButtonPointer *left = nullptr, *right = nullptr, *kick = nullptr;
};

TEST_F(PlayerMoves, WallsHoldTheWalk) {
    PlayerMove* m = rig.mover;
    m->MoveLeft();
    EXPECT_EQ(left->image->color, engine::Color::gray());
    EXPECT_EQ(right->image->color, engine::Color::white());
    EXPECT_LT(rig.root->transform()->localScale().x, 0) << "free walking turns the player";
    world.StepSeconds(0.5f);
    // Half a second at 3 units a second covers 1.5; the tolerance is a little more than one frame
    // of walking, 3 / 60 = 0.05.
    EXPECT_NEAR(X(), -1.5f, 0.06f);
    world.StepSeconds(3);
    EXPECT_FLOAT_EQ(X(), -6) << "the left wall";
    EXPECT_GT(m->lastMaxSpeed, 2.8f);
    EXPECT_LT(m->lastMaxSpeed, 3.1f) << "the fastest walk over 5 units";
    m->MoveStop();
    EXPECT_EQ(left->image->color, engine::Color::white());
    m->MoveRight();
    EXPECT_GT(rig.root->transform()->localScale().x, 0);
    // From wall to wall is 10 units, about 3.3 s of walking, so 5 s is enough to press against the
    // right wall.
    world.StepSeconds(5);
    EXPECT_FLOAT_EQ(X(), 4) << "the right wall";
    m->MoveStop();
    EXPECT_EQ(m->move, PlayerMove::Move::NONE);
    EXPECT_TRUE(rig.mover->animator->GetCurrentAnimatorStateInfo(0).IsName("Stand"));
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(), 4);
}

TEST_F(PlayerMoves, KickHitsAtMostTwoBodiesOnce) {
    struct Call {
        int maxBodies;
        float id;
    };
    std::vector<Call> calls;
    int bodiesInReach = 3, hitsPaid = 0;
    // Stands in for the bodies in front of the player. It notes the limit and id it was given,
    // calls onHit once per body reached, and its result tells the mover whether the kick has
    // landed. With three bodies in reach and a limit of 2, two are hit.
    PlayerMove::playerStrike = [&](engine::Transform*, int maxBodies, float id, const std::function<void()>& onHit) {
        calls.push_back({maxBodies, id});
        const int n = std::min(maxBodies, bodiesInReach);
        for (int i = 0; i < n; ++i) {
            onHit();
            ++hitsPaid;
        }
        return n > 0;
    };
    engine::AudioClipPtr hitSound = engine::AudioClip::Create("hit", 441, 1, 44100);
    rig.mover->soundHitLeg = hitSound;
    // The counter is class-wide, so the test compares against its value before the kick.
    const int kicks0 = PlayerMove::strikeLegCount;
    rig.mover->PlayStrikeLeg();
    EXPECT_EQ(rig.mover->move, PlayerMove::Move::STRIKE);
    EXPECT_GT(rig.player->weaponDisableTime, 0);
    world.StepSeconds(1.2f);
    ASSERT_EQ(calls.size(), 1u) << "testing stops for this kick once it hit";
    EXPECT_EQ(calls[0].maxBodies, 2);
    EXPECT_EQ(hitsPaid, 2);
    EXPECT_FALSE(rig.mover->playSoundHit) << "the hit sound played once";
    EXPECT_EQ(rig.mover->move, PlayerMove::Move::NONE);
    EXPECT_EQ(PlayerMove::strikeLegCount, kicks0 + 1);

    // A kick that meets nothing keeps testing through its window, then ends.
    calls.clear();
    bodiesInReach = 0;
    rig.mover->PlayStrikeLeg();
    world.StepSeconds(1.2f);
    // The window from 0.2 to 0.5 of a one-second kick spans about 18 frames; the bound leaves
    // plenty of room. The shared id lets the receiver tell repeated tests of one kick from a new
    // kick.
    EXPECT_GT(calls.size(), 5u);
    for (const Call& c : calls) EXPECT_EQ(c.id, calls[0].id) << "one id per kick";
}

TEST_F(PlayerMoves, KickStopsTheWalkAndAHeldButtonResumesIt) {
    rig.mover->MoveRight();
    world.StepSeconds(0.3f);
    // No MoveStop is sent, so the right button still counts as held. At 0.5 s the kick is running
    // and the player stands still; at 1.1 s it is over and the walk goes on by itself.
    rig.mover->PlayStrikeLeg();
    const float atKick = X();
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(), atKick) << "no walking during the kick";
    world.StepSeconds(0.6f);
    EXPECT_EQ(rig.mover->move, PlayerMove::Move::RIGHT);
    EXPECT_GT(X(), atKick);
}

TEST_F(PlayerMoves, BlockedKickUnlocksAfterHalfTheShotAnimation) {
    // 12 frames at 30 a second last 0.4 s, and half of that is the 0.2 s: the button is still
    // hidden at 0.15 s and back at 0.25 s.
    rig.mover->BlockStrikeLeg(12, 30);  // 0.2 s
    EXPECT_FALSE(kick->gameObject()->activeSelf());
    world.StepSeconds(0.15f);
    EXPECT_FALSE(kick->gameObject()->activeSelf());
    world.StepSeconds(0.1f);
    EXPECT_TRUE(kick->gameObject()->activeSelf());
    rig.mover->BlockStrikeLeg(12, 0);  // no frame rate: next frame
    world.Step(2);
    EXPECT_TRUE(kick->gameObject()->activeSelf());
}

TEST(PlayerSkins, SwitchTable) {
    engine::TestWorld world{2};
    auto tex = engine::Texture2D::Create(4, 4);
    // All sprites show the same texture area, so the checks below tell them apart by pointer
    // alone.
    auto sprite = [&] { return engine::Sprite::Create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}); };
    auto a0 = sprite(), a1 = sprite(), a2 = sprite(), b0 = sprite(), b1 = sprite(), other = sprite();
    auto* g = engine::GameObject::Create("Switcher");
    auto* s = g->AddComponent<PlayerSkinSwitcher>();
    s->skin = {{a0, {a0, a1, a2}}, {b0, {b0, b1}}};
    struct Case {
        int current;
        engine::SpritePtr in, out;
    };
    // A sprite is looked up among all the skins of an entry, not just its base: a1 with skin 2
    // gives a2. The second entry has two skins, so numbers 2 and 3 are past its end and the sprite
    // comes back unchanged; b1 staying b1 shows that it does not fall back to the base. An
    // unlisted sprite also passes through.
    for (const Case& c : {Case{1, a0, a1}, Case{2, a1, a2}, Case{2, b0, b0}, Case{3, b1, b1}, Case{1, other, other}}) {
        PlayerSkinSwitcher::current = c.current;
        EXPECT_EQ(s->SpriteSwitch(c.in), c.out) << "skin " << c.current;
    }
    // An empty list leaves a random pick with nothing to choose from.
    PlayerSkinSwitcher::current = PlayerSkinSwitcher::RANDOM;
    s->skin.clear();
    EXPECT_EQ(s->SpriteSwitch(a0), a0);
    // The random request is settled to skin 0 by the first lookup, even with nothing to choose
    // from.
    EXPECT_EQ(PlayerSkinSwitcher::current, 0);
    // The choice is class-wide and this test has no fixture to reset it, so it is set back to
    // random by hand.
    PlayerSkinSwitcher::current = PlayerSkinSwitcher::RANDOM;
}

}  // namespace
