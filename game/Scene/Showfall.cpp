/*
 * Creates a fixed set of flakes in Start and moves them in Update, reusing each one instead of
 * creating new objects. A flake takes its colour and sorting from the model renderer, falls until
 * it passes its own ground height, then Reset sends it back to the container's height with new
 * random values. Flakes whose object is gone are skipped.
 */
#include "game/Scene/Showfall.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace game {

using engine::Random;

Showflake::Showflake(engine::Transform* container, const engine::SpriteRenderer& model, const engine::SpritePtr& sprite,
                     engine::Vector2 g, engine::Rect gr)
    : gravity(g), ground(gr) {
    auto* go = engine::GameObject::Create("Showflake" + std::to_string(container->childCount()), container);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetColor(model.color());
    r->SetSortingLayerName(model.sortingLayerName());
    r->SetSortingOrder(model.sortingOrder());
    object = go;
    renderer = r;
    Reset();
}

void Showflake::Reset() {
    engine::GameObject* go = object.get();
    if (!go) return;
    // Local y 0 is the container's own height, whereas currentGround is compared with a world
    // height in Step.
    go->transform()->SetLocalPosition({Random::Range(ground.x, ground.x + ground.width), 0, 0});
    currentGround = Random::Range(ground.y, ground.y + ground.height);
    startPosition = go->transform()->position();
    widthSlide = Random::Range(10, 100) * 0.01f;
}

void Showflake::Step() {
    engine::GameObject* go = object.get();
    if (!go) return;
    // The drift runs on real time, so it goes on (and never divides by a zero time scale)
    // while the game is paused; the fall itself follows game time.
    startPosition.x += gravity.x * engine::Time::unscaledDeltaTime;
    const float y = go->transform()->position().y;
    const float ny = y + gravity.y * engine::Time::deltaTime;
    // The sway depends on height, not on time: x is rebuilt from startPosition each step, so the
    // cosine never adds up.
    go->transform()->SetPosition({startPosition.x + widthSlide * std::cos(y), ny, 0});
    if (ny < currentGround) Reset();
}

void Showfall::Awake() {
    if (!render) render = GetComponent<engine::SpriteRenderer>();
    // The switch is read here alone; changing it later does not affect a snowfall that is already
    // awake.
    gameObject()->SetActive(enable);
}

void Showfall::Start() {
    engine::SpriteRenderer* model = render.get();
    if (!model || sprities.empty()) return;
    const float top = transform()->position().y;
    for (int i = 0; i < quantity; ++i) {
        const engine::SpritePtr& s = sprities[static_cast<size_t>(Random::Range(0, static_cast<int>(sprities.size())))];
        showflakes.emplace_back(transform(), *model, s, gravity, ground);
        if (engine::GameObject* go = showflakes.back().object.get()) {
            engine::Vector3 p = go->transform()->position();
            p.x = Random::Range(ground.x, ground.x + ground.width);
            // Spreads the first flakes over the whole height, so that the snow does not begin as
            // one row at the top.
            p.y = Random::Range(ground.y, top);
            go->transform()->SetPosition(p);
        }
    }
}

void Showfall::Update() {
    for (Showflake& f : showflakes) f.Step();
}

}  // namespace game
