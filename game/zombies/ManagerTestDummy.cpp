/*
 * Start schedules CreateNewDummy by name, and Update then watches the placed copy, moving it or
 * replacing it once it is dead. Both rely on dummyOnStage: while it is empty Update does nothing.
 */
#include "game/zombies/ManagerTestDummy.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace game {

void ManagerTestDummy::Start() {
    if (!dummyOnStage) Invoke("CreateNewDummy", timeStart);
}

void ManagerTestDummy::CreateNewDummy() {
    // Templates that are gone are passed over; with none left nothing is placed.
    std::vector<Entity*> live;
    for (auto& e : entities)
        if (e) live.push_back(e.get());
    if (live.empty()) return;
    Entity* tpl = live[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(live.size())))];
    Entity* copy = engine::Instantiate(tpl, nullptr);
    if (!copy) return;
    copy->transform()->SetPosition(transform()->position());
    copy->gameObject()->SetActive(true);
    // Takes the place of the dead body's reference, so the next Update sees a new target and does
    // not place another.
    dummyOnStage = copy;
}

void ManagerTestDummy::Update() {
    Entity* d = dummyOnStage.get();
    if (!d) return;
    if (d->isDead) {
        CreateNewDummy();
        return;
    }
    if (speed != 0 && d->transform()->position().x > lineStop) {
        // Cut down to whole thousandths: speed 2 over 0.016 s moves 0.032, while speed 0.05 gives
        // 0.8 thousandths and so no movement.
        const float step = std::floor(speed * 1000.0f * engine::Time::deltaTime) * 0.001f;
        d->transform()->Translate(d->transform()->right() * step);
    }
}

bool ManagerTestDummy::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "CreateNewDummy") {
        CreateNewDummy();
        return true;
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
