/*
 * Steps each listed renderer from the sprite it shows to the one that also carries idDamage. The
 * shown sprite is traced back to its source sprite, which picks the first entry of sources that
 * accepts it.
 */
#include "game/damage/DamageOfSprite.h"

#include "engine/core/GameObject.h"

namespace game {

void DamageOfSprite::Activate(AreaBody& area) {
    // Used up: a second hit in the frame of the first finds it still in place.
    if (!areaEnabled || IsMarkedForDestroy()) return;
    for (auto& ref : list) {
        engine::SpriteRenderer* r = ref.get();
        if (!r || !r->sprite()) continue;
        r->gameObject()->SetActive(true);
        const engine::SpritePtr shown = r->sprite();
        const engine::SpritePtr source = SpriteWithDamage::GetSourceSprite(shown);
        for (auto& L : sources) {
            if (!L || !L->CanDamage(source.get(), idDamage)) continue;
            L->CreateDamage(shown, idDamage);
            // With no sprite returned, the renderer keeps what it shows, and the sources after
            // this one are still not asked.
            if (engine::SpritePtr next = L->GetSprite(shown, idDamage)) r->SetSprite(next);
            break;
        }
    }
    RaiseActivation(area);
    engine::Object::Destroy(this);
}

void DamageOfSprite::OnCloned(const engine::CloneMap& map) {
    TypedComponentArea::OnCloned(map);
    for (auto& r : list) r = map.Remap(r);
}

}  // namespace game
