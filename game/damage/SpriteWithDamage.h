// The process-wide registry of damaged sprite copies and the pixel operations that make them.
// A copy is a sprite whose texture had a hole mask cut in, the part beyond the hole erased or
// a blood decal blended; each record ties it to its undamaged source and the damage ids drawn
// into it, so renderers can swap to "the copy I show plus one more damage".
//
// Pixel positions handed between these operations are integer pairs, x from the left edge and
// y from the top edge of the texture. Writes address pixel (x, y) as element x + W (H - y) of
// the bottom-row-first pixel array, clamped into the array.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/damage/SpriteDamage.h"

namespace game {

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    bool operator==(const Vector3Int&) const = default;
};

class SpriteWithDamage {
public:
    // Draws one damage into a freshly made copy.
    using Method = std::function<void(const engine::SpritePtr& sprite, engine::Vector2Int positionOfPixels)>;
    // Per-pixel blend of AddDecal (float colours, channels 0..1).
    using MethodOverlayColor = engine::Color (*)(const engine::Color& colorTex, const engine::Color& colorDecal);

    static inline std::vector<SpriteDamage> sprites;
    static constexpr int maxSprites = 2000;
    static inline bool copyMipChain = true;
    // Pixel arrays of the target and the decal during one AddDecal; empty otherwise.
    static inline std::vector<engine::Color32> textureColor;
    static inline std::vector<engine::Color32> decalColor;

    // ---- registry queries ----
    static bool HasDamage(const engine::Object* currentSprite);
    static const SpriteDamage* GetDamage(const engine::Object* currentSprite);
    static ObjectPtr GetSource(const ObjectPtr& sprite);
    static engine::SpritePtr GetSourceSprite(const engine::SpritePtr& sprite);
    static int GetDamageCount(const engine::Object* currentSprite);
    static bool HasDamage(const engine::Object* current, const std::string& idDamage);
    static ObjectPtr GetDamageSprite(const ObjectPtr& currentSprite, const std::string& idNext);
    static engine::SpritePtr GetSprite(const engine::SpritePtr& sprite, const std::string& idNext);
    static engine::SpritePtr RemoveDamages(const engine::SpritePtr& current, const std::string& damage,
                                           const std::vector<std::string>& ignoreDamages);

    // ---- registry changes and copies ----
    static void Add(SpriteDamage damage);
    static engine::SpritePtr CopySprite(const engine::SpritePtr& source);
    static bool Create(const engine::SpritePtr& current, const std::string& id, const Method& createDamages,
                       engine::Vector2Int position, int radiusCheck, const std::vector<std::string>& combineDamages);
    static bool Create(const engine::SpritePtr& source, const std::string& id, const Method& createDamages,
                       engine::Vector2Int position);
    // True only when the new copy was registered.
    static bool CreateRuntime(const engine::SpritePtr& current, const std::string& id, const Method& createDamages,
                              engine::Vector2Int position, int radiusCheck, const std::vector<std::string>& ignoreDamages);

    // ---- pixel positions ----
    // Pixel of a point in the sprite's local units; this y counts from the bottom.
    static engine::Vector2Int GetPixelPoint(engine::Vector2 localPosition, const engine::Sprite& sprite);
    static engine::Vector2Int SlideToEdge(engine::Vector2Int position, const engine::Texture2D& texture, float stepSlide);

    // ---- drawing (pixel arrays only; the caller uploads) ----
    static void AddDecal(engine::Texture2D* texture, const engine::Texture2D* decal, MethodOverlayColor OverlayColor,
                         int centerX, int centerY, int rotate, float scaleX, float scaleY);
    static void Subtract(const engine::SpritePtr& sprite, const engine::SpritePtr& hole, int centerX, int centerY,
                         int rotate);
    static void Subtract(engine::Texture2D* texture, const engine::Texture2D* hole, int centerX, int centerY, int rotate);
    static void Subtract(engine::Texture2D* texture, const engine::Texture2D* hole, int centerX, int centerY,
                         int rotate, float scaleX, float scaleY);
    static void AddBlood(const engine::SpritePtr& sprite, const engine::SpritePtr& decal, int centerX, int centerY,
                         int rotate);
    static void AddBlood(engine::Texture2D* texture, const engine::Texture2D* decal, int centerX, int centerY, int rotate);
    static void AddBlood(engine::Texture2D* texture, const engine::Texture2D* decal, int centerX, int centerY,
                         int rotate, float scale);
    static void OverlayTexture(engine::Texture2D* texture, const engine::Texture2D* decal, bool apply);

    static engine::Color BlendDecal(const engine::Color& t, const engine::Color& d);
    static engine::Color MaskAlpha(const engine::Color& t, const engine::Color& d);

    // Empties the registry. The game never does (copies live for the whole process); tests and
    // benchmarks start from an empty registry with it.
    static void ClearRegistry() { sprites.clear(); }
};

}  // namespace game
