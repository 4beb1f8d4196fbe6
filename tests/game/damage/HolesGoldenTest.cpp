// A body part with three bullet holes, drawn by the holes shader through the software
// renderer and compared pixel for pixel with a golden picture.
//
// Regenerate the golden picture with:  ZS_UPDATE_GOLDEN=1 build/<dir>/test_game_damage
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/art/BodyArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/damage/SpriteHoles.h"

using namespace engine;

namespace {

// An unset or empty variable falls back to the data folder in the source tree.
std::string DataDir() {
    if (const char* d = std::getenv("ZS_TEST_DATA"); d && *d) return d;
    return std::string(ZS_SOURCE_DIR) + "/tests/data";
}

// The resolution is global. Restoring it in the destructor also covers the early returns that a
// failed ASSERT or the skip below makes.
struct ScreenSize {
    ScreenSize(int w, int h) { Screen::SetResolution(w, h); }
    ~ScreenSize() { Screen::SetResolution(1280, 720); }
};

// A higher order is drawn later, so it lies on top. A null parent makes the object a root.
SpriteRenderer* Layer(const char* name, const SpritePtr& s, int order, Transform* parent) {
    auto* g = GameObject::Create(name, parent);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->SetSprite(s);
    r->SetSortingOrder(order);
    return r;
}

Vector2 Pixel(const SpriteRenderer* r, float px, float py) {
    const Sprite& s = *r->sprite();
    return r->transform()->TransformPoint({(px - s.pivot().x) / 100, (py - s.pivot().y) / 100, 0});
}

}  // namespace

TEST(HolesGolden, TorsoWithThreeHolesMatchesTheGoldenPicture) {
    ScreenSize size(96, 136);
    TestWorld world;
    // This state is static, so holes made by an earlier test in the process would otherwise leak
    // into the picture.
    game::SpriteHoles::lastHoleTime = -1;
    game::SpriteHoles::materialGetVector.clear();
    game::SpriteHoles::lastMaterialName.clear();
    const content::BodyArt& art = content::GetBodyArt();
    const content::PartArt& torso = art.part(content::BodyPart::Torso);

    // One texel per screen pixel: the camera shows the 88 x 130 sprite with a small margin.
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0.47f, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Half the view height: 1.36 units over 136 rows gives 100 pixels per unit, the scale that
    // Pixel uses.
    cam->SetOrthographicSize(0.68f);
    cam->SetBackgroundColor(Color::FromHex(0x203040));

    // Bone, meat and skin stack in orders 0, 1 and 2. The inner two are children of the skin, so
    // they line up with it.
    SpriteRenderer* skin = Layer("torso", torso.skins[0], 2, nullptr);
    Layer("bone", torso.bone, 0, skin->transform());
    SpriteRenderer* meat = Layer("meat", torso.meat, 1, skin->transform());
    // Rendered before there are any holes, to have a reference pixel for the check that distant
    // places stay as they were.
    Graphics::RenderFrame();
    const Color32 untouched = Graphics::framebuffer().GetPixel(20, 110);

    // The holes go into copies, so the shared art materials stay unchanged for other users.
    auto skinHoles = Material::Copy(*art.skinHolesMaterial);
    skinHoles->SetTexture("_BloodTex", art.skinBlood[0]);
    auto meatHoles = Material::Copy(*art.meatHolesMaterial);
    const Vector2 weapon{-5, 0.5f};
    const Vector2 holes[3] = {Pixel(skin, 30, 90), Pixel(skin, 56, 60), Pixel(skin, 40, 36)};
    for (const Vector2& p : holes) {
        // SpriteHoles keeps the time of the last hole, so each hole is added in a frame of its
        // own.
        world.Step();
        ASSERT_TRUE(game::SpriteHoles::AddHole(skin, p, skinHoles, weapon, false));
    }
    world.Step();
    // The meat is pierced at the middle hole only. This gives one place where both layers are open
    // and two where the meat still shows.
    ASSERT_TRUE(game::SpriteHoles::AddHole(meat, holes[1], meatHoles, weapon, false));
    Graphics::RenderFrame();
    const Framebuffer& fb = Graphics::framebuffer();

    // The reasoning behind a few pixels, so a regenerated golden cannot hide a fault.
    auto screen = [&](Vector2 world) {
        Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return Vector2Int(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const Vector2Int h0 = screen(holes[0]), h1 = screen(holes[1]);
    const Color32 inSkinHole = fb.GetPixel(h0.x, h0.y);
    EXPECT_GT(inSkinHole.r, inSkinHole.g + 30);  // the meat shows through the skin hole
    const Color32 throughBoth = fb.GetPixel(h1.x, h1.y);
    EXPECT_NE(throughBoth, inSkinHole);          // the meat hole shows the bone or the room behind
    EXPECT_EQ(fb.GetPixel(20, 110), untouched);  // far from the holes nothing changed

    const std::string golden = DataDir() + "/golden/holes_torso_three.png";
    // Only the value 1 writes the picture. The pixel checks above have already run by then, so a
    // failure among them is still reported.
    if (const char* u = std::getenv("ZS_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        ASSERT_TRUE(fb.SavePNG(golden)) << golden;
        GTEST_SKIP() << "golden picture written: " << golden;
    }
    auto expected = Texture2D::LoadPNGFile(golden);
    ASSERT_TRUE(expected) << "missing golden picture " << golden << " (run with ZS_UPDATE_GOLDEN=1)";
    // The sizes are asserted first because the loop below reads both pictures at the same
    // coordinates.
    ASSERT_EQ(expected->width(), fb.width());
    ASSERT_EQ(expected->height(), fb.height());
    int diff = 0;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) {
            // Alpha is left out: a pixel counts as different when red, green or blue differs at
            // all.
            const Color32 a = fb.GetPixel(x, y), e = expected->GetPixel32(x, y);
            if (a.r != e.r || a.g != e.g || a.b != e.b) ++diff;
        }
    if (diff) {
        // The actual picture goes to the working directory, so the golden one is not overwritten.
        // The failure is reported once, with the count, rather than per pixel.
        const std::string actual = (std::filesystem::current_path() / "holes_torso_three.actual.png").string();
        fb.SavePNG(actual);
        ADD_FAILURE() << diff << " pixels differ from " << golden << "; the actual picture is " << actual;
    }
}
