// Area reactions that place a copy of a template at the hit point (a ring of copies, the
// oldest moved once the ring is full) and that raise a scene event wired by the scene.
#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/Area/AreaBody.h"
#include "game/Area/TypedComponentArea.h"

namespace game {

class CreateHitObject : public TypedComponentArea<CreateHitObject> {
    ZS_COMPONENT(CreateHitObject)
public:
    using ComponentArea::Activate;
    engine::ObjectRef<engine::GameObject> obj;
    int max = 5;
    std::vector<engine::ObjectRef<engine::GameObject>> ring;
    int current = 0;

    void Activate(AreaBody& area) override;
};

class EventActivationArea : public TypedComponentArea<EventActivationArea> {
    ZS_COMPONENT(EventActivationArea)
public:
    using ComponentArea::Activate;
    bool oneArea = false;
    // Wired by the scene; a copy of the reaction starts unwired.
    struct ActivationEvent : engine::Event<AreaBody&> {
        ActivationEvent() = default;
        ActivationEvent(const ActivationEvent&) : engine::Event<AreaBody&>() {}
        ActivationEvent& operator=(const ActivationEvent&) { return *this; }
    };
    ActivationEvent activation;

    void Activate(AreaBody& area) override;
};

}  // namespace game
