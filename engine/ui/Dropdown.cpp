/*
 * Keeps a chosen index into the options, shows it in the caption, and builds a temporary list to
 * choose from. Show puts a blocker and a copy of the template under the root canvas, then copies
 * the item once per option. Pressing the blocker calls Hide; an item's toggle calls OnSelectItem,
 * which sets the value and then hides. The references list_ and blocker_ mark the open state, and
 * disabling the dropdown closes the list as well.
 */
#include "engine/ui/Dropdown.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& list) {
    options.insert(options.end(), list.begin(), list.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // The index returns to 0 without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

// With three options, 7 is clamped to 2. An unchanged index still refreshes the caption, as the
// option's text may differ, but raises no event; with no options the call does nothing.
void Dropdown::Set(int v, bool notify) {
    if (options.empty()) return;
    v = Mathf::Clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value_) {
        RefreshShownValue();
        return;
    }
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    bool ok = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (Text* t = captionText_.get()) t->SetText(ok ? options[static_cast<size_t>(value_)].text : "");
    if (Image* im = captionImage_.get()) {
        im->SetSprite(ok ? options[static_cast<size_t>(value_)].image : nullptr);
        // Without a sprite the caption image is switched off.
        im->SetEnabled(im->sprite() != nullptr);
    }
}

void Dropdown::Start() {
    if (template_) template_->gameObject()->SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Show();
}

void Dropdown::Show() {
    // A list that is already open makes this a no-op, so there is one list and one blocker at a
    // time.
    if (!isActiveAndEnabled() || !IsInteractable() || list_) return;
    RectTransform* tpl = template_.get();
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!tpl || !canvas || !tpl->GetComponentInChildren<Toggle>(true)) {
        std::fprintf(stderr, "ui: dropdown %s has no valid template (a rectangle with a Toggle item)\n",
                     gameObject()->name().c_str());
        return;
    }
    Canvas* root = canvas->rootCanvas();
    // The callbacks below hold this reference and test it before use, since they may run when the
    // dropdown no longer exists.
    ObjectRef<Dropdown> self(this);

    // The blocker covers the canvas under the list; pressing it closes the list.
    RectTransform* blocker = CreateUIObject("Blocker", root->transform());
    blocker->Stretch();
    auto* bi = blocker->gameObject()->AddComponent<Image>();
    bi->color = Color::clear();
    auto* bb = blocker->gameObject()->AddComponent<Button>();
    bb->transition = Selectable::Transition::None;
    bb->onClick.Add([self] {
        if (self) self->Hide();
    });
    blocker_ = blocker->gameObject();

    GameObject* list = Instantiate(tpl->gameObject(), tpl->transform()->parent());
    list->SetName("Dropdown List");
    list->SetActive(true);
    auto* lrt = list->GetComponent<RectTransform>();
    lrt->SetParentKeepRect(root->transform());
    // Placed after the blocker, the list draws above it and is hit first.
    list->transform()->SetAsLastSibling();
    list_ = list;

    Toggle* itemTpl = list->GetComponentInChildren<Toggle>(true);
    auto* itemRt = itemTpl->gameObject()->GetComponent<RectTransform>();
    RectTransform* content = itemRt ? itemRt->parentRect() : nullptr;
    float itemH = itemRt ? itemRt->rect().height : 20;
    Vector2 base = itemRt ? itemRt->anchoredPosition() : Vector2{};
    // Its size and position were read above; from here it serves only as the source for the
    // copies, which are activated one by one.
    itemTpl->gameObject()->SetActive(false);
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = Instantiate(itemTpl->gameObject(), itemTpl->transform()->parent());
        item->SetName("Item " + std::to_string(i) + ": " + options[i].text);
        item->SetActive(true);
        if (auto* rt = item->GetComponent<RectTransform>())
            rt->SetAnchoredPosition(base - Vector2{0, itemH * static_cast<float>(i)});
        if (auto* t = item->GetComponentInChildren<Text>(true)) t->SetText(options[i].text);
        auto* tg = item->GetComponent<Toggle>();
        // Marked before the listener is added and without notifying, so building the list chooses
        // nothing.
        tg->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        int index = static_cast<int>(i);
        // The toggle's new state is ignored: switching the current item off also counts as
        // choosing it, and closes the list.
        tg->onValueChanged.Add([self, index](bool) {
            if (self) self->OnSelectItem(index);
        });
    }
    if (content) {
        float h = itemH * static_cast<float>(options.size());
        // Works out to the content height minus h, and must be read before the content is resized.
        // For a list 150 high with content 140 and three items of 20, it is 150 - (60 + 10) = 80,
        // so the list shrinks to 70. It is never enlarged.
        float extra = lrt->rect().height - (h + (lrt->rect().height - content->rect().height));
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
        if (extra > 0) lrt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, lrt->rect().height - extra);
    }
    // Opens upwards when it would leave the canvas at the bottom.
    auto* rootRt = root->GetComponent<RectTransform>();
    Rect lw = lrt->WorldRect(), cw = rootRt->WorldRect();
    if (lw.yMin() < cw.yMin()) {
        // Lifts the list's bottom edge to the dropdown's top: a top at 60 and a bottom at -90 give
        // a shift of 150.
        float up = rectTransform()->WorldRect().yMax() - lw.yMin();
        Vector3 p = list->transform()->position();
        list->transform()->SetPosition({p.x, p.y + up, p.z});
    }
}

void Dropdown::OnSelectItem(int index) {
    // Listeners run inside SetValue and may destroy this dropdown, so it is tested again before
    // Hide.
    ObjectRef<Dropdown> self(this);
    SetValue(index);
    if (self) Hide();
}

void Dropdown::Hide() {
    if (GameObject* l = list_.get()) Object::Destroy(l);
    if (GameObject* b = blocker_.get()) Object::Destroy(b);
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    template_ = map.Remap(template_);
    captionText_ = map.Remap(captionText_);
    captionImage_ = map.Remap(captionImage_);
    // An open list belongs to the source; if the clone kept these references, its Hide would act
    // on the source's list.
    list_ = nullptr;
    blocker_ = nullptr;
    onValueChanged = Event<int>{};
}

}  // namespace engine
