/*
 * Save fills one static record and Awake of a reading stage copies it onto other renderers,
 * matching them purely by index. Both stages must therefore list their renderers in the same
 * order.
 */
#include "game/zombies/ZombieStage.h"

#include "engine/core/GameObject.h"

namespace game {

void ZombieStage::Awake() {
    if (action != Operation::read || details.sprites.empty()) return;
    // A record saved from another list length applies only where it has entries.
    for (size_t i = 0; i < renders.size(); ++i) {
        engine::SpriteRenderer* r = renders[i].get();
        if (!r) continue;
        if (i < details.sprites.size()) r->SetSprite(details.sprites[i]);
        if (i < details.colors.size()) r->SetColor(details.colors[i]);
        if (i < details.enabled.size()) r->SetEnabled(details.enabled[i]);
    }
}

void ZombieStage::Save() {
    ZombieDetails d;
    // Every slot gets a default first, so a null renderer keeps its place: with {a, null, c}, c
    // stays at index 2 and slot 1 holds no sprite, white and hidden.
    d.sprites.resize(renders.size());
    d.colors.resize(renders.size(), engine::Color::white());
    d.enabled.resize(renders.size(), false);
    for (size_t i = 0; i < renders.size(); ++i) {
        engine::SpriteRenderer* r = renders[i].get();
        if (!r) continue;
        d.sprites[i] = r->sprite();
        d.colors[i] = r->color();
        // An enabled renderer under an inactive object is stored as hidden.
        d.enabled[i] = r->enabled() && r->gameObject()->activeInHierarchy();
    }
    details = std::move(d);
}

bool ZombieStage::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "Save") {
        Save();
        return true;
    }
    return Component::CallMethod(name, arg);
}

void ZombieStage::OnCloned(const engine::CloneMap& map) {
    for (auto& r : renders) r = map.Remap(r);
}

}  // namespace game
