// The silencer: wear and heat, cooling while shown and while hidden, the tint, mounting and
// taking off, the muffled sound's mix and its filter.
#include <gtest/gtest.h>

#include <cmath>

#include "WeaponTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/Weapon/Musket.h"
#include "game/Weapon/WeaponSilencer.h"

using namespace game;
using namespace weapontest;

namespace {

// Exercises the silencer on its own and mounted on a Musket through WeaponSilencerMod. The direct
// tests build an inactive template, set its wear and heat fields or fire shots at it, and read
// back its state, tint or generated clip. The mounting tests go through SkinUpdate and real weapon
// shots, so a break has to travel from the weapon to the silencer and back to the weapon's sound
// and noise. The registry and the list of built clips are shared by the whole process, so SetUp
// empties both before each fixture test.
class Silencers : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRegistry();
        // Built clips are kept in this static list and found again by name, so a clip left by an
        // earlier test could be returned here and would upset the count of one checked after
        // mounting.
        WeaponSilencer::audioList.clear();
        cartridge = MakeCartridge();
    }
    // Runs before the fixture's members are destroyed, so the registry is emptied while the world
    // and the cartridge still exist.
    void TearDown() override { ResetRegistry(); }

    // A silencer template (inactive object, as templates are kept).
    WeaponSilencer* MakeTemplate(int life, int cooling) {
        auto* g = engine::GameObject::Create("silencer", nullptr, false);
        g->AddComponent<engine::SpriteRenderer>();
        auto* s = g->AddComponent<WeaponSilencer>();
        s->serviceLifeShot = life;
        s->coolingSpeed = cooling;
        // A weapon noise of 8 becomes 8 * 0.25 = 2 while the silencer is mounted.
        s->noiseScale = 0.25f;
        s->audioShot = engine::AudioClip::FromSamples("puff", std::vector<float>(100, 0.5f), 1, 1000);
        // A weight of 1 over the whole curve gives only the filtered weapon sound; a weight of 0
        // gives only the silencer's own sound.
        s->soundVolume = engine::AnimationCurve{{0, 1}, {1, 1}};
        return s;
    }

    engine::TestWorld world{3};
    // Weapons hold this as a raw pointer, so the fixture must own it for the whole test.
    std::unique_ptr<WeaponBulletLine> cartridge;
};

TEST_F(Silencers, WearsOutAfterItsServiceLife) {
    // The cooling speed of 1000 keeps 101 shots far below the heat limit, so only wear can break
    // it here.
    auto* s = MakeTemplate(100, 1000)->gameObject();
    s->SetActive(true);
    auto* silencer = s->GetComponent<WeaponSilencer>();
    int deaths = 0;
    silencer->onDeath.Add([&](WeaponSilencer*) { ++deaths; });
    for (int i = 0; i < 100; ++i) silencer->OnShotRifle(nullptr);
    EXPECT_FALSE(silencer->isDead);
    silencer->OnShotRifle(nullptr);
    EXPECT_TRUE(silencer->isDead) << "the 101st shot breaks it";
    EXPECT_EQ(deaths, 1);
    // Breaking raises the cooling speed by half: 1000 becomes 1500.
    EXPECT_EQ(silencer->coolingSpeed, 1500);
    // The shot that breaks it is not counted, so the wear stays at the service life.
    EXPECT_FLOAT_EQ(silencer->usedShots, 100);
    silencer->Death();
    EXPECT_EQ(deaths, 1) << "it breaks only once";
    EXPECT_EQ(s->transform()->parent(), nullptr);
}

TEST_F(Silencers, HeatCoolsWhileShownAndWhileHidden) {
    auto* g = MakeTemplate(1000, 120)->gameObject();
    g->SetActive(true);
    auto* s = g->GetComponent<WeaponSilencer>();
    s->shotsToDestroy = 10;
    world.StepSeconds(1.0f);
    EXPECT_NEAR(s->shotsToDestroy, 8, 0.05) << "120 per minute is 2 shots a second";

    s->coolingSpeed = 60;
    s->shotsToDestroy = 30;
    g->SetActive(false);
    // Hidden for 20 seconds at 60 per minute, it loses 20 of its 30 heat; the result is read only
    // once the object is shown again.
    world.StepSeconds(20.0f);
    g->SetActive(true);
    EXPECT_NEAR(s->shotsToDestroy, 10, 0.05);

    // Faster than it cools: heat above the limit breaks it.
    s->coolingSpeed = 120;
    // Clears the remaining heat of about 10, which would otherwise bring the break forward. With
    // no world step between the shots nothing cools, so heat reaches the limit of 120 and the next
    // shot breaks it, long before the life of 1000.
    s->shotsToDestroy = 0;
    for (int i = 0; i < 120; ++i) s->OnShotRifle(nullptr);
    EXPECT_FALSE(s->isDead);
    s->OnShotRifle(nullptr);
    EXPECT_TRUE(s->isDead);
}

TEST_F(Silencers, TintFollowsWearThenHeatThenGlow) {
    auto* g = MakeTemplate(100, 100)->gameObject();
    g->SetActive(true);
    auto* s = g->GetComponent<WeaponSilencer>();
    s->startColor = engine::Color(0, 0, 0, 1);
    struct Case {
        float used, heat;
        engine::Color expect;
    };
    // Wear of 50 out of 100 gives half red, while heat of 50 already gives full red. From there to
    // 100 the glow blends in evenly: at 75 green is 0.4608, half of its final 0.9216.
    for (Case c : {Case{0, 0, {0, 0, 0, 1}}, Case{50, 0, {0.5f, 0, 0, 1}}, Case{0, 50, {1, 0, 0, 1}},
                   Case{0, 75, {1, 0.46078432f, 0.0078431375f, 1}}, Case{0, 100, {1, 0.92156863f, 0.015686275f, 1}}}) {
        s->usedShots = c.used;
        s->shotsToDestroy = c.heat;
        const engine::Color got = s->TintColor();
        EXPECT_NEAR(got.r, c.expect.r, 1e-5) << c.used << "/" << c.heat;
        EXPECT_NEAR(got.g, c.expect.g, 1e-5) << c.used << "/" << c.heat;
        EXPECT_NEAR(got.b, c.expect.b, 1e-5) << c.used << "/" << c.heat;
    }
}

TEST_F(Silencers, MountingSwapsTheWeaponAndABreakPutsItBack) {
    auto* tmpl = MakeTemplate(3, 1000);
    auto ownShot = engine::AudioClip::FromSamples("bang", std::vector<float>(200, 0.25f), 1, 1000);
    auto* musket = MakeWeapon<Musket>(cartridge.get(), nullptr, [&](Musket& m) {
        m.audioShot = ownShot;
        m.noiseVolume = 8;
        m.shotAudioList = {ownShot};
        m.bulletsChamber = 10;
    });
    auto* mod = musket->gameObject()->AddComponent<WeaponSilencerMod>();
    world.Step(1);

    // The second argument is the wear already on the silencer; 3 equals the service life, so
    // nothing is mounted.
    mod->SkinUpdate(tmpl, 3);
    EXPECT_FALSE(mod->sceneSilencer) << "a worn-out silencer is not mounted";
    EXPECT_EQ(musket->audioShot, ownShot);

    mod->SkinUpdate(tmpl, 0);
    ASSERT_TRUE(mod->sceneSilencer);
    WeaponSilencer* mounted = mod->sceneSilencer.get();
    EXPECT_FLOAT_EQ(musket->noiseVolume, 2);
    EXPECT_NE(musket->audioShot, ownShot);
    EXPECT_TRUE(musket->shotAudioList.empty());
    const auto muffled = musket->audioShot;
    mod->SkinUpdate(tmpl, 1);
    EXPECT_EQ(mod->sceneSilencer.get(), mounted) << "the same attachment object is reused";
    EXPECT_EQ(musket->audioShot, muffled) << "and the sound is not built again";
    EXPECT_EQ(WeaponSilencer::audioList.size(), 1u);
    EXPECT_EQ(mod->createdSilencer.size(), 1u);

    for (int i = 0; i < 3; ++i) {
        // Clears the wait between shots so that each call fires without stepping the world.
        musket->pauseShot = 0;
        musket->Shot(10);
    }
    EXPECT_TRUE(mounted->isDead) << "used 1, then three more shots: past a life of 3";
    EXPECT_EQ(musket->audioShot, ownShot);
    EXPECT_FLOAT_EQ(musket->noiseVolume, 8);
    EXPECT_EQ(musket->shotAudioList.size(), 1u);
    const int shotsBefore = musket->shotsCount;
    musket->pauseShot = 0;
    musket->Shot(10);
    EXPECT_FLOAT_EQ(mounted->usedShots, 3) << "a broken silencer counts no more shots";
    EXPECT_EQ(musket->shotsCount, shotsBefore + 1);
}

TEST_F(Silencers, MuffledSoundStaysInsideTheNewClipWhateverTheChannels) {
    auto* s = MakeTemplate(100, 100);
    // A silencer sound longer than the weapon's, in stereo; the weapon sound in mono.
    std::vector<float> puff(2 * 300);
    // Samples are interleaved, left 0.5 and right -0.5, so averaging the channels would give 0 and
    // taking the second would give -0.5.
    for (size_t i = 0; i < puff.size(); ++i) puff[i] = (i % 2 == 0) ? 0.5f : -0.5f;
    s->audioShot = engine::AudioClip::FromSamples("puff2", puff, 2, 1000);
    s->soundVolume = engine::AnimationCurve{{0, 0}, {1, 0}};  // all silencer sound
    auto mono = engine::AudioClip::FromSamples("shot-mono", std::vector<float>(100, 0.9f), 1, 1000);
    auto clip = s->GetAudioClip(mono);
    ASSERT_TRUE(clip);
    // The length follows the weapon's 100 samples, not the silencer's 300.
    EXPECT_EQ(clip->samples(), 100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 1000);
    for (float v : clip->data()) EXPECT_FLOAT_EQ(v, 0.5f) << "mono takes the silencer's first channel";

    // A stereo weapon sound meets a mono silencer sound on both channels.
    s->audioShot = engine::AudioClip::FromSamples("puff1", std::vector<float>(50, 0.25f), 1, 1000);
    auto stereo = engine::AudioClip::FromSamples("shot-stereo", std::vector<float>(2 * 80, 0.0f), 2, 1000);
    auto clip2 = s->GetAudioClip(stereo);
    ASSERT_TRUE(clip2);
    EXPECT_EQ(clip2->samples(), 80);
    EXPECT_EQ(clip2->channels(), 2);
    const auto& d = clip2->data();
    EXPECT_FLOAT_EQ(d[0], 0.25f);
    EXPECT_FLOAT_EQ(d[1], 0.25f);
    // Frame 49 is the last of the silencer's 50, and its right sample lies at 2 * 49 + 1 = 99.
    EXPECT_FLOAT_EQ(d[2 * 49 + 1], 0.25f);
    EXPECT_FLOAT_EQ(d[2 * 50], 0.0f) << "past the silencer sound's end it is silent";

    // The weight curve picks the filtered weapon sound; the same name is found again.
    s->soundVolume = engine::AnimationCurve{{0, 1}, {1, 1}};
    // The curve has changed since clip2 was built, yet the same clip comes back: the lookup does
    // not take the curve into account.
    EXPECT_EQ(s->GetAudioClip(stereo), clip2);
}

TEST_F(Silencers, HighPassFilterRunsLastChannelThenTheOneBefore) {
    auto* s = MakeTemplate(100, 100);
    // Reference: the same filter applied by hand to one sequence.
    auto run = [&](std::vector<float> seq) {
        s->HighPassFilter(seq, 1, 44100, 1250);
        return seq;
    };
    const std::vector<float> left = {1, 0.5f, -0.25f, 0.75f};
    const std::vector<float> right = {-1, 0.25f, 0.5f, 0};
    std::vector<float> stereo;
    for (size_t i = 0; i < left.size(); ++i) {
        stereo.push_back(left[i]);
        stereo.push_back(right[i]);
    }
    s->HighPassFilter(stereo, 2, 44100, 1250);
    // One filter state runs through all of the right channel and then the left, so the reference
    // is the two joined in that order and filtered as a single channel.
    std::vector<float> chained = right;
    chained.insert(chained.end(), left.begin(), left.end());
    const std::vector<float> expect = run(chained);
    for (size_t i = 0; i < left.size(); ++i) {
        EXPECT_FLOAT_EQ(stereo[2 * i + 1], expect[i]) << "right first";
        EXPECT_FLOAT_EQ(stereo[2 * i], expect[left.size() + i]) << "left carries the state on";
    }
    // A constant input dies out: it is a high pass.
    std::vector<float> dc(2000, 1.0f);
    s->HighPassFilter(dc, 1, 44100, 1250);
    EXPECT_LT(std::fabs(dc.back()), 1e-3f);
    // The first output is a1 times the input of 1, which also shows that no state is left over
    // from the earlier calls.
    EXPECT_NEAR(dc.front(), s->a1, 1e-6);
}

}  // namespace

namespace {

TEST(SilencerFall, ABrokenSilencerDropsToItsCarriersFloor) {
    engine::TestWorld world(6);
    // There is no fixture here, so the test empties the registry itself, at the start and at the
    // end.
    ResetRegistry();
    auto cartridge = MakeCartridge();
    FakeHolder* holder = nullptr;
    auto* musket = MakeWeapon<Musket>(cartridge.get(), &holder, [](Musket& m) { m.bulletsChamber = 5; });
    holder->transform()->SetPosition({0, 1, 0});
    // The weapon hangs at height 1 + 2 = 3, so coming to rest at 1 shows that the floor is the
    // holder's height, not the weapon's.
    musket->transform()->SetLocalPosition({0, 2, 0});
    auto* mod = musket->gameObject()->AddComponent<WeaponSilencerMod>();
    auto* g = engine::GameObject::Create("silencer", nullptr, false);
    g->AddComponent<engine::SpriteRenderer>();
    auto* tmpl = g->AddComponent<WeaponSilencer>();
    tmpl->serviceLifeShot = 2;
    tmpl->coolingSpeed = 100;
    tmpl->impulseDrop = 2;
    tmpl->speedRotate = 360;
    world.Step(1);
    // Starts with 1 of 2 shots used: the first shot below reaches the limit and the second breaks
    // it.
    mod->SkinUpdate(tmpl, 1);
    WeaponSilencer* s = mod->sceneSilencer.get();
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 2; ++i) {
        musket->pauseShot = 0;
        musket->Shot(5);
    }
    ASSERT_TRUE(s->isDead);
    EXPECT_EQ(s->transform()->parent(), nullptr) << "it leaves the weapon";
    EXPECT_TRUE(s->gameObject()->activeSelf()) << "a broken silencer stays shown";
    world.StepSeconds(5.5f);
    EXPECT_FLOAT_EQ(s->transform()->position().y, 1.0f) << "lying on the carrier's floor";
    float z = s->transform()->eulerAngles().z;
    // Brings an angle above 180 to its negative form, such as 350 to -10, so the range around zero
    // can be checked.
    if (z > 180) z -= 360;
    EXPECT_GE(z, -15.0f);
    EXPECT_LE(z, 14.0f);
    ResetRegistry();
}

}  // namespace
