// Falling snow: flakes that fall, sway and restart at a random height above the ground.
#pragma once
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// One flake: a scene object with a sprite renderer and its copy of the snowfall's settings.
class Showflake {
public:
    Showflake(engine::Transform* container, const engine::SpriteRenderer& model, const engine::SpritePtr& sprite,
              engine::Vector2 gravity, engine::Rect ground);
    void Reset();
    void Step();

    engine::ObjectRef<engine::SpriteRenderer> renderer;
    engine::ObjectRef<engine::GameObject> object;
    engine::Vector2 gravity;
    engine::Rect ground;
    float currentGround = 0;
    engine::Vector3 startPosition;
    float widthSlide = 1;
};

class Showfall : public engine::Component {
    ZS_COMPONENT(Showfall)
public:
    static inline bool enable = true;
    int quantity = 50;
    engine::Vector2 gravity{0.3f, -1.2f};
    engine::Rect ground{-10, 0, 20, 1};
    std::vector<engine::SpritePtr> sprities;
    std::vector<Showflake> showflakes;
    engine::ObjectRef<engine::SpriteRenderer> render;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
