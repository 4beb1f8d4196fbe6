// Screenshots written off the frame decode to exactly the pixels they were given (alpha
// dropped), whatever the frame's size and content.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/render/ScreenshotWriter.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Frames of rows top first: flat bands, rows repeating the one above, gradients, noise and
// every alpha.
std::vector<uint32_t> Frame(int w, int h, uint32_t seed) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    uint32_t s = seed;
    auto next = [&s] { return s = s * 1664525u + 1013904223u; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = px[static_cast<size_t>(y) * w + x];
            switch ((y / 5) % 4) {
                case 0: p = 0xff3a6f9cu; break;                                                 // sky
                case 1: p = y % 5 ? px[static_cast<size_t>(y - 1) * w + x] : next(); break;     // repeats
                case 2: p = 0xff000000u | static_cast<uint32_t>(x * 7 + y) * 0x010203u; break;  // ramps
                default: p = next(); break;                                                     // noise
            }
        }
    return px;
}

TEST(ScreenshotWriter, AShotDecodesToTheFramesPixels) {
    const std::string dir = (std::filesystem::temp_directory_path() / ("zs_shots" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    struct Case {
        int w, h;
        uint32_t seed;
    };
    const Case cases[] = {{1, 1, 7}, {7, 3, 11}, {1, 40, 5}, {33, 1, 9}, {1280, 720, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::vector<uint32_t> px = Frame(c.w, c.h, c.seed);
        const std::string path = dir + "/shot" + std::to_string(c.w) + ".png";
        ASSERT_TRUE(ScreenshotWriter::Queue(path, px, c.w, c.h));
        ASSERT_TRUE(ScreenshotWriter::Finish());
        TexturePtr t = Texture2D::LoadPNGFile(path);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->width(), c.w);
        ASSERT_EQ(t->height(), c.h);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const uint32_t v = px[static_cast<size_t>(y) * c.w + x];
                const Color32 got = t->GetPixel32(x, c.h - 1 - y);  // the texture's rows go up
                const Color32 want{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                                   255};
                wrong += !(got == want);
            }
        EXPECT_EQ(wrong, 0);
    }
    // Pixels that are not w * h are refused at once, and nothing is written.
    EXPECT_FALSE(ScreenshotWriter::Queue(dir + "/bad.png", std::vector<uint32_t>(5), 2, 2));
    EXPECT_TRUE(ScreenshotWriter::Finish());
    EXPECT_FALSE(std::filesystem::exists(dir + "/bad.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
