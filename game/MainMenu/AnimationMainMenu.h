// The menu's moving picture: a frame animation whose picture always covers the canvas and jumps
// to a random place once at each of its jump frames.
#pragma once
#include <vector>

#include "game/UI/AnimationImageUI.h"

namespace game {

class AnimationMainMenu : public AnimationImageUI {
    ZS_COMPONENT(AnimationMainMenu)
public:
    std::vector<int> frameMove;
    engine::ObjectRef<engine::RectTransform> canvasRect;
    int lastMoveSprite = -1;

    void Start() override;
    bool SetFrame(int frame) override;
    // Whether the frame now shown is a jump frame not jumped at yet in this pass.
    bool IsJumpFrame();
};

// The menu background's jitter: every `timeStep` seconds a random turn of up to `angleMax`
// degrees and a size up to `scaleMax`, largest at the ends of the random range.
class BackgroundImage : public engine::Component {
    ZS_COMPONENT(BackgroundImage)
public:
    float angleMax = 0;
    float scaleMax = 1;
    float timeStep = 0.30769f;
    float randValue = 0;
    float scale = 1;

    void Start() override;
    void UpdateTransform();
    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
};

}  // namespace game
