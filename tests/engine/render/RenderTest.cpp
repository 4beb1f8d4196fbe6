// The rasteriser and the sorted pass: a small scene compared pixel for pixel with a golden
// picture (sorting by layer, order and creation, sorting groups, alpha blending, flips,
// rotation, tint, bilinear magnification, submitted world items and overlays), custom shaders,
// and screenshots.
//
// Regenerate the golden picture with:  ZS_UPDATE_GOLDEN=1 build/<dir>/test_engine_render
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

std::string DataDir() {
    if (const char* d = std::getenv("ZS_TEST_DATA"); d && *d) return d;
    return std::string(ZS_SOURCE_DIR) + "/tests/data";
}

TexturePtr Solid(int w, int h, Color32 c, FilterMode f = FilterMode::Point) {
    auto t = Texture2D::Create(w, h);
    t->SetPixels32(std::vector<Color32>(static_cast<size_t>(w) * h, c));
    t->SetFilterMode(f);
    t->Apply();
    return t;
}

SpriteRenderer* Put(const char* name, TexturePtr tex, float ppu, Vector2 pos, const char* layer, int order,
                    Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetPosition({pos.x, pos.y, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                                {0.5f, 0.5f}, ppu));
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
}

Camera* MakeCamera(float size, Color bg) {
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    cam->SetBackgroundColor(bg);
    return cam;
}

struct ScreenSize {
    explicit ScreenSize(int w, int h) { Screen::SetResolution(w, h); }
    ~ScreenSize() { Screen::SetResolution(1280, 720); }
};

// The 64x64 scene: world -1..1 on both axes, 32 pixels per unit.
void BuildScene() {
    MakeCamera(1.0f, Color::FromHex(0x202838));
    Put("red", Solid(16, 16, {255, 0, 0, 255}), 16, {-0.5f, 0.5f}, "Background", 0);
    Put("green", Solid(16, 16, {0, 255, 0, 128}), 16, {-0.25f, 0.25f}, "Default", 0);
    Put("blueUnder", Solid(16, 16, {0, 0, 255, 255}), 16, {-0.1f, 0.1f}, "Default", -1);

    // A triangle that shows which way it is flipped.
    auto tri = Texture2D::Create(16, 16);
    tri->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (x <= y) tri->SetPixel32(x, y, {255, static_cast<uint8_t>(128 + x * 8), 0, 255});
    tri->Apply();
    Put("arrow", tri, 16, {0.5f, 0.5f}, "Bodies", 0)->SetFlipX(true);

    // An alpha gradient, turned 30 degrees and tinted.
    auto grad = Texture2D::Create(16, 8);
    grad->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            grad->SetPixel32(x, y, {255, static_cast<uint8_t>(y * 32), 255, static_cast<uint8_t>(x * 16 + 15)});
    grad->Apply();
    auto* rot = Put("rot", grad, 16, {0.5f, -0.5f}, "Effects", 0);
    rot->transform()->SetEulerAngles({0, 0, 30});
    rot->SetColor(Color(1, 0.5f, 0.5f, 1));

    // Same layer and order: the later one is on top.
    Put("yellow", Solid(8, 8, {255, 255, 0, 255}), 16, {-0.6f, -0.5f}, "Default", 3);
    Put("cyan", Solid(8, 8, {0, 255, 255, 255}), 16, {-0.4f, -0.6f}, "Default", 3);

    // A group at "Background" keeps its "Light" child under the Default squares.
    auto* group = GameObject::Create("group");
    group->AddComponent<SortingGroup>()->SetSortingLayerName("Background");
    Put("groupChild", Solid(8, 8, {255, 255, 255, 255}), 16, {-0.5f, -0.75f}, "Light", 100, group->transform());

    // Bilinear magnification of a 2x2 checker.
    auto chk = Texture2D::Create(2, 2);
    chk->SetPixels32({{0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}});
    chk->SetFilterMode(FilterMode::Bilinear);
    chk->Apply();
    Put("checker", chk, 8, {0.1f, -0.8f}, "Foreground", 0);
}

int SubmitterAndOverlay() {
    int id1 = Graphics::AddWorldSubmitter([](DrawList& list, const Camera&) {
        DrawItem it;
        it.toWorld = Matrix2D{2.0f, 0, 0, 0.25f, -1.0f, -0.125f};  // a band across the middle
        it.color = Color(1, 1, 1, 0.25f);
        it.sortingLayerID = SortingLayer::NameToID("Weapons");
        list.Add(it);
    });
    (void)id1;
    return Graphics::AddOverlay([](DrawList& list, Framebuffer&) {
        DrawItem it;
        it.toWorld = Matrix2D{64, 0, 0, 4, 0, 0};  // the bottom 4 pixel rows
        it.color = Color(0, 0, 0, 0.5f);
        list.Add(it);
    });
}

}  // namespace

TEST(Render, SceneMatchesTheGoldenPicture) {
    ScreenSize size(64, 64);
    TestWorld world;
    BuildScene();
    int overlay = SubmitterAndOverlay();
    Graphics::RenderFrame();
    Graphics::RemoveOverlay(overlay);
    const Framebuffer& fb = Graphics::framebuffer();

    // The reasoning behind a few pixels, so a regenerated golden cannot hide a fault.
    EXPECT_EQ(fb.GetPixel(4, 60), (Color32{255, 0, 0, 255}));     // red alone
    EXPECT_EQ(fb.GetPixel(10, 50), (Color32{127, 128, 0, 255}));  // half green over red
    EXPECT_EQ(fb.GetPixel(36, 40).b, 127);                        // green over the later, lower-order blue
    EXPECT_EQ(fb.GetPixel(36, 40).g, 128);
    EXPECT_EQ(fb.GetPixel(17, 12), (Color32{0, 255, 255, 255}));  // later cyan over yellow
    EXPECT_EQ(fb.GetPixel(9, 10), (Color32{255, 255, 0, 255}));   // yellow over the grouped "Light" child
    EXPECT_EQ(fb.GetPixel(9, 6), (Color32{255, 255, 255, 255}));  // the child itself
    // Flipped triangle: mirrored, its opaque half is the upper-right one.
    EXPECT_EQ(fb.GetPixel(46, 38), (Color32{32, 40, 56, 255}));  // background at its lower left
    EXPECT_EQ(fb.GetPixel(61, 38).r, 255);
    EXPECT_EQ(fb.GetPixel(36, 62).r, 255);
    EXPECT_EQ(fb.GetPixel(5, 1), (Color32{16, 20, 28, 255}));  // overlay halves the background

    const std::string golden = DataDir() + "/golden/render_scene.png";
    if (const char* u = std::getenv("ZS_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        ASSERT_TRUE(fb.SavePNG(golden)) << golden;
        GTEST_SKIP() << "golden picture written: " << golden;
    }
    auto expected = Texture2D::LoadPNGFile(golden);
    ASSERT_TRUE(expected) << "missing golden picture " << golden << " (run with ZS_UPDATE_GOLDEN=1)";
    ASSERT_EQ(expected->width(), 64);
    ASSERT_EQ(expected->height(), 64);
    int diff = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Color32 a = fb.GetPixel(x, y), e = expected->GetPixel32(x, y);
            if (a.r != e.r || a.g != e.g || a.b != e.b) ++diff;
        }
    if (diff) {
        std::string actual = (std::filesystem::temp_directory_path() / "render_scene.actual.png").string();
        fb.SavePNG(actual);
        ADD_FAILURE() << diff << " pixels differ from " << golden << "; the actual picture is " << actual;
    }
}

TEST(Render, CustomShaderGetsUvWorldPositionAndItsMaterial) {
    ScreenSize size(16, 16);
    TestWorld world;
    MakeCamera(1.0f, Color::black());
    Shader s;
    s.name = "Test/Split";
    s.properties = {{"_Split", 0.5f}, {"_Left", Color(0, 0, 1, 1)}};
    s.begin = [](const ShaderContext& ctx) -> PixelFunction {
        const float split = ctx.material->GetFloat("_Split");
        const Color left = ctx.material->GetColor("_Left");
        return [&ctx, split, left](const PixelInput& in) {
            if (in.uv.x < split) return left;
            Color c = ctx.Sample(in.uv) * ctx.tint;
            if (in.world.y > 0) c.g = 1;
            return c;
        };
    };
    ShaderRegistry::Register(s);
    auto* r = Put("quad", Solid(4, 4, {255, 0, 0, 255}), 2, {0, 0}, "Default", 0);
    r->material()->SetShader("Test/Split");
    r->material()->SetFloat("_Split", 0.25f);
    Graphics::RenderFrame();
    const Framebuffer& fb = Graphics::framebuffer();
    // The quad fills the screen: 16 pixels over uv 0..1.
    for (int x = 0; x < 16; ++x) {
        Color32 low = fb.GetPixel(x, 3), high = fb.GetPixel(x, 12);
        if (x < 4) {
            EXPECT_EQ(low, (Color32{0, 0, 255, 255})) << x;
            EXPECT_EQ(high, (Color32{0, 0, 255, 255})) << x;
        } else {
            EXPECT_EQ(low, (Color32{255, 0, 0, 255})) << x;
            EXPECT_EQ(high, (Color32{255, 255, 0, 255})) << x;
        }
    }
    // Flipped, the shader still sees the texel it shows: uv.x < 0.25 is now on the right.
    r->SetFlipX(true);
    Graphics::RenderFrame();
    EXPECT_EQ(fb.GetPixel(15, 3), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(fb.GetPixel(0, 3), (Color32{255, 0, 0, 255}));
}

TEST(Render, SubmittedItemsSortWithRenderersAndOverlaysComeLast) {
    ScreenSize size(8, 8);
    TestWorld world;
    MakeCamera(1.0f, Color::black());
    auto* r = Put("body", Solid(2, 2, {0, 0, 255, 255}), 1, {0, 0}, "Bodies", 1);
    int layer = SortingLayer::NameToID("Bodies");
    int order = 0;
    int sub = Graphics::AddWorldSubmitter([&](DrawList& list, const Camera&) {
        DrawItem it;
        it.toWorld = Matrix2D{2, 0, 0, 2, -1, -1};
        it.color = Color::red();
        it.sortingLayerID = layer;
        it.sortingOrder = order;
        list.Add(it);
    });
    struct Case {
        const char* layer;
        int order;
        Color32 expect;
    };
    const Case cases[] = {{"Bodies", 0, {0, 0, 255, 255}},   // below the renderer's order 1
                          {"Bodies", 2, {255, 0, 0, 255}},   // above it
                          {"Player", -5, {255, 0, 0, 255}},  // a later layer wins over any order
                          {"Floor", 50, {0, 0, 255, 255}}};
    for (const Case& c : cases) {
        layer = SortingLayer::NameToID(c.layer);
        order = c.order;
        Graphics::RenderFrame();
        EXPECT_EQ(Graphics::framebuffer().GetPixel(4, 4), c.expect) << c.layer << " " << c.order;
    }
    int ov = Graphics::AddOverlay([](DrawList& list, Framebuffer&) {
        DrawItem it;
        it.toWorld = Matrix2D{8, 0, 0, 8, 0, 0};
        it.color = Color::green();
        it.clip = Rect(0, 0, 4, 8);  // left half only
        list.Add(it);
    });
    Graphics::RenderFrame();
    EXPECT_EQ(Graphics::framebuffer().GetPixel(1, 4), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Graphics::framebuffer().GetPixel(6, 4), (Color32{0, 0, 255, 255}));
    EXPECT_TRUE(r->isVisible());
    Graphics::RemoveOverlay(ov);
    Graphics::RemoveWorldSubmitter(sub);
    r->transform()->SetPosition({50, 0, 0});
    Graphics::RenderFrame();
    EXPECT_FALSE(r->isVisible());
}

TEST(Render, HiddenRenderersAreNotDrawnAndScreenshotsAreWritten) {
    ScreenSize size(8, 8);
    TestWorld world(1, 1.0f / 60.0f, true);
    MakeCamera(1.0f, Color(0, 0, 0, 1));
    auto* r = Put("sq", Solid(2, 2, {255, 255, 255, 255}), 1, {0, 0}, "Default", 0);
    struct Case {
        bool enabled, active;
        float alpha;
        uint8_t expect;
    };
    const Case cases[] = {{true, true, 1, 255}, {false, true, 1, 0}, {true, false, 1, 0}, {true, true, 0, 0}};
    for (const Case& c : cases) {
        r->SetEnabled(c.enabled);
        r->gameObject()->SetActive(c.active);
        r->SetColor(Color(1, 1, 1, c.alpha));
        world.Step();  // the render hook draws the frame
        EXPECT_EQ(Graphics::framebuffer().GetPixel(4, 4).r, c.expect);
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zs_render_shot" + std::to_string(::getpid())) / "shot.png").string();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(Graphics::SaveScreenshot(path));
    ASSERT_TRUE(Graphics::FinishScreenshots());  // written off the frame loop
    auto shot = Texture2D::LoadPNGFile(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 8);
    EXPECT_EQ(shot->GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_FALSE(Graphics::SaveScreenshot("/nonexistent-dir/x/shot.png"));
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());

    // ReadPixels takes the frame into a texture, origin bottom-left.
    r->gameObject()->SetActive(true);
    r->SetEnabled(true);
    r->SetColor(Color::white());
    r->transform()->SetPosition({-0.5f, -0.5f, 0});
    world.Step();
    auto grab = Texture2D::Create(8, 8, TextureFormat::RGB24);
    grab->ReadPixels(Rect(0, 0, 8, 8), 0, 0);
    EXPECT_EQ(grab->GetPixel32(1, 1), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(grab->GetPixel32(6, 6), (Color32{0, 0, 0, 255}));
}
