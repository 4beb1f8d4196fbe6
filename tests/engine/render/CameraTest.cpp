// Orthographic camera: screen and world points, the main camera, sprite bounds.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

TEST(Camera, ScreenAndWorldPointsMapBothWays) {
    TestWorld world;
    // The picture is 720 pixels high and shows 2 * 5.62 world units, so one unit is about 64.06
    // pixels. The expected values below rest on this.
    Screen::SetResolution(1280, 720);
    auto* go = GameObject::Create("cam");
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(5.62f);
    go->transform()->SetPosition({3, 1, -10});
    EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-6f);

    Vector3 centre = cam->WorldToScreenPoint({3, 1, 0});
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    // The screen point's z is the distance in front of the camera: from -10 to 0 is 10.
    // ScreenToWorldPoint takes the same distance back in z.
    EXPECT_NEAR(centre.z, 10, 1e-5f);
    Vector3 top = cam->WorldToScreenPoint({3, 1 + 5.62f, 0});
    EXPECT_NEAR(top.y, 720, 1e-2f);
    // Screen origin is the bottom left corner: half the width is 5.62 * 16 / 9, about 9.99 units,
    // so the corner lies near (-6.99, -4.62).
    Vector3 w = cam->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(w.x, 3 - 5.62f * 16.0f / 9.0f, 1e-4f);
    EXPECT_NEAR(w.y, 1 - 5.62f, 1e-4f);
    EXPECT_NEAR(w.z, 0, 1e-5f);

    go->transform()->SetEulerAngles({0, 0, 90});  // a turned camera turns the picture
    Vector3 right = cam->WorldToScreenPoint({3, 2, 0});
    // The point one unit above the camera now lies along its right-hand axis, so it lands about
    // 64.06 pixels right of the centre, near x = 704.06.
    EXPECT_NEAR(right.x, 640 + 720.0f / (2 * 5.62f), 1e-2f);
    EXPECT_NEAR(right.y, 360, 1e-2f);
    Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({-2, 7, 0}));
    EXPECT_NEAR(back.x, -2, 1e-3f);
    EXPECT_NEAR(back.y, 7, 1e-3f);
}

// The tag outranks creation order, but only among enabled cameras: once b is disabled, a is the
// main camera again although b keeps its tag.
TEST(Camera, MainIsTheTaggedOneElseTheFirstEnabled) {
    TestWorld world;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* a = GameObject::Create("a")->AddComponent<Camera>();
    auto* bgo = GameObject::Create("b");
    auto* b = bgo->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), a);
    bgo->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
}

TEST(SpriteRenderer, WorldBoundsFollowPivotScaleRotationAndFlip) {
    TestWorld world;
    auto tex = Texture2D::Create(40, 20);
    auto sprite = Sprite::Create(tex, Rect(0, 0, 40, 20), {0.25f, 0}, 10);
    ASSERT_TRUE(sprite);
    // The pivot is given as a fraction of the rect and read back in pixels: 0.25 * 40 = 10.
    EXPECT_EQ(sprite->pivot(), (Vector2{10, 0}));
    auto* go = GameObject::Create("s");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    go->transform()->SetPosition({1, 1, 0});
    // At 10 pixels per unit the sprite is 4 by 2 units, with 1 unit left of the pivot and 3 right
    // of it. Placed at (1, 1), it spans x 0 to 4 and y 1 to 3.
    Bounds b = r->bounds();
    EXPECT_EQ(b.min(), (Vector3{0, 1, 0}));
    EXPECT_EQ(b.max(), (Vector3{4, 3, 0}));
    r->SetFlipX(true);  // mirrored about the pivot
    EXPECT_EQ(r->bounds().min(), (Vector3{-2, 1, 0}));
    EXPECT_EQ(r->bounds().max(), (Vector3{2, 3, 0}));
    r->SetFlipX(false);
    go->transform()->SetLocalScale({2, 1, 1});
    go->transform()->SetEulerAngles({0, 0, 90});
    // Scale applies before rotation: local x runs from -2 to 6 and y from 0 to 2. The quarter turn
    // makes x into y and y into -x, and adding the position gives x -1 to 1 and y -1 to 7.
    b = r->bounds();
    EXPECT_NEAR(b.min().x, -1, 1e-5f);
    EXPECT_NEAR(b.max().x, 1, 1e-5f);
    EXPECT_NEAR(b.min().y, -1, 1e-5f);
    EXPECT_NEAR(b.max().y, 7, 1e-5f);

    // Creation gives an empty pointer for a rect past the texture (30 + 20 > 40), a rect without
    // width, zero pixels per unit, or no texture.
    EXPECT_FALSE(Sprite::Create(tex, Rect(30, 0, 20, 20), {0.5f, 0.5f}, 100));
    EXPECT_FALSE(Sprite::Create(tex, Rect(0, 0, 0, 20), {0.5f, 0.5f}, 100));
    EXPECT_FALSE(Sprite::Create(tex, Rect(0, 0, 10, 10), {0.5f, 0.5f}, 0));
    EXPECT_FALSE(Sprite::Create(nullptr, Rect(0, 0, 10, 10), {0.5f, 0.5f}, 100));
}
