// The one place that puts every subsystem's class-wide (static) state back to how a fresh
// process has it. The test entry runs ResetClassWideState() before every test; a test area's
// fixtures call the part of their own subsystem when they need it again within a test.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Graphics.h"
#include "game/Scene/BackgroundRandom.h"
#include "game/Scene/Door.h"
#include "game/Scene/InteractionArea.h"
#include "game/Scene/SceneState.h"
#include "game/Scene/SpriteFurniture.h"
#include "game/Scene/SpriteRoom.h"
#include "game/Scene/SpriteRoomOnce.h"
#include "game/Weapon/WeaponArrow.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponServices.h"
#include "game/damage/GoreCounters.h"
#include "game/player/CameraGame.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerServices.h"
#include "game/session/GameSavingPeople.h"
#include "game/session/TrainingManager.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/TestDummy.h"
#include "game/zombies/ZombieServices.h"

namespace testsupport {

inline void ResetEngineState() {
    engine::Input::Reset();
    engine::Physics2D::ResetSettings();
    engine::Graphics::SetRenderThreads(0);
    engine::AudioListener::pause = false;
    engine::AudioListener::volume = 1;
}

// The registry of hittable bodies and the weapons' services.
inline void ResetWeaponState() {
    game::WeaponCartridge::entities.clear();
    game::WeaponCartridge::oldArray.clear();
    game::WeaponCartridge::idTriggers = 0;
    game::WeaponArrow::sceneGroundArrow.assign(10, nullptr);
    game::WeaponServices::Reset();
}

inline void ResetGoreState() { game::GoreCounters::Reset(); }

inline void ResetZombieState() {
    using Z = game::ZombieInHome;
    Z::SetMaxRagdolls(6);
    Z::kills = 0;
    Z::countHandStrike = 0;
    Z::startTime = Z::startRealTime = Z::deadTime = Z::deadRealTime = 0;
    Z::entities.clear();
    Z::ragdollParent = nullptr;
    Z::idPlayerStrike = 0;
    Z::ragdollSpasms = true;
    Z::displayBoneRender = true;
    Z::ragdollBullet = true;
    Z::lastPlaySound.clear();
    Z::mainAssaultClip = Z::mainRageClip = -1;
    game::WeaponCartridge::entities.clear();
    game::WeaponCartridge::idTriggers = 0;
    game::ZombieServices::Reset();
    game::TestDummy::kills = 0;
    game::TestDummy::SetMaxRagdolls(4);
    game::TestDummy::entities.assign(2, nullptr);
}

inline void ResetPlayerState() {
    game::WeaponCartridge::entities.clear();
    game::WeaponCartridge::oldArray.clear();
    game::WeaponCartridge::idTriggers = 0;
    game::Player::OnExitMainMenu();
    game::Player::mainProfit = game::Player::backupProfit = 0;
    game::Player::mainScale = game::Player::backupScale = 0;
    game::Player::listenersDeath = nullptr;
    game::PlayerServices::addBonus = nullptr;
    game::PlayerServices::updatePlayerResult = nullptr;
    game::PlayerMove::playerStrike = nullptr;
    game::CameraGame::snake = true;
    game::WeaponCartridge::infiniteAmmo = false;
}

// The training ground's settings carried between its two scenes.
inline void ResetTrainingState() { game::TrainingManager::ResetAll(); }

inline void ResetSceneState() {
    game::ResetSceneState();
    game::Door::ResetListBlocked();
    game::GameSavingPeople::scene = nullptr;
}

inline void ResetClassWideState() {
    ResetEngineState();
    ResetWeaponState();
    ResetGoreState();
    ResetZombieState();
    ResetPlayerState();
    ResetSceneState();
    ResetTrainingState();
}

}  // namespace testsupport
