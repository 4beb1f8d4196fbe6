// A damage list: the damages one body-part sprite can show and the skins that share its
// layout. On the loading screen it draws every damage into copies of its sprite and of each
// skin, with every permitted combination, and registers them; during play it adds a missing
// combination on the spot.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/IScreenLoadingGame.h"
#include "game/damage/ParametersDamageSprites.h"
#include "game/damage/SpriteWithDamage.h"

namespace game {

class ListDamagesSprites : public engine::Object, public IScreenLoadingGame {
public:
    using PositionScale = ParametersDamageSprites::PositionScale;
    using AlphaColorDirection = ParametersDamageSprites::AlphaColorDirection;

    engine::SpritePtr spriteSource;
    std::vector<ParametersDamageSprites> damages;
    PositionScale positionSkinScale = PositionScale::Fit;
    std::vector<engine::SpritePtr> skins;
    int currentAngle = 0;
    ParametersDamageSprites damage;  // the damage being drawn

    // Every list that has drawn or been asked to draw, each once, in order of registration.
    static inline std::vector<engine::ObjectRef<ListDamagesSprites>> components;
    static inline std::vector<engine::Color32> textureColor;  // scratch of EraseBeyondHole

    // ---- loading ----
    void OnStartLoading(ILoadingScreen& loader) override;
    int GetSizeData() override { return 1; }
    void OnLoad(ILoadingScreen& loader) override;
    // The step itself: registers the list and draws every damage into the source and skins.
    void LoadStep();
    // What the step shows on the loading screen: the first damage's position, "x : y".
    std::string GetLoadingText() const;

    // ---- queries and run-time drawing ----
    static void Register(ListDamagesSprites* damageComponent);
    void Create(const engine::SpritePtr& sprite);
    void CreateDamage(const engine::SpritePtr& current, const std::string& IdDamage,
                      PositionScale pointDamageTransformMode);
    void CreateDamage(const engine::SpritePtr& current, const std::string& IdDamage);
    void DrawDamage(const engine::SpritePtr& sprite, engine::Vector2Int positionOfPixels);
    // The drawing callback bound to this list, for the registry.
    SpriteWithDamage::Method DrawMethod();

    static void EraseBeyondHole(const engine::SpritePtr& sprite, const engine::SpritePtr& hole,
                                engine::Vector2Int holePosition, AlphaColorDirection eraseDirection);
    static void EraseBeyondHole(engine::Texture2D* texture, engine::Vector2Int holeCenter, int decalWidth,
                                int decalHeight, AlphaColorDirection eraseDirection);

    bool IsSourceSprite(const engine::Sprite* sprite) const;
    bool ContainsDamage(const std::string& IdDamage) const;
    ParametersDamageSprites GetDamage(const std::string& IdDamage) const;
    bool CanDamage(const engine::Sprite* source, const std::string& IdDamage) const;
    bool CanDamage(const engine::SpriteRenderer* render, const std::string& IdDamage) const;
    engine::SpritePtr GetSprite(const engine::SpritePtr& current, const std::string& IdDamage) const;
    engine::SpritePtr GetSpriteName(const std::string& spriteName, const engine::SpritePtr& currentDefault) const;

    // Hole centres (x, y from the bottom) and radii of the damages a registered copy carries.
    static std::vector<Vector3Int> GetDamagePositions(const engine::Sprite* currentSprite);
};

using ListDamagesSpritesPtr = std::shared_ptr<ListDamagesSprites>;

}  // namespace game
