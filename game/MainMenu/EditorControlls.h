// The control layout editor of the options: a copy of the level's controls that the player
// drags about on a grid and cycles through seven sizes (all controls share one size). Saving
// stores each moved control's place and size under its name with the layout version; a control
// back at its default place and size has its keys deleted, so it stays where it was put.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/ButtonsControll.h"
#include "game/UI/TouchButtonDrag.h"
#include "game/UI/TouchButtonPointer.h"

namespace game {

struct AnchoredPositionButton {
    std::string name;
    engine::Vector2 anchoredPosition;
};

class EditorControlls : public engine::Component {
    ZS_COMPONENT(EditorControlls)
public:
    // The default layout, taken from the editor's copy when the editor is created.
    static inline std::vector<AnchoredPositionButton> startDefaultPosition = std::vector<AnchoredPositionButton>(10);

    int version = 0;
    float sizeGrid = 10;
    engine::ObjectRef<engine::Button> showScreen, reset, resize, save;
    engine::ObjectRef<engine::GameObject> settingsScreen;
    engine::ObjectRef<ButtonsControll> controll;
    // The touch area template: a rectangle with a TouchButtonPointer (a factory makes each copy).
    std::function<TouchButtonPointer*(engine::Transform* parent)> areaButton;

    engine::ObjectRef<engine::RectTransform> canvasRect;
    std::vector<engine::ObjectRef<TouchButtonPointer>> areasButtons;
    engine::ObjectRef<TouchButtonDrag> buttonDrag;
    float currentScale = 1;
    int idSelected = -1;
    engine::Vector2 slidePositionDrag;
    engine::Vector2 positionCanvas;

    // Whether the control differs from its default place or size.
    static bool IsChangeToSave(engine::RectTransform* rectButton);
    // One axis snapped to the grid (halves to the even multiple).
    static float Snap(float v, float grid);

    void Show();
    void ResizeButtons();
    void ResetPositions();
    void SavePositions();
    void StartMoveButton(TouchButtonPointer* area, const engine::PointerEventData& eventData);
    void DragButton(const engine::PointerEventData& eventData);
    void StopMoveButton();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    float CanvasScale() const;
};

}  // namespace game
