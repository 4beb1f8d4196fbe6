// Generated gore pictures: flying blood drops and their stains, streams, sprays, blood mist,
// smoke and dust puffs, hit fountains and sparks, meat chunks and their stains, the blood and
// hole decals of a cut and the meat of a cut face. Made once, deterministically (100 pixels
// per unit), and kept for the process.
#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/core/AnimationSprite.h"

namespace content {

struct GoreArt {
    std::vector<game::AnimationSprite> dropAnims;    // flight of a drop, stretching as it falls
    std::vector<game::AnimationSprite> dropFloor;    // per flight animation, the stain of each frame
    std::vector<game::AnimationSprite> streamAnims;  // drops joined into a stream
    std::vector<engine::SpritePtr> stains;           // flat floor stains
    std::vector<game::AnimationSprite> sprayAnims;
    std::vector<engine::SpritePtr> sprayFloor;         // one stain per spray frame
    std::vector<game::AnimationSprite> mistAnims;      // blood mist puffs
    std::vector<game::AnimationSprite> smokeAnims;     // grey smoke
    std::vector<game::AnimationSprite> dustAnims;      // brown dust of wood and plaster
    std::vector<game::AnimationSprite> fountainAnims;  // blood squirting from a hit
    std::vector<game::AnimationSprite> sparkAnims;     // sparks and chips of hard surfaces
    std::vector<game::AnimationSprite> woundFountainAnims;
    std::vector<engine::SpritePtr> fountainGround;
    std::vector<engine::SpritePtr> meatChunks;
    std::vector<engine::SpritePtr> meatStains;
    engine::SpritePtr particle;                // a round blood particle
    engine::TexturePtr cutBlood;               // blood decal on a cut edge
    engine::TexturePtr cutHole;                // mask torn out of a cut edge (red: black cuts)
    engine::TexturePtr breakBlood, breakHole;  // decals of a bent joint
    engine::SpritePtr meatOutgrowth;           // raw meat on a cut face
};

const GoreArt& GetGoreArt();

}  // namespace content
