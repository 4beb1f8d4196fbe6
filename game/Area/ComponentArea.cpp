/*
 * Builds the editor's warning text for a reaction and remaps its area list reference when it is
 * cloned.
 */
#include "game/Area/ComponentArea.h"

#include "engine/core/GameObject.h"
#include "game/Area/AreaBodyList.h"

namespace game {

std::string ComponentArea::GetBaseWarningMessage() {
    // Serving no area outranks any warning of the reaction's own.
    if (selectedArea.empty()) {
        std::string objectName = gameObject() ? gameObject()->name() : std::string();
        return objectName + "<" + TypeName() + ">: Area.Length==0";
    }
    return GetAreaWarningMessage();
}

void ComponentArea::OnCloned(const engine::CloneMap& map) { areaManager = map.Remap(areaManager); }

}  // namespace game
