// A place in a level that the player uses with the HUD's single use button: a door, a room's
// exit, the corridor's end. While the player stands within `radius` the use button is laid
// over the area and the kick button hidden; a press activates the area, which tells the other
// components of its object (IInteractionArea) and calls the listeners added by code.
// Only one area in the process owns the use button at a time.
#pragma once
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

namespace engine {
class Camera;
}

namespace game {

class Player;

class InteractionArea : public engine::Component {
    ZS_COMPONENT(InteractionArea)
public:
    using Method = std::function<void(InteractionArea*)>;

    bool onceActivate = true;
    bool activation = true;
    float radius = 1.4f;
    engine::Rect rectButton{-0.6f, 0.8f, 1.2f, 1.2f};
    engine::SpritePtr icon;
    bool background = true;
    engine::Color startColor = engine::Color::white();
    engine::Vector2 distToPlayer{1000, 1000};
    float timer = 0;
    std::vector<Method> listeners;
    engine::Vector3 lastPositionCamera;

    static inline engine::ObjectRef<InteractionArea> activeArea;
    static inline engine::ObjectRef<Player> player;
    static inline engine::ObjectRef<engine::Camera> mainCamera;

    void AddListener(Method method) { listeners.push_back(std::move(method)); }
    void Activate();
    void ResizeButton(engine::Button* buttonUse);

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The process's start state (tests).
    static void ResetStatics();

private:
    void HideButton() const;
    template <class F> void Dispatch(F&& call);
};

}  // namespace game
