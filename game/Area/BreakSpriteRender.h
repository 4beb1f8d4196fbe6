// Bending a limb's sprite at a point between its two joints: the part below the break turns
// about the lower joint and the part above about the upper one, with a blood decal and a hole
// at the break; the meat and bone layers bend along, and the part's polygon hit collider
// bends to match. Every picture and polygon made is registered, so the next body with the
// same sprite and break reuses it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/Area/AreaBody.h"
#include "game/Area/TypedComponentArea.h"

namespace game {

// A bent polygon kept in the damaged-sprite registry.
class DamagePolygon2D : public engine::Object {
public:
    std::vector<engine::Vector2> points;
    static inline std::shared_ptr<DamagePolygon2D> newObj;
    static std::shared_ptr<DamagePolygon2D> Create(const std::vector<engine::Vector2>& points, const std::string& name);
};

class BreakSpriteRender : public TypedComponentArea<BreakSpriteRender> {
    ZS_COMPONENT(BreakSpriteRender)
public:
    using ComponentArea::Activate;

    engine::Vector2 splicePoint{0, 0};
    engine::Vector2 bloodHolePoint{0, 0};
    engine::Vector2 pivotPoint{0, 0};
    engine::Vector2 pivotChild{0, 0};
    engine::ObjectRef<engine::PolygonCollider2D> trigger;
    engine::ObjectRef<engine::SpriteRenderer> meatRender;
    engine::ObjectRef<engine::SpriteRenderer> boneRender;
    engine::TexturePtr blood;
    engine::TexturePtr hole;
    engine::TexturePtr meatHole;
    int variantNum = 0;
    bool replaceMode = false;
    std::shared_ptr<DamagePolygon2D> polygon2D;

    // ---- class-wide (scratch of one activation, and the options' switch) ----
    static inline engine::Vector2 matrixSpritePivot{0, 0};
    static inline engine::ObjectRef<engine::SpriteRenderer> render;
    static inline std::vector<BreakSpriteRender*> compList;
    static inline engine::TexturePtr tex2D;
    static inline bool areaEnabled = true;
    static inline std::vector<engine::Vector2> tempArray;

    // ---- damage ids ----
    std::string idDamage();
    std::string idMeatDamage() const;
    std::string idTriggerDamage() const;
    engine::Vector2 splicePointReflect() const { return {-splicePoint.x, splicePoint.y}; }

    void Activate(AreaBody& area) override;
    void OnStartArea(AreaBody&) override {}

    void GetDamageSprite(engine::SpriteRenderer* render, const std::string& idDamage, engine::PolygonCollider2D* trigger,
                         const engine::TexturePtr& blood, const engine::TexturePtr& hole);
    bool IsDamageCreator(const std::vector<std::string>& damageIdList);
    static engine::TexturePtr CreateTexCopy(const engine::Texture2D& orignal);
    static engine::TexturePtr CreateDamageTexture(const engine::Texture2D& orignal, const engine::TexturePtr& tex2D,
                                                  const engine::Texture2D* blood, const engine::Texture2D* hole,
                                                  engine::Vector2Int holePosition, engine::Vector2Int texturePivot,
                                                  engine::Vector2Int childPivot, engine::Vector2Int splicePoint,
                                                  engine::Vector2 spritePivot);
    static engine::SpritePtr CreateSprite(const engine::SpritePtr& current, const engine::TexturePtr& newTex,
                                          const std::string& idDamage);
    static void GetDamagePolygon(engine::PolygonCollider2D* trigger, engine::Vector2 localSplicePoint,
                                 engine::Vector2 rotatePivot, engine::Vector2 rotateChildPivot);
    // Bends a point list in place (what GetDamagePolygon does to a collider's points).
    static std::vector<engine::Vector2> BendPoints(std::vector<engine::Vector2> points, engine::Vector2 s,
                                                   engine::Vector2 rotatePivot, engine::Vector2 rotateChildPivot);
    static engine::Vector2 GetIntersection(engine::Vector4 trigger, engine::Vector4 splice);
    static std::vector<engine::Vector2> PointAdd(const std::vector<engine::Vector2>& points, int index,
                                                 engine::Vector2 newPoint);
    static std::vector<engine::Vector2> PointRemove(const std::vector<engine::Vector2>& points, int removeIndex);

    // Box splitting kept for data that names it; nothing in play calls it.
    static void AddUpTriggers(engine::GameObject* newObject, const std::vector<engine::Collider2D*>& triggers,
                              engine::Vector2 splicePoint);
    static void AddDownTriggers(engine::GameObject* newObject, const std::vector<engine::Collider2D*>& triggers,
                                engine::Vector2 splicePoint);
    static void AddUpperBoxCollider(engine::BoxCollider2D* box, engine::GameObject* newObject, engine::Vector2 splicePoint);
    static void AddDownBoxCollider(engine::BoxCollider2D* box, engine::GameObject* newObject, engine::Vector2 splicePoint);

    void OnCloned(const engine::CloneMap& map) override;

private:
    // A local point of this component as a pixel of the renderer's sprite.
    engine::Vector2Int PixelOf(engine::Vector2 p, const engine::SpriteRenderer& r) const;
    void PolygonStep(engine::SpriteRenderer* r, engine::PolygonCollider2D* trig);
};

}  // namespace game
