// A sprite frame animator that also fires events set up for chosen frames: whenever SetFrame is
// called with the index of such a frame, its event list runs (also when nothing changed, so an
// event fires in every step its frame stays current).
#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "game/core/AnimatorSprite.h"

namespace game {

struct EventFrame {
    engine::SpritePtr frame;
    engine::Event<> show;
};

class AnimatorSpriteEvents : public AnimatorSprite {
    ZS_COMPONENT(AnimatorSpriteEvents)
public:
    std::vector<EventFrame> events;

    void SetFrame(int frame) override;
};

}  // namespace game
