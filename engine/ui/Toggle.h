// A toggle (on/off, shown by its check graphic's alpha) and the group that keeps at most one
// of its toggles on (exactly one unless allowSwitchOff).
#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ZS_COMPONENT(Toggle)
public:
    enum class ToggleTransition { None, Fade };
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    // The check mark; its alpha shows the state.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g) {
        graphic_ = g;
        PlayEffect(true);
    }

    bool isOn() const { return isOn_; }
    void SetIsOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    friend class ToggleGroup;
    void Set(bool v, bool notify);
    void PlayEffect(bool instant);
    bool isOn_ = false;
    ObjectRef<Graphic> graphic_;
    ObjectRef<ToggleGroup> group_;
};

class ToggleGroup : public UIBehaviour {
    ZS_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle of the group off (with their events).
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff, one toggle is on when any is registered.
    void EnsureValidState();
    void Start() override { EnsureValidState(); }
    void OnCloned(const CloneMap&) override { toggles_.clear(); }

private:
    std::vector<ObjectRef<Toggle>> toggles_;
};

}  // namespace engine
