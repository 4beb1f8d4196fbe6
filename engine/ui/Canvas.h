// Canvases: screen-space layers of UI drawn over the scene, plus the scaler that sizes them
// from a reference resolution, the groups that fade or lock a subtree, and rectangle masks.
//
// A root canvas (no canvas above it) covers the screen: its RectTransform sits at the screen's
// centre, sized screen / scaleFactor and scaled by scaleFactor, so its children lay out in
// reference units while UI world space stays screen pixels. Root canvases draw after the
// world, lower sortingOrder first (then creation order); inside a canvas, objects draw in
// hierarchy order (parents before children, siblings in order) and the last drawn element that
// receives touches is the one a pointer hits. A canvas below another canvas is just part of it.
#pragma once
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas : public UIBehaviour {
    ZS_COMPONENT(Canvas)
public:
    int sortingOrder = 0;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit (from the CanvasScaler on the same object, else 1).
    float scaleFactor() const;
    // The reference pixels per unit that image sprites are measured against.
    float referencePixelsPerUnit = 100;

    // Fits a root canvas to the screen now (done every frame by the UI module).
    void FitToScreen();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled root canvases on active objects, in draw order.
    static std::vector<Canvas*> RootCanvasesInOrder();
    // The same into `out`, reusing its storage.
    static void RootCanvasesInOrder(std::vector<Canvas*>& out);
    uint64_t creationIndex() const { return creationIndex_; }
    // Set by the UI module once it has laid out every text under this root canvas, the hidden
    // ones too, at its first drawing.
    bool textsPrepared = false;

private:
    uint64_t creationIndex_ = 0;
    static inline uint64_t nextIndex_ = 0;
};

// Scales a root canvas: constant pixel size, or from a reference resolution with a blend of
// width and height matching (0 = match width, 1 = match height; logarithmic, so a screen
// twice as wide and half as high at 0.5 keeps scale 1).
class CanvasScaler : public UIBehaviour {
    ZS_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize
    float referencePixelsPerUnit = 100;

    float ComputeScale(float screenWidth, float screenHeight) const;
};

// Fades, locks and lets touches through a subtree.
class CanvasGroup : public UIBehaviour {
    ZS_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of the enabled groups on `g` and above it.
    static State Evaluate(const GameObject* g);
};

// Clips what is drawn below it (and what pointers can hit) to its rectangle.
class RectMask2D : public UIBehaviour {
    ZS_COMPONENT(RectMask2D)
public:
    // Screen-space clip of `g`: the intersection of every enabled mask above or on it;
    // `clipped` false when there is none.
    static Rect ClipFor(const GameObject* g, bool& clipped);
};

}  // namespace engine
