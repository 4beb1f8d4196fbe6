// Bullet holes on the sprites of a body, kept without touching their pixels: a hole is one
// 4-vector slot "PositionHole<n>" of the renderer's own copy of a holes material, whose shader
// draws the hole and blood pictures at every filled slot.
//
// A slot (x, y, z, w): x, y the centre in texture coordinates of the sprite's texture from its
// bottom-left corner (floored to 0.01); z, w signed scales. |z| times half of "_WidthHoleTex"
// is the hole's radius in texture pixels; |w| its size in the ellipse tests. A slot is empty
// when x and y are both 0.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/damage/SpriteWithDamage.h"

namespace game {

class SpriteHoles {
public:
    using GetDamagePositionsMethod = std::function<std::vector<Vector3Int>(const engine::SpritePtr& sprite)>;
    using GetMeatRender = std::function<engine::SpriteRenderer*(engine::GameObject* skinObject)>;
    using RenderDamageListener = std::function<void(engine::GameObject* rendererObject)>;

    static constexpr int kMaxSlot = 50;  // the highest slot number a holes material may have

    // ---- class-wide state ----
    static inline bool lastHolesTest = false;
    static inline std::string lastShaderName;
    static inline float maxHoleScale = 1.6f;
    static inline float lastHoleTime = 0;
    static inline std::vector<engine::Vector4> materialGetVector;  // the slot table
    static inline std::string lastMaterialName;
    static inline engine::Bounds hitBounds{engine::Vector3(0, 0, 0), engine::Vector3(0.5f, 0.5f, 0.5f)};
    static inline std::vector<engine::ObjectRef<engine::SpriteRenderer>> hitRenders;
    static inline engine::ObjectRef<engine::SpriteRenderer> meatRender;

    static bool IsHolesMaterial(const engine::Material* material);
    static engine::Texture2D* GetHoleTexture(const engine::Material* material);
    static engine::Texture2D* GetBloodTexture(const engine::Material* material);

    // One renderer; true when a new hole was written.
    static bool AddHole(engine::SpriteRenderer* render, engine::Vector2 globalHitPoint,
                        const engine::MaterialPtr& materialSource, engine::Vector2 globalWeaponPosition,
                        bool hitToNearTrigger);
    // One renderer, the weapon at the world origin.
    static bool AddHole(engine::SpriteRenderer* render, engine::Vector2 globalHitPoint,
                        const engine::MaterialPtr& materialSource, bool hitToNearTrigger);
    // One renderer, refusing hits inside holes cut into its sprite (spriteHolesList).
    static bool AddHole(engine::SpriteRenderer* render, engine::Vector2 globalHitPoint,
                        const engine::MaterialPtr& materialSource, engine::Vector2 globalWeaponPosition,
                        const std::vector<Vector3Int>& spriteHolesList, bool hitToNearTrigger);
    // One bullet hit on a body: every renderer under the hit box takes a hole, the meat layer
    // under a skin hole a meat hole. True when any renderer lay under the hit box.
    static bool AddHole(engine::GameObject* triggerHit, const engine::MaterialPtr& materialSource,
                        const engine::MaterialPtr& meatSourceMaterial, engine::Vector2 globalHitPoint,
                        engine::Vector2 globalWeaponPosition, float worldBloodRadius,
                        const std::vector<engine::SpriteRenderer*>& renderList, const GetMeatRender& GetMeatRenderBySkin,
                        const RenderDamageListener& OnMeatDamage, const GetDamagePositionsMethod& getDamagePositions);

    static engine::Vector4 ClearHole(engine::Vector4 positionHole);
    static bool IsInHole(engine::SpriteRenderer* render, engine::Vector2 globalHitPoint);
    static engine::Vector2 PushOutOfHoles(engine::SpriteRenderer* render, engine::Vector2 globalHitPosition,
                                          engine::Vector2 globalWeaponPosition);
    static void ResizeHoles(engine::Material* renderMaterial, int width, int height);
    static void ResizeHolesFromEnd(engine::Material* renderMaterial, int width, int height);
    static void Reset(engine::SpriteRenderer* render, engine::Vector2 globalHitPoint, float widthPixelHole);
    static void Reset(engine::SpriteRenderer* render, engine::Vector2Int localPixelPosition, float widthPixelHole);

    // The name of slot n ("PositionHole" and n), for n in 0..kMaxSlot.
    static const std::string& SlotName(int n);
    // Pixel position (from the bottom-left of the sprite's texture) of a world point.
    static engine::Vector2 PixelPosition(const engine::SpriteRenderer& render, engine::Vector2 world);
    // Texture coordinates of a pixel position, floored to a step of 0.01.
    static engine::Vector2 TexCoord(engine::Vector2 pixel, const engine::Texture2D& texture);

    // Growth of a slot (x and y stay).
    static engine::Vector4 Grow20(engine::Vector4 slot);
    static engine::Vector4 Grow10Flip(engine::Vector4 slot);
};

}  // namespace game
