// The curve clip and its animator: labels, the frame range and its rounding, the layer pose,
// and sounds that play once when the shown frame changes to theirs.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "game/core/AnimatorCurve.h"

using namespace engine;
using game::AnimationCurveClip;
using game::AnimationCurveSound;
using game::AnimatorCurve;
using game::FrameNameLabel;
using game::LayerTimeline;

namespace {

struct Rig {
    TestWorld world;
    TexturePtr tex = Texture2D::Create(8, 2);
    std::vector<SpritePtr> lib;
    std::shared_ptr<AnimationCurveClip> clip = std::make_shared<AnimationCurveClip>();
    GameObject* go = nullptr;
    SpriteRenderer* gun = nullptr;
    SpriteRenderer* other = nullptr;
    AudioSource* source = nullptr;
    AnimatorCurve* anim = nullptr;
    AudioClipPtr click = AudioClip::Create("click", 4410, 1, 44100);
    AudioClipPtr clack = AudioClip::Create("clack", 4410, 1, 44100);

    Rig() {
        for (int i = 0; i < 3; ++i)
            lib.push_back(Sprite::Create(tex, Rect(static_cast<float>(i), 0, 1, 1), {0.5f, 0.5f}));
        LayerTimeline l("Gun");
        l.curveX = AnimationCurve::Linear(0, 0, 60, 120);  // the layer exists over frames 0..60
        l.curveY = AnimationCurve::Constant(0, 60, 25);
        l.curveRotation = AnimationCurve::Linear(0, 0, 60, 60);
        l.curveSprite = AnimationCurve::Linear(0, -1, 60, 5);
        l.sprites = lib;
        clip->layers.push_back(l);
        clip->frameLabels = {FrameNameLabel("reload", 10, 40), FrameNameLabel("short", 5, 6),
                             FrameNameLabel("still", 7, 7), FrameNameLabel("reload", 0, 3)};

        go = GameObject::Create("hands");
        source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        BuildScope scope;
        gun = GameObject::Create("Gun", go->transform())->AddComponent<SpriteRenderer>();
        other = GameObject::Create("Other", go->transform())->AddComponent<SpriteRenderer>();
        anim = go->AddComponent<AnimatorCurve>();
        anim->playStart = false;
        anim->objects = {gun, other};
    }
    // Whether a sound started since the last call, and which.
    AudioClipPtr Played() {
        AudioClipPtr c = source->isPlaying() ? source->clip() : nullptr;
        source->Stop();
        source->SetClip(nullptr);
        return c;
    }
};

TEST(CurveClip, LabelsAndClipTotals) {
    Rig r;
    AnimationCurveClip& c = *r.clip;
    EXPECT_EQ(c.totalFrames(), 60);
    EXPECT_FLOAT_EQ(c.totalTime(), 2.0f);
    EXPECT_EQ(c.GetStartFrame("reload"), 10);  // the first label of the name
    EXPECT_EQ(c.GetLastFrame("reload"), 40);
    EXPECT_EQ(c.GetCenterFrame("reload"), 25);
    EXPECT_EQ(c.GetTotalFrames("reload"), 30);
    EXPECT_FLOAT_EQ(c.GetTime("reload"), 1.0f);
    EXPECT_EQ(c.GetStartFrame("none"), 0);
    EXPECT_EQ(c.GetLastFrame("none"), 60);
    EXPECT_EQ(c.GetTotalFrames("none"), 0);
    EXPECT_TRUE(c.HasKeyframe("short"));
    EXPECT_FALSE(c.HasKeyframe("none"));
    EXPECT_TRUE(c.HasKeyframeByFrame("reload", 40));
    EXPECT_TRUE(c.HasKeyframeByFrame("reload", 2));  // the second "reload" covers it
    EXPECT_FALSE(c.HasKeyframeByFrame("reload", 41));
    EXPECT_EQ(c.GetLabelByFrame(6, "short").lastFrame, 6);
    EXPECT_EQ(c.GetLabelByFrame(9, "short").name, "");
    EXPECT_EQ(c.GetLabelName(7), "still");
    EXPECT_EQ(c.GetLabelName(50), "");
    // Odd centre: truncates toward zero.
    c.frameLabels.push_back(FrameNameLabel("odd", -3, 0));
    EXPECT_EQ(c.GetCenterFrame("odd"), -1);
    // 61 frames at 30 per second: 2.0333... rounded to 0.001.
    c.layers[0].curveX.AddKey(61.7f, 0);
    EXPECT_EQ(c.totalFrames(), 61);
    EXPECT_FLOAT_EQ(c.totalTime(), 2.033f);
    EXPECT_FLOAT_EQ(LayerTimeline::Round(0.0125f), 0.012f);
    EXPECT_FLOAT_EQ(LayerTimeline::Floor(1.2349f), 1.234f);
    EXPECT_EQ(AnimationCurveClip{}.totalFrames(), 0);
}

TEST(CurveClip, SwitchAnimationShowsTheLabelsFirstFrame) {
    Rig r;
    r.anim->SwitchClip(r.clip, "reload");
    EXPECT_EQ(r.anim->startRange, 10);
    EXPECT_EQ(r.anim->endRange, 40);
    EXPECT_EQ(r.anim->lastSetFrame, 10);
    EXPECT_EQ(r.anim->currentFrame(), 0);
    EXPECT_EQ(r.anim->frameTimeline(), 11);
    EXPECT_EQ(r.anim->totalFrames(), 30);
    EXPECT_FLOAT_EQ(r.anim->totalTime(), 1.0f);
    EXPECT_TRUE(r.anim->HasCurrentKeyframe("reload"));
    EXPECT_FALSE(r.anim->HasCurrentKeyframe("short"));
    // A name no label has plays the whole clip; so does the empty range name.
    r.anim->SwitchAnimation("none");
    EXPECT_EQ(r.anim->startRange, 0);
    EXPECT_EQ(r.anim->endRange, 60);
    r.anim->SwitchClip(r.clip, AnimatorCurve::EMPTY);
    EXPECT_EQ(r.anim->currentAnimation, "emptyAnimation");
    EXPECT_EQ(r.anim->endRange, 60);
}

TEST(CurveClip, PlayingToTheEndOfARange) {
    struct Case {
        bool loop;
        int frameAtEnd;
        bool playingAtEnd;
    };
    for (const Case c : {Case{false, 40, false}, Case{true, 10, true}}) {
        Rig r;
        r.anim->loop = c.loop;
        r.anim->SwitchClip(r.clip, "reload");
        r.anim->Play();
        ASSERT_TRUE(r.anim->isPlaying);
        r.world.Step(59);  // 30 frames a second, half a frame per step
        EXPECT_EQ(r.anim->lastSetFrame, 40);
        EXPECT_TRUE(r.anim->isPlaying);
        r.world.Step();  // 1 s: the frame time reaches 40
        EXPECT_EQ(r.anim->lastSetFrame, c.frameAtEnd) << c.loop;
        EXPECT_EQ(r.anim->isPlaying, c.playingAtEnd) << c.loop;
        EXPECT_EQ(r.anim->playStart, c.playingAtEnd) << c.loop;
    }
}

TEST(CurveClip, FramesRoundHalvesToEvenAndRangesLimitThem) {
    Rig r;
    r.anim->SwitchClip(r.clip, "");
    struct Case {
        float frame, clamped;
        int shown, floor;
    };
    const Case cases[] = {
        {12.5f, 12.5f, 12, 12}, {13.5f, 13.5f, 14, 13}, {12.49f, 12.49f, 12, 12}, {-4, 0, 0, 0}, {75, 60, 60, 60}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(r.anim->SetFrame(c.frame), c.clamped) << c.frame;
        EXPECT_EQ(r.anim->lastSetFrame, c.shown) << c.frame;
        EXPECT_EQ(r.anim->floorFrame, c.floor) << c.frame;
    }
    // A range of one frame step divides by 1.
    r.anim->SwitchAnimation("short");
    r.anim->SetFrame(6);
    EXPECT_FLOAT_EQ(r.anim->normalFrame(), 1);
    r.anim->SwitchAnimation("reload");
    r.anim->SetFrame(25);
    EXPECT_FLOAT_EQ(r.anim->normalFrame(), 0.5f);
    // Playing a range whose start equals its end shows that frame and stops.
    r.anim->SwitchAnimation("still");
    r.anim->GotoAndPlay(3);
    EXPECT_EQ(r.anim->lastSetFrame, 7);
    EXPECT_FALSE(r.anim->isPlaying);
    r.anim->SwitchAnimation("reload");
    r.anim->GotoAndPlay(4);
    EXPECT_EQ(r.anim->lastSetFrame, 14);
    EXPECT_TRUE(r.anim->isPlaying);
    r.anim->GotoAndStop(2);
    EXPECT_EQ(r.anim->lastSetFrame, 12);
    EXPECT_FALSE(r.anim->isPlaying);
    EXPECT_FALSE(r.anim->playStart);
}

TEST(CurveClip, LayerPoseVisibilityAndSprite) {
    Rig r;
    r.other->SetSprite(r.lib[2]);
    r.other->transform()->SetLocalPosition({7, 7, 0});
    r.anim->SwitchClip(r.clip, "");
    r.anim->SetFrame(30);
    Transform* t = r.gun->transform();
    EXPECT_NEAR(t->localPosition().x, 60.0f / 50.0f, 1e-5f);
    EXPECT_NEAR(t->localPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(t->localEulerAngles().z, 30, 1e-4f);
    EXPECT_TRUE(r.gun->enabled());
    EXPECT_EQ(r.gun->sprite(), r.lib[2]);  // curve at 2, index 2
    r.anim->SetFrame(5);                   // curve at -0.5 rounds to 0 (even)
    EXPECT_EQ(r.gun->sprite(), r.lib[0]);
    r.anim->SetFrame(1);  // curve at -0.9: below 0 takes the first sprite
    EXPECT_EQ(r.gun->sprite(), r.lib[0]);
    r.anim->SetFrame(55);  // curve at 4.5: cut to the last entry
    EXPECT_EQ(r.gun->sprite(), r.lib[2]);
    // At frame 0 rotation, x and y... y is 25, so the layer shows; with y at 0 it hides.
    r.clip->layers[0].curveY = AnimationCurve::Constant(0, 60, 0);
    r.anim->SetFrame(0.4f);  // whole frame 0: all three curves 0
    EXPECT_FALSE(r.gun->enabled());
    r.anim->SetFrame(1);
    EXPECT_TRUE(r.gun->enabled());
    // Outside the keys of curveX the layer is hidden.
    r.clip->layers[0].curveX = AnimationCurve::Linear(10, 20, 60, 120);
    r.anim->SetFrame(5);
    EXPECT_FALSE(r.gun->enabled());
    EXPECT_NEAR(t->localPosition().x, 20.0f / 50.0f, 1e-5f);  // still placed
    // A renderer whose object matches no layer keeps its pose and sprite.
    EXPECT_EQ(r.other->sprite(), r.lib[2]);
    EXPECT_NEAR(r.other->transform()->localPosition().x, 7, 1e-6f);
    // Disabled: the frame is recorded, renderers stay.
    r.anim->SetEnabled(false);
    r.anim->SetFrame(40);
    EXPECT_EQ(r.anim->lastSetFrame, 40);
    EXPECT_NEAR(t->localPosition().x, 20.0f / 50.0f, 1e-5f);

    r.anim->SetEnabled(true);
    r.anim->SetRenderActive(false);
    EXPECT_FALSE(r.gun->gameObject()->activeSelf());
    EXPECT_TRUE(r.go->activeSelf());
    r.anim->SetRenderActive(true);
    EXPECT_TRUE(r.gun->gameObject()->activeSelf());
}

TEST(CurveClip, SoundPlaysOnceWhenTheShownFrameBecomesItsFrame) {
    Rig r;
    r.clip->sounds = {AnimationCurveSound(12), AnimationCurveSound(12)};
    r.clip->sounds[0].sound = r.click;
    r.clip->sounds[1].sound = r.clack;  // a second entry for the frame never plays
    r.anim->SwitchClip(r.clip, "reload");
    r.anim->SetFrame(11.4f);
    EXPECT_EQ(r.Played(), nullptr);
    r.anim->SetFrame(11.6f);  // shows 12
    EXPECT_EQ(r.Played(), r.click);
    r.anim->SetFrame(12.0f);
    r.anim->SetFrame(12.4f);
    EXPECT_EQ(r.Played(), nullptr);
    r.anim->SetFrame(13);
    EXPECT_EQ(r.anim->lastPlayedSound, -1);
    r.anim->SetFrame(12);  // the range looped back through 12
    EXPECT_EQ(r.Played(), r.click);

    // Disabled: no sound, and the mark is still dropped when the frame changes.
    r.anim->SetFrame(14);
    r.anim->SetEnabled(false);
    r.anim->SetFrame(12);
    EXPECT_EQ(r.Played(), nullptr);
}

TEST(CurveClip, GotoPlayTimeLineMarksNearbySounds) {
    {
        Rig r;
        r.clip->sounds = {AnimationCurveSound(12)};
        r.clip->sounds[0].sound = r.click;
        r.anim->SwitchClip(r.clip, "reload");
        r.anim->SetFrame(20);
        r.anim->GotoPlayTimeLine(12);  // arriving on the sound's own frame: it does not play
        EXPECT_EQ(r.Played(), nullptr);
        EXPECT_EQ(r.anim->lastPlayedSound, 12);
        EXPECT_TRUE(r.anim->isPlaying);
    }
    {
        Rig r;
        r.clip->sounds = {AnimationCurveSound(14), AnimationCurveSound(30)};
        r.clip->sounds[0].sound = r.click;
        r.anim->SwitchClip(r.clip, "reload");
        r.anim->SetFrame(20);
        r.anim->GotoPlayTimeLine(12);  // 14 is marked, then dropped: frame 12 is not 14
        EXPECT_EQ(r.anim->lastPlayedSound, -1);
        r.anim->SetFrame(13);
        EXPECT_EQ(r.Played(), nullptr);
        r.anim->SetFrame(14);
        EXPECT_EQ(r.Played(), r.click);
        // An absolute frame outside the range is limited to it.
        r.anim->GotoPlayTimeLine(2);
        EXPECT_EQ(r.anim->lastSetFrame, 10);
    }
}

TEST(CurveClip, ASoundOnFrameZeroWaitsForAnotherFrameFirst) {
    Rig r;
    r.clip->sounds = {AnimationCurveSound(0)};
    r.clip->sounds[0].sound = r.click;
    r.anim->clip = r.clip;
    r.anim->Awake();  // as on creation: the whole clip from frame 0
    EXPECT_EQ(r.anim->lastSetFrame, 0);
    EXPECT_EQ(r.Played(), nullptr);
    r.anim->SetFrame(1);
    r.anim->SetFrame(0);
    EXPECT_EQ(r.Played(), r.click);
}

}  // namespace
