// The kill camera: a behaviour on the zombie's state in which it eats the dead player. While
// the state plays it moves the zombie and the camera toward set offsets from the player along
// a curve, zooms and rolls the camera along further curves, darkens the camera background and
// the background sprites, switches the player's flashlight off, and at a set frame starts the
// player's matching animator state.
#pragma once
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class ZombieStateCameraMove : public engine::StateMachineBehaviour {
public:
    std::string playerPlayState;
    int frameUpdateState = 0;  // the largest int once the player's state has started
    float audioSourceVolume = 0.75f;
    engine::Vector3 zombeLocalPosition{0, 0, 0};
    engine::Vector3 cameraLocalPosition{0, 0, 0};  // x, y from the player; z from the camera's z
    engine::AnimationCurve cameraMoveLerp;         // frame -> blend: 1 at the start, 0 at the targets
    engine::AnimationCurve cameraSize;
    engine::AnimationCurve cameraRotation;
    engine::Color cameraColor{0, 0, 0, 1};
    std::vector<std::string> backgroundSortLayer;
    float totalClipFrames = 100;

    engine::Color startCameraColor{};
    engine::Vector3 startCameraPosition{}, targetCameraPosition{};
    engine::Vector3 startZombiePosition{}, targetZombiePosition{};
    float cameraLerp = 0;
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> renderList;
    std::vector<engine::ObjectRef<engine::SpriteRenderer>> renders;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace game
