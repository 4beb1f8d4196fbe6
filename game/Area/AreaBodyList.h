// The hit areas of one body, on the body's root object. Bullet hits come in as a world point
// with a damage and a weapon filter; every area that contains the point takes the full damage.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/Area/AreaBody.h"

namespace game {

class AreaBodyList : public engine::Component {
    ZS_COMPONENT(AreaBodyList)
public:
    using AreaShape = game::AreaShape;

    // The areas, in order. Records keep their place for the life of the list (references
    // to them stay valid while records are appended).
    std::deque<AreaBody> list;

    // Appends a record owned by this list (the editor's way of adding an area).
    AreaBody& Add(AreaBody area);

    void Start() override;
    // Sets up every area in list order; Start does it once.
    void InitializeAreas();

    void HitTestAreas(engine::Vector2 globalPoint, float damage, const engine::Object* weaponType);
    void HitTestAreas(engine::Vector2 globalPoint, float damage, const std::vector<const engine::Object*>& weaponTypes);

    void AddListener(const AreaBody::Listener& listener, AreaBody::EventType eventType);
    void AddListener(const std::string& eventName, const AreaBody::Listener& listener, AreaBody::EventType eventType);
    void AddListener(const std::string& eventName1, const std::string& eventName2, const AreaBody::Listener& listener,
                     AreaBody::EventType eventType);
    void RemoveListener(const std::string& eventName, const AreaBody::Listener& listener);
    void RemoveListener(const engine::GameObject* body, const AreaBody::Listener& listener);

    template <class T> void AddComponentListener(const ComponentListener<T>& listener, AreaBody::EventType eventType) {
        for (auto& a : list) a.AddComponentListener<T>(listener, eventType);
    }

    void SetAreaEnabled(const std::string& areaName, bool enabled);
    bool Activate(const std::string& name);
    bool Activate(const engine::Transform* transform);

    AreaBody* GetArea(const std::string& fullAreaName);
    AreaBody* GetAreaByEvent(const std::string& areaEventName);
    AreaBody* GetAreaById(int areaId);
    AreaBody* GetAreaByComponent(const ComponentArea* component);
    bool HasArea(const std::string& fullAreaName) { return GetArea(fullAreaName) != nullptr; }
    bool HasAreaEvent(const std::string& areaEventName) { return GetAreaByEvent(areaEventName) != nullptr; }

    bool CallMethod(std::string_view name, const engine::MethodArg& arg) override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
