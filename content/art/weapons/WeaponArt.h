// Generated pictures of the hand weapons: side-view sprites of every weapon, its magazine,
// shells, the silencers, the arrow and the frames of the muzzle flash. Drawn once by code,
// deterministic, kept for the process; 100 pixels per unit, pivots at the grip.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace content {

struct WeaponArt {
    engine::SpritePtr axe, musket, bow, bowDrawn, pistol, rifle, shotgun;
    engine::SpritePtr rifleMagazine, pistolMagazine;
    engine::SpritePtr silencer, silencerShort, silencerHeavy;
    engine::SpritePtr arrow;
    engine::SpritePtr shellBrass, shellShotgun, shellPaper;
    std::vector<engine::SpritePtr> flash;  // muzzle flash frames
    std::vector<engine::SpritePtr> smoke;  // muzzle smoke frames
    engine::SpritePtr tracer;              // 1x1 white, tinted per use
};

const WeaponArt& GetWeaponArt();

}  // namespace content
