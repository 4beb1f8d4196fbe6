/*
 * Paints its textures pixel by pixel in code, wraps them as sprites and builds a small physics
 * scene from them: camera, room, floor, two walls and three hinged chains. The Make functions
 * share one pattern: fill a row-major buffer whose row 0 is the bottom, upload it, then pass the
 * texture to WholeSprite with a pivot and a scale. One seed feeds them all, and each layer of
 * noise shifts it a little. Sizes in the physics code are derived from the same pixel sizes, so a
 * change to the link texture must be carried over to the pins and colliders.
 */
#include "content/scenes/DemoScene.h"

#include <algorithm>
#include <cmath>

#include "content/Layers.h"
#include "content/art/PixelNoise.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

using namespace engine;

namespace {

// Applies the texture here, so callers must have set its pixels first. The pivot is a fraction of
// the texture and ppu is pixels per world unit: 640 pixels at 32 make 20 units.
SpritePtr WholeSprite(const TexturePtr& t, Vector2 pivot, float ppu, const char* name) {
    t->SetName(name);
    t->Apply();
    auto s = Sprite::Create(t, Rect(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())), pivot, ppu);
    s->SetName(name);
    return s;
}

// A dim room: a plastered wall with panels, a skirting board and a night window.
SpritePtr MakeBackground(uint32_t seed) {
    const int W = 640, H = 360;
    auto t = Texture2D::Create(W, H);
    std::vector<Color32> px(static_cast<size_t>(W) * H);
    const Color32 wallLow{38, 44, 40, 255}, wallHigh{58, 64, 58, 255}, panel{30, 34, 32, 255};
    const int winX0 = 380, winX1 = 520, winY0 = 150, winY1 = 290;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float g = static_cast<float>(y) / H;
            // Integer division gives every 3x3 block of pixels the same noise, which reads as
            // plaster and not as static.
            Color32 c = Mix(wallLow, wallHigh, g * 0.8f + PixelHash01(x / 3, y / 3, seed) * 0.12f);
            if (y < 70) c = Mix(panel, wallLow, PixelHash01(x / 6, y, seed + 1) * 0.25f);  // wainscot
            if (y == 70 || y == 71) c = {22, 24, 22, 255};
            if (y < 70 && x % 80 < 2) c = {24, 27, 25, 255};
            // Stains run down from the ceiling.
            float stain = PixelHash01(x / 14, 0, seed + 2);
            // The hash depends on the column only, so a stain is a strip 14 pixels wide. A
            // stronger value also reaches lower: 0.9 gives 144, so the strip runs from the ceiling
            // down to y = 177.
            if (stain > 0.82f && y > H - 40 - static_cast<int>(stain * 160) && y > 72)
                c = Mix(c, {30, 30, 20, 255}, 0.35f);
            // Tested last, so the window covers any stain or shading already chosen for the pixel.
            if (x >= winX0 && x < winX1 && y >= winY0 && y < winY1) {
                bool frame = x < winX0 + 6 || x >= winX1 - 6 || y < winY0 + 6 || y >= winY1 - 6 ||
                             std::abs(x - (winX0 + winX1) / 2) < 3 || std::abs(y - (winY0 + winY1) / 2) < 3;
                if (frame) c = {26, 22, 18, 255};
                else {
                    float dx = static_cast<float>(x - 480), dy = static_cast<float>(y - 255);
                    float moon = std::sqrt(dx * dx + dy * dy);
                    c = Mix({14, 20, 38, 255}, {22, 32, 58, 255}, static_cast<float>(y - winY0) / (winY1 - winY0));
                    // The disc has radius 14. The halo fades outwards from a weight of about 0.43
                    // at its rim to 0 at 40 pixels.
                    if (moon < 14) c = {196, 200, 180, 255};
                    else if (moon < 40) c = Mix(c, {90, 96, 110, 255}, (40 - moon) / 60.0f);
                    if (PixelHash01(x, y, seed + 3) > 0.996f) c = {160, 170, 190, 255};
                }
            }
            px[static_cast<size_t>(y) * W + x] = c;
        }
    t->SetPixels32(px);
    return WholeSprite(t, {0.5f, 0.0f}, 32, "demo-room");
}

// Floor boards with dark seams; the top edge is the floor line.
SpritePtr MakeFloor(uint32_t seed) {
    const int W = 640, H = 48;
    auto t = Texture2D::Create(W, H);
    std::vector<Color32> px(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Boards are counted from the top edge, 12 pixels each, so the 48 rows make four
            // boards.
            int row = (H - 1 - y) / 12;
            // Each board is shifted by its own 0 to 90 pixels, so the end seams, 110 pixels apart,
            // do not line up between boards.
            int shift = static_cast<int>(PixelHash01(row, 7, seed) * 90);
            bool seam = (H - 1 - y) % 12 == 0 || (x + shift) % 110 == 0;
            float grain = PixelHash01(x / 9, y, seed + row) * 0.3f + PixelHash01(x, y / 2, seed) * 0.1f;
            Color32 c = Mix({58, 40, 28, 255}, {84, 60, 40, 255}, grain);
            if (seam) c = {28, 20, 14, 255};
            // Must follow the seam test: the top row, y = 47, also counts as a seam and would
            // otherwise stay dark.
            if (y >= H - 2) c = {104, 80, 56, 255};  // worn top edge
            px[static_cast<size_t>(y) * W + x] = c;
        }
    t->SetPixels32(px);
    return WholeSprite(t, {0.5f, 1.0f}, 32, "demo-floor");
}

// One chain link: a rounded bar with a dark outline, soft shading and a hole at each end.
SpritePtr MakeLink(Color32 base, uint32_t seed, const char* name) {
    const int W = 26, H = 68;
    auto t = Texture2D::Create(W, H);
    // Starts fully transparent, so pixels skipped below, outside the bar or inside a hole, stay
    // clear.
    std::vector<Color32> px(static_cast<size_t>(W) * H, Color32{0, 0, 0, 0});
    const float r = W * 0.5f;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float cx = x + 0.5f, cy = y + 0.5f;
            // Clamping to 13..55 makes d the sideways distance along the straight part and the
            // distance to the end's centre beyond it, which rounds the ends. For cy = 5.5 the
            // nearest centre point is at 13.
            float ny = std::clamp(cy, r, H - r);  // distance to the bar's centre line
            float d = std::sqrt((cx - r) * (cx - r) + (cy - ny) * (cy - ny));
            if (d > r) continue;
            float holeD = std::min(std::hypot(cx - r, cy - r), std::hypot(cx - r, cy - (H - r)));
            if (holeD < 4.0f) continue;
            Color32 c;
            if (d > r - 2.0f || holeD < 5.5f) c = {20, 16, 14, 255};
            else {
                // Brightest at cx = 10, three pixels left of the middle, where shade is 1 before
                // noise; it falls off as a parabola to both sides.
                float shade = 0.55f + 0.45f * (1.0f - (cx - r + 3) * (cx - r + 3) / (r * r));
                shade += (PixelHash01(x, y, seed) - 0.5f) * 0.08f;
                c = Mix({20, 16, 14, 255}, base, shade);
                if (cx < r - 3 && cx > r - 6) c = Mix(c, {255, 255, 255, 255}, 0.18f);  // highlight
            }
            float edge = Mathf::Clamp01(r - d);  // soft outer edge
            // Alpha climbs from a quarter at the rim to full 0.75 pixels inside it.
            c.a = static_cast<uint8_t>(255.0f * std::min(1.0f, edge + 0.25f));
            px[static_cast<size_t>(y) * W + x] = c;
        }
    t->SetPixels32(px);
    return WholeSprite(t, {0.5f, 0.5f}, 64, name);
}

// Adds a collider but no rigidbody, so the box is fixed scenery for the links to land on. pos is
// the centre and size the full width and height.
GameObject* StaticBox(const char* name, Vector2 pos, Vector2 size) {
    auto* go = GameObject::Create(name);
    go->layer = content::layer::kLevel;
    go->transform()->SetPosition({pos.x, pos.y, 0});
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
}

}  // namespace

void BuildDemoScene() {
    BuildScope scope;
    const uint32_t seed = static_cast<uint32_t>(Random::Range(0, 1 << 30));

    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 4.6f, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Half the view height: with the camera at y = 4.6 the view spans about -1.02 to 10.22,
    // leaving a strip of floor below y = 0.
    cam->SetOrthographicSize(5.62f);
    cam->SetBackgroundColor(Color::FromHex(0x101214));

    auto* room = GameObject::Create("Room");
    room->transform()->SetPosition({0, 0, 0});
    auto* roomR = room->AddComponent<SpriteRenderer>();
    roomR->SetSprite(MakeBackground(seed));
    roomR->SetSortingLayerName("Background");
    room->transform()->SetLocalScale({1.05f, 1.05f, 1});

    // Centred at -0.75 and 1.5 high, so its top lies at y = 0, where the room's bottom pivot and
    // the floor art's top pivot also meet.
    auto* floor = StaticBox("Floor", {0, -0.75f}, {40, 1.5f});
    auto* floorArt = GameObject::Create("FloorArt", floor->transform());
    floorArt->transform()->SetLocalPosition({0, 0.75f, 0});
    auto* fr = floorArt->AddComponent<SpriteRenderer>();
    fr->SetSprite(MakeFloor(seed));
    fr->SetSortingLayerName("Floor");
    StaticBox("WallLeft", {-10.5f, 6}, {1, 14});
    StaticBox("WallRight", {10.5f, 6}, {1, 14});

    // Chains drop one above the other so they land on each other and pile up.
    const Color32 tones[] = {{150, 150, 160, 255}, {170, 120, 70, 255}, {110, 140, 110, 255}};
    const char* names[] = {"demo-link-steel", "demo-link-copper", "demo-link-green"};
    const int links = 8;
    // Distance from a link's centre to either hole. The holes sit 13 pixels from the ends of a
    // 68-pixel link, so pin is (34 - 13) / 64, about 0.328 units.
    const float linkLen = 68.0f / 64.0f, pin = linkLen * 0.5f - 13.0f / 64.0f;
    // Runs on across all chains, so no two links share a sorting order.
    int order = 0;
    for (int c = 0; c < 3; ++c) {
        SpritePtr sprite = MakeLink(tones[c], seed + static_cast<uint32_t>(c), names[c]);
        auto* chain = GameObject::Create("Chain" + std::to_string(c));
        const float x0 = -2.6f + c * 0.9f + Random::Range(-0.3f, 0.3f);
        const float y0 = 7.5f + c * 3.5f;
        const float tilt = Random::Range(35.0f, 70.0f) * (c % 2 ? -1.0f : 1.0f);
        Rigidbody2D* prev = nullptr;
        Vector2 joint{x0, y0};
        for (int i = 0; i < links; ++i) {
            auto* link = GameObject::Create("Link" + std::to_string(i), chain->transform());
            link->layer = content::layer::kProps;
            // Each link hangs from the previous one's lower pin, turned by the chain's tilt.
            const float a = (tilt + Random::Range(-12.0f, 12.0f)) * Mathf::Deg2Rad;
            // Straight down turned by a; at a = 0 it is (0, -1). The jitter is added to the
            // chain's tilt afresh for each link, so it does not build up along the chain.
            Vector2 down{std::sin(a), -std::cos(a)};
            Vector2 centre = joint + down * pin;
            link->transform()->SetPosition({centre.x, centre.y, 0});
            link->transform()->SetEulerAngles({0, 0, a * Mathf::Rad2Deg});
            auto* r = link->AddComponent<SpriteRenderer>();
            r->SetSprite(sprite);
            r->SetSortingLayerName("Bodies");
            r->SetSortingOrder(order++);
            auto* body = link->AddComponent<Rigidbody2D>();
            body->SetMass(0.4f);
            body->SetAngularDrag(0.3f);
            // Two pixels smaller than the sprite on every side: 22 by 64 pixels out of 26 by 68.
            link->AddComponent<BoxCollider2D>()->SetSize({22.0f / 64.0f, linkLen - 4.0f / 64.0f});
            // The first link has no predecessor and is pinned to nothing, so the whole chain
            // falls. For the others the anchor is the upper hole, which already lies on the
            // previous link's lower hole.
            if (prev) {
                auto* hinge = link->AddComponent<HingeJoint2D>();
                hinge->SetConnectedBody(prev);
                hinge->SetAnchor({0, pin});
            }
            prev = body;
            // Moves on to this link's lower hole, where the next link's upper hole goes.
            joint = centre + down * pin;
        }
    }
}

}  // namespace content
