// A furniture piece: a dressing object that also chooses a free standing point among several,
// so that pieces stand neither in one another nor in front of doors. Pieces placed earlier in
// the scene block later ones.
#pragma once
#include <vector>

#include "engine/math/Rect.h"
#include "game/Scene/SpriteRoom.h"

namespace game {

class SpriteFurniture : public SpriteRoom {
    ZS_COMPONENT(SpriteFurniture)
public:
    engine::Color gizmosColor = engine::Color::white();
    ModeSelectSprite modeSelectPoint = ModeSelectSprite::Random;
    std::vector<engine::Vector2> positions;
    std::vector<engine::SpritePtr> doorSpriteList;
    bool useTagFurniture = true;
    float boundsSizeScale = 1;
    float boundsPointCrealScale = 1.05f;
    std::vector<engine::Bounds> hitSpriteBounds;
    std::vector<engine::Vector2> takenPoints;  // the points this piece took

    // ---- class-wide, for the scene being furnished ----
    static inline std::vector<engine::Vector2> usedPositionList;
    static inline std::vector<engine::Vector2> freePointList;
    static inline std::vector<engine::ObjectRef<engine::SpriteRenderer>> sceneDoorList;
    static inline std::vector<engine::ObjectRef<SpriteFurniture>> sceneFurnitureList;
    static inline int lastParentToSearchDoor = 0;
    static inline int usedPositionScene = -1;  // scene-load count the used points belong to
    static inline engine::Bounds renderRect;

    engine::Bounds GetSpriteBounds(const engine::SpriteRenderer& render) const;
    static bool Intersects(const engine::Bounds& a, const engine::Bounds& b);
    static void ResetStatics();

    void Start() override;
    void OnDestroy() override;

protected:
    void Choose() override;
};

}  // namespace game
