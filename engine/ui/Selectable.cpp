/*
 * Reduces pointer, selection and interactable flags to one state and shows it on the target
 * graphic. The event handlers change a flag and then call EvaluateAndTransition, which picks the
 * state by priority and skips the work when it is already shown. Update polls for interactability
 * changes, and OnEnable and OnDisable apply and remove the look without a fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    // interactable_ is already false here, so an evaluation set off by the deselection finds
    // Disabled, not a passing Normal.
    if (!v && EventSystem::current().currentSelectedGameObject() == gameObject())
        EventSystem::current().SetSelectedGameObject(nullptr);
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::Evaluate(gameObject()).interactable; }

Image* Selectable::image() const { return dynamic_cast<Image*>(target_.get()); }

// The order of the tests is the priority: a control that is selected and hovered shows Selected,
// and Pressed while it is held down.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    // The callers' flags are kept even when nothing is drawn; OnEnable shows the resulting state
    // later.
    if (!gameObject()->activeInHierarchy() || !enabled()) return;
    SelectionState s = currentSelectionState();
    if (shownOnce_ && s == shown_ && !instant) return;
    shown_ = s;
    shownOnce_ = true;
    Color tint = colors.normalColor;
    // Stays empty for Normal, so a sprite swap then removes the override and the image's own
    // sprite returns.
    SpritePtr sprite;
    switch (s) {
        case SelectionState::Normal: tint = colors.normalColor; break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            sprite = spriteState.highlightedSprite;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            sprite = spriteState.pressedSprite;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            sprite = spriteState.selectedSprite;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            sprite = spriteState.disabledSprite;
            break;
    }
    Graphic* g = target_.get();
    if (!g) return;
    if (transition == Transition::ColorTint)
        g->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
    else if (transition == Transition::SpriteSwap)
        if (Image* im = image()) im->SetOverrideSprite(sprite);
}

void Selectable::Select() {
    if (!IsInteractable()) return;
    EventSystem::current().SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Selecting comes before pointerDown_ is set, and only if interactable. The flag is set either
    // way, since Disabled outranks Pressed.
    if (IsInteractable()) EventSystem::current().SetSelectedGameObject(gameObject());
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

void Selectable::Awake() {
    // Only a default: a target set before Awake is kept.
    if (!target_) target_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Recorded first so that the next Update does not take the starting value for a change.
    lastGroupInteractable_ = IsInteractable();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // A disabled control may miss the pointer's exit or release, so no flag may survive into the
    // next enable.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    shownOnce_ = false;
    if (Graphic* g = target_.get()) {
        // White is the neutral tint and gives the graphic its own colour back.
        if (transition == Transition::ColorTint) g->CrossFadeColor(Color::white(), 0, true, true);
        else if (transition == Transition::SpriteSwap)
            if (Image* im = image()) im->SetOverrideSprite(nullptr);
    }
}

void Selectable::Update() {
    // Canvas groups change without telling: follow them.
    bool gi = IsInteractable();
    // Covers interactable_ as well as the groups; after SetInteractable the evaluation finds the
    // state already shown and returns.
    if (gi != lastGroupInteractable_) {
        lastGroupInteractable_ = gi;
        EvaluateAndTransition(false);
    }
}

void Selectable::OnCloned(const CloneMap& map) {
    target_ = map.Remap(target_);
    // The copied flags describe the original's pointer and selection, not the clone's.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    shownOnce_ = false;
}

}  // namespace engine
