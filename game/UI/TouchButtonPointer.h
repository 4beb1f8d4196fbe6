// The plain press-and-release button (walking, kicking, store tabs, layout editor areas,
// highscore tabs). It never tints itself: its users paint `image` with pressedColor or
// normalColor. It keeps the floored screen positions of its last three presses, which the
// player reads to flag machine-generated taps (isAndroidEmulator).
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "game/UI/TouchButton.h"

namespace game {

class TouchButtonPointer : public engine::UIBehaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ZS_COMPONENT(TouchButtonPointer)
public:
    using ListenerMethod = std::function<void(TouchButtonPointer*)>;

    engine::ObjectRef<engine::Image> image;
    engine::Color normalColor = engine::Color::white();
    engine::Color pressedColor = engine::Color::white();
    PointerRecord eventDataDown, eventDataUp;
    TouchButtonEvent pointerDown, pointerUp;
    bool pointerUpOnDisable = true;
    ListenerMethod listenerPointerDown, listenerPointerUp;
    std::array<engine::Vector2, 3> clickLast{};
    int32_t clickNum = 0;

    void SetListenerPointerDown(ListenerMethod l) { listenerPointerDown = std::move(l); }
    void SetListenerPointerUp(ListenerMethod l) { listenerPointerUp = std::move(l); }
    // Three identical presses in the ring, away from the screen origin.
    bool isAndroidEmulator() const;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
