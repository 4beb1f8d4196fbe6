// The generated sounds: every name builds a usable mono clip, the same on every build.
#include <gtest/gtest.h>

#include <cmath>

#include "content/audio/Sounds.h"

using content::Sounds;

TEST(Sounds, EveryNameBuildsADeterministicAudibleMonoClip) {
    ASSERT_FALSE(Sounds::Names().empty());
    for (const auto& name : Sounds::Names()) {
        SCOPED_TRACE(name);
        auto clip = Sounds::Get(name);
        // The assertion ends the whole test at the first name without a clip, because the lines
        // below dereference it.
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GT(clip->length(), 0.05f);
        EXPECT_LT(clip->length(), 15.0f);
        // A NaN sample never raises the peak, since std::max keeps its first argument when the
        // comparison with NaN is false. The separate finite flag is what catches it.
        float peak = 0;
        bool finite = true;
        for (float v : clip->data()) {
            finite = finite && std::isfinite(v);
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_TRUE(finite);
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.0f);
        // The first check compares the handles, so a second Get must return the very same clip.
        // The second compares sample by sample, so Build may not depend on anything that changes
        // between calls.
        EXPECT_EQ(Sounds::Get(name), clip);                    // cached
        EXPECT_EQ(Sounds::Build(name)->data(), clip->data());  // same samples when built again
    }
}

TEST(Sounds, GroupsAndUnknownNames) {
    auto pains = Sounds::Group("zombie_pain_");
    ASSERT_EQ(pains.size(), 3u);
    EXPECT_EQ(pains[0]->name(), "zombie_pain_1");
    EXPECT_EQ(pains[2]->name(), "zombie_pain_3");
    EXPECT_NE(Sounds::Get("step_1")->data(), Sounds::Get("step_2")->data());  // variations differ
    EXPECT_EQ(Sounds::Get("no_such_sound"), nullptr);
    EXPECT_TRUE(Sounds::Group("no_such_").empty());
}

TEST(Sounds, TheMusicLoopsWithoutAJump) {
    for (const char* name : {"music_menu", "music_park"}) {
        SCOPED_TRACE(name);
        auto m = Sounds::Get(name);
        ASSERT_TRUE(m);
        const auto& d = m->data();
        // When the clip loops, the last sample is followed by the first. That step may be no
        // larger than the largest step between neighbours inside the clip, or it would be heard as
        // a click.
        float wrap = std::fabs(d.front() - d.back());
        float typical = 0;
        for (size_t i = 1; i < d.size(); ++i) typical = std::max(typical, std::fabs(d[i] - d[i - 1]));
        EXPECT_LE(wrap, typical);
    }
}
