// One damage of a damage list: its id, the hole mask and blood decal, where it sits on the
// source sprite, and which other damages of the list it may be combined with.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class AreaBody;

class ParametersDamageSprites {
public:
    // How a position is carried from the source sprite to a skin.
    enum class PositionScale : int {
        Fit = 0,
        TopLeft = 1,
        TopRight = 2,
        BottomLeft = 3,
        BottomRight = 4,
        PivotPoint = 5
    };
    // Which part of the sprite beyond the hole is erased.
    enum class AlphaColorDirection : int { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

    ParametersDamageSprites() = default;
    // A damage at the area's point on the renderer's sprite (this y counts from the bottom).
    ParametersDamageSprites(const AreaBody& area, const engine::SpriteRenderer& renderer, std::string IdDamage);

    std::string IdDamage;
    engine::SpritePtr blood;
    engine::SpritePtr hole;
    bool slideToEdge = false;
    engine::Vector2Int position;  // pixels, x from the left, y from the top of the source sprite
    int radiusCheck = 0;
    AlphaColorDirection eraseDirection = AlphaColorDirection::None;
    std::vector<std::string> combineDamages;

    // The position carried from the source sprite to another sprite of the same layout.
    engine::Vector2Int GetSkinPosition(const engine::Sprite& source, const engine::Sprite& skin,
                                       PositionScale modeScale) const;
    // Ids of the list's other damages that this one may not be combined with.
    std::vector<std::string> GetIgnoreDamages(const std::vector<ParametersDamageSprites>& damageList) const;
    bool IsEmpty() const { return IdDamage.empty(); }
};

}  // namespace game
