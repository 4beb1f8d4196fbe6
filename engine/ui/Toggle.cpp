/*
 * Keeps a toggle's state, its check graphic and its group in step. Every change goes through Set,
 * which may refuse to switch off the group's last active toggle, then has the group switch the
 * others off, which calls Set again on each of them. Toggles join their group's list when enabled
 * and leave it when disabled, so the group rules see only registered ones.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_.get() == g) return;
    if (group_) group_->UnregisterToggle(this);
    group_ = g;
    if (g && isActiveAndEnabled()) g->RegisterToggle(this);
    // Must follow the registration: the others may switch off only if the group already lists this
    // toggle as on.
    if (g && isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::Set(bool v, bool notify) {
    // An unchanged value ends here without an event, so toggles that are already off ignore the
    // group's notification.
    if (isOn_ == v) return;
    ToggleGroup* g = group_.get();
    bool grouped = g && isActiveAndEnabled() && g->isActiveAndEnabled();
    if (grouped && !v && !g->allowSwitchOff) {
        // The last toggle on stays on.
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) othersOn = true;
        if (!othersOn) return;
    }
    // Set before the group is notified, because each other toggle runs the check above and needs
    // to find this one on; otherwise it would refuse to switch off.
    isOn_ = v;
    if (grouped && v) g->NotifyToggleOn(this, notify);
    PlayEffect(toggleTransition == ToggleTransition::None);
    // Comes last, so listeners find the rest of the group already switched off.
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) group_->RegisterToggle(this);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (group_) group_->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    graphic_ = map.Remap(graphic_);
    group_ = map.Remap(group_);
    // Gives the clone an empty event instead of the source's listeners.
    onValueChanged = Event<bool>{};
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Also drops references whose toggle no longer exists.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [t](auto& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
    // Works on a copy, since a callback may enable or disable toggles and so change toggles_
    // during the loop.
    auto list = toggles_;
    for (auto& r : list) {
        Toggle* o = r.get();
        if (!o || o == t) continue;
        if (sendCallback) o->SetIsOn(false);
        else o->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (r && r->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto a = ActiveToggles();
    return a.empty() ? nullptr : a.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Lifts the rule that protects the last active toggle, which would otherwise stay on; the old
    // setting returns after the loop.
    allowSwitchOff = true;
    auto list = toggles_;
    for (auto& r : list)
        if (r) {
            if (sendCallback) r->SetIsOn(false);
            else r->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    for (auto& r : toggles_)
        if (r) {
            // Picks the first live toggle in registration order, and its listeners do get the
            // event.
            r->SetIsOn(true);
            return;
        }
}

}  // namespace engine
