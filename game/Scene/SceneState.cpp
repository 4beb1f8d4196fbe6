/*
 * Puts static fields back to their start values, so that the next scene draws its choices anew.
 * For SpriteRoom and SpriteRoomOnce this touches memory alone: what they stored in PlayerPrefs
 * stays until their Finish.
 */
#include "game/Scene/SceneState.h"

#include "game/Scene/BackgroundMoveSky.h"
#include "game/Scene/BackgroundRandom.h"
#include "game/Scene/Door.h"
#include "game/Scene/InteractionArea.h"
#include "game/Scene/RenderDetail.h"
#include "game/Scene/Showfall.h"
#include "game/Scene/SpriteFurniture.h"
#include "game/Scene/SpriteRoom.h"
#include "game/Scene/SpriteRoomOnce.h"
#include "game/Scene/TriggerBySpriteSkin.h"
#include "game/Scene/TriggerZombie.h"

namespace game {

void ResetSceneState() {
    InteractionArea::ResetStatics();
    Door::lastScene.clear();
    Door::lastDoor.clear();
    Door::listBlocked.clear();
    Door::targetPosition.clear();
    SpriteRoom::ResetStatics();
    // SpriteFurniture derives from SpriteRoom, but its ResetStatics hides the base one, so both
    // calls are needed.
    SpriteFurniture::ResetStatics();
    SpriteRoomOnce::showSpriteID.clear();
    // -1 means not drawn yet; SpriteCorridor::Start draws a new offset when it finds it.
    SpriteCorridor::selectedSkin = -1;
    BackgroundRandom::selectedSkin = -1;
    BackgroundRandom::lastID.clear();
    BackgroundRandom::chosenIDs.clear();
    BackgroundMoveSky::currentSkin = 0;
    RenderDetail::tagDisabled.clear();
    Showfall::enable = true;
    TriggerBySpriteSkin::sceneContainer = nullptr;
    TriggerBySpriteSkin::sceneFurniture.clear();
    TriggerBySpriteSkin::lastFurnitureList = nullptr;
    TriggerZombie::cameraAudio = nullptr;
    TriggerZombieWallBreak::lastSound = nullptr;
}

}  // namespace game
