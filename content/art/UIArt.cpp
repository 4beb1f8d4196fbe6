/*
 * Draws the interface's greyscale shapes pixel by pixel and keeps one sprite of each in a shared
 * cache. Every picture function looks into that cache first; on a miss it hands Make a small
 * function giving grey and alpha for a pixel centre, and Make turns the result into a clamped,
 * bilinear texture with a sprite over it. Loading lists the same calls as steps, so running them
 * fills the cache ahead of use, and further steps request the glyphs of the text sizes.
 */
#include "content/art/UIArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/LoadingSteps.h"
#include "engine/ui/Font.h"

namespace content::uiart {

using engine::Color32;
using engine::SpritePtr;
using engine::Texture2D;

namespace {

// Coverage of a rounded rectangle w x h with corner radius r at pixel centre (x, y).
float RoundRect(float x, float y, float w, float h, float r) {
    // Clamping to the corner centres makes d a signed distance along the sides and in the corners
    // alike, and 0.5 - d fades over one pixel. For 32 x 32 with r 10, (0.5, 16) has d = -0.5 and
    // coverage 1, while (0.5, 0.5) has d of about 3.4 and coverage 0.
    float cx = std::fmin(std::fmax(x, r), w - r), cy = std::fmin(std::fmax(y, r), h - r);
    float d = std::hypot(x - cx, y - cy) - r;  // < 0 inside
    return std::fmin(1.0f, std::fmax(0.0f, 0.5f - d));
}

// Clamps before scaling, so a value outside 0..1 saturates instead of wrapping round in the byte;
// 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f)); }

// A texture from a per-pixel function returning grey and alpha (0..1).
SpritePtr Make(int w, int h, float border, const std::function<void(float, float, float&, float&)>& px,
               float pivotX = 0.5f, float pivotY = 0.5f) {
    auto tex = Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false, "UIArt");
    std::vector<Color32> p(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float g = 1, a = 0;
            px(x + 0.5f, y + 0.5f, g, a);
            p[static_cast<size_t>(y * w + x)] = Color32{Byte(g), Byte(g), Byte(g), Byte(a)};
        }
    tex->SetPixels32(p);
    tex->SetFilterMode(engine::FilterMode::Bilinear);
    tex->SetWrapMode(engine::TextureWrapMode::Clamp);
    tex->Apply(false);
    // The border is in texture pixels and must cover the shape's corner radius, or stretching
    // would distort the round corners.
    return engine::Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {pivotX, pivotY}, 100, 0,
                                  engine::SpriteMeshType::FullRect, {border, border, border, border});
}

struct Cache {
    SpritePtr panel, button, track, fill, handle, check;
};
Cache& C() {
    static Cache c;
    return c;
}

}  // namespace

SpritePtr Panel() {
    if (!C().panel)
        C().panel = Make(32, 32, 12, [](float x, float y, float& g, float& a) {
            a = RoundRect(x, y, 32, 32, 10);
            // One inside the inset shape and falling to zero outside it, which leaves a rim of
            // 0.75 grey around a white face.
            float rim = RoundRect(x - 2, y - 2, 28, 28, 8);
            g = 0.75f + 0.25f * rim;
        });
    return C().panel;
}

SpritePtr Button() {
    if (!C().button)
        C().button = Make(48, 48, 14, [](float x, float y, float& g, float& a) {
            a = RoundRect(x, y, 48, 48, 12);
            float inner = RoundRect(x - 3, y - 3, 42, 42, 9);
            float shade = 0.82f + 0.18f * (y / 48.0f);  // lighter towards the top
            // Blends from the rim's 0.55 to the shaded face; halfway up, shade is 0.91.
            g = 0.55f + (shade - 0.55f) * inner;
        });
    return C().button;
}

SpritePtr SliderTrack() {
    if (!C().track)
        C().track = Make(24, 16, 7, [](float x, float y, float& g, float& a) {
            a = RoundRect(x, y, 24, 16, 7);
            g = 0.45f + 0.1f * (1 - y / 16.0f);
        });
    return C().track;
}

SpritePtr SliderFill() {
    if (!C().fill)
        C().fill = Make(24, 16, 7, [](float x, float y, float& g, float& a) {
            a = RoundRect(x, y, 24, 16, 7);
            g = 0.85f + 0.15f * (y / 16.0f);
        });
    return C().fill;
}

SpritePtr SliderHandle() {
    if (!C().handle)
        C().handle = Make(32, 32, 0, [](float x, float y, float& g, float& a) {
            float d = std::hypot(x - 16, y - 16);
            // Opaque up to 14.5 pixels from the centre and gone at 15.5, a soft edge one pixel
            // wide.
            a = std::fmin(1.0f, std::fmax(0.0f, 15.5f - d));
            g = d > 12.5f ? 0.6f : 0.92f + 0.08f * (y / 32.0f);
        });
    return C().handle;
}

SpritePtr Checkmark() {
    if (!C().check)
        C().check = Make(32, 32, 0, [](float x, float y, float& g, float& a) {
            // Distance to the two strokes of a tick: (6, 16)-(13, 8) and (13, 8)-(27, 25).
            auto seg = [](float px, float py, float ax, float ay, float bx, float by) {
                float vx = bx - ax, vy = by - ay, t = ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy);
                // Keeps the nearest point on the stroke itself, which rounds its ends.
                t = std::fmin(1.0f, std::fmax(0.0f, t));
                return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
            };
            float d = std::fmin(seg(x, y, 6, 16, 13, 8), seg(x, y, 13, 8, 27, 25));
            a = std::fmin(1.0f, std::fmax(0.0f, 3.0f - d));
            g = 1;
        });
    return C().check;
}

// One step per art piece, then one per text size and style (Latin and Cyrillic letters).
game::IScreenLoadingGame* Loading() {
    static LoadingSteps loader([] {
        LoadingSteps::Steps v{[] { Panel(); },      [] { Button(); },       [] { SliderTrack(); },
                              [] { SliderFill(); }, [] { SliderHandle(); }, [] { Checkmark(); }};
        // Two styles by six sizes add twelve steps to the six pictures, eighteen in all.
        for (engine::FontStyle style : {engine::FontStyle::Normal, engine::FontStyle::Bold})
            for (int px : {18, 20, 24, 28, 32, 40})
                v.push_back([style, px] {
                    // Without a font for the style the step returns and does no work.
                    engine::Font* f = engine::Font::Get(style);
                    if (!f) return;
                    static const std::u32string letters = engine::DecodeUtf8(
                        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:;!?-+%()/ "
                        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
                    for (char32_t c : letters) f->GetGlyph(c, px);
                });
        return v;
    });
    return &loader;
}

}  // namespace content::uiart
