// Generated pictures of the start screens and the weapon store: one picture per weapon of the
// store (the hand weapon's own sprite where it has one of its own), a heart for the lives and
// a zombie head for the spawn-interval slider. Made on first use, deterministic, shared, so a
// tile and every icon of one weapon show the same sprite.
#pragma once
#include <string>

#include "engine/render/Sprite.h"

namespace content::storeart {

// The store picture of a weapon id; none for an id the store does not sell.
engine::SpritePtr WeaponPicture(const std::string& id);
// The picture of a cartridge of the store's ammunition (lying, bullet to the right); none for
// an id the store does not sell.
engine::SpritePtr CartridgePicture(const std::string& id);
engine::SpritePtr Heart();
engine::SpritePtr ZombieHead();

}  // namespace content::storeart
