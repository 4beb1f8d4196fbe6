/*
 * Builds the player's clips from key tables and a few sine functions and puts them on one layer of
 * a shared controller. PlayerController calls Build, which asks each clip function for its clip;
 * they make their curves through Curve, the walk by way of Cycle. Body, Head, Hands and the thighs
 * are separate paths, none under another, so a clip that tilts the body has to move the rest
 * itself. The two death clips share the numbers in Lying, so the second can take over where the
 * first ends.
 */
#include "content/anim/PlayerAnimator.h"

#include <cmath>
#include <utility>
#include <vector>

#include "content/art/PlayerRig.h"
#include "engine/math/Mathf.h"

namespace content {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimProperty;
using engine::Mathf;

namespace {

using Points = std::vector<std::pair<float, float>>;

// Gives each key the slopes of the segments beside it as tangents. The times must differ, since
// each slope divides by a time difference. In Kick the front thigh goes from 25 at 0.1 s to 88 at
// 0.2 s, a slope of 630 degrees a second at both ends of that segment.
AnimationCurve Curve(const Points& pts) {
    AnimationCurve c;
    for (const auto& [t, v] : pts) c.AddKey(t, v);
    // Straight segments: the poses are keyed densely enough.
    std::vector<engine::Keyframe> keys = c.keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        // The outer keys lack a neighbour on one side and take 0 there.
        const float in = i > 0 ? (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time) : 0.0f;
        const float out =
            i + 1 < keys.size() ? (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time) : 0.0f;
        keys[i].inTangent = in;
        keys[i].outTangent = out;
    }
    c.SetKeys(keys);
    return c;
}

// A curve sampled from a function over one cycle.
AnimationCurve Cycle(float length, int samples, float (*f)(float phase)) {
    Points pts;
    // Runs to samples inclusive: the last key sits at length with phase 2 PI, where the walk's
    // functions are back at their start, so the loop closes.
    for (int i = 0; i <= samples; ++i) {
        const float t = length * static_cast<float>(i) / static_cast<float>(samples);
        pts.emplace_back(t, f(2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(samples)));
    }
    return Curve(pts);
}

const char* kThighF = "ThighFront";
const char* kShinF = "ThighFront/ShinFront";
const char* kFootF = "ThighFront/ShinFront/FootFront";
const char* kThighB = "ThighBack";
const char* kShinB = "ThighBack/ShinBack";

float Swing(float p) { return 24.0f * std::sin(p); }
float SwingBack(float p) { return -24.0f * std::sin(p); }
// The max keeps the knee from bending the wrong way: the angle stays between -34 and 0. The
// deepest bend is at p = PI/2 - 1.9, about 0.33 before the front thigh swings up through zero.
// KneeBack is half a cycle later, like its thigh.
float KneeFront(float p) { return -34.0f * std::max(0.0f, std::sin(p + 1.9f)); }
float KneeBack(float p) { return -34.0f * std::max(0.0f, std::sin(p + 1.9f + Mathf::PI)); }
// fabs gives two rises a cycle, one a step: highest at p = 0 and PI, when the thighs pass each
// other.
float Bob(float p) { return playerrig::kBodyPos.y + 0.035f * std::fabs(std::cos(p)); }
float HeadBob(float p) { return playerrig::kHeadPos.y + 0.035f * std::fabs(std::cos(p)); }
float HandsBob(float p) { return playerrig::kHandsPos.y + 0.03f * std::fabs(std::cos(p)); }

engine::AnimationClipPtr Walk(const char* name, bool back) {
    const float len = 0.8f;
    auto c = std::make_shared<AnimationClip>(name, 30);
    c->loop = true;
    c->SetLength(len);
    // Walking backwards runs the same step the other way round.
    auto dir = [back](AnimationCurve curve) {
        if (!back) return curve;
        std::vector<engine::Keyframe> keys = curve.keys();
        const float end = keys.back().time;
        std::vector<engine::Keyframe> rev;
        // Mirrors the keys in time. The two sides of a key swap and their slopes change sign: a
        // key at 0.2 s with slopes 3 and 5 lands at 0.6 s with -5 and -3. Going from the back
        // keeps the times rising.
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            rev.push_back({end - it->time, it->value, -it->outTangent, -it->inTangent});
        return AnimationCurve(rev);
    };
    c->SetRotationCurve(kThighF, dir(Cycle(len, 16, Swing)));
    c->SetRotationCurve(kThighB, dir(Cycle(len, 16, SwingBack)));
    c->SetRotationCurve(kShinF, dir(Cycle(len, 16, KneeFront)));
    c->SetRotationCurve(kShinB, dir(Cycle(len, 16, KneeBack)));
    // The bobs skip dir because |cos| reads the same in both directions.
    c->SetCurve("Body", AnimProperty::LocalPositionY, Cycle(len, 16, Bob));
    c->SetCurve("Head", AnimProperty::LocalPositionY, Cycle(len, 16, HeadBob));
    c->SetCurve("Hands", AnimProperty::LocalPositionY, Cycle(len, 16, HandsBob));
    return c;
}

engine::AnimationClipPtr Stand() {
    auto c = std::make_shared<AnimationClip>("stand", 30);
    c->loop = true;
    c->SetLength(2);
    const float b = playerrig::kBodyPos.y, h = playerrig::kHeadPos.y;
    c->SetCurve("Body", AnimProperty::LocalPositionY, Curve({{0, b}, {1, b + 0.012f}, {2, b}}));
    c->SetCurve("Head", AnimProperty::LocalPositionY, Curve({{0, h}, {1, h + 0.014f}, {2, h}}));
    return c;
}

engine::AnimationClipPtr Kick() {
    auto c = std::make_shared<AnimationClip>("strike_leg", 30);
    c->SetLength(0.7f);
    // The shin hangs under the thigh, so their angles add: 25 - 75 = -50 at 0.1 s folds the leg,
    // 88 - 4 = 84 at 0.2 s stretches it out. Every curve of the kick holds from 0.2 to 0.42 s;
    // move that hold in all of them together.
    c->SetRotationCurve(kThighF, Curve({{0, 0}, {0.1f, 25}, {0.2f, 88}, {0.42f, 88}, {0.6f, 12}, {0.7f, 0}}));
    c->SetRotationCurve(kShinF, Curve({{0, 0}, {0.1f, -75}, {0.2f, -4}, {0.42f, -4}, {0.58f, -45}, {0.7f, 0}}));
    c->SetRotationCurve(kFootF, Curve({{0, 0}, {0.2f, -25}, {0.42f, -25}, {0.7f, 0}}));
    c->SetRotationCurve(kThighB, Curve({{0, 0}, {0.2f, -10}, {0.42f, -10}, {0.7f, 0}}));
    c->SetRotationCurve("Body", Curve({{0, 0}, {0.2f, 12}, {0.42f, 12}, {0.7f, 0}}));
    const float hx = playerrig::kHeadPos.x;
    c->SetCurve("Head", AnimProperty::LocalPositionX,
                Curve({{0, hx}, {0.2f, hx - 0.22f}, {0.42f, hx - 0.22f}, {0.7f, hx}}));
    return c;
}

// The fall on the back, ending with the body on the floor.
struct Lying {
    // Death ends on these values, and DeathEath starts and ends on them. The upper arm's 150 is
    // written out in both clips and has to be kept equal by hand.
    float bodyRot = 95, thighRot = 82, shinRot = -8;
    engine::Vector2 body{-0.3f, 0.32f}, head{-1.42f, 0.36f}, hands{-0.55f, 0.55f}, thighF{-0.22f, 0.36f},
        thighB{-0.3f, 0.3f};
};

engine::AnimationClipPtr Death() {
    const Lying l;
    auto c = std::make_shared<AnimationClip>("death", 30);
    c->SetLength(1.0f);
    const auto& b = playerrig::kBodyPos;
    const auto& h = playerrig::kHeadPos;
    const auto& hs = playerrig::kHandsPos;
    c->SetRotationCurve("Body", Curve({{0, 0}, {0.15f, -6}, {0.6f, l.bodyRot}, {0.75f, l.bodyRot - 4}, {1, l.bodyRot}}));
    // The body sinks by 0.25 in the first 0.15 s, arrives 0.05 too high at 0.6 s and settles by
    // 0.72 s.
    c->SetPositionCurves(
        "Body", Curve({{0, b.x}, {0.6f, l.body.x}, {1, l.body.x}}),
        Curve({{0, b.y}, {0.15f, b.y - 0.25f}, {0.6f, l.body.y + 0.05f}, {0.72f, l.body.y}, {1, l.body.y}}));
    c->SetRotationCurve("Head", Curve({{0, 0}, {0.6f, l.bodyRot + 10}, {0.8f, l.bodyRot}, {1, l.bodyRot}}));
    c->SetPositionCurves("Head", Curve({{0, h.x}, {0.15f, h.x}, {0.6f, l.head.x}, {1, l.head.x}}),
                         Curve({{0, h.y}, {0.15f, h.y - 0.25f}, {0.6f, l.head.y + 0.1f}, {0.7f, l.head.y}, {1, l.head.y}}));
    c->SetPositionCurves("Hands", Curve({{0, hs.x}, {0.6f, l.hands.x}, {1, l.hands.x}}),
                         Curve({{0, hs.y}, {0.6f, l.hands.y}, {1, l.hands.y}}));
    c->SetRotationCurve("Body/UpperArm", Curve({{0, playerrig::kUpperArmRot}, {0.6f, 160}, {1, 150}}));
    for (const char* thigh : {kThighF, kThighB}) {
        // Comparing pointers is enough, as the loop's list holds copies of these same pointers.
        const bool front = thigh == kThighF;
        const engine::Vector2 start = front ? playerrig::kThighFrontPos : playerrig::kThighBackPos;
        const engine::Vector2 end = front ? l.thighF : l.thighB;
        c->SetRotationCurve(
            thigh,
            Curve({{0, 0}, {0.15f, front ? 25.0f : -5.0f}, {0.6f, l.thighRot}, {1, l.thighRot - (front ? 0.0f : 6.0f)}}));
        c->SetPositionCurves(thigh, Curve({{0, start.x}, {0.6f, end.x}, {1, end.x}}),
                             Curve({{0, start.y}, {0.15f, start.y - 0.25f}, {0.6f, end.y}, {1, end.y}}));
    }
    c->SetRotationCurve(kShinF, Curve({{0, 0}, {0.15f, -50}, {0.6f, l.shinRot}, {1, l.shinRot}}));
    c->SetRotationCurve(kShinB, Curve({{0, 0}, {0.15f, -20}, {0.6f, l.shinRot - 10}, {1, l.shinRot - 10}}));
    return c;
}

// Lying eaten: the body jerks under the bites.
engine::AnimationClipPtr DeathEath() {
    const Lying l;
    auto c = std::make_shared<AnimationClip>("death_eath", 30);
    c->loop = true;
    c->SetLength(1.5f);
    c->SetRotationCurve("Body", Curve({{0, l.bodyRot},
                                       {0.2f, l.bodyRot - 4},
                                       {0.35f, l.bodyRot + 2},
                                       {0.8f, l.bodyRot - 3},
                                       {1.0f, l.bodyRot + 1},
                                       {1.5f, l.bodyRot}}));
    // Two equal keys pin the part for the whole loop, so the clip sets the lying place itself and
    // does not count on Death having played.
    c->SetPositionCurves("Body", Curve({{0, l.body.x}, {1.5f, l.body.x}}), Curve({{0, l.body.y}, {1.5f, l.body.y}}));
    c->SetRotationCurve(
        "Head",
        Curve({{0, l.bodyRot}, {0.3f, l.bodyRot + 8}, {0.6f, l.bodyRot - 3}, {1.1f, l.bodyRot + 6}, {1.5f, l.bodyRot}}));
    c->SetPositionCurves("Head", Curve({{0, l.head.x}, {1.5f, l.head.x}}), Curve({{0, l.head.y}, {1.5f, l.head.y}}));
    c->SetPositionCurves("Hands", Curve({{0, l.hands.x}, {1.5f, l.hands.x}}),
                         Curve({{0, l.hands.y}, {0.4f, l.hands.y + 0.06f}, {0.9f, l.hands.y}, {1.5f, l.hands.y}}));
    c->SetRotationCurve("Body/UpperArm", Curve({{0, 150}, {0.4f, 125}, {0.9f, 155}, {1.5f, 150}}));
    c->SetRotationCurve(
        kThighF,
        Curve({{0, l.thighRot}, {0.25f, l.thighRot - 12}, {0.5f, l.thighRot + 3}, {1.2f, l.thighRot - 8}, {1.5f, l.thighRot}}));
    c->SetPositionCurves(kThighF, Curve({{0, l.thighF.x}, {1.5f, l.thighF.x}}),
                         Curve({{0, l.thighF.y}, {1.5f, l.thighF.y}}));
    c->SetRotationCurve(kThighB, Curve({{0, l.thighRot - 6}, {0.6f, l.thighRot - 16}, {1.5f, l.thighRot - 6}}));
    c->SetPositionCurves(kThighB, Curve({{0, l.thighB.x}, {1.5f, l.thighB.x}}),
                         Curve({{0, l.thighB.y}, {1.5f, l.thighB.y}}));
    c->SetRotationCurve(kShinF, Curve({{0, l.shinRot}, {0.25f, -30}, {0.6f, l.shinRot}, {1.5f, l.shinRot}}));
    c->SetRotationCurve(kShinB, Curve({{0, l.shinRot - 10}, {0.9f, -35}, {1.5f, l.shinRot - 10}}));
    return c;
}

engine::AnimatorControllerPtr Build() {
    using namespace playeranim;
    auto c = std::make_shared<engine::AnimatorController>("Player");
    c->AddFloat("scaleFlastMove", 1);
    auto& layer = c->AddLayer("Base Layer");
    layer.defaultState = kStand;
    layer.AddState(kStand, Stand());
    for (const char* walk : {kWalk, kWalkBack}) {
        auto& s = layer.AddState(walk, Walk(walk == kWalk ? "walk" : "walk_back", walk == kWalkBack));
        s.speedParameter = "scaleFlastMove";
    }
    layer.AddState(kStrikeLeg, Kick());
    // The only transition here: the kick returns to standing by itself, and every other change of
    // state has to be asked for from outside.
    layer.AddTransition(kStrikeLeg, kStand).ExitTime(1).Duration(0.1f, true);
    layer.AddState(kDeath, Death());
    layer.AddState(kDeathEath, DeathEath());
    return c;
}

}  // namespace

// Built on the first call and kept until the program ends. Callers share the object, so a change
// made through one pointer is seen by all.
engine::AnimatorControllerPtr PlayerController() {
    static const engine::AnimatorControllerPtr c = Build();
    return c;
}

}  // namespace content
