// Renderer speed: one 1280x720 frame of 300 alpha-blended sprites of 64 to 256 pixels, a third
// of them turned, some tinted; the level's two opaque background panels magnified 2x; and the
// game's own kind of frame, 50 zombie bodies of 14 parts (skin, meat and bone sprites of 100
// pixels per unit, nearly all turned), plain, zoomed in as the kill camera does, or with bullet
// holes on every skin, which puts the skins through the holes shader's per-pixel path.
// Reports the frame time and its share of a 60 Hz frame (16.7 ms), and the frame's checksum as
// the label, so a change to the rasteriser shows whether it left the picture as it was.
// Each case runs on one thread and, as "_AllCores", with the frame's bands of rows shared out
// over every core of the machine (the picture is the same).
// Where pixman can do the same work (every case but the holes), the same items are also
// composited by pixman in the same run, frame for frame after ours, and "ratio" is our frame
// time over pixman's.
#include <benchmark/benchmark.h>

#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "content/art/BodyArt.h"
#include "content/art/BodyRig.h"
#include "content/art/LevelArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SortKey.h"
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
        r->SetSprite(Sprite::Create(
            tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())), {0.5f, 0.5f}, 64));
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

// The same frame through pixman: the items our pass draws for the camera, in its order, each
// composited over the frame with its texture transformed and filtered as ours would be (nearest
// where a texel covers a pixel or more, bilinear where the art is magnified). The items are
// collected once; only the compositing is timed, against our whole pass.
class PixmanPeer {
public:
    explicit PixmanPeer(const Camera& cam) {
        const Framebuffer& fb = Graphics::framebuffer();
        w_ = fb.width();
        h_ = fb.height();
        pixels_.assign(static_cast<size_t>(w_) * h_, 0u);
        dst_ = pixman_image_create_bits(PIXMAN_a8b8g8r8, w_, h_, pixels_.data(), w_ * 4);
        const Color32 bg = Color32::FromColor(cam.backgroundColor());
        clear_ = bg.r | (bg.g << 8) | (bg.b << 16) | (static_cast<uint32_t>(bg.a) << 24);
        DrawList list;
        SortingGroupIndex groups;
        list.applyRendererSorting = true;
        for (Renderer* r : Renderer::all()) {
            if (!r->isActiveAndEnabled()) continue;
            RendererKey(r, list.baseKey, groups);
            list.currentLayerID = r->sortingLayerID();
            list.currentOrder = r->sortingOrder();
            r->Submit(list, cam);
        }
        std::vector<uint32_t> order(list.entries.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
        std::sort(order.begin(), order.end(),
                  [&](uint32_t a, uint32_t b) { return KeyLess(list, list.entries[a], list.entries[b]); });
        const raster::DMat w2d = raster::DMat::From(Graphics::WorldToScreenMatrix(cam, w_, h_));
        for (uint32_t i : order) Add(list.entries[i].item, w2d);
    }
    ~PixmanPeer() {
        for (Job& j : jobs_) {
            pixman_image_unref(j.src);
            if (j.mask) pixman_image_unref(j.mask);
        }
        pixman_image_unref(dst_);
    }
    PixmanPeer(const PixmanPeer&) = delete;
    PixmanPeer& operator=(const PixmanPeer&) = delete;

    void Draw() {
        pixman_fill(pixels_.data(), w_, 32, 0, 0, w_, h_, clear_);
        for (const Job& j : jobs_)
            pixman_image_composite32(PIXMAN_OP_OVER, j.src, j.mask, dst_, j.sx, j.sy, 0, 0, j.x, j.y, j.w, j.h);
    }
    // Share of the pixels (in percent) where a channel of pixman's frame is more than 8 off ours.
    double DiffersPct() const {
        const std::vector<uint32_t>& ours = Graphics::framebuffer().pixels();
        size_t off = 0;
        for (size_t i = 0; i < ours.size() && i < pixels_.size(); ++i)
            for (int k = 0; k < 24; k += 8)
                if (std::abs(static_cast<int>((ours[i] >> k) & 255u) - static_cast<int>((pixels_[i] >> k) & 255u)) > 8) {
                    ++off;
                    break;
                }
        return 100.0 * static_cast<double>(off) / static_cast<double>(std::max<size_t>(1, ours.size()));
    }

private:
    struct Job {
        pixman_image_t* src;
        pixman_image_t* mask;
        int sx, sy;  // where the destination rectangle starts in the source's space
        int x, y, w, h;
    };

    void Add(const DrawItem& it, const raster::DMat& w2d) {
        if (!it.texture) return;
        const Texture2D::Device& dev = it.texture->device();
        if (dev.width <= 0 || dev.height <= 0) return;
        const raster::DMat M = w2d * raster::DMat::From(it.toWorld);
        const double xs[4] = {M.tx, M.a + M.tx, M.c + M.tx, M.a + M.c + M.tx};
        const double ys[4] = {M.ty, M.b + M.ty, M.d + M.ty, M.b + M.d + M.ty};
        // The pixels whose centres lie in the quad's box, as ours draws them.
        auto first = [](double v) { return static_cast<int>(std::ceil(v - 0.5)); };
        const int x0 = std::max(0, first(*std::min_element(xs, xs + 4)));
        const int x1 = std::min(w_, first(*std::max_element(xs, xs + 4)));
        const int y0 = std::max(0, first(*std::min_element(ys, ys + 4)));
        const int y1 = std::min(h_, first(*std::max_element(ys, ys + 4)));
        raster::DMat inv;
        if (x0 >= x1 || y0 >= y1 || !M.Invert(inv)) return;
        Rect r = it.source;
        if (!(r.width > 0 && r.height > 0))
            r = Rect(0, 0, static_cast<float>(dev.width), static_cast<float>(dev.height));
        const int ix0 = std::clamp(static_cast<int>(std::floor(r.x)), 0, dev.width - 1);
        const int iy0 = std::clamp(static_cast<int>(std::floor(r.y)), 0, dev.height - 1);
        const int ix1 = std::clamp(static_cast<int>(std::ceil(r.x + r.width)), ix0 + 1, dev.width);
        const int iy1 = std::clamp(static_cast<int>(std::ceil(r.y + r.height)), iy0 + 1, dev.height);
        // Device pixel -> texel of the source rectangle, which is its own image. Texture rows go
        // bottom first, so the image walks them from the top with a negative stride, which keeps
        // an upright sprite a plain translation (pixman's fastest paths).
        const int rows = iy1 - iy0;
        raster::DMat T = raster::DMat{r.width, 0, 0, r.height, r.x - ix0, r.y - iy0} * inv;
        T = {T.a, -T.b, T.c, -T.d, T.tx, rows - T.ty};
        auto* bits = const_cast<uint32_t*>(dev.premul.data()) + static_cast<size_t>(iy1 - 1) * dev.width + ix0;
        pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8b8g8r8, ix1 - ix0, rows, bits, -dev.width * 4);
        auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-6; };
        int sx = x0, sy = y0;
        if (std::fabs(T.a - 1) < 1e-6 && std::fabs(T.d - 1) < 1e-6 && T.b == 0 && T.c == 0 && whole(T.tx) && whole(T.ty)) {
            sx += static_cast<int>(std::round(T.tx));
            sy += static_cast<int>(std::round(T.ty));
        } else {
            pixman_transform_t t;
            pixman_transform_init_identity(&t);
            t.matrix[0][0] = pixman_double_to_fixed(T.a);
            t.matrix[0][1] = pixman_double_to_fixed(T.c);
            t.matrix[0][2] = pixman_double_to_fixed(T.tx);
            t.matrix[1][0] = pixman_double_to_fixed(T.b);
            t.matrix[1][1] = pixman_double_to_fixed(T.d);
            t.matrix[1][2] = pixman_double_to_fixed(T.ty);
            pixman_image_set_transform(src, &t);
            sx = x0;
            sy = y0;
        }
        const bool bilinear = it.texture->filterMode() != FilterMode::Point && std::sqrt(T.a * T.a + T.b * T.b) < 0.999;
        pixman_image_set_filter(src, bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
        // A tint as a solid mask of its alpha (pixman's component-alpha masks blend each channel
        // by its own factor, which is no tint, and fall off its fast paths).
        pixman_image_t* mask = nullptr;
        const float a = std::clamp(it.color.a, 0.0f, 1.0f);
        if (a < 1) {
            const pixman_color_t pc{0, 0, 0, static_cast<uint16_t>(std::lround(a * 65535.0f))};
            mask = pixman_image_create_solid_fill(&pc);
        }
        jobs_.push_back({src, mask, sx, sy, x0, y0, x1 - x0, y1 - y0});
    }

    int w_ = 0, h_ = 0;
    uint32_t clear_ = 0;
    std::vector<uint32_t> pixels_;
    pixman_image_t* dst_ = nullptr;
    std::vector<Job> jobs_;
};

// FNV-1a of the frame's pixels.
uint32_t FrameChecksum() {
    uint32_t h = 2166136261u;
    for (uint32_t p : Graphics::framebuffer().pixels())
        for (int k = 0; k < 4; ++k) h = (h ^ ((p >> (8 * k)) & 255u)) * 16777619u;
    return h;
}

int AllCores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

void Measure(benchmark::State& state, int threads, PixmanPeer* peer = nullptr) {
    Graphics::SetRenderThreads(threads);
    double oursMs = 0, peerMs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Graphics::RenderFrame();
        benchmark::DoNotOptimize(Graphics::framebuffer().pixels().data());
        oursMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (peer) {
            t0 = std::chrono::steady_clock::now();
            peer->Draw();
            peerMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
    }
    const double n = state.iterations() ? static_cast<double>(state.iterations()) : 1.0;
    state.counters["frame_ms"] = oursMs / n;
    state.counters["pct_of_16.7ms"] = oursMs / n / 16.7 * 100.0;
    state.counters["threads"] = Graphics::renderThreads();
    if (peer) {
        state.counters["pixman_ms"] = peerMs / n;
        state.counters["ratio"] = peerMs > 0 ? oursMs / peerMs : 0.0;
        state.counters["pixman_differs_pct"] = peer->DiffersPct();
    }
    char label[32];
    std::snprintf(label, sizeof label, "frame %08x", FrameChecksum());
    state.SetLabel(label);
}

void Frame300Sprites(benchmark::State& state, int threads) {
    TestWorld world;
    SetUpScene(state.range(0) != 0);
    PixmanPeer peer(*Camera::main());
    Measure(state, threads, &peer);
}
void BM_Frame300Sprites(benchmark::State& state) { Frame300Sprites(state, 1); }
void BM_Frame300Sprites_AllCores(benchmark::State& state) { Frame300Sprites(state, AllCores()); }
BENCHMARK(BM_Frame300Sprites)->Arg(0)->Arg(1)->ArgName("rotated")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300Sprites_AllCores)->Arg(0)->Arg(1)->ArgName("rotated")->Unit(benchmark::kMillisecond);

void Frame50Bodies(benchmark::State& state, int threads) {
    TestWorld world;
    const bool holes = state.range(0) != 0;
    SetUpBodies(world, holes, state.range(1) != 0);
    if (holes) {
        Measure(state, threads);  // the holes shader's per-pixel work has no pixman counterpart
        return;
    }
    PixmanPeer peer(*Camera::main());
    Measure(state, threads, &peer);
}
void BM_Frame50Bodies(benchmark::State& state) { Frame50Bodies(state, 1); }
void BM_Frame50Bodies_AllCores(benchmark::State& state) { Frame50Bodies(state, AllCores()); }
BENCHMARK(BM_Frame50Bodies)->Args({0, 0})->Args({1, 0})->Args({0, 1})->ArgNames({"holes", "zoom"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame50Bodies_AllCores)->Args({0, 0})->Args({1, 0})->Args({0, 1})->ArgNames({"holes", "zoom"})->Unit(benchmark::kMillisecond);

// The level's two opaque background panels (640 x 360 texels shown over 1280 x 720 pixels),
// side by side under the view, magnified 2x and drawn bilinear.
void FrameBackgrounds(benchmark::State& state, int threads) {
    TestWorld world;
    Screen::SetResolution(1280, 720);
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({3, 5.625f, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(5.625f);
    for (int i = 0; i < 2; ++i) {
        auto* g = GameObject::Create("Background");
        g->transform()->SetPosition({20.0f * static_cast<float>(i), 0, 0});
        g->AddComponent<SpriteRenderer>()->SetSprite(
            content::LevelBackground(content::LevelLook::Room, static_cast<uint32_t>(i)));
    }
    PixmanPeer peer(*Camera::main());
    Measure(state, threads, &peer);
}
void BM_FrameBackgrounds(benchmark::State& state) { FrameBackgrounds(state, 1); }
void BM_FrameBackgrounds_AllCores(benchmark::State& state) { FrameBackgrounds(state, AllCores()); }
BENCHMARK(BM_FrameBackgrounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBackgrounds_AllCores)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
