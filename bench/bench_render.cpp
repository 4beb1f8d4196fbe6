// Renderer speed: one 1280x720 frame of 300 alpha-blended sprites of 64 to 256 pixels, a third
// of them turned, some tinted; and the game's own kind of frame, 50 zombie bodies of 14 parts
// (skin, meat and bone sprites of 100 pixels per unit, nearly all turned), plain or with bullet
// holes on every skin, which puts the skins through the holes shader's per-pixel path.
// Reports the frame time and its share of a 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "content/art/BodyArt.h"
#include "content/art/BodyRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/damage/SpriteHoles.h"

using namespace engine;

namespace {

// A soft disc whose inside is partly translucent, so most pixels go through blending.
TexturePtr SoftDisc(int size, Color32 c, uint32_t seed) {
    auto t = Texture2D::Create(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r, d = std::sqrt(dx * dx + dy * dy) / r;
            float edge = std::clamp((1.0f - d) * 6.0f, 0.0f, 1.0f);
            uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u) ^ seed;
            float inner = 0.55f + 0.45f * static_cast<float>(h % 100) / 99.0f;
            t->SetPixel32(x, y, {c.r, c.g, c.b, static_cast<uint8_t>(255.0f * edge * inner)});
        }
    t->Apply();
    return t;
}

void SetUpScene(bool rotate) {
    Screen::SetResolution(1280, 720);
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(5.625f);  // 64 pixels per unit
    Random::InitState(7);
    std::vector<TexturePtr> textures;
    for (int i = 0; i < 16; ++i) {
        int size = 64 + i * 12;  // 64 .. 244
        textures.push_back(SoftDisc(size, {static_cast<uint8_t>(40 + i * 13), static_cast<uint8_t>(200 - i * 9), 120, 255},
                                    static_cast<uint32_t>(i)));
    }
    textures.push_back(SoftDisc(256, {230, 230, 230, 255}, 99));
    for (int i = 0; i < 300; ++i) {
        const TexturePtr& tex = textures[static_cast<size_t>(i) % textures.size()];
        auto* go = GameObject::Create("s");
        go->transform()->SetPosition({Random::Range(-10.0f, 10.0f), Random::Range(-5.6f, 5.6f), 0});
        if (rotate && i % 3 == 0) go->transform()->SetEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                                    {0.5f, 0.5f}, 64));
        if (i % 4 == 0) r->SetColor(Color(1, 0.8f, 0.8f, 0.85f));
        r->SetSortingOrder(i % 7);
    }
}

// 50 bodies over the game's view (5.62 units half height, 64 pixels per unit), in looks,
// leaning or lying, limbs bent; with `holes` three bullet holes in every skin. `zoom` moves
// the camera in as the kill camera does (1.8 units: 200 pixels per unit), so the art is
// magnified and drawn bilinear.
void SetUpBodies(TestWorld& world, bool holes, bool zoom = false) {
    Screen::SetResolution(1280, 720);
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(zoom ? Vector3{-2.5f, -1.5f, -10} : Vector3{0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(zoom ? 1.8f : 5.62f);
    Random::InitState(11);
    std::vector<content::BodyRig> bodies;
    for (int i = 0; i < 50; ++i) {
        content::BodyRig rig = content::BuildZombieBody(
            nullptr, {Random::Range(-9.5f, 9.5f), Random::Range(-5.0f, 2.0f), 0}, i % content::kBodyLooks);
        const float lean = (i % 5 == 0) ? Random::Range(70.0f, 100.0f) : Random::Range(-15.0f, 15.0f);
        rig.root->transform()->SetEulerAngles({0, 0, lean});
        for (auto& p : rig.parts) {
            Vector3 e = p.object->transform()->localEulerAngles();
            p.object->transform()->SetLocalEulerAngles({0, 0, e.z + Random::Range(-25.0f, 25.0f)});
        }
        bodies.push_back(rig);
    }
    world.Step();  // the bodies' areas set themselves up
    if (!holes) return;
    const content::BodyArt& art = content::GetBodyArt();
    for (auto& rig : bodies)
        for (auto& p : rig.parts) {
            const Bounds b = p.skin->localBounds();  // in the part's own space, so the holes land on it
            for (int k = 0; k < 3; ++k) {
                game::SpriteHoles::lastHoleTime = -1;  // each hole its own shot
                const Vector3 at = p.skin->transform()->TransformPoint(
                    {b.center.x + b.extents.x * (k - 1) * 0.4f, b.center.y + b.extents.y * (1 - k) * 0.4f, 0});
                game::SpriteHoles::AddHole(p.skin, {at.x, at.y}, art.skinHolesMaterial, {-8, 1}, false);
            }
        }
}

void Measure(benchmark::State& state) {
    double totalMs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Graphics::RenderFrame();
        benchmark::DoNotOptimize(Graphics::framebuffer().pixels().data());
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double frameMs = state.iterations() ? totalMs / static_cast<double>(state.iterations()) : 0.0;
    state.counters["frame_ms"] = frameMs;
    state.counters["pct_of_16.7ms"] = frameMs / 16.7 * 100.0;
}

void BM_Frame300Sprites(benchmark::State& state) {
    TestWorld world;
    SetUpScene(state.range(0) != 0);
    Measure(state);
}
BENCHMARK(BM_Frame300Sprites)->Arg(0)->Arg(1)->ArgName("rotated")->Unit(benchmark::kMillisecond);

void BM_Frame50Bodies(benchmark::State& state) {
    TestWorld world;
    SetUpBodies(world, state.range(0) != 0, state.range(1) != 0);
    Measure(state);
}
BENCHMARK(BM_Frame50Bodies)->Args({0, 0})->Args({1, 0})->Args({0, 1})->ArgNames({"holes", "zoom"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
