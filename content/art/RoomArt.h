// Generated art of the rooms mode and the scene dressing: doors with their cleared mark, the
// use-button icon, furniture, wall pictures, posters, windows (whole and broken), lamps and
// stains, dead-body props, the gallery's low wall, night skies, far rooftops, snowflakes and
// the breaking glass. Deterministic, made once and kept; props use 100 pixels per unit with
// the pivot at their bottom centre unless said otherwise.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"

namespace content::roomart {

engine::SpritePtr Door(uint32_t variant);  // 1.4 x 2.6 units
engine::SpritePtr DoorCleared();           // a boarded door with a chalk cross, same size
engine::SpritePtr UseIcon();               // the use button's picture, 96 px, centred
engine::SpritePtr Furniture(int kind);     // 0 table, 1 cabinet, 2 sofa, 3 shelf
constexpr int kFurnitureKinds = 4;
engine::SpritePtr WallPicture(int variant);  // framed pictures, centred
constexpr int kWallPictures = 4;
engine::SpritePtr Poster(int variant);  // torn posters, centred; named "poster<N>"
constexpr int kPosters = 5;
engine::SpritePtr Window(bool broken);  // 1.6 x 1.6 units, centred
engine::SpritePtr WallHole();           // the hole a zombie leaves under a window, centred
engine::SpritePtr Lamp();               // a hanging lamp, pivot at its top
engine::SpritePtr Stain(int variant);   // wall stains, centred
constexpr int kStains = 3;
engine::SpritePtr RoomWall(int skin);  // a room's back wall panel 20 x 11.25 units
constexpr int kRoomWallSkins = 3;
engine::SpritePtr GalleryWall(uint32_t variant);  // the gallery's low wall 20 x 6.5 units
engine::SpritePtr Sky(int variant);               // a night sky 32 x 6 units, pivot bottom left
constexpr int kSkies = 2;
engine::SpritePtr Rooftop(int width);                 // far houses: width 0..2 picks 3, 4 or 5 units, 3 tall
engine::SpritePtr Snowflake(int variant);             // a few pixels, centred
const std::vector<engine::SpritePtr>& GlassFrames();  // a window breaking, 6 frames
engine::SpritePtr BodyPart(int part);
engine::SpritePtr Trunk(int variant);  // a bare tree 1.2 x 9 units, pivot at its foot        // a dead body prop's parts: 0 torso, 1 head, 2 arm, 3 leg

}  // namespace content::roomart
