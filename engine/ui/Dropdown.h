// A drop-down list: the caption shows the chosen option; a click opens a copy of the template
// (an inactive rectangle holding one item with a Toggle and a Text) with one item per option
// over the whole canvas, behind which a blocker closes the list when pressed. Choosing an item
// sets `value` and raises onValueChanged.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;
class Image;
class RectTransform;

class Dropdown : public Selectable, public IPointerClickHandler {
    ZS_COMPONENT(Dropdown)
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };

    RectTransform* templateRect() const { return template_.get(); }
    void SetTemplate(RectTransform* t) { template_ = t; }
    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* t) {
        captionText_ = t;
        RefreshShownValue();
    }
    Image* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(Image* i) {
        captionImage_ = i;
        RefreshShownValue();
    }

    std::vector<OptionData> options;
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& list);
    void ClearOptions();

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when it changed.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void RefreshShownValue();
    Event<int> onValueChanged;

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    GameObject* list() const { return list_.get(); }

    void OnPointerClick(PointerEventData& e) override;
    void Start() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(int v, bool notify);
    void OnSelectItem(int index);
    ObjectRef<RectTransform> template_;
    ObjectRef<Text> captionText_;
    ObjectRef<Image> captionImage_;
    ObjectRef<GameObject> list_, blocker_;
    int value_ = 0;
};

}  // namespace engine
