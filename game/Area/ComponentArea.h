// Base of every reaction of a hit area: holes, damaged sprites, cuts, joint breaks, bleeding.
// An area calls its reactions when it is set up, hit and activated; the base does nothing.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class AreaBody;
class AreaBodyList;
class AreaDamage;

class ComponentArea : public engine::Component {
public:
    ComponentArea() = default;
    ComponentArea(const ComponentArea&) = default;

    // The area list a reaction works with; a reaction that needs it sets it itself.
    engine::ObjectRef<AreaBodyList> areaManager;
    // Names of the areas the reaction serves (editor data).
    std::vector<std::string> selectedArea;

    virtual std::string GetAreaWarningMessage() { return {}; }
    virtual void OnStartArea(AreaDamage& area) { (void)area; }
    virtual void OnStartArea(AreaBody& area) { (void)area; }
    virtual void OnHitArea(AreaDamage& area) { (void)area; }
    virtual void OnHitArea(AreaBody& area) { (void)area; }
    virtual void Activate(AreaDamage& area) { (void)area; }
    virtual void Activate(AreaBody& area) { (void)area; }
    virtual void Activate() {}
    virtual bool ShowIconGizmos(AreaDamage& area) {
        (void)area;
        return true;
    }
    virtual bool ShowIconGizmos(AreaBody& area) {
        (void)area;
        return true;
    }
    virtual bool ShowIconGizmos() { return true; }
    virtual void OnGizmosArea(AreaDamage& area) { (void)area; }
    virtual void OnGizmosArea(AreaBody& area) { (void)area; }

    // The editor's warning: names the reaction when it serves no area.
    std::string GetBaseWarningMessage();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
