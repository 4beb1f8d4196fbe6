/*
 * Answers where the level camera and the player are, and returns false with the output untouched
 * when there is no source to read.
 */
#include "game/zombies/ZombieServices.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/player/CameraGame.h"

namespace game {

namespace {

bool ReadLevelCamera(ZombieCameraView& out) {
    CameraGame* cam = CameraGame::current.get();
    if (!cam || !cam->transform()) return false;
    const engine::Vector3 p = cam->transform()->position();
    out.x = p.x;
    out.y = p.y;
    out.width = cam->width;
    out.rightWall = cam->rightWall;
    // A level camera without its camera component still counts as present, but reports size 0.
    out.orthographicSize = cam->main ? cam->main->orthographicSize() : 0.0f;
    return true;
}

}  // namespace

bool ZombieServices::Camera(ZombieCameraView& out) {
    // An installed provider replaces the level camera entirely: its false is final, with no
    // fallback.
    if (camera) return camera(out);
    return ReadLevelCamera(out);
}

bool ZombieServices::PlayerPosition(engine::Vector3& out) {
    IZombiePlayer* p = Player();
    engine::Transform* t = p ? p->PlayerTransform() : nullptr;
    if (!t) return false;
    out = t->position();
    return true;
}

void ZombieServices::Reset() {
    player = nullptr;
    barricade = nullptr;
    camera = nullptr;
}

}  // namespace game
