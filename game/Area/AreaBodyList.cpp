/*
 * Passes hits, listeners and name-driven commands on to one body's areas. Start sets the areas up
 * in list order, giving each one the whole list so it can reach its siblings. After that, each
 * call walks the list from front to back and leaves damage and activation to AreaBody. Lookups
 * stop at the first match and return null without one, while switches, activations and listener
 * changes reach every match.
 */
#include "game/Area/AreaBodyList.h"

#include "engine/core/GameObject.h"

namespace game {

AreaBody& AreaBodyList::Add(AreaBody area) {
    // AreaBody declares its own copy constructor and so has no implicit move: this push copies,
    // and listeners put on the argument beforehand stay behind. Attach them through the returned
    // reference.
    list.push_back(std::move(area));
    AreaBody& a = list.back();
    a.parentManager = this;
    return a;
}

void AreaBodyList::Start() { InitializeAreas(); }

void AreaBodyList::InitializeAreas() {
    for (auto& a : list) a.Initialize(list);
}

void AreaBodyList::HitTestAreas(engine::Vector2 globalPoint, float damage, const engine::Object* weaponType) {
    for (auto& a : list) a.HitTest(globalPoint, damage, weaponType);
}

void AreaBodyList::HitTestAreas(engine::Vector2 globalPoint, float damage,
                                const std::vector<const engine::Object*>& weaponTypes) {
    for (auto& a : list) a.HitTest(globalPoint, damage, weaponTypes);
}

void AreaBodyList::AddListener(const AreaBody::Listener& listener, AreaBody::EventType eventType) {
    for (auto& a : list) a.AddListener(listener, eventType);
}

void AreaBodyList::AddListener(const std::string& eventName, const AreaBody::Listener& listener,
                               AreaBody::EventType eventType) {
    for (auto& a : list)
        if (a.HasEvent(eventName)) a.AddListener(listener, eventType);
}

void AreaBodyList::AddListener(const std::string& eventName1, const std::string& eventName2,
                               const AreaBody::Listener& listener, AreaBody::EventType eventType) {
    // Both names must match on the same area.
    for (auto& a : list)
        if (a.HasEvent(eventName1) && a.HasEvent(eventName2)) a.AddListener(listener, eventType);
}

void AreaBodyList::RemoveListener(const std::string& eventName, const AreaBody::Listener& listener) {
    for (auto& a : list)
        if (a.HasEvent(eventName)) a.RemoveListener(listener);
}

void AreaBodyList::RemoveListener(const engine::GameObject* body, const AreaBody::Listener& listener) {
    if (!body) return;
    for (auto& a : list) {
        engine::Transform* t = a.transform.get();
        if (t && t->gameObject() == body) a.RemoveListener(listener);
    }
}

void AreaBodyList::SetAreaEnabled(const std::string& areaName, bool enabled) {
    for (auto& a : list)
        if (a.name == areaName) a.enabled = enabled;
}

bool AreaBodyList::Activate(const std::string& name) {
    bool result = false;
    // Areas sharing a name all activate, and the result is that of the last one: true then false
    // gives false.
    for (auto& a : list)
        if (a.name == name) result = a.Activate();
    return result;
}

bool AreaBodyList::Activate(const engine::Transform* transform) {
    bool result = false;
    // Without the null check, a null argument would match areas that have no transform.
    for (auto& a : list)
        if (transform && a.transform.get() == transform) result = a.Activate();
    return result;
}

AreaBody* AreaBodyList::GetArea(const std::string& fullAreaName) {
    // This compares the full name, whereas SetAreaEnabled and Activate compare the plain one.
    for (auto& a : list)
        if (a.GetFullName() == fullAreaName) return &a;
    return nullptr;
}

AreaBody* AreaBodyList::GetAreaByEvent(const std::string& areaEventName) {
    for (auto& a : list)
        if (a.HasEvent(areaEventName)) return &a;
    return nullptr;
}

AreaBody* AreaBodyList::GetAreaById(int areaId) {
    for (auto& a : list)
        if (a.id == areaId) return &a;
    return nullptr;
}

AreaBody* AreaBodyList::GetAreaByComponent(const ComponentArea* component) {
    for (auto& a : list)
        if (a.IsConnected(component)) return &a;
    return nullptr;
}

bool AreaBodyList::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    // Scene and animation events reach areas by name.
    if (name == "Activate") {
        if (auto* s = std::get_if<std::string>(&arg)) {
            Activate(*s);
            // True means the call was understood, even if no area had that name.
            return true;
        }
    }
    return Component::CallMethod(name, arg);
}

void AreaBodyList::OnCloned(const engine::CloneMap& map) {
    // Copied references still point into the source object until they are remapped.
    for (auto& a : list) {
        a.transform = map.Remap(a.transform);
        a.parentManager = map.Remap(a.parentManager);
        for (auto& c : a.listComps) c = map.Remap(c);
    }
}

}  // namespace game
