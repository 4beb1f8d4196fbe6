// Texture pixel storage: bottom-row-first addressing (and the game's top-left convention on
// top of it), blocks, wrap modes, formats, resizing, upload as its own step, and PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Checks a texture's pixel store by writing known colours and reading them back by coordinate,
// block, raw array, uploaded copy and PNG. Tag turns an element index into a colour, and Numbered
// fills a texture with those colours, so a pixel read back tells which element it came from.
// Writes go to the pixel array first, and the uploaded copy follows when Apply runs or an image is
// loaded. Each test creates its own textures, so none depends on another having run.
Color32 Tag(int i) { return {static_cast<uint8_t>(i), static_cast<uint8_t>(100 + i), 7, 255}; }

// Element i gets Tag(i), so a texture must stay at or below 256 elements for its colours to
// differ. EXPECT is used because the fatal ASSERT macros need a function that returns void.
TexturePtr Numbered(int w, int h) {
    auto t = Texture2D::Create(w, h);
    // The cast comes before the multiplication, so the product is computed as size_t and not as
    // int.
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < px.size(); ++i) px[i] = Tag(static_cast<int>(i));
    EXPECT_TRUE(t->SetPixels32(px));
    return t;
}

}  // namespace

TEST(Texture2D, PixelXYFromBottomLeftIsElementXPlusWidthTimesY) {
    // Width and height differ, so swapping x with y or using the height as the stride gives a
    // wrong tag. Pixel (3, 2) is element 3 + 5 * 2 = 13.
    auto t = Numbered(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(t->GetPixel32(x, y), Tag(x + 5 * y)) << x << "," << y;
    t->SetPixel32(3, 2, {1, 2, 3, 4});
    // Reads the raw array instead of GetPixel32, so a setter and getter sharing the same wrong
    // formula would still fail.
    EXPECT_EQ(t->pixels32()[3 + 5 * 2], (Color32{1, 2, 3, 4}));
}

TEST(Texture2D, TopLeftPositionsOfTheGameLandOnTheRowsTheyName) {
    // The game addresses (x, y from the top) as element x + W * (H - y), clamped into the
    // array: y = H is the bottom row, y = 1 the top row, y = 0 falls past the end.
    const int W = 6, H = 5;
    auto t = Numbered(W, H);
    struct Case {
        int x, yTop;
        int bottomRow;
    };
    // For example {1, 3} gives element 1 + 6 * (5 - 3) = 13, which is column 1 of row 2, and H - 3
    // is 2.
    const Case cases[] = {{0, H, 0}, {2, H, 0}, {4, 1, H - 1}, {1, 3, H - 3}, {5, 2, H - 2}};
    for (const Case& c : cases) {
        // The clamp leaves these cases alone: the largest index is 4 + 6 * 4 = 28, and the last
        // element is 29.
        int k = std::clamp(c.x + W * (H - c.yTop), 0, W * H - 1);
        EXPECT_EQ(t->pixels32()[k], t->GetPixel32(c.x, c.bottomRow)) << c.x << "," << c.yTop;
    }
    // 3 + 6 * 5 = 33 is clamped to 29, so the column is lost and the top right pixel answers.
    int past = std::clamp(3 + W * (H - 0), 0, W * H - 1);
    EXPECT_EQ(past, W * H - 1);
    EXPECT_EQ(t->pixels32()[past], t->GetPixel32(W - 1, H - 1));
}

TEST(Texture2D, BlocksReadAndWriteInsideAndRefuseOutside) {
    auto t = Numbered(4, 4);
    // A block is listed row by row from its bottom left: b[0] is pixel (1, 2) and b[5] is pixel
    // (3, 3), the far corner.
    auto b = t->GetPixels32(1, 2, 3, 2);
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[0], Tag(1 + 4 * 2));
    EXPECT_EQ(b[5], Tag(3 + 4 * 3));

    std::vector<Color32> fill(4, Color32{9, 9, 9, 9});
    EXPECT_TRUE(t->SetPixels32(0, 0, 2, 2, fill));
    EXPECT_EQ(t->GetPixel32(1, 1), (Color32{9, 9, 9, 9}));
    // Pixel (2, 1) lies just right of the filled block and must keep its old tag, 6.
    EXPECT_EQ(t->GetPixel32(2, 1), Tag(2 + 4));

    // Snapshot taken after the good write; a refused write must leave no part of its block behind.
    const auto before = t->GetPixels32();
    struct Bad {
        int x, y, w, h;
        size_t n;
    };
    // In order: past the right edge, below the bottom row, zero width, and three colours for a
    // block of four.
    const Bad bad[] = {{3, 0, 2, 1, 2}, {0, -1, 1, 1, 1}, {0, 0, 0, 1, 0}, {0, 0, 2, 2, 3}};
    for (const Bad& c : bad) {
        EXPECT_FALSE(t->SetPixels32(c.x, c.y, c.w, c.h, std::vector<Color32>(c.n)));
        // Reading is tried where the rectangle itself is out of range, which is the first two
        // cases. The last one is a valid 2x2 block with a wrong colour count, so reading it would
        // succeed.
        if (c.n == static_cast<size_t>(std::max(c.w, 0) * std::max(c.h, 0)) && c.w > 0) {
            EXPECT_TRUE(t->GetPixels32(c.x, c.y, c.w, c.h).empty());
        }
    }
    EXPECT_FALSE(t->SetPixels32(std::vector<Color32>(15)));
    EXPECT_EQ(t->GetPixels32(), before);
}

TEST(Texture2D, PixelsOutsideReadAsTheWrapModeSays) {
    auto t = Numbered(4, 3);
    struct Case {
        TextureWrapMode mode;
        int x, y;
        int ex, ey;
    };
    // On this 4x3 texture Repeat takes 5 to 1 and Mirror takes 5 to 2, since the row runs 0 1 2 3
    // 3 2 1 0. MirrorOnce reflects -2 to 1 but holds 9 at the edge, 3. The expected coordinates
    // lie inside, where the wrap mode has no effect.
    const Case cases[] = {
        {TextureWrapMode::Repeat, -1, 0, 3, 0},     {TextureWrapMode::Repeat, 5, 4, 1, 1},
        {TextureWrapMode::Clamp, -7, 9, 0, 2},      {TextureWrapMode::Clamp, 4, -1, 3, 0},
        {TextureWrapMode::Mirror, -1, 3, 0, 2},     {TextureWrapMode::Mirror, 5, -2, 2, 1},
        {TextureWrapMode::MirrorOnce, -2, 0, 1, 0}, {TextureWrapMode::MirrorOnce, 9, 0, 3, 0},
    };
    for (const Case& c : cases) {
        t->SetWrapMode(c.mode);
        EXPECT_EQ(t->GetPixel32(c.x, c.y), t->GetPixel32(c.ex, c.ey))
            << static_cast<int>(c.mode) << " " << c.x << "," << c.y;
    }
}

TEST(Texture2D, FormatsKeepOnlyTheirChannels) {
    auto rgb = Texture2D::Create(2, 1, TextureFormat::RGB24);
    rgb->SetPixel(0, 0, Color(0.2f, 0.4f, 0.6f, 0.1f));
    // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153; the alpha of 0.1 is dropped and reads as
    // opaque.
    EXPECT_EQ(rgb->GetPixel32(0, 0), (Color32{51, 102, 153, 255}));
    EXPECT_EQ(rgb->GetPixel32(1, 0).a, 255);
    auto a8 = Texture2D::Create(1, 1, TextureFormat::Alpha8);
    a8->SetPixel32(0, 0, {10, 20, 30, 40});
    EXPECT_EQ(a8->GetPixel32(0, 0), (Color32{255, 255, 255, 40}));
    // Float colours go to 8 bits by clamping, times 255, halves to even.
    auto t = Texture2D::Create(1, 1);
    t->SetPixel(0, 0, Color(0.5f / 255.0f, 1.5f / 255.0f, 2.0f, -1.0f));
    // Red is exactly half a step and goes to the even 0, where rounding halves up would give 1;
    // green at 1.5 goes to 2.
    EXPECT_EQ(t->GetPixel32(0, 0), (Color32{0, 2, 255, 0}));
}

TEST(Texture2D, DrawnPixelsChangeOnlyWhenApplied) {
    auto t = Texture2D::Create(2, 2);
    EXPECT_EQ(t->device().premul[0], 0u);
    t->SetPixel32(0, 0, {255, 0, 0, 255});
    t->SetPixel32(1, 0, {200, 100, 50, 128});
    EXPECT_EQ(t->device().premul[0], 0u);
    // Copied between the writes and Apply, so the copy holds the new pixels together with the old
    // upload.
    auto copy = std::make_shared<Texture2D>(*t);
    const uint32_t v = t->uploadVersion();
    t->Apply();
    EXPECT_EQ(t->uploadVersion(), v + 1);
    // Packed with red in the lowest byte and alpha in the highest, so opaque red is 0xFF0000FF.
    EXPECT_EQ(t->device().premul[0], 0xFF0000FFu);
    // Premultiplied: 200 * 128 / 255 = 100.39 -> 100, 100 * 128 / 255 = 50.2 -> 50, 50 -> 25.
    EXPECT_EQ(t->device().premul[1], (128u << 24) | (25u << 16) | (50u << 8) | 100u);
    EXPECT_EQ(copy->device().premul[0], 0u);  // a copy made before keeps the old upload
    EXPECT_NE(copy->GetInstanceID(), t->GetInstanceID());
    EXPECT_EQ(copy->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
}

TEST(Texture2D, ResizeGivesAClearTextureAndRefusesBadSizes) {
    auto t = Numbered(3, 3);
    ASSERT_TRUE(t->Resize(5, 2));
    EXPECT_EQ(t->width(), 5);
    EXPECT_EQ(t->height(), 2);
    ASSERT_EQ(t->pixels32().size(), 10u);
    for (auto& p : t->pixels32()) EXPECT_EQ(p, (Color32{0, 0, 0, 0}));
    // A refused size must leave both the dimensions and the array as they were, which the last two
    // checks confirm.
    EXPECT_FALSE(t->Resize(0, 4));
    EXPECT_FALSE(t->Resize(4, 20000));
    EXPECT_EQ(t->width(), 5);
    EXPECT_EQ(t->pixels32().size(), 10u);
}

TEST(Texture2D, MipCountFollowsTheChainFlag) {
    EXPECT_EQ(Texture2D::Create(64, 16)->mipmapCount(), 1);
    // The longer side sets the length of the chain: 64, 32, 16, 8, 4, 2, 1 is seven levels.
    EXPECT_EQ(Texture2D::Create(64, 16, TextureFormat::RGBA32, true)->mipmapCount(), 7);
    EXPECT_EQ(Texture2D::Create(1, 1, TextureFormat::RGBA32, true)->mipmapCount(), 1);
}

TEST(Texture2D, PngRoundTripKeepsEveryChannelAndTheRowOrder) {
    auto t = Texture2D::Create(7, 5);
    // Alpha varies per pixel, so storing premultiplied colours would show. Pixel (6, 4) has red
    // 180 and alpha 10, and 180 could not be recovered after premultiplying.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            t->SetPixel32(x, y,
                          {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 50), static_cast<uint8_t>(x ^ y),
                           static_cast<uint8_t>((x * 37 + y * 11) % 256)});
    auto png = t->EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    // Starts at 1x1, so loading has to take the size from the PNG.
    auto back = Texture2D::Create(1, 1);
    ASSERT_TRUE(back->LoadImage(png));
    EXPECT_EQ(back->width(), 7);
    EXPECT_EQ(back->height(), 5);
    EXPECT_EQ(back->GetPixels32(), t->GetPixels32());
    // Alpha sits in the top byte and is not changed by premultiplying, so it can be compared
    // directly.
    EXPECT_EQ(back->device().premul[6 + 7 * 4] >> 24, t->GetPixel32(6, 4).a);  // uploaded on load

    // The process id keeps test runs going on at the same time from sharing one file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("zs_render_roundtrip" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(t->SavePNG(path));
    auto loaded = Texture2D::LoadPNGFile(path);
    ASSERT_TRUE(loaded);
    // The name is the file name without its folder or extension.
    EXPECT_EQ(loaded->name(), "zs_render_roundtrip" + std::to_string(::getpid()));
    EXPECT_EQ(loaded->GetPixels32(), t->GetPixels32());
    std::filesystem::remove(path);
}

TEST(Texture2D, RgbPngHasNoAlphaAndBadDataChangesNothing) {
    auto t = Texture2D::Create(2, 2, TextureFormat::RGB24);
    t->SetPixel32(1, 1, {1, 2, 3, 255});
    auto png = t->EncodeToPNG();
    ASSERT_FALSE(png.empty());
    // 8 signature bytes, 4 of length, 4 of chunk type, 4 of width, 4 of height and 1 of bit depth
    // put the colour type at offset 25.
    EXPECT_EQ(png[25], 2);  // IHDR colour type 2: RGB
    auto back = Texture2D::Create(1, 1);
    ASSERT_TRUE(back->LoadImage(png));
    EXPECT_EQ(back->GetPixel32(1, 1), (Color32{1, 2, 3, 255}));

    auto keep = Texture2D::Create(3, 1);
    keep->SetPixel32(2, 0, {5, 6, 7, 8});
    // Empty data, bytes that are no PNG, and a real PNG cut in half, which begins correctly and
    // fails later. The target must keep its size and pixels in all three cases.
    const std::vector<std::vector<uint8_t>> bad = {
        {}, {1, 2, 3, 4, 5}, std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))};
    for (auto& data : bad) EXPECT_FALSE(keep->LoadImage(data));
    EXPECT_EQ(keep->width(), 3);
    EXPECT_EQ(keep->GetPixel32(2, 0), (Color32{5, 6, 7, 8}));
    EXPECT_FALSE(Texture2D::LoadPNGFile("/nonexistent/zs.png"));
}
