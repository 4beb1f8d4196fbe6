// Shaders are C++ functions registered by name. The rasteriser calls a shader's `begin` once
// per drawn quad with a ShaderContext (material, sprite texture, tint, placement); `begin`
// reads the material's properties it needs and returns a PixelFunction, which is then called
// for every covered pixel with the pixel's texture coordinate and world position and returns
// the pixel's colour, straight alpha, before blending over the frame.
//
//     ShaderRegistry::Register({"Custom/Holes", {{"_HoleTex", TexturePtr{}}, ...},
//         [](const ShaderContext& ctx) -> PixelFunction {
//             auto slots = ...read ctx.material once...;
//             return [&ctx, slots](const PixelInput& in) {
//                 Color c = ctx.Sample(in.uv) * ctx.tint;
//                 ...cut holes at slots...
//                 return c;
//             };
//         }});
//
// A shader without `begin` is drawn by the rasteriser's own fast sprite path (texture x tint).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"

namespace engine {

class Sprite;
class Renderer;

struct PixelInput {
    Vector2 uv;                    // texture coordinate of the shown texel, 0..1 across the whole texture
    Vector2 world;                 // the pixel centre in world units (screen pixels for overlay items)
    int screenX = 0, screenY = 0;  // the pixel, origin bottom-left
};

using PixelFunction = std::function<Color(const PixelInput&)>;

// What a shader's `begin` may tell the rasteriser: outside the rectangles listed here (in uv,
// 0..1 across the texture) its per-pixel function returns exactly Sample(uv) * tint, so the
// rasteriser computes those pixels itself, many at a time, and calls the function only inside
// them.
//
// It may go further and give its whole function as stamps: pictures laid over the sprite or
// cut out of it, each centred on a point. The function is then exactly
//
//     c = Sample(uv) * tint;  p = uv * stampScale;  cut = 0;
//     for each stamp, in order, where |p.x - cx| < side * 0.5 and |p.y - cy| < side * 0.5:
//         s = SampleTexture(texture, {0.5 + sx * (p.x - cx) / side, 0.5 + sy * (p.y - cy) / side});
//         Mix: c.rgb = c.rgb + (s.rgb - c.rgb) * Clamp01(s.a);   Cut: cut = max(cut, s.a);
//     c.a *= 1 - Clamp01(cut);
//
// and the rasteriser runs it on many pixels at a time, not calling the function at all.
struct ShaderStamp {
    enum class Op : uint8_t { Mix, Cut };
    const Texture2D* texture = nullptr;  // never null
    Op op = Op::Mix;
    float cx = 0, cy = 0;  // centre, in uv times stampScale
    float side = 0;        // the square's side, above 0
    float sx = 1, sy = 1;  // mirror signs of the picture
};

struct ShaderPlainOutside {
    bool active = false;
    Color tint = Color::white();
    std::vector<Rect> regions;  // x, y, width, height in uv
    bool stamped = false;       // the function is the stamps below
    Vector2 stampScale{1, 1};
    std::vector<ShaderStamp> stamps;
};

struct ShaderContext {
    const Material* material = nullptr;  // never null while drawing
    const Texture2D* texture = nullptr;  // the quad's texture (may be null: plain colour)
    const Sprite* sprite = nullptr;      // the sprite, when a sprite renderer drew it
    const Renderer* renderer = nullptr;  // the renderer, when one drew it
    Color tint = Color::white();         // the renderer's / item's colour
    bool flipX = false, flipY = false;
    // Offered by the rasteriser (null elsewhere): see ShaderPlainOutside.
    ShaderPlainOutside* plainOutside = nullptr;

    // The quad's texture at uv (uploaded pixels, straight alpha, the texture's filter and wrap
    // mode); white without a texture.
    Color Sample(Vector2 uv) const;
    // Any texture at uv (e.g. a material's texture property); clear for null.
    static Color SampleTexture(const Texture2D* tex, Vector2 uv);
};

class Shader {
public:
    std::string name;
    // Declared properties and their defaults; every material of this shader starts with them.
    std::vector<std::pair<std::string, MaterialValue>> properties;
    // Per-quad setup returning the per-pixel function; empty = the built-in sprite path.
    std::function<PixelFunction(const ShaderContext&)> begin;
    // Optional: true when, for this material, the per-pixel function is exactly
    // Sample(uv) * tint * the material's colour, as the built-in path draws (the render pass
    // may then tell where the quad is opaque or clear).
    std::function<bool(const Material&)> plain;
    // Optional: called when a material of this shader is made, copied or switched to it, so
    // that what the shader keeps in the material's digest is set up then (where objects are
    // made anyway) rather than on the material's first drawing.
    std::function<void(const Material&)> prepare;
};

class ShaderRegistry {
public:
    // Adds or replaces a shader by its name.
    static void Register(Shader shader);
    // Null when no shader has that name.
    static const Shader* Find(const std::string& name);
    // "Sprites/Default": texture x tint, alpha blended.
    static const Shader* DefaultSprite();
    static std::vector<std::string> Names();
    // Counts registrations, so that lookups kept elsewhere know when to look again.
    static uint64_t generation();
};

}  // namespace engine
