// Makes a sprite pulse while its use area waits for the player; the signal goes out while the
// player stands at the area.
#pragma once
#include "engine/render/SpriteRenderer.h"
#include "game/Scene/IInteractionArea.h"

namespace game {

class RenderSignalArea : public engine::Component, public IInteractionArea {
    ZS_COMPONENT(RenderSignalArea)
public:
    engine::ObjectRef<engine::SpriteRenderer> render;
    engine::Color colorRender{1, 1, 1, 0.25f};
    engine::Color startColor = engine::Color::white();
    float timeSignal = 0;

    void Start() override;
    void Update() override;
    void OnDisable() override { timeSignal = 0; }
    void OnAreaEnable(bool v) override;
    void OnActiveArea() override;
    void OnInactiveArea() override;
    void OnActivationArea() override {}
    void OnCloned(const engine::CloneMap& map) override { render = map.Remap(render); }

private:
    void SetRenderActive(bool a) const;
};

}  // namespace game
