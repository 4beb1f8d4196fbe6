// The generated player figure and its light: every body part in each of the player's skins
// (skin tone, jacket, trousers, hair), the hands that hold the weapons, and the flashlight's
// cone, glow, muzzle light, fake shadow and black panel. Made once, deterministically; the
// figure stands about 3.4 units tall.
#pragma once
#include <vector>

#include "engine/render/Sprite.h"

namespace content {

constexpr int kPlayerSkins = 3;

enum class PlayerPart { Head, Torso, UpperArm, Forearm, Hand, Thigh, Shin, Foot, Count };
constexpr int kPlayerPartCount = static_cast<int>(PlayerPart::Count);

struct PlayerArt {
    // parts[part][skin]; skin 0 is the sprite the rig is built with.
    std::vector<std::vector<engine::SpritePtr>> parts;
    engine::SpritePtr lightCone, lightGlow, lightShot, shadow, blackPanel;

    const engine::SpritePtr& Part(PlayerPart p, int skin = 0) const {
        return parts[static_cast<size_t>(p)][static_cast<size_t>(skin)];
    }
};

const PlayerArt& GetPlayerArt();

}  // namespace content
