// Base of UI components: hears when its object's rectangle changes size or place.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Component {
public:
    // The object's rectangle (its RectTransform), or null on an object without one.
    RectTransform* rectTransform() const;
    // Called on every UI component of an object after its rectangle changed.
    virtual void OnRectTransformDimensionsChange() {}
};

// What layout groups ask of their children (and of nested groups).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;
};

}  // namespace engine
