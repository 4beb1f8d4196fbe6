/*
 * Paints a boarded wall pixel by pixel in four stages of damage and assembles the game object that
 * shows it. DrawFrame paints one stage, BarricadeFrames paints the set on its first call and keeps
 * it, and BuildBarricade gives that set to a sprite animator on a child object. The collider, the
 * audio source and the game::ZombieBarricade component sit on the root, and the component is
 * handed pointers to the parts it drives.
 */
#include "content/art/barricade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/Layers.h"
#include "content/audio/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AnimatorSprite.h"
#include "game/player/PlayerMove.h"
#include "game/zombies/ZombieBarricade.h"

namespace content {

namespace {

// At that scale the wall is 0.96 by 2.6 units. BuildBarricade repeats the height in its collider,
// so change both together.
constexpr int kW = 96, kH = 260;  // pixels; 100 per unit
constexpr int kFrames = 4;

engine::Color32 Shade(engine::Color32 c, float k) {
    auto f = [k](uint8_t v) { return static_cast<uint8_t>(std::clamp(static_cast<int>(v * k), 0, 255)); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// One frame: two posts, five boards; from frame 1 on the boards crack, tilt and drop out.
engine::SpritePtr DrawFrame(int frame) {
    std::vector<engine::Color32> px(static_cast<size_t>(kW) * kH, {0, 0, 0, 0});
    // Seeding by frame number gives a frame the same grain in whatever order the frames are drawn.
    engine::RandomGenerator rng(1234 + static_cast<uint32_t>(frame));
    auto put = [&](int x, int y, engine::Color32 c) {
        if (x >= 0 && x < kW && y >= 0 && y < kH) px[static_cast<size_t>(y) * kW + x] = c;
    };
    const engine::Color32 post{72, 52, 34, 255}, board{128, 94, 58, 255}, nail{40, 40, 44, 255};
    for (int side : {10, kW - 22})
        for (int y = 0; y < kH - 6; ++y)
            for (int x = side; x < side + 12; ++x)
                put(x, y, Shade(post, (x - side) < 2 || (x - side) > 9 ? 0.7f : 1.0f));
    for (int b = 0; b < 5; ++b) {
        // Boards with an index below `lost` are skipped: frames 0 and 1 keep all five, frame 2
        // keeps boards 2 to 4 and frame 3 only the top one.
        const int lost = frame >= 3 ? 4 : frame == 2 ? 2 : frame == 1 ? 0 : -1;
        if (b < lost) continue;  // boards fallen out from the bottom up
        const float tilt = frame == 0 ? 0 : (b % 2 ? 0.08f : -0.06f) * static_cast<float>(frame);
        const int y0 = 30 + b * 44;
        for (int x = 2; x < kW - 2; ++x) {
            // Columns slide up or down about the middle, which tilts the board without a rotation.
            // In frame 3 the top board has tilt -0.18, so column 2 rises 8 pixels and column 93
            // sinks 8.
            const int off = static_cast<int>(tilt * static_cast<float>(x - kW / 2));
            // The gap is 2 * frame - 1 columns wide (1, 3, then 5) and sits 9 pixels further right
            // on each higher board, so the cracks do not line up.
            const bool crack = frame > 0 && std::abs(x - (30 + b * 9)) < frame;
            for (int y = 0; y < 26; ++y) {
                if (crack && y > 6 && y < 20) continue;
                float k = 0.9f + 0.1f * std::sin(static_cast<float>(x) * 0.45f + static_cast<float>(b));
                if (y < 2 || y > 23) k *= 0.65f;
                k *= 0.92f + 0.08f * rng.value();
                put(x, y0 + y + off, Shade(board, k));
            }
        }
        for (int nx : {16, kW - 16})
            for (int dy = 10; dy < 14; ++dy)
                for (int dx = -1; dx <= 1; ++dx) put(nx + dx, y0 + dy, nail);
    }
    auto t = engine::Texture2D::Create(kW, kH);
    t->SetPixels32(px);
    t->SetFilterMode(engine::FilterMode::Point);
    t->Apply();
    auto s = engine::Sprite::Create(t, engine::Rect(0, 0, kW, kH), {0.5f, 0.0f}, 100);
    s->SetName("barricade" + std::to_string(frame));
    return s;
}

}  // namespace

const std::vector<engine::SpritePtr>& BarricadeFrames() {
    static const std::vector<engine::SpritePtr> frames = [] {
        std::vector<engine::SpritePtr> f;
        for (int i = 0; i < kFrames; ++i) f.push_back(DrawFrame(i));
        return f;
    }();
    return frames;
}

game::ZombieBarricade* BuildBarricade(engine::Transform* parent, engine::Vector3 position, game::PlayerMove* player,
                                      float targetPositionX, engine::Transform* canvas) {
    // Opened before the first object is created and held until the return, so the fields below are
    // filled in while the build is still open.
    engine::BuildScope scope;
    auto* root = engine::GameObject::Create("Barricade", parent);
    root->layer = layer::kProps;
    root->transform()->SetPosition(position);
    auto* box = root->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.9f, 2.6f});
    box->SetOffset({0, 1.3f});
    auto* source = root->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;

    auto* wallObj = engine::GameObject::Create("wall", root->transform());
    auto* wr = wallObj->AddComponent<engine::SpriteRenderer>();
    // The whole wall is set by hand because the break animation is told not to play at start.
    wr->SetSprite(BarricadeFrames().front());
    wr->SetSortingLayerName("BackProps");
    auto* wall = wallObj->AddComponent<game::AnimatorSprite>();
    game::AnimationSprite breakAnim;
    breakAnim.name = "break";
    breakAnim.frames = BarricadeFrames();
    wall->animations = {breakAnim};
    wall->initialAnimation = "break";
    wall->playStart = false;
    wall->loop = false;
    wall->speed = 12;

    auto* b = root->AddComponent<game::ZombieBarricade>();
    b->player = player;
    b->targetPositionX = targetPositionX;
    b->animatorWall = wall;
    b->sourceAudio = source;
    b->soundDamage = Sounds::Get("barricade_hit");
    b->soundBreak = Sounds::Get("hit_wood");
    b->angleBreak = 6;

    // Without a canvas, `indicatorHealth` is not assigned here. The indicator is a child of the
    // canvas, not of the barricade.
    if (canvas) {
        auto* indicator = engine::GameObject::Create("BarricadeHealth", canvas);
        auto* irt = indicator->AddComponent<engine::RectTransform>();
        irt->SetAnchors({0.5f, 1}, {0.5f, 1});
        irt->SetSizeDelta({240, 18});
        irt->SetAnchoredPosition({0, -40});
        indicator->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
        auto* bar = engine::GameObject::Create("bar", indicator->transform());
        auto* rt = bar->AddComponent<engine::RectTransform>();
        // Stretched anchors make the size relative to the parent: 240 by 18 less 4 each way is 236
        // by 14. The left pivot keeps that edge in place when the bar is scaled.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetPivot({0, 0.5f});
        rt->SetSizeDelta({-4, -4});
        bar->AddComponent<engine::Image>();
        b->indicatorHealth = rt;
    }
    return b;
}

}  // namespace content
