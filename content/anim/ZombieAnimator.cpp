/*
 * Builds the animator controllers of zombies and persons in code. A clip starts as Pose values,
 * one number per channel, made by changing some channels of Standing(); a ClipSpec sets poses in
 * time, and Build turns each channel into a smoothed curve on the part named in kPaths. The two
 * controllers share their body parameters, reaction layers and the crawl, get-up and kick clips,
 * and differ in their base layers. Clip events name the methods to call at set times, so key times
 * and event times have to be changed together.
 */
#include "content/anim/ZombieAnimator.h"

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "content/art/BodyArt.h"
#include "engine/anim/AnimationClip.h"
#include "engine/math/Mathf.h"
#include "game/zombies/ZombieAnimatorPain.h"

namespace content {

namespace {

// A strike starts below 2.4 and is left only above 2.6. At 2.5 a strike under way goes on but a
// walk does not turn into one, so small changes of distance do not flip the state.
constexpr float kStrikeFrom = 2.4f;

using namespace zombie_anim;
using engine::AnimationClip;
using engine::AnimationClipPtr;
using engine::AnimationCurve;
using engine::AnimProperty;
using engine::Keyframe;
using engine::Mathf;

// Channels of a pose: the torso's place and every part's local z angle.
enum Ch { TX, TY, TORSO, HEAD, UA, FA, HA, UAB, FAB, HAB, TH, SH, FT, THB, SHB, FTB, kChannels };
using Pose = std::array<float, kChannels>;

// Indexed by Ch, so the order must follow the enum; TX, TY and TORSO all drive the torso. Angles
// add up along a path: Standing's upper arm of -74 under a torso of 6 points at -68.
const char* const kPaths[kChannels] = {
    "torso",
    "torso",
    "torso",
    "torso/head",
    "torso/upperArm",
    "torso/upperArm/forearm",
    "torso/upperArm/forearm/hand",
    "torso/upperArmBack",
    "torso/upperArmBack/forearmBack",
    "torso/upperArmBack/forearmBack/handBack",
    "torso/thigh",
    "torso/thigh/shin",
    "torso/thigh/shin/foot",
    "torso/thighBack",
    "torso/thighBack/shinBack",
    "torso/thighBack/shinBack/footBack",
};

Pose Standing() {
    const float hip = ZombieHipHeight();
    // The values stand in the order of Ch. The other poses start from this one, so a change here
    // reaches every channel they leave alone.
    return {0, hip, 6, -8, -74, -12, 4, -62, -18, 4, -16, 12, 4, 2, 4, -6};
}

// Keys with Catmull-Rom slopes, so poses flow into each other; a loop takes its slopes
// across the wrap.
AnimationCurve Smooth(const std::vector<std::pair<float, float>>& pts, bool loop) {
    std::vector<Keyframe> keys;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        float slope = 0;
        if (n > 1) {
            std::pair<float, float> a, b;
            if (i == 0) {
                // The first and last keys of a loop are the same pose, so the neighbour before the
                // first is the last but one, moved back by a whole length; this expects the first
                // key at time 0. For the torso in the strike clip that is 20 at 0.65 - 0.9 = -0.25
                // s, and with -2 at 0.3 s the slope is -22 / 0.55 = -40. The last key gets the
                // same -40, so the wrap has no kink.
                a = loop && n > 2 ? std::pair{pts[n - 2].first - pts[n - 1].first, pts[n - 2].second} : pts[0];
                b = pts[1];
            } else if (i == n - 1) {
                a = pts[n - 2];
                b = loop && n > 2 ? std::pair{pts[n - 1].first + (pts[1].first - pts[0].first), pts[1].second}
                                  : pts[n - 1];
            } else {
                // Only the neighbours count, so a peak between two equal values gets slope 0. Two
                // equal keys in a row do not hold still, though: the strike's torso passes 0.45 s
                // at 22 / 0.35, about 63 degrees a second, while the next key is also 20.
                a = pts[i - 1];
                b = pts[i + 1];
            }
            // Neighbours at the same time leave the slope at 0 rather than divide by zero.
            if (b.first != a.first) slope = (b.second - a.second) / (b.first - a.first);
        }
        keys.emplace_back(pts[i].first, pts[i].second, slope, slope);
    }
    return AnimationCurve(std::move(keys));
}

// Keys go in rising time, and the time of the last one becomes the clip's length. Naming channels
// leaves the other parts without a curve, so a reaction can move the head alone.
struct ClipSpec {
    std::string name;
    bool loop = false;
    std::vector<std::pair<float, Pose>> keys;
    std::vector<engine::AnimationEvent> events;
    std::vector<int> channels;  // empty: all
};

AnimationClipPtr Build(const ClipSpec& spec) {
    auto clip = std::make_shared<AnimationClip>(spec.name);
    clip->loop = spec.loop;
    std::vector<int> channels = spec.channels;
    if (channels.empty())
        for (int c = 0; c < kChannels; ++c) channels.push_back(c);
    for (int c : channels) {
        std::vector<std::pair<float, float>> pts;
        for (const auto& [t, pose] : spec.keys) pts.emplace_back(t, pose[static_cast<size_t>(c)]);
        AnimationCurve curve = Smooth(pts, spec.loop);
        const AnimProperty prop = c == TX   ? AnimProperty::LocalPositionX
                                  : c == TY ? AnimProperty::LocalPositionY
                                            : AnimProperty::LocalRotationZ;
        clip->SetCurve(kPaths[c], prop, std::move(curve));
    }
    for (const auto& e : spec.events) clip->AddEvent(e);
    if (!spec.keys.empty()) clip->SetLength(spec.keys.back().first);
    return clip;
}

// A looping cycle sampled from a function of the phase 0..1.
ClipSpec Cycle(const std::string& name, float length, int samples, const std::function<Pose(float)>& at) {
    ClipSpec s;
    s.name = name;
    s.loop = true;
    for (int i = 0; i <= samples; ++i) {
        const float p = static_cast<float>(i) / static_cast<float>(samples);
        // The last sample asks for phase 0 instead of 1, which makes the first and last poses
        // exactly equal, as Smooth expects of a loop; the sine of kTau in floats is not quite 0.
        s.keys.emplace_back(p * length, at(i == samples ? 0.0f : p));
    }
    return s;
}

constexpr float kTau = 6.2831853f;

// The thighs swing against each other around -8, and each knee bends only in the half cycle in
// which its thigh's angle is falling. With a stride of 22, p = 0.25 puts the thighs at -30 and 14
// with both shins at 8; p = 0 puts both thighs at -8 and the front shin at 8 + 19.8 = 27.8.
Pose WalkPose(float p, float stride, float lean, float bounce) {
    Pose q = Standing();
    const float s = std::sin(kTau * p), c = std::cos(kTau * p);
    // Lowers the hip twice a cycle, most when the legs are furthest apart.
    q[TY] -= bounce * std::fabs(std::sin(kTau * p));
    q[TORSO] = lean + 2 * s;
    q[HEAD] = -10 + 3 * c;
    q[TH] = -8 - stride * s;
    q[THB] = -8 + stride * s;
    q[SH] = 8 + stride * 0.9f * Mathf::Max(0.0f, c);
    q[SHB] = 8 + stride * 0.9f * Mathf::Max(0.0f, -c);
    q[FT] = 2 + 6 * s;
    q[FTB] = 2 - 6 * s;
    q[UA] = -80 + 5 * s;
    q[UAB] = -70 - 5 * s;
    q[FA] = -14 + 4 * c;
    q[FAB] = -18 - 4 * c;
    return q;
}

// The method is named by a string, so the compiler does not notice when it is renamed.
engine::AnimationEvent Ev(float t, const std::string& fn, engine::MethodArg arg = {}) {
    return {t, fn, std::move(arg)};
}

// With the torso turned by -90, the foot's 70 undoes most of that turn: -90 + 2 + 4 + 70 = -14.
Pose LyingBack() {
    Pose q = Standing();
    q[TX] = 0;
    q[TY] = 0.22f;
    q[TORSO] = -90;
    q[HEAD] = 4;
    q[UA] = 8, q[FA] = -6, q[HA] = 0;
    q[UAB] = 16, q[FAB] = -10, q[HAB] = 0;
    q[TH] = 2, q[SH] = 4, q[FT] = 70;
    q[THB] = -4, q[SHB] = 6, q[FTB] = 66;
    return q;
}

Pose LyingFront() {
    Pose q = Standing();
    q[TX] = 0;
    q[TY] = 0.24f;
    q[TORSO] = 90;
    q[HEAD] = -20;
    q[UA] = -100, q[FA] = -10, q[HA] = 0;
    q[UAB] = -90, q[FAB] = -20, q[HAB] = 0;
    q[TH] = 4, q[SH] = 6, q[FT] = -60;
    q[THB] = -2, q[SHB] = 10, q[FTB] = -64;
    return q;
}

// thigh and shin are those of the front leg; the back leg gets 10 more and 6 less. Both feet take
// back half of the front leg's sum, so -30 and 42 give -6. Arms and head stay as in Standing, and
// callers that want them elsewhere set them afterwards.
Pose Crouch(float torsoAngle, float hip, float thigh, float shin) {
    Pose q = Standing();
    q[TY] = hip;
    q[TORSO] = torsoAngle;
    q[TH] = thigh, q[THB] = thigh + 10;
    q[SH] = shin, q[SHB] = shin - 6;
    q[FT] = -(thigh + shin) * 0.5f, q[FTB] = -(thigh + shin) * 0.5f;
    return q;
}

// The parameters every body's components and reactions set (zombies and persons alike).
void AddBodyParameters(engine::AnimatorController& c) {
    for (const char* f : {"speedMove", "walkSpeedScale"}) c.AddFloat(f, 1);
    for (const char* f : {"walkRandomScale", "againPainSpeed", "aggressionScale", "painScale", "painLegsScale",
                          "blendRandomScale", "transitionRandom", "legLeading"})
        c.AddFloat(f, 0);
    c.AddFloat("healthScale", 1);
    // Starts far off because the strike transitions test for a small distance; with 0 a blow could
    // begin before a real distance was set.
    c.AddFloat("distanceToPlayer", 999);
    for (const char* b :
         {"move", "lame", "breakLeg", "destroyLegLeft", "destroyLegRight", "destroyFootLeft", "destroyFootRight",
          "destroyFootAny", "destroyLegAny", "destroyLegEvery", "destroyHandRight", "destroyHandLeft",
          "destroyHandEvery", "destroyArmEvery", "destroyArmRight", "destroyArmLeft", "running", "painStateActive"})
        c.AddBool(b, false);
    c.AddBool("againPain", false);
}

// The hit-reaction and pain layers, the same on every body.
void AddReactionLayers(engine::AnimatorController& c) {
    ClipSpec hitHead;
    hitHead.name = "zombieHitHead";
    {
        Pose a = Standing(), b = Standing();
        b[HEAD] = -42;
        hitHead.keys = {{0, a}, {0.08f, b}, {0.5f, a}};
        hitHead.channels = {HEAD};
    }
    ClipSpec hitBody;
    hitBody.name = "zombieHitBody";
    {
        Pose a = Standing(), b = Standing();
        b[TORSO] = -12;
        hitBody.keys = {{0, a}, {0.1f, b}, {0.6f, a}};
        hitBody.channels = {TORSO};
    }
    ClipSpec painLegs;
    painLegs.name = "zombiePainLegs";
    {
        Pose a = Standing(), b = Crouch(28, 1.45f, -30, 42);
        painLegs.keys = {{0, a}, {0.3f, b}, {0.8f, b}, {1.2f, a}};
        // The hip height has to go with the leg angles, or the bent legs would lift the feet off
        // the ground. Arms and head are left without curves.
        painLegs.channels = {TY, TORSO, TH, SH, FT, THB, SHB, FTB};
    }
    auto& hits = c.AddLayer(kHitLayer, 0);
    hits.defaultState = kEmpty;
    hits.AddState(kEmpty);
    hits.AddState(kHitHead, Build(hitHead));
    hits.AddState(kHitBody, Build(hitBody));
    hits.AddTransition(kHitHead, kEmpty).ExitTime(0.95f).Duration(0.05f);
    hits.AddTransition(kHitBody, kEmpty).ExitTime(0.95f).Duration(0.05f);

    auto& pain = c.AddLayer(kPainLayer, 0);
    pain.defaultState = kEmpty;
    pain.AddState(kEmpty);
    // Unlike the two hits, this state has no transition back to kEmpty, so whatever starts it has
    // to end it too.
    pain.AddState(kPainLegs, Build(painLegs));
}

ClipSpec CrawlClip() {
    ClipSpec crawl = Cycle("zombieCrawl", 1.3f, 12, [](float p) {
        Pose q = LyingFront();
        const float s = std::sin(kTau * p);
        q[TY] = 0.3f + 0.04f * std::fabs(s);
        q[TORSO] = 84 + 3 * s;
        q[HEAD] = -60;
        // The arms work in turn: at p = 0.25 the upper arms are at -120 and -180, the forearms at
        // -50 and -10.
        q[UA] = -150 + 30 * s, q[UAB] = -150 - 30 * s;
        q[FA] = -30 - 20 * s, q[FAB] = -30 + 20 * s;
        q[TH] = 4 + 5 * s, q[THB] = 4 - 5 * s;
        return q;
    });
    // Clips that travel send a negative number here, from 0.45 in size for the crawl to 6.5 for
    // the zombie's run; clips played on the spot send 0.
    crawl.events = {Ev(0.01f, "StartMove", -0.45f)};
    return crawl;
}

ClipSpec GetUpBackClip() {
    ClipSpec getUpBack;
    getUpBack.name = "zombieGetUpBack";
    {
        Pose sit = Crouch(-30, 0.32f, -90, 100);
        sit[UA] = 20, sit[FA] = -30, sit[UAB] = 30, sit[FAB] = -20;
        Pose crouch = Crouch(22, 1.0f, -100, 110);
        crouch[UA] = -60, crouch[UAB] = -50;
        // Begins on the lying pose and ends on the standing one, so it joins the states on both
        // sides. The torso goes through -90, -30, 22 and 6 while the hip climbs from 0.22.
        getUpBack.keys = {{0, LyingBack()}, {0.45f, sit}, {0.95f, crouch}, {1.4f, Standing()}};
    }
    getUpBack.events = {Ev(0.01f, "StartMove", 0.0f), Ev(1.35f, "ReadyMove")};
    return getUpBack;
}

ClipSpec GetUpFrontClip() {
    ClipSpec getUpFront;
    getUpFront.name = "zombieGetUpFront";
    {
        Pose push = Crouch(60, 0.55f, -50, 90);
        push[UA] = -60, push[FA] = -10, push[UAB] = -70, push[FAB] = -10;
        Pose crouch = Crouch(30, 1.1f, -90, 110);
        crouch[UA] = -70, crouch[UAB] = -60;
        getUpFront.keys = {{0, LyingFront()}, {0.5f, push}, {1.0f, crouch}, {1.4f, Standing()}};
    }
    getUpFront.events = {Ev(0.01f, "StartMove", 0.0f), Ev(1.35f, "ReadyMove")};
    return getUpFront;
}

// The recoil has to stay the second key, since the sitting version replaces keys[1] by index.
ClipSpec KickClip() {
    ClipSpec kick;
    kick.name = "zombieKicked";
    {
        Pose back = Standing();
        back[TX] = 0.15f, back[TORSO] = -14, back[HEAD] = -24, back[UA] = -40, back[UAB] = -30;
        kick.keys = {{0, Standing()}, {0.15f, back}, {0.6f, Standing()}};
    }
    kick.events = {Ev(0.01f, "StartMove", 0.0f), Ev(0.05f, "PlaySoundPain")};
    return kick;
}

}  // namespace

// Adds up a leg held straight: pivot to joint in the thigh and in the shin, then the foot's pivot
// height less 2 pixels, at 100 pixels to the unit. A joint 50 pixels below its pivot has an offset
// of -0.5 and so adds 0.5. Each of the three parts must have at least one skin, as the first is
// measured. Standing() calls this, so the body art is needed as soon as a controller is built.
float ZombieHipHeight() {
    const BodyArt& art = GetBodyArt();
    constexpr float kPpu = 100.0f;
    auto offsetY = [&](BodyPart kind) {
        const PartArt& p = art.part(kind);
        return (p.joint.y - p.skins[0]->pivot().y) / kPpu;
    };
    return -offsetY(BodyPart::Thigh) - offsetY(BodyPart::Shin) + (art.part(BodyPart::Foot).skins[0]->pivot().y - 2) / kPpu;
}

const engine::AnimatorControllerPtr& ZombieAnimatorController() {
    // The lambda runs once, on the first call; later calls return the same controller.
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Zombie");
        AddBodyParameters(*c);

        // ---- clips ----
        ClipSpec walk = Cycle("zombieWalk", 1.1f, 12, [](float p) { return WalkPose(p, 22, 10, 0.03f); });
        walk.events = {Ev(0.01f, "StartMove", -0.8f), Ev(0.55f, "PlaySoundAssault")};
        ClipSpec walkFast = Cycle("zombieWalkFast", 0.8f, 12, [](float p) { return WalkPose(p, 28, 14, 0.04f); });
        walkFast.events = {Ev(0.01f, "StartMove", -1.5f), Ev(0.4f, "PlaySoundAssault")};
        ClipSpec run = Cycle("zombieRun", 0.6f, 12, [](float p) {
            Pose q = WalkPose(p, 40, 24, 0.08f);
            const float s = std::sin(kTau * p);
            // Replaces the arms set by WalkPose: the upper arms now swing between -80 and -10,
            // against each other.
            q[UA] = -45 + 35 * s, q[UAB] = -45 - 35 * s, q[FA] = -60, q[FAB] = -60;
            return q;
        });
        run.events = {Ev(0.01f, "StartMove", -6.5f), Ev(0.3f, "PlaySoundRage")};
        const ClipSpec crawl = CrawlClip();

        ClipSpec strike;
        strike.name = "zombieStrike";
        strike.loop = true;
        {
            Pose a = Standing(), up = Standing(), hit = Standing();
            a[UA] = -84, a[UAB] = -74;
            up[TORSO] = -2, up[UA] = -155, up[FA] = -40, up[UAB] = -145, up[FAB] = -35, up[HEAD] = -16;
            hit[TORSO] = 20, hit[UA] = -55, hit[FA] = -8, hit[UAB] = -48, hit[FAB] = -10, hit[HEAD] = 0;
            hit[TH] = -24, hit[SH] = 20;
            strike.keys = {{0, a}, {0.3f, up}, {0.45f, hit}, {0.65f, hit}, {0.9f, a}};
        }
        // AttackStrike falls on the 0.45 s key, where the arms come down. The clip loops, so the
        // blow repeats until a transition leaves the state.
        strike.events = {Ev(0.01f, "StartMove", 0.0f), Ev(0.25f, "PlaySoundStrike"), Ev(0.45f, "AttackStrike")};
        ClipSpec runStrike = strike;
        runStrike.name = "zombieRunStrike";
        runStrike.loop = false;
        // Only the keys are scaled; the events are written afresh below. The hit key moves from
        // 0.45 to 0.36 s, where the new AttackStrike sits, and the clip ends at 0.72 s.
        for (auto& k : runStrike.keys) {
            k.first *= 0.8f;
            k.second[TORSO] += 10;
        }
        runStrike.events = {Ev(0.01f, "StartMove", -2.0f), Ev(0.2f, "PlaySoundStrike"), Ev(0.36f, "AttackStrike"),
                            Ev(0.5f, "StartMove", 0.0f)};

        ClipSpec eat = Cycle("zombieEat", 1.0f, 8, [](float p) {
            Pose q = Crouch(58, 0.78f, -100, 128);
            q[HEAD] = -25 + 18 * std::sin(kTau * p);
            q[UA] = -40 + 10 * std::sin(kTau * p), q[FA] = -70, q[UAB] = -30, q[FAB] = -80;
            return q;
        });
        eat.events = {Ev(0.01f, "StartMove", 0.0f), Ev(0.05f, "PlayerEventEath")};
        ClipSpec stand = Cycle("zombieStand", 2.0f, 8, [](float p) {
            Pose q = Standing();
            q[TORSO] = 6 + 3 * std::sin(kTau * p);
            q[HEAD] = -8 + 4 * std::sin(kTau * p + 1);
            return q;
        });
        stand.events = {Ev(0.01f, "StartMove", 0.0f), Ev(0.02f, "Stand")};
        // Four samples are enough, as they catch the sine at 0, 1, 0 and -1: the head goes 4, 7,
        // 4, 1.
        ClipSpec lie = Cycle("zombieLieBack", 2.0f, 4, [](float p) {
            Pose q = LyingBack();
            q[HEAD] += 3 * std::sin(kTau * p);
            return q;
        });
        lie.events = {Ev(0.01f, "StartMove", 0.0f)};

        const ClipSpec getUpBack = GetUpBackClip(), getUpFront = GetUpFrontClip();
        const ClipSpec kick = KickClip();
        ClipSpec kickSit = kick;
        kickSit.name = "zombieKickedSit";
        kickSit.keys[1].second = Crouch(10, 1.3f, -50, 60);
        kickSit.events.push_back(Ev(0.5f, "AnimatorPlay", std::string(kWalk)));

        auto& base = c->AddLayer(kBaseLayer);
        base.defaultState = kWalk;
        // Returns the state so the caller can go on setting it, as kRunFast does with its speed.
        // Build runs on each call, so states given the same spec get clips of their own.
        auto add = [&](const char* state, const ClipSpec& spec, const char* tag,
                       const char* speedParam = "") -> engine::AnimatorState& {
            auto& s = base.AddState(state, Build(spec));
            s.tag = tag;
            s.speedParameter = speedParam;
            return s;
        };
        auto& walkState = add(kWalk, walk, "move", "speedMove");
        walkState.AddStateMachineBehaviour<game::ZombieAnimatorStateLegs>();
        add(kWalkFast, walkFast, "move", "speedMove");
        add(kRun, run, "running");
        add(kRunFast, run, "running").speed = 1.2f;
        add(kCrawl, crawl, "move", "speedMove");
        add(kStrike, strike, "attack");
        add(kRunStrike, runStrike, "attack");
        add(kEat, eat, "eat");
        add(kStand, stand, "stand");
        add(kLieBack, lie, "ambush");
        add(kGetUpBack, getUpBack, "getUp");
        add(kGetUpFront, getUpFront, "getUp");
        add(kKick, kick, "kicked");
        add(kKickSit, kickSit, "kicked");
        add(kKickStand, kick, "kicked");
        add(kKickBack, kick, "kicked");

        // Blows start within kStrikeFrom: a zombie held at three quarters of its reach (3) in
        // front of a barricade, 2.25 from it, still strikes it.
        base.AddTransition(kWalk, kStrike).Less("distanceToPlayer", kStrikeFrom).Duration(0.15f);
        base.AddTransition(kWalkFast, kStrike).Less("distanceToPlayer", kStrikeFrom).Duration(0.15f);
        base.AddTransition(kWalk, kRun).If("running").Duration(0.2f);
        base.AddTransition(kWalk, kCrawl).If("destroyLegAny").Duration(0.3f);
        // A runner strikes from further off, since the run strike still carries it forward. It
        // goes on to kStrike, then to kWalk if the player is beyond 2.6, and from there back to
        // kRun if "running" is set.
        base.AddTransition(kRun, kRunStrike).Less("distanceToPlayer", 3.2f).Duration(0.1f);
        base.AddTransition(kRunFast, kRunStrike).Less("distanceToPlayer", 3.2f).Duration(0.1f);
        base.AddTransition(kRunStrike, kStrike).ExitTime(0.95f).Duration(0.1f);
        // Needs the exit time as well as the distance, so a blow under way is finished first.
        base.AddTransition(kStrike, kWalk).Greater("distanceToPlayer", 2.6f).ExitTime(0.95f).Duration(0.2f);
        base.AddTransition(kStand, kWalk).If("move").Duration(0.3f);
        for (const char* g : {kGetUpBack, kGetUpFront}) {
            // Both ways out share one exit time. The one with a condition is added first, so a
            // search in order meets it before the unconditional one; keep that order.
            base.AddTransition(g, kStrike).Less("distanceToPlayer", kStrikeFrom).ExitTime(0.95f).Duration(0.15f);
            base.AddTransition(g, kWalk).ExitTime(0.95f).Duration(0.15f);
        }
        for (const char* k : {kKick, kKickSit, kKickStand, kKickBack})
            base.AddTransition(k, kWalk).ExitTime(0.92f).Duration(0.1f);

        // Added last, when base is no longer used, so that reference need not outlive another
        // AddLayer call.
        AddReactionLayers(*c);
        return c;
    }();
    return controller;
}

const engine::AnimatorControllerPtr& PersonAnimatorController() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Person");
        AddBodyParameters(*c);
        c->AddBool(kPersonRagdollSwitch, false);

        // Upright, arms pumping with bent elbows, a long stride.
        ClipSpec run = Cycle("personRun", 0.62f, 12, [](float p) {
            Pose q = WalkPose(p, 36, 8, 0.07f);
            const float s = std::sin(kTau * p);
            q[HEAD] = -4;
            q[UA] = -72 + 38 * s, q[UAB] = -72 - 38 * s, q[FA] = -85, q[FAB] = -85;
            return q;
        });
        run.events = {Ev(0.01f, "StartMove", -3.4f)};
        // After a fall: a short stride, the torso bent over the hurt side.
        ClipSpec limp = Cycle("personLimp", 0.95f, 12, [](float p) {
            Pose q = WalkPose(p, 22, 16, 0.02f);
            const float s = std::sin(kTau * p);
            // A dip in one half of the cycle makes the gait uneven: the hip is 0.02 + 0.05 = 0.07
            // down at p = 0.25 but only 0.02 at p = 0.75.
            q[TY] -= 0.05f * std::max(0.0f, s);
            q[UA] = -60 + 12 * s, q[UAB] = -30, q[FA] = -50, q[FAB] = -70;
            return q;
        });
        limp.events = {Ev(0.01f, "StartMove", -1.7f)};
        ClipSpec flinch = KickClip();
        flinch.name = "personFlinch";

        auto& base = c->AddLayer(kBaseLayer);
        base.defaultState = kPersonRun;
        auto add = [&](const char* state, const ClipSpec& spec, const char* tag,
                       const char* speedParam = "") -> engine::AnimatorState& {
            auto& st = base.AddState(state, Build(spec));
            st.tag = tag;
            st.speedParameter = speedParam;
            return st;
        };
        add(kPersonRun, run, "move", "speedMove");
        add(kPersonLimp, limp, "move", "speedMove");
        // Hurt in the body, a person sprints.
        add(kRunFast, run, "running", "speedMove").speed = 1.35f;
        add(kCrawl, CrawlClip(), "move", "speedMove");
        add(kGetUpBack, GetUpBackClip(), "getUp");
        add(kGetUpFront, GetUpFrontClip(), "getUp");
        // The four kick states keep the names they have on zombies, so code that plays them by
        // name finds them here too.
        for (const char* k : {kKick, kKickSit, kKickStand, kKickBack}) add(k, flinch, "kicked");

        for (const char* g : {kGetUpBack, kGetUpFront}) {
            // With the switch set a person gets up limping, otherwise running. No transition leads
            // out of kPersonLimp, so the limp lasts until a state is played from outside.
            base.AddTransition(g, kPersonLimp).If(kPersonRagdollSwitch).ExitTime(0.95f).Duration(0.15f);
            base.AddTransition(g, kPersonRun).ExitTime(0.95f).Duration(0.15f);
        }
        for (const char* k : {kKick, kKickSit, kKickStand, kKickBack})
            base.AddTransition(k, kPersonRun).ExitTime(0.92f).Duration(0.1f);
        // The sprint is entered only from outside but ends by itself, back in the normal run.
        base.AddTransition(kRunFast, kPersonRun).ExitTime(3.0f).Duration(0.2f);
        base.AddTransition(kPersonRun, kCrawl).If("destroyLegAny").Duration(0.3f);
        AddReactionLayers(*c);
        return c;
    }();
    return controller;
}

}  // namespace content
