/*
 * Acts once per component: it creates the damage for the chosen sprite, shows the damaged version,
 * raises the activation and destroys itself.
 */
#include "game/damage/DamageOfRender.h"

#include "engine/core/GameObject.h"
#include "game/damage/DamageOfSprite.h"

namespace game {

void DamageOfRender::Activate(AreaBody& area) {
    // Used up: a second hit in the frame of the first finds it still in place.
    if (!DamageOfSprite::areaEnabled || IsMarkedForDestroy()) return;
    engine::SpriteRenderer* r = render.get();
    engine::SpritePtr current = replaceSprite ? replaceSprite : (r ? r->sprite() : nullptr);
    // Stored before the renderer's sprite changes, so the undamaged choice stays known.
    replaceSprite = current;
    if (listDamages && current) listDamages->CreateDamage(current, idDamage, damageTransformPointMode);
    if (r && listDamages) {
        const engine::SpritePtr shown = r->sprite();
        // If the shown sprite already comes from this source, the damaged version is requested for
        // the shown sprite, otherwise for the source.
        engine::SpritePtr next = SpriteWithDamage::GetSourceSprite(shown) == replaceSprite
                                     ? listDamages->GetSprite(shown, idDamage)
                                     : listDamages->GetSprite(replaceSprite, idDamage);
        if (next) r->SetSprite(next);
    }
    if (r) r->gameObject()->SetActive(true);
    RaiseActivation(area);
    engine::Object::Destroy(this);
}

}  // namespace game
