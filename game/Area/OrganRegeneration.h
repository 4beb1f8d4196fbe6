// A cut organ growing back: a copy of a template swells into place on the body-part renderer
// over 91 physics steps and bleeds when growth starts and ends; hit again once grown far
// enough, it bleeds from the copy and disappears.
#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Area/AreaBody.h"
#include "game/Area/TypedComponentArea.h"
#include "game/damage/BloodBase.h"

namespace game {

class OrganRegeneration : public TypedComponentArea<OrganRegeneration> {
    ZS_COMPONENT(OrganRegeneration)
public:
    using ComponentArea::Activate;

    engine::ObjectRef<engine::GameObject> organTemplate;
    engine::ObjectRef<engine::Renderer> parent;
    int moveSortingOrder = -1;
    engine::Vector3 localPosition{};
    engine::Vector3 localScale{0.5f, 0.5f, 1};
    engine::Vector3 targetPosition{};
    engine::ObjectRef<BloodBase> blood;

    engine::ObjectRef<engine::SpriteRenderer> organRender;
    engine::Vector3 targetScale{1, 1, 1};
    bool again = false;
    bool isReady = false;

    static inline bool areaEnabled = true;
    // Shared by every organ: made from the first template that needs them.
    static inline engine::ObjectRef<BloodBase> startBlood;
    static inline engine::ObjectRef<BloodBase> endBlood;

    void Activate(AreaBody& area) override;
    engine::Routine RunMove();
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Bleed(engine::ObjectRef<BloodBase>& shared);
};

}  // namespace game
