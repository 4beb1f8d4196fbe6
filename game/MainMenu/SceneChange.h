// Raises an editor-wired event at its first frame when the scene was entered under its id.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class SceneChange : public engine::Component {
    ZS_COMPONENT(SceneChange)
public:
    std::string id;
    engine::Event<> change;
    static inline std::string idNewScene;
    static void SetID(const std::string& newId) { idNewScene = newId; }
    void Start() override {
        if (!id.empty() && id == idNewScene) change.Invoke();
    }
};

}  // namespace game
