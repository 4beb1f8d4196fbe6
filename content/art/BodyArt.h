// The generated zombie body: for every body part a skin sprite in several looks (skin tone and
// clothes), a meat layer and a bone layer; the hole masks and blood decals of the damage
// lists; the hole and blood pictures of the holes materials. Made once, deterministically, and
// kept for the process (100 pixels per unit, about 3.4 units tall standing).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace content {

enum class BodyPart { Head, Torso, UpperArm, Forearm, Hand, Thigh, Shin, Foot, Count };
constexpr int kBodyPartCount = static_cast<int>(BodyPart::Count);
// Looks: 0 grey-green in a blue shirt, 1 pale in a red T-shirt, 2 dark in a tank top, barefoot.
constexpr int kBodyLooks = 3;
// Living persons' outfits: 0 a doctor in a white coat, 1 a nurse in green scrubs, 2 a passer-by
// in a yellow shirt and jeans; healthy skin, open eyes, closed lips.
constexpr int kPersonLooks = 3;

struct PartArt {
    std::string name;
    // One sprite per look; look 0 is the source sprite of the part's damage list.
    std::vector<engine::SpritePtr> skins;
    // One sprite per person look, drawn on the same shape (so the part's damage list fits it).
    std::vector<engine::SpritePtr> people;
    engine::SpritePtr meat;
    engine::SpritePtr bone;
    // Where the next part hangs, in pixels from the bottom-left (the pivot is the own joint).
    engine::Vector2 joint;
    // The second joint of the torso: the shoulders.
    engine::Vector2 joint2;
};

struct BodyArt {
    std::array<PartArt, kBodyPartCount> parts;
    // Masks cut into sprites by damage lists (red channel: black cuts, white keeps).
    engine::SpritePtr holeSmall, holeLarge, holeCut;
    // Blood decals of damage lists.
    std::vector<engine::SpritePtr> bloodDecals;
    // Pictures of the holes materials.
    engine::TexturePtr skinHole, meatHole;
    std::vector<engine::TexturePtr> skinBlood, meatBlood;
    // Templates every renderer copies with its first hole.
    engine::MaterialPtr skinHolesMaterial, meatHolesMaterial;

    const PartArt& part(BodyPart p) const { return parts[static_cast<size_t>(p)]; }
};

// Generated on first use.
const BodyArt& GetBodyArt();

}  // namespace content
