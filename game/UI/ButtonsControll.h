// A control canvas's saved layout: at its first frame every control takes the position and size
// stored for its name, provided the stored layout version equals the canvas's own.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ButtonsControll : public engine::Component {
    ZS_COMPONENT(ButtonsControll)
public:
    static inline const char* kVersionKey = "versionEditorControlls";

    int version = 0;
    std::vector<engine::ObjectRef<engine::RectTransform>> buttons;

    // The stored place and size of one control, when the stored version is `version`; the size
    // is read back limited to 0.7 ... 1.3.
    static void PositionButton(engine::RectTransform* button, int version);

    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
