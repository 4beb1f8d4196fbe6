// The sprite frame animator: its step timing at 60 steps a second and 30 frames a second, the
// 1-based frame numbers of its callers, sequence switching, frame events and the follower.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/math/Random.h"
#include "game/core/AnimatorSprite.h"
#include "game/core/AnimatorSpriteEvents.h"
#include "game/core/AnimatorSynch.h"

using namespace engine;
using game::AnimationSprite;
using game::AnimatorSprite;

namespace {

SpritePtr MakeSprite(const TexturePtr& t, float x) { return Sprite::Create(t, Rect(x, 0, 1, 1), {0.5f, 0.5f}); }

template <class A = AnimatorSprite> struct Rig {
    TestWorld world;
    TexturePtr tex = Texture2D::Create(16, 2);
    std::vector<SpritePtr> s;  // s[0] is the renderer's own sprite, s[1..3] sequence "a", s[4..5] "b"
    GameObject* go = nullptr;
    SpriteRenderer* render = nullptr;
    A* anim = nullptr;

    explicit Rig(bool loop = true, bool reverse = false, const char* initial = "a") {
        for (int i = 0; i < 8; ++i) s.push_back(MakeSprite(tex, static_cast<float>(i)));
        BuildScope scope;
        go = GameObject::Create("fx");
        render = go->AddComponent<SpriteRenderer>();
        render->SetSprite(s[0]);
        anim = go->AddComponent<A>();
        anim->animations = {AnimationSprite{"a", {s[1], s[2], s[3]}}, AnimationSprite{"b", {s[4], s[5]}}};
        anim->initialAnimation = initial;
        anim->loop = loop;
        anim->reverse = reverse;
    }
    // Index into s of the sprite shown.
    int Shown() const {
        for (size_t i = 0; i < s.size(); ++i)
            if (render->sprite() == s[i]) return static_cast<int>(i);
        return -1;
    }
};

TEST(AnimatorSprite, StepTimingTable) {
    struct Case {
        const char* what;
        bool loop, reverse;
        int start;               // 1-based frame given to GotoAndPlay after creation, 0 for none
        std::vector<int> shown;  // sprite shown after each step
        bool playingAtEnd;
        int currentFrameAtEnd;
    };
    const Case cases[] = {
        // The renderer keeps its own sprite until an index other than 0 comes; each frame
        // shows for two steps; the wrap takes a step of its own, so frame 1 then shows for three.
        {"forward loop", true, false, 0, {0, 0, 2, 2, 3, 3, 1, 1, 1, 2, 2, 3, 3, 1}, true, 1},
        {"forward stop", false, false, 0, {0, 0, 2, 2, 3, 3, 3, 3}, false, 3},
        // Backward: the wrap goes to the last frame at once.
        {"backward loop", true, true, 0, {3, 3, 2, 2, 1, 3, 3, 2, 2, 1}, true, 1},
        {"backward stop", false, true, 3, {3, 2, 2, 1, 1, 1}, false, 1},
    };
    for (const Case& c : cases) {
        Rig<> r(c.loop, c.reverse);
        if (c.start) r.anim->GotoAndPlay(c.start);
        std::vector<int> got;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            r.world.Step();
            got.push_back(r.Shown());
        }
        EXPECT_EQ(got, c.shown) << c.what;
        EXPECT_EQ(r.anim->isPlaying(), c.playingAtEnd) << c.what;
        EXPECT_EQ(r.anim->playStart, c.playingAtEnd) << c.what;
        EXPECT_EQ(r.anim->currentFrame(), c.currentFrameAtEnd) << c.what;
    }
}

TEST(AnimatorSprite, FrameNumbersAreOneBasedAndLimited) {
    struct Case {
        int frame, shown, index;
    };
    const Case cases[] = {{2, 2, 1}, {1, 1, 0}, {0, 1, 0}, {-5, 1, 0}, {3, 3, 2}, {99, 3, 2}};
    for (const Case& c : cases) {
        Rig<> r;
        r.anim->GotoAndStop(3);  // away from index 0 so index 0 shows too
        r.anim->GotoAndPlay(c.frame);
        EXPECT_EQ(r.Shown(), c.shown) << c.frame;
        EXPECT_EQ(r.anim->preSetFrame, c.index) << c.frame;
        EXPECT_FLOAT_EQ(r.anim->_currentFrame, static_cast<float>(c.index));
        EXPECT_TRUE(r.anim->isPlaying());
        r.anim->GotoAndStop(c.frame);
        EXPECT_FALSE(r.anim->isPlaying());
        EXPECT_FALSE(r.anim->playStart);
    }
}

TEST(AnimatorSprite, SwitchingSequences) {
    Rig<> r;
    EXPECT_EQ(r.anim->currentAnimation.name, "a");
    EXPECT_EQ(r.anim->totalFrames(), 3);
    r.world.Step(3);  // index 1 shown
    EXPECT_EQ(r.Shown(), 2);
    r.anim->SwitchNextAnimation();  // restarts "b" at its first frame: index 0 differs from 1
    EXPECT_EQ(r.anim->currentAnimation.name, "b");
    EXPECT_EQ(r.anim->initialAnimation, "b");
    EXPECT_EQ(r.Shown(), 4);
    r.anim->SwitchNextAnimation();  // after the last: the first
    EXPECT_EQ(r.anim->currentAnimation.name, "a");
    // Index 0 was the last shown, so "b"'s picture stays until the index becomes 1.
    EXPECT_EQ(r.Shown(), 4);
    r.world.Step(2);
    EXPECT_EQ(r.Shown(), 4);
    r.world.Step(1);
    EXPECT_EQ(r.Shown(), 2);
    // An unknown name keeps the sequence and restarts it.
    r.anim->SwitchAnimation("nope");
    EXPECT_EQ(r.anim->currentAnimation.name, "a");
    EXPECT_EQ(r.Shown(), 1);
    // Keeping the frame: the rounded position (halves to even) is the 1-based number passed.
    r.anim->GotoAndStop(2);
    r.anim->_currentFrame = 2.5f;  // rounds to 2: frame number 2, index 1
    r.anim->SwitchAnimation("a", true);
    EXPECT_EQ(r.anim->preSetFrame, 1);
    EXPECT_FALSE(r.anim->isPlaying());

    EXPECT_EQ(r.anim->GetTotalFrames("b"), 2);
    EXPECT_EQ(r.anim->tempAnimation.name, "b");
    EXPECT_EQ(r.anim->GetTotalFrames("none"), 0);
    EXPECT_TRUE(r.anim->GetAnimationSprite("none").frames.empty());
}

TEST(AnimatorSprite, PlayStopSpriteLookupAndRandomFrames) {
    Rig<> r(true, false, "");
    EXPECT_FALSE(r.anim->isPlaying());  // no initial sequence
    r.anim->Play("b");
    EXPECT_TRUE(r.anim->isPlaying());
    r.world.Step(3);
    r.anim->Stop();
    int shown = r.Shown();
    r.world.Step(5);
    EXPECT_EQ(r.Shown(), shown);
    EXPECT_FALSE(r.anim->playStart);

    // A sprite held by several sequences: the last of them wins.
    r.anim->animations.push_back(AnimationSprite{"c", {r.s[6], r.s[2]}});
    r.anim->GotoAndPlay(r.s[2]);
    EXPECT_EQ(r.anim->currentAnimation.name, "c");
    EXPECT_EQ(r.anim->preSetFrame, 1);
    EXPECT_FLOAT_EQ(r.anim->_currentFrame, 1);
    EXPECT_NEAR(r.anim->normalizedTime(), 0.5f, 1e-6f);

    // A one-frame sequence never plays.
    r.anim->animations.push_back(AnimationSprite{"one", {r.s[7]}});
    r.anim->Play("one");
    EXPECT_FALSE(r.anim->isPlaying());

    r.anim->Play("a");
    for (uint32_t seed = 1; seed < 40; ++seed) {
        Random::InitState(seed);
        r.anim->PlayRandomFrame(2, 1);  // frame 2 only for a draw of exactly 0, else 3
        EXPECT_TRUE(r.anim->preSetFrame == 1 || r.anim->preSetFrame == 2);
        r.anim->StopRandomFrame();
        EXPECT_GE(r.anim->preSetFrame, 0);
        EXPECT_LE(r.anim->preSetFrame, 2);
    }
}

TEST(AnimatorSprite, SequencesWithoutFramesAreHarmless) {
    Rig<> r(true, false, "");
    r.anim->animations.push_back(AnimationSprite{"empty", {}});
    r.anim->Play("empty");
    r.anim->GotoAndPlay(3);
    r.anim->NextFrame();
    r.anim->PrevFrame();
    r.anim->SetFrame(7);
    r.world.Step(2);
    EXPECT_EQ(r.Shown(), 0);
    EXPECT_FLOAT_EQ(r.anim->normalizedTime(), 0);
    r.anim->SwitchAnimation("a");
    r.anim->SetFrame(-1);
    r.anim->SetFrame(3);  // past the end of "a"
    EXPECT_EQ(r.Shown(), 0);
    EXPECT_EQ(r.anim->preSetFrame, 0);
    r.anim->animations.clear();
    r.anim->SwitchRandomAnimation();  // nothing to draw from
    EXPECT_EQ(r.anim->currentAnimation.name, "a");
}

TEST(AnimatorSprite, SingleSteps) {
    Rig<> r(false);
    r.anim->Stop();
    r.anim->NextFrame();  // shows index 0, moves to 1
    r.anim->NextFrame();  // shows index 1
    EXPECT_EQ(r.Shown(), 2);
    r.anim->NextFrame();  // shows index 2; the position reaches n = 3
    EXPECT_EQ(r.Shown(), 3);
    r.anim->NextFrame();  // stops on the last frame
    EXPECT_EQ(r.anim->currentFrame(), 3);
    EXPECT_FALSE(r.anim->isPlaying());
    // Stepping back from position n asks for index n, which is past the end: nothing shows.
    r.anim->PrevFrame();
    EXPECT_EQ(r.Shown(), 3);
    EXPECT_EQ(r.anim->preSetFrame, 2);
    r.anim->PrevFrame();
    r.anim->PrevFrame();
    EXPECT_EQ(r.Shown(), 2);
}

TEST(AnimatorSpriteEvents, EventFiresInEveryStepItsFrameStaysCurrent) {
    Rig<game::AnimatorSpriteEvents> r;
    int fired = 0;
    game::EventFrame e;
    e.frame = r.s[1];
    e.show.Add([&fired] { ++fired; });
    r.anim->events.push_back(e);
    r.world.Step(6);  // index 0 twice (nothing changes on the renderer, the event still fires)
    EXPECT_EQ(fired, 2);
    fired = 0;
    r.world.Step(3);  // the wrap step and two more: three steps on the first frame
    EXPECT_EQ(fired, 3);
    r.world.Step(1);
    EXPECT_EQ(fired, 3);
}

TEST(AnimatorSynch, FollowsTheLeadersIndexFromItsOwnSequences) {
    Rig<> r;
    GameObject* shadow = GameObject::Create("shadow");
    auto* sr = shadow->AddComponent<SpriteRenderer>();
    auto* sy = shadow->AddComponent<game::AnimatorSynch>();
    SpritePtr h1 = MakeSprite(r.tex, 8), h2 = MakeSprite(r.tex, 9), h3 = MakeSprite(r.tex, 10);
    SpritePtr k1 = MakeSprite(r.tex, 11);
    sy->animator = r.anim;
    sy->animations = {AnimationSprite{"a", {h1, h2, h3}}, AnimationSprite{"b", {k1}}};
    r.world.Step(3);  // leader shows index 1
    EXPECT_EQ(sy->currentAnimation.name, "a");
    EXPECT_EQ(sr->sprite(), h2);
    r.world.Step(2);
    EXPECT_EQ(sr->sprite(), h3);
    // The follower's "b" is shorter than the leader's: an index past it changes nothing.
    r.anim->SwitchAnimation("b");
    r.anim->GotoAndStop(2);
    r.world.Step();
    EXPECT_EQ(sy->currentAnimation.name, "b");
    EXPECT_EQ(sr->sprite(), h3);
    r.anim->GotoAndStop(1);
    r.world.Step();
    EXPECT_EQ(sr->sprite(), k1);
    // Without a leader it does nothing.
    Object::DestroyImmediate(r.anim);
    r.world.Step();
    EXPECT_EQ(sr->sprite(), k1);
}

}  // namespace
