// The help slideshow of the main menu: one picture and one description at a time, with a
// "current / total" counter; the next button goes round.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class HowToPlay : public engine::Component {
    ZS_COMPONENT(HowToPlay)
public:
    engine::ObjectRef<engine::Image> imageFrame;
    engine::ObjectRef<engine::Text> textCurrentFrame;
    std::vector<engine::SpritePtr> frames;
    std::vector<engine::ObjectRef<engine::GameObject>> description;
    engine::ObjectRef<engine::Button> buttonNextFrame;
    int current = -1;

    void NextFrame();
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
