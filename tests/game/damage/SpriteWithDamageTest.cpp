// The damaged-copy registry: copies and their names, combinations while loading, lookups of
// the next copy, run-time copies, and the pixel operations in their exact addressing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/damage/DamageTestSupport.h"
#include "engine/core/TestWorld.h"
#include "game/damage/SpriteWithDamage.h"

using namespace game;
using damage_test::At;
using damage_test::CleanRegistry;
using damage_test::SolidSprite;
using engine::Color;
using engine::Color32;
using engine::SpritePtr;
using Strings = std::vector<std::string>;

namespace {

const Color32 kSkin{200, 150, 100, 255};

// A drawing callback that records where it was asked to draw.
struct Recorder {
    std::vector<std::pair<std::string, engine::Vector2Int>> calls;
    SpriteWithDamage::Method Method() {
        return [this](const SpritePtr& s, engine::Vector2Int p) { calls.push_back({s->name(), p}); };
    }
};

const SpriteDamage& Record(int i) { return SpriteWithDamage::sprites[static_cast<size_t>(i)]; }

}  // namespace

TEST(SpriteWithDamageTest, CopiesAreIndependentAndNamedByTheRecordCount) {
    engine::TestWorld world;
    CleanRegistry clean;
    SpritePtr arm = SolidSprite(8, 6, kSkin, "arm", 50, {0.25f, 0.5f});
    arm->texture()->SetWrapMode(engine::TextureWrapMode::Mirror);
    SpritePtr first = SpriteWithDamage::CopySprite(arm);
    EXPECT_EQ(first->name(), "0.arm");
    EXPECT_EQ(first->texture()->name(), "0.arm");
    for (int i = 0; i < 12; ++i) SpriteWithDamage::Add(SpriteDamage(arm, first, "x" + std::to_string(i)));
    SpritePtr copy = SpriteWithDamage::CopySprite(arm);
    EXPECT_EQ(copy->name(), "12.arm");
    EXPECT_EQ(copy->texture()->name(), "12.arm");
    EXPECT_EQ(copy->pivot(), arm->pivot());
    EXPECT_FLOAT_EQ(copy->pixelsPerUnit(), 50);
    EXPECT_EQ(copy->texture()->wrapMode(), engine::TextureWrapMode::Mirror);
    EXPECT_EQ(copy->texture()->pixels32(), arm->texture()->pixels32());
    copy->texture()->SetPixel32(0, 0, {1, 2, 3, 4});
    EXPECT_EQ(arm->texture()->GetPixel32(0, 0), kSkin);
}

TEST(SpriteWithDamageTest, LoadingCreatesEveryPermittedCombination) {
    engine::TestWorld world;
    CleanRegistry clean;
    SpritePtr arm = SolidSprite(10, 10, kSkin, "arm");
    Recorder rec;
    EXPECT_TRUE(SpriteWithDamage::Create(arm, "A", rec.Method(), {1, 2}));
    EXPECT_TRUE(SpriteWithDamage::Create(arm, "B", rec.Method(), {3, 4}));
    EXPECT_TRUE(SpriteWithDamage::Create(arm, "C", rec.Method(), {5, 6}, 0, {}));
    EXPECT_FALSE(SpriteWithDamage::Create(arm, "B", rec.Method(), {3, 4}));  // exists: nothing made
    struct Want {
        Strings ids;
        std::string name;
    };
    const std::vector<Want> want = {
        {{"A"}, "0.arm"},        {{"B"}, "1.arm"},        {{"A", "B"}, "2.0.arm"},        {{"C"}, "3.arm"},
        {{"A", "C"}, "4.0.arm"}, {{"B", "C"}, "5.1.arm"}, {{"A", "B", "C"}, "6.2.0.arm"},
    };
    ASSERT_EQ(SpriteWithDamage::sprites.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(Record(static_cast<int>(i)).tagsList, want[i].ids) << i;
        EXPECT_EQ(Record(static_cast<int>(i)).sprite()->name(), want[i].name) << i;
        EXPECT_EQ(Record(static_cast<int>(i)).source, arm) << i;
    }
    // Each copy was drawn once, at the damage's position.
    ASSERT_EQ(rec.calls.size(), 7u);
    EXPECT_EQ(rec.calls[6].first, "6.2.0.arm");
    EXPECT_EQ(rec.calls[6].second, engine::Vector2Int(5, 6));
}

TEST(SpriteWithDamageTest, CombineListsAndTheProbeTestLimitCombinations) {
    engine::TestWorld world;
    CleanRegistry clean;
    SpritePtr arm = SolidSprite(10, 10, kSkin, "arm");
    Recorder rec;
    // Damage "cut" clears its copy completely, so probes find nothing there.
    SpriteWithDamage::Method cut = [](const SpritePtr& s, engine::Vector2Int) {
        s->texture()->SetPixels32(std::vector<Color32>(100, Color32{0, 0, 0, 0}));
    };
    SpriteWithDamage::Create(arm, "A", rec.Method(), {2, 2});
    SpriteWithDamage::Create(arm, "cut", cut, {2, 2});
    // {A}, {cut}, {A, cut}; "B" probes with a radius of 2 and so stays off the cleared copies.
    SpriteWithDamage::Create(arm, "B", rec.Method(), {5, 5}, 2, {});
    Strings got;
    for (auto& r : SpriteWithDamage::sprites) got.push_back(r.GetDamagesText());
    EXPECT_EQ(got, (Strings{"[A]", "[cut]", "[A][cut]", "[B]", "[A][B]"}));
    // Without the probe the cleared copy takes a damage too; "D" may only join "cut".
    SpriteWithDamage::Create(arm, "D", rec.Method(), {5, 5}, 0, {"cut"});
    EXPECT_EQ(SpriteWithDamage::sprites.size(), 7u);
    EXPECT_EQ(SpriteWithDamage::sprites.back().GetDamagesText(), "[cut][D]");
    // Another source's copies never combine.
    SpritePtr leg = SolidSprite(10, 10, kSkin, "leg");
    SpriteWithDamage::Create(leg, "A", rec.Method(), {2, 2});
    EXPECT_EQ(SpriteWithDamage::sprites.back().source, leg);
    EXPECT_EQ(SpriteWithDamage::sprites.back().tagsList, Strings{"A"});
}

TEST(SpriteWithDamageTest, NextCopyLookups) {
    engine::TestWorld world;
    CleanRegistry clean;
    SpritePtr arm = SolidSprite(10, 10, kSkin, "arm");
    SpritePtr copyA = SolidSprite(10, 10, kSkin, "cA"), copyB = SolidSprite(10, 10, kSkin, "cB");
    SpritePtr copyAB = SolidSprite(10, 10, kSkin, "cAB");
    SpriteWithDamage::Add(SpriteDamage(arm, copyA, " A "));  // ids are stored trimmed
    SpriteWithDamage::Add(SpriteDamage(arm, copyB, "B"));

    EXPECT_EQ(SpriteWithDamage::GetSprite(arm, "A"), copyA);
    EXPECT_EQ(SpriteWithDamage::GetSprite(arm, "Z"), arm);  // no copy: the sprite itself
    engine::TexturePtr plain = engine::Texture2D::Create(2, 2);
    EXPECT_EQ(SpriteWithDamage::GetDamageSprite(plain, "A"), plain);
    // Showing {A}, asked for B while only {A} and {B} exist: {B} replaces the damage.
    EXPECT_EQ(SpriteWithDamage::GetSprite(copyA, "B"), copyB);
    EXPECT_TRUE(SpriteWithDamage::HasDamage(copyA.get(), "B") == false);
    SpriteWithDamage::Add(SpriteDamage(arm, copyAB, "B", SpriteWithDamage::GetDamage(copyA.get())));
    EXPECT_EQ(SpriteWithDamage::GetSprite(copyA, "B"), copyAB);
    EXPECT_TRUE(SpriteWithDamage::HasDamage(copyA.get(), "B"));
    EXPECT_TRUE(SpriteWithDamage::HasDamage(arm.get(), "A"));
    // A copy of several damages without a combination keeps its copy.
    EXPECT_EQ(SpriteWithDamage::GetSprite(copyAB, "C"), copyAB);
    EXPECT_EQ(SpriteWithDamage::GetSourceSprite(copyAB), arm);
    EXPECT_EQ(SpriteWithDamage::GetSourceSprite(arm), arm);
    EXPECT_EQ(SpriteWithDamage::GetDamageCount(copyAB.get()), 2);
    EXPECT_EQ(SpriteWithDamage::GetDamageCount(arm.get()), 0);

    // Damages that may not stay: showing {A, B}, a damage that ignores B steps back to {A}.
    EXPECT_EQ(SpriteWithDamage::RemoveDamages(copyAB, "C", {"B"}), copyA);
    EXPECT_EQ(SpriteWithDamage::RemoveDamages(copyAB, "C", {"A", "B"}), arm);
    EXPECT_EQ(SpriteWithDamage::RemoveDamages(copyAB, "C", {"Q"}), copyAB);
    EXPECT_EQ(SpriteWithDamage::RemoveDamages(copyAB, "C", {}), copyAB);
}

TEST(SpriteWithDamageTest, RunTimeCopies) {
    engine::TestWorld world;
    CleanRegistry clean;
    SpritePtr arm = SolidSprite(10, 10, kSkin, "arm");
    Recorder rec;
    EXPECT_TRUE(SpriteWithDamage::CreateRuntime(arm, "A", rec.Method(), {1, 1}, 5, {}));
    SpritePtr a = SpriteWithDamage::sprites[0].sprite();
    EXPECT_FALSE(SpriteWithDamage::CreateRuntime(arm, "A", rec.Method(), {1, 1}, 0, {}));
    EXPECT_TRUE(SpriteWithDamage::CreateRuntime(a, "B", rec.Method(), {2, 2}, 0, {}));
    EXPECT_EQ(SpriteWithDamage::sprites[1].tagsList, (Strings{"A", "B"}));
    EXPECT_EQ(SpriteWithDamage::sprites[1].source, arm);
    SpritePtr ab = SpriteWithDamage::sprites[1].sprite();
    // C may not stay with B: drawn over {A}.
    EXPECT_TRUE(SpriteWithDamage::CreateRuntime(ab, "C", rec.Method(), {3, 3}, 0, {"B"}));
    EXPECT_EQ(SpriteWithDamage::sprites[2].tagsList, (Strings{"A", "C"}));
    EXPECT_EQ(rec.calls.back().first, "2.0.arm");
}

TEST(SpriteWithDamageTest, RunTimeCopyBeyondTheScanLimitIsNotReportedAsRegistered) {
    engine::TestWorld world;
    CleanRegistry clean;
    SpritePtr arm = SolidSprite(4, 4, kSkin, "arm");
    SpritePtr other = SolidSprite(4, 4, kSkin, "other");
    for (int i = 0; i < SpriteWithDamage::maxSprites + 5; ++i)
        SpriteWithDamage::Add(SpriteDamage(other, other, "x" + std::to_string(i)));
    Recorder rec;
    EXPECT_FALSE(SpriteWithDamage::CreateRuntime(arm, "A", rec.Method(), {1, 1}, 0, {}));
    EXPECT_EQ(SpriteWithDamage::sprites.size(), static_cast<size_t>(SpriteWithDamage::maxSprites + 5));
    EXPECT_EQ(SpriteWithDamage::GetSprite(arm, "A"), arm);
}

TEST(SpriteWithDamageTest, DecalLandsWhereTheAddressingPutsIt) {
    engine::TestWorld world;
    // A 4x3 decal with a distinct colour per pixel; decal pixel v counts from its bottom row.
    auto decal = engine::Texture2D::Create(4, 3);
    std::vector<Color32> dp(12);
    for (int v = 0; v < 3; ++v)
        for (int u = 0; u < 4; ++u)
            dp[static_cast<size_t>(u + 4 * v)] = {static_cast<uint8_t>(10 + u), static_cast<uint8_t>(20 + v), 0, 255};
    decal->SetPixels32(dp);
    struct Case {
        int cx, cy;
    };
    for (Case c : {Case{8, 8}, Case{14, 3}}) {
        auto tex = engine::Texture2D::Create(16, 16);
        tex->SetPixels32(std::vector<Color32>(256, Color32{0, 0, 0, 255}));
        SpriteWithDamage::AddBlood(tex.get(), decal.get(), c.cx, c.cy, 0);
        const int hw = 2, hh = 2;
        int placed = 0;
        for (int v = 0; v < 3; ++v)
            for (int u = 0; u < 4; ++u) {
                const int x = c.cx - hw + u, y = c.cy - hh + v;
                if (x < 0 || x > 16 || y < 0 || y > 16) continue;
                const Color32 got = At(*tex, x, y);
                EXPECT_EQ(got.r, 10 + u) << c.cx << "," << c.cy << " u" << u << " v" << v;
                EXPECT_EQ(got.g, 20 + v);
                ++placed;
            }
        int changed = 0;
        for (auto& p : tex->pixels32()) changed += p.r != 0 ? 1 : 0;
        EXPECT_EQ(changed, placed);  // nothing outside the decal, parts beyond the edge clipped
        EXPECT_TRUE(SpriteWithDamage::textureColor.empty());
        EXPECT_TRUE(SpriteWithDamage::decalColor.empty());
    }
}

TEST(SpriteWithDamageTest, Blends) {
    struct Case {
        Color t, d;
        Color mask, blend;
    };
    const Case cases[] = {
        {{0.2f, 0.4f, 0.6f, 1}, {0, 0, 0, 1}, {0.2f, 0.4f, 0.6f, 0}, {0, 0, 0, 1}},
        {{0.2f, 0.4f, 0.6f, 0.5f}, {1, 1, 1, 1}, {0.2f, 0.4f, 0.6f, 0.5f}, {1, 1, 1, 0.5f}},
        {{0.2f, 0.4f, 0.6f, 0}, {1, 0, 0, 0.5f}, {0.2f, 0.4f, 0.6f, 0}, {0.6f, 0.2f, 0.3f, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteWithDamage::MaskAlpha(c.t, c.d), c.mask);
        EXPECT_EQ(SpriteWithDamage::BlendDecal(c.t, c.d), c.blend);  // never makes clear pixels visible
    }
    // A 1x1 decal: its pixel lands at column centerX - 1 and row centerY - 1 from the top.
    auto tex = engine::Texture2D::Create(1, 1);
    tex->SetPixels32({Color32{0, 0, 0, 255}});
    auto decal = engine::Texture2D::Create(1, 1);
    decal->SetPixels32({Color32{255, 153, 0, 128}});
    SpriteWithDamage::AddBlood(tex.get(), decal.get(), 1, 1, 0);
    const Color32 got = tex->pixels32()[0];
    EXPECT_EQ(got.r, 128);  // 255 at half cover
    EXPECT_EQ(got.g, 77);   // 153 at half cover
    EXPECT_EQ(got.a, 255);
}

TEST(SpriteWithDamageTest, SlideToEdge) {
    // Opaque columns 0..16 of a 20x20 texture, clear beyond.
    auto tex = engine::Texture2D::Create(20, 20);
    std::vector<Color32> px(400);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) px[static_cast<size_t>(y * 20 + x)] = x <= 16 ? Color32{1, 1, 1, 255} : Color32{};
    tex->SetPixels32(px);
    tex->SetWrapMode(engine::TextureWrapMode::Clamp);
    struct Case {
        engine::Vector2Int from, to;
    };
    const Case cases[] = {
        {{12, 10}, {15, 10}},  // out to the right: 15 is opaque, 18 is not
        {{0, 10}, {0, 10}},    // x below 1: no step
        {{20, 10}, {20, 10}},  // x at the width: no step
    };
    for (const Case& c : cases) EXPECT_EQ(SpriteWithDamage::SlideToEdge(c.from, *tex, 3), c.to);
    auto clear = engine::Texture2D::Create(20, 20);
    EXPECT_EQ(SpriteWithDamage::SlideToEdge({5, 7}, *clear, 3), engine::Vector2Int(5, 7));
    EXPECT_EQ(SpriteWithDamage::GetPixelPoint({0.125f, 0.375f}, *SolidSprite(20, 20, kSkin, "p")),
              engine::Vector2Int(22, 48));  // 22.5 and 47.5: halves go to the even neighbour
}

TEST(SpriteWithDamageTest, RecordQueries) {
    SpritePtr src = SolidSprite(2, 2, kSkin, "s");
    SpriteDamage ab(src, src, "B", Strings{" A", "  "});
    EXPECT_EQ(ab.tagsList, (Strings{"A", "", "B"}));  // copying stops after the empty id
    SpriteDamage rec(src, src, "B", Strings{"A"});
    EXPECT_EQ(rec.tagsList, (Strings{"A", "B"}));
    struct Case {
        Strings list;
        bool inList, any, equals;
    };
    const Case cases[] = {
        {{}, true, true, false},           {{"A"}, false, true, false},
        {{"A", "B"}, true, true, true},    {{"B", "C", "A"}, true, true, false},
        {{"C", "D"}, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rec.IsInList(c.list), c.inList) << rec.GetDamagesText();
        EXPECT_EQ(rec.HasAnyDamage(c.list), c.any);
        EXPECT_EQ(rec.EqualsDamages(c.list), c.equals);
    }
    EXPECT_TRUE(rec.IsVariant(src.get(), {"A"}, "B"));
    EXPECT_FALSE(rec.IsVariant(src.get(), {"A"}, "C"));
    EXPECT_FALSE(rec.IsVariant(nullptr, {"A"}, "B"));
    EXPECT_TRUE(SpriteDamage(src, src, "A").IsVariant(src.get(), "A"));
    EXPECT_EQ(rec.GetDamagesText(), "[A][B]");
}

TEST(SpriteWithDamageTest, OverlayTextureCompositesUnderneath) {
    auto tex = engine::Texture2D::Create(2, 1);
    tex->SetPixels32({Color32{0, 0, 0, 0}, Color32{255, 0, 0, 128}});
    auto under = engine::Texture2D::Create(2, 1);
    under->SetPixels32({Color32{0, 255, 0, 255}, Color32{0, 0, 255, 255}});
    const uint32_t uploads = tex->uploadVersion();
    SpriteWithDamage::OverlayTexture(tex.get(), under.get(), true);
    EXPECT_EQ(tex->pixels32()[0], (Color32{0, 255, 0, 255}));
    EXPECT_EQ(tex->pixels32()[1], (Color32{128, 0, 127, 255}));  // half red over blue
    EXPECT_EQ(tex->uploadVersion(), uploads + 1);
}
