// Curve evaluation against values worked out by hand from the cubic Hermite basis.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

// Keys (0, 0, out 2) and (2, 1, in -1): over dt = 2 the basis gives
// v(s) = h10(s)*2*2 + h01(s)*1 + h11(s)*2*(-1).
AnimationCurve Sloped() { return AnimationCurve{Keyframe{0, 0, 0, 2}, Keyframe{2, 1, -1, 0}}; }

// The label in `what` is printed when a row fails, so it carries the hand calculation or the time
// mapping that the expected value rests on.
struct Case {
    const char* what;
    WrapMode pre, post;
    float t, expected;
};

TEST(AnimationCurve, HermiteAndWrapModes) {
    // The span is 2, so s is t / 2. Looping moves a time by whole spans, while ping-pong mirrors
    // it in the end key: 3 lies 1 past the end and reads as 2 - 1 = 1.
    const Case cases[] = {
        {"start key", WrapMode::Clamp, WrapMode::Clamp, 0.0f, 0.0f},
        {"s = 1/4: 0.140625*4 + 0.15625 + 0.046875*2", WrapMode::Clamp, WrapMode::Clamp, 0.5f, 0.8125f},
        {"s = 1/2: 0.125*4 + 0.5 + 0.125*2", WrapMode::Clamp, WrapMode::Clamp, 1.0f, 1.25f},
        {"end key", WrapMode::Clamp, WrapMode::Clamp, 2.0f, 1.0f},
        {"held before", WrapMode::Clamp, WrapMode::Clamp, -3.0f, 0.0f},
        {"held after", WrapMode::Clamp, WrapMode::Clamp, 7.0f, 1.0f},
        {"loop after: 2.5 -> 0.5", WrapMode::Clamp, WrapMode::Loop, 2.5f, 0.8125f},
        {"loop before: -1.5 -> 0.5", WrapMode::Loop, WrapMode::Clamp, -1.5f, 0.8125f},
        {"ping-pong after: 3 -> 1", WrapMode::Clamp, WrapMode::PingPong, 3.0f, 1.25f},
        {"ping-pong after: 3.5 -> 0.5", WrapMode::Clamp, WrapMode::PingPong, 3.5f, 0.8125f},
        {"ping-pong before: -1 -> 1", WrapMode::PingPong, WrapMode::Clamp, -1.0f, 1.25f},
    };
    for (const Case& c : cases) {
        // A new curve for each row keeps one row's wrap modes out of the next.
        AnimationCurve k = Sloped();
        k.preWrapMode = c.pre;
        k.postWrapMode = c.post;
        EXPECT_NEAR(k.Evaluate(c.t), c.expected, 1e-5f) << c.what;
    }
}

TEST(AnimationCurve, FlatTangentsEaseAndLinearHelperIsStraight) {
    AnimationCurve ease{Keyframe{0, 0}, Keyframe{1, 1}};
    // Keys given without tangents are flat at both ends: 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);

    AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    // The slope is 10 / 2 = 5 per unit, so half a unit after the first key gives 10 + 2.5.
    EXPECT_NEAR(line.Evaluate(1.5f), 12.5f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(2.9f), 19.5f, 1e-4f);
    // With no wrap mode set, times outside the keys hold the nearest end value.
    EXPECT_FLOAT_EQ(line.Evaluate(0), 10);
    EXPECT_FLOAT_EQ(line.Evaluate(9), 20);
    EXPECT_FLOAT_EQ(line.firstTime(), 1);
    EXPECT_FLOAT_EQ(line.lastTime(), 3);

    AnimationCurve poly = AnimationCurve::Polyline({{0, 0}, {1, 4}, {3, 0}});
    // The slopes differ on the two sides of the middle key, 4 up and -2 down. Both samples give 2,
    // and a smoothed corner would miss them.
    EXPECT_NEAR(poly.Evaluate(0.5f), 2.0f, 1e-5f);
    EXPECT_NEAR(poly.Evaluate(2.0f), 2.0f, 1e-5f);

    AnimationCurve flat = AnimationCurve::Constant(0, 5, 3);
    EXPECT_FLOAT_EQ(flat.Evaluate(2.2f), 3);
}

TEST(AnimationCurve, StepsEmptyAndSingleKeys) {
    AnimationCurve steps = AnimationCurve::Steps({{0, 1}, {1, 5}, {2, 2}});
    // A step holds its value right up to the next key, whose own time already belongs to the new
    // value.
    EXPECT_FLOAT_EQ(steps.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(steps.Evaluate(1.0f), 5);
    EXPECT_FLOAT_EQ(steps.Evaluate(1.7f), 5);
    EXPECT_FLOAT_EQ(steps.Evaluate(2.0f), 2);

    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(3), 0);
    EXPECT_FLOAT_EQ(AnimationCurve{}.lastTime(), 0);
    AnimationCurve one{Keyframe{4, 7}};
    EXPECT_FLOAT_EQ(one.Evaluate(-10), 7);
    EXPECT_FLOAT_EQ(one.Evaluate(10), 7);
    // NaN compares false with any time, so it needs a defined answer; here it is the only key's
    // value.
    EXPECT_FLOAT_EQ(one.Evaluate(NAN), 7);
}

TEST(AnimationCurve, KeysStaySortedAndSameTimeReplaces) {
    AnimationCurve c;
    // AddKey returns the index where the key lands after sorting, so time 0 added after time 2
    // also gets index 0.
    EXPECT_EQ(c.AddKey(2, 20), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_EQ(c.AddKey(1, 11), 1);  // replaces
    // NaN has no place in the order, so the key is refused and the length below stays 3.
    EXPECT_EQ(c.AddKey(NAN, 3), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c[1].value, 11);
    // Moving a key sorts it again: times 0, 1, 2 become 1, 2, 5, and the moved key is now at index
    // 2.
    EXPECT_EQ(c.MoveKey(0, Keyframe{5, 50}), 2);
    EXPECT_FLOAT_EQ(c.firstTime(), 1);
    EXPECT_FLOAT_EQ(c.lastTime(), 5);
    EXPECT_EQ(c.MoveKey(9, Keyframe{1, 1}), -1);
    c.RemoveKey(0);
    c.RemoveKey(7);  // ignored
    EXPECT_EQ(c.length(), 2);
}

}  // namespace
