/*
 * Entering the state fixes the start and target places of zombie and camera, and each update then
 * blends between them from the state's normalized time. That time is first turned into a frame on
 * the scale of the size curve, and the move, size and rotation curves are all read at this one
 * frame. The camera is looked up anew in each call and skipped when there is none.
 */
#include "game/zombies/ZombieStateCameraMove.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/player/Player.h"
#include "game/player/PlayerFlashlight.h"

namespace game {

void ZombieStateCameraMove::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (PlayerFlashlight* light = PlayerFlashlight::main.get()) light->PlaySmoothDisable();
    engine::Camera* cam = engine::Camera::main();
    Player* player = Player::onStage.get();
    // Without a player the offsets are taken from the zombie's own place.
    const engine::Vector3 playerPos = player ? player->transform()->position() : animator.transform()->position();
    if (cam) {
        startCameraColor = cam->backgroundColor();
        startCameraPosition = cam->transform()->position();
    }
    targetCameraPosition = {playerPos.x + cameraLocalPosition.x, playerPos.y + cameraLocalPosition.y,
                            startCameraPosition.z + cameraLocalPosition.z};
    // The zoom starts from the present size. A curve without keys gets that size as its only
    // key, so the camera keeps its size instead of collapsing to 0.
    const float size = cam ? cam->orthographicSize() : 5.0f;
    if (cameraSize.empty()) {
        cameraSize.AddKey(0, size);
    } else {
        // Only the time and value of the first key change; its tangents are kept, so the zoom
        // leaves the present size with the slope the curve was given.
        engine::Keyframe first = cameraSize[0];
        cameraSize.MoveKey(0, engine::Keyframe{0, size, first.inTangent, first.outTangent});
    }
    totalClipFrames = cameraSize.lastTime();
    if (auto* source = animator.gameObject()->GetComponent<engine::AudioSource>()) source->SetVolume(audioSourceVolume);
    startZombiePosition = animator.transform()->position();
    targetZombiePosition = playerPos + zombeLocalPosition;

    renders.clear();
    for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
        renders.push_back(r);
        const std::string layer = r->sortingLayerName();
        if (std::find(backgroundSortLayer.begin(), backgroundSortLayer.end(), layer) != backgroundSortLayer.end())
            renderList.push_back(r);
    }
}

void ZombieStateCameraMove::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int) {
    // With a last key at 100, a normalized time of 0.5 gives frame 50.
    const float n = stateInfo.normalizedTime * totalClipFrames;
    cameraLerp = cameraMoveLerp.Evaluate(n);
    // The clamp keeps a curve that overshoots from pushing the zombie or camera past either end;
    // cameraLerp keeps the raw value.
    const float k = engine::Mathf::Clamp01(cameraLerp);
    for (auto& ref : renderList)
        if (engine::SpriteRenderer* r = ref.get()) r->SetColor(r->color() * k);
    // Blends back from the target: start x 10, target x 2 and k 0.25 give 4.
    animator.transform()->SetPosition(targetZombiePosition + (startZombiePosition - targetZombiePosition) * k);
    if (engine::Camera* cam = engine::Camera::main()) {
        cam->SetBackgroundColor(cameraColor + (startCameraColor - cameraColor) * k);
        cam->SetOrthographicSize(cameraSize.Evaluate(n));
        cam->transform()->SetPosition(targetCameraPosition + (startCameraPosition - targetCameraPosition) * k);
        cam->transform()->SetEulerAngles({0, 0, cameraRotation.Evaluate(n)});
    }
    // The first update past the mark fires, and the mark is then raised beyond reach so that it
    // happens once, even if there was no player. Passing the same normalized time lines the
    // player's state up with this one.
    if (n > static_cast<float>(frameUpdateState)) {
        Player* player = Player::onStage.get();
        if (player && player->animator) player->animator->Play(playerPlayState, 0, stateInfo.normalizedTime);
        frameUpdateState = std::numeric_limits<int>::max();
    }
}

}  // namespace game
