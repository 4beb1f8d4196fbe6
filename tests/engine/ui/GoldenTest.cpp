// A small panel drawn pixel for pixel: a sliced panel, a button with its label, a slider and a
// line of text in Russian and in English. Regenerate with ZS_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/TestWorld.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "UITestUtil.h"

using namespace engine;

namespace {

// Builds a small settings panel on a canvas the size of the framebuffer, steps the world once,
// draws it and counts the pixels that differ from a stored PNG. One generated sprite serves all
// the boxes, tinted and sliced through Sliced, and Label adds the centred texts. With
// ZS_UPDATE_GOLDEN set to 1 the picture is written and the test skipped instead of compared.
// ZS_TEST_DATA, when set, replaces the source tree's data folder for reading and for writing.
std::string GoldenPath(const char* name) {
    const char* d = std::getenv("ZS_TEST_DATA");
    std::string dir = d ? d : std::string(ZS_SOURCE_DIR) + "/tests/data";
    return dir + "/golden/" + name;
}

// A rounded grey square with a lighter rim, sliced by 5 pixels.
SpritePtr RoundSprite() {
    auto tex = Texture2D::Create(16, 16);
    std::vector<Color32> px(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The pixel centre is clamped into the inner square from 5 to 11, and d is its
            // distance from there, which rounds the corners. Pixel (0, 0) has d of about 6.4 and
            // is clear; (0, 8) has exactly 4.5 and gets the half-transparent rim; (1, 8) has 3.5
            // and is solid grey.
            float cx = std::fmin(std::fmax(x + 0.5f, 5.0f), 11.0f), cy = std::fmin(std::fmax(y + 0.5f, 5.0f), 11.0f);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            uint8_t a = d < 4.5f ? 255 : d < 5.5f ? 128 : 0;
            uint8_t g = d > 3.5f ? 255 : 200;
            px[static_cast<size_t>(y * 16 + x)] = Color32{g, g, g, a};
        }
    tex->SetPixels32(px);
    tex->SetFilterMode(FilterMode::Point);
    // Drawing uses the uploaded copy, which changes only on Apply.
    tex->Apply();
    // The 5 pixel borders match the clamp limits, so the corners hold the whole curve and the 6x6
    // middle is one flat colour that can stretch.
    return Sprite::Create(tex, {0, 0, 16, 16}, {0.5f, 0.5f}, 100, 0, SpriteMeshType::FullRect, {5, 5, 5, 5});
}

Image* Sliced(RectTransform* rt, const SpritePtr& s, Color c) {
    auto* im = rt->gameObject()->AddComponent<Image>();
    im->SetSprite(s);
    im->type = Image::Type::Sliced;
    im->color = c;
    return im;
}

// The position is an offset from the parent's centre. The component is returned so that the caller
// can set its colour in the same statement.
Text* Label(RectTransform* parent, const char* name, const std::string& s, Vector2 pos, Vector2 size, FontStyle style) {
    RectTransform* rt = CreateUIObject(name, parent);
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = 14;
    t->fontStyle = style;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

}  // namespace

TEST(UIGolden, PanelWithButtonSliderAndTwoLanguages) {
    // The picture contains text in both styles, so without either font no comparison could
    // succeed.
    if (!Font::Get(FontStyle::Normal) || !Font::Get(FontStyle::Bold)) GTEST_SKIP() << "DejaVu fonts are not installed";
    TestWorld world;
    Canvas* canvas = uitest::MakeCanvas(320, 180);
    SpritePtr round = RoundSprite();
    RectTransform* panel = CreateUIObject("panel", canvas->transform());
    panel->SetSizeDelta({300, 160});
    Sliced(panel, round, Color::FromHex(0x3a4246));
    Label(panel, "ru", "Громкость звука: 60%", {0, 55}, {280, 24}, FontStyle::Normal)->color = Color::FromHex(0xf0f0f0);
    Label(panel, "en", "Sound volume: 60%", {0, 33}, {280, 24}, FontStyle::Bold)->color = Color::FromHex(0xd8c070);

    RectTransform* track = CreateUIObject("slider", panel);
    track->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 12});
    Sliced(track, round, Color::FromHex(0x1c2022));
    RectTransform* fillArea = CreateUIObject("fill area", track);
    fillArea->Stretch();
    RectTransform* fill = CreateUIObject("fill", fillArea);
    // Anchored to the left edge with no width of its own; the slider widens it by moving the right
    // anchor, to 0.6 of 240 = 144 units here.
    fill->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Sliced(fill, round, Color::FromHex(0x8a0707));
    RectTransform* handleArea = CreateUIObject("handle area", track);
    handleArea->Stretch();
    RectTransform* handle = CreateUIObject("handle", handleArea);
    // Vertically the anchors span the 12 unit track and 8 is added, so the handle is 20 high. Its
    // area is created after the fill's and so is drawn over it.
    handle->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {16, 8});
    Image* handleImage = Sliced(handle, round, Color::FromHex(0xe0e0e0));
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetTargetGraphic(handleImage);
    slider->SetValue(0.6f);

    RectTransform* b = CreateUIObject("button", panel);
    b->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -45}, {150, 34});
    Image* bi = Sliced(b, round, Color::FromHex(0x5a6a70));
    b->gameObject()->AddComponent<Button>()->SetTargetGraphic(bi);
    Label(b, "label", "Сохранить / Save", {0, 0}, {150, 34}, FontStyle::Normal)->color = Color::white();
    world.Step();

    Framebuffer fb(320, 180);
    // The clear colour shows through the half-transparent rim, so it is part of the expected
    // picture.
    fb.Clear(Color32{20, 24, 26, 255});
    ui::DrawCanvases(fb);

    const std::string path = GoldenPath("ui_panel.png");
    const char* update = std::getenv("ZS_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(fb.SavePNG(path));
        GTEST_SKIP() << "golden written to " << path;
    }
    TexturePtr golden = Texture2D::LoadPNGFile(path);
    ASSERT_TRUE(golden) << "missing " << path << " (run with ZS_UPDATE_GOLDEN=1)";
    // The size is checked before comparing, because GetPixel32 answers outside coordinates by
    // wrapping and would hide a smaller image.
    ASSERT_EQ(golden->width(), 320);
    ASSERT_EQ(golden->height(), 180);
    int wrong = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            Color32 a = fb.GetPixel(x, y), e = golden->GetPixel32(x, y);
            // An exact comparison with no tolerance; alpha is left out.
            if (a.r != e.r || a.g != e.g || a.b != e.b) ++wrong;
        }
    // One count is reported instead of up to 57600 separate failures.
    EXPECT_EQ(wrong, 0) << "pixels differ from " << path;
}
