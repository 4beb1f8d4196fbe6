/*
 * Grows an organ on a hit and lets a later hit burst it. The first Activate makes the copy and
 * starts RunMove, which waits, bleeds, swells the copy into place and bleeds again. The two share
 * isReady, which RunMove raises once the copy is large enough, and organTemplate, which stops
 * meaning the template and becomes the live copy as soon as growth starts. The second successful
 * Activate bleeds from that copy and ends the component.
 */
#include "game/Area/OrganRegeneration.h"

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "game/Area/AreaBodyList.h"
#include "game/Area/SourceOfBlood.h"
#include "game/core/Entity.h"

namespace game {

using engine::Random;
using engine::Vector3;

void OrganRegeneration::Activate(AreaBody& area) {
    if (IsMarkedForDestroy()) return;  // has bled its copy and leaves at the end of the frame
    const Entity* owner = nullptr;
    if (AreaBodyList* list = area.parentManager.get()) owner = list->GetComponent<Entity>();
    // A dead owner blocks a hit while isReady is false, so a corpse starts no new organ, but one
    // already grown can still be burst.
    if ((!isReady && owner && owner->isDead) || !parent || !areaEnabled) return;
    engine::GameObject* copy = again ? organTemplate.get() : nullptr;
    if (!copy) {
        if (isReady || !gameObject()->activeInHierarchy() || !organTemplate) return;
        engine::Renderer* p = parent.get();
        copy = engine::Instantiate(organTemplate.get(), p->transform());
        copy->transform()->SetLocalPosition(localPosition);
        organRender = copy->GetComponent<engine::SpriteRenderer>();
        if (engine::SpriteRenderer* r = organRender.get()) {
            r->SetSortingLayerID(p->sortingLayerID());
            r->SetSortingOrder(p->sortingOrder() + moveSortingOrder);
        }
        // The full size has to be read here, before RunMove shrinks the copy to localScale and
        // works back up to this value.
        targetScale = copy->transform()->localScale();
        organTemplate = copy;
        again = true;
        StartCoroutine(RunMove());
        return;
    }
    if (!isReady) return;
    copy->transform()->SetLocalEulerAngles({0, 0, 0});
    if (auto* source = copy->GetComponent<SourceOfBlood>()) source->Activate(area);
    if (auto* r = copy->GetComponent<engine::SpriteRenderer>()) engine::Object::Destroy(r);
    engine::Object::Destroy(this);
}

void OrganRegeneration::Bleed(engine::ObjectRef<BloodBase>& shared) {
    // The first organ with blood set fills the shared effect; later organs reuse it even if their
    // own blood differs.
    if (!shared && blood) shared = engine::Instantiate(blood.get(), nullptr);
    BloodBase* b = shared.get();
    engine::Renderer* p = parent.get();
    if (!b || !p) return;
    b->OnGetDrops(p->transform(), p->transform()->TransformPoint(targetPosition), Vector3(0, 1, 0),
                  SourceOfBlood::FloorOf(*this));
}

engine::Routine OrganRegeneration::RunMove() {
    isReady = false;
    co_await engine::WaitForSeconds{Random::Range(2.0f, 8.0f)};
    Bleed(startBlood);
    const Entity* owner = GetComponent<Entity>();
    engine::ObjectRef<Entity> ownerRef(const_cast<Entity*>(owner));
    const float targetAngle = static_cast<float>(Random::Range(-60, 60));
    for (int frame = 0; frame <= 90; ++frame) {
        engine::GameObject* copy = organTemplate.get();
        if (!copy) co_return;  // the organ went with its body
        const float t = static_cast<float>(frame) / 90.0f;
        copy->transform()->SetLocalScale(localScale + (targetScale - localScale) * t);
        copy->transform()->SetLocalPosition(localPosition + (targetPosition - localPosition) * t);
        copy->transform()->SetLocalEulerAngles({0, 0, t * targetAngle});
        isReady = t >= 0.75f;
        // From frame 46 a dead owner makes the organ ready ahead of the 0.75 mark, which is
        // otherwise reached at frame 68 (68 / 90 = 0.756). Each pass computes isReady anew, so
        // this is set again every time.
        if (frame > 45 && ownerRef && ownerRef->isDead) {
            isReady = true;
            co_await engine::NextFrame{};
        }
        co_await engine::WaitForFixedUpdate{};
    }
    Bleed(endBlood);
}

void OrganRegeneration::OnCloned(const engine::CloneMap& map) {
    TypedComponentArea::OnCloned(map);
    organTemplate = map.Remap(organTemplate);
    parent = map.Remap(parent);
}

}  // namespace game
