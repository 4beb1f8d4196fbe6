/*
 * Hands out decal objects from a fixed number of slots, making each object only when its slot is
 * first needed. Start must run first, as it sizes the ring and hides the templates. Both
 * components then go through Place, which moves the slot's object and steps the index.
 */
#include "game/damage/Decals.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace game {

namespace {

engine::GameObject* Place(engine::Component& owner, std::vector<engine::ObjectRef<engine::GameObject>>& ring,
                          int& current, engine::GameObject* original, engine::Vector3 position) {
    if (ring.empty()) return nullptr;  // a ring of size 0 places nothing
    // With 5 slots, current is 5 after the last one is used, and the next call starts again at 0.
    if (current >= static_cast<int>(ring.size()) || current < 0) current = 0;
    auto& slot = ring[static_cast<size_t>(current)];
    if (!slot) {
        if (!original) return nullptr;
        engine::GameObject* copy = engine::Instantiate(original, nullptr);
        // Start switched the template off, so the copy has to be switched on.
        copy->SetActive(true);
        slot = copy;
    }
    engine::GameObject* g = slot.get();
    g->transform()->SetPosition(position);
    g->transform()->SetParent(owner.transform());
    ++current;
    return g;
}

}  // namespace

void Decals::Start() {
    // A negative max counts as 0.
    decals.assign(static_cast<size_t>(std::max(max, 0)), nullptr);
    if (original) original->SetActive(false);
}

engine::GameObject* Decals::AddDecal(engine::Vector3 position) {
    return Place(*this, decals, current, original.get(), position);
}

void DecalsOnFloor::Start() {
    decals.assign(static_cast<size_t>(std::max(max, 0)), nullptr);
    for (auto& d : list)
        if (d.original) d.original->SetActive(false);
}

engine::GameObject* DecalsOnFloor::AddDecal(engine::Vector3 position, const std::string& type) {
    if (decals.empty()) return nullptr;
    if (current >= static_cast<int>(decals.size())) current = 0;
    const Decal* entry = nullptr;
    for (auto& d : list)
        if (d.type == type) {
            entry = &d;
            break;
        }
    // An unknown type leaves the ring where it was.
    if (!entry) return nullptr;
    return Place(*this, decals, current, entry->original.get(), position);
}

}  // namespace game
