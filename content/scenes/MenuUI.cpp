/*
 * Creates the widgets of the menu as small object trees, with the components of each already
 * connected to one another. Nearly all of them start from Rect, which places an object by anchors,
 * pivot, position and size, and then add images, text and a control on top. Each helper returns
 * the part the caller goes on to use, and no state is kept here, so the scene hierarchy holds the
 * results. Offsets from a top anchor are negative, because y grows upwards.
 */
#include "content/scenes/MenuUI.h"

#include "content/art/UIArt.h"
#include "engine/core/GameObject.h"
#include "engine/io/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/SimpleLocalisation.h"

namespace content::menuui {

using namespace engine;

// The built-in text follows the system language, not the choice made in the options: Russian gets
// ru and every other language gets en. GetString receives it together with the number. The result
// is a plain string, so a label keeps the text it was built with until someone sets it again.
std::string Tr(int id, const char* en, const char* ru) {
    return game::SimpleLocalisation::GetString(
        id, game::SimpleLocalisation::IsRussian(Application::systemLanguage()) ? ru : en);
}

// With equal anchors, size is the real size. With spread anchors it is added to the span between
// them, so {-20, -12} over a full parent leaves margins of 10 and 6. The active flag goes into the
// creation itself, so an inactive object is never active first.
RectTransform* Rect(const char* name, Parent parent, Vector2 amin, Vector2 amax, Vector2 pivot, Vector2 pos,
                    Vector2 size, bool active) {
    RectTransform* rt = CreateUIObject(name, parent.t, active);
    rt->Set(amin, amax, pivot, pos, size);
    return rt;
}

RectTransform* Panel(const char* name, Parent parent, Vector2 anchor, Vector2 pos, Vector2 size, Color color) {
    RectTransform* rt = Rect(name, parent, anchor, anchor, {0.5f, 0.5f}, pos, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetSprite(uiart::Panel());
    img->type = Image::Type::Sliced;
    img->color = color;
    return rt;
}

// The position applies to the pivot: a label with pivot {0.5, 1} hangs down from the given point.
// Text takes no presses, so it cannot block a control behind it.
Text* Label(const char* name, Parent parent, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size, int fontSize,
            TextAnchor align, const std::string& text, Color color) {
    RectTransform* rt = Rect(name, parent, anchor, anchor, pivot, pos, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    t->raycastTarget = false;
    t->SetText(text);
    return t;
}

// Unlike Label, there is no pivot to choose: pos is always the centre of the button. The caption
// is a stretched child that ignores presses, so they reach the image underneath.
Button* MakeButton(const char* name, Parent parent, Vector2 anchor, Vector2 pos, Vector2 size, const std::string& text,
                   int fontSize) {
    RectTransform* rt = Rect(name, parent, anchor, anchor, {0.5f, 0.5f}, pos, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetSprite(uiart::Button());
    img->type = Image::Type::Sliced;
    img->color = kFace;
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(img);
    RectTransform* l = CreateUIObject("Label", rt);
    l->Stretch();
    auto* t = l->gameObject()->AddComponent<Text>();
    t->fontSize = fontSize;
    t->fontStyle = FontStyle::Bold;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = kInk;
    t->raycastTarget = false;
    t->SetText(text);
    return b;
}

// Anchored to the parent's top left corner, with pos at the middle of the row's left edge. A row
// at y = -30 covers -8 to -52, so steps of 56 leave gaps of 12.
Toggle* MakeToggle(const char* name, Parent parent, Vector2 pos, const std::string& text, bool on) {
    RectTransform* rt = Rect(name, parent, {0, 1}, {0, 1}, {0, 0.5f}, pos, {520, 44});
    RectTransform* box = Rect("Box", rt, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {40, 40});
    auto* bg = box->gameObject()->AddComponent<Image>();
    bg->SetSprite(uiart::Button());
    bg->type = Image::Type::Sliced;
    bg->color = kFace;
    RectTransform* mark = Rect("Checkmark", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    auto* mi = mark->gameObject()->AddComponent<Image>();
    mi->SetSprite(uiart::Checkmark());
    mi->color = Color::FromHex(0xd6453b);
    mi->raycastTarget = false;
    Label("Caption", rt, {0, 0.5f}, {0, 0.5f}, {56, 0}, {460, 44}, 22, TextAnchor::MiddleLeft, text);
    // The whole row takes the press.
    auto* hit = rt->gameObject()->AddComponent<Image>();
    // Fully transparent, as it only gives the row an area to press; the caption and the checkmark
    // ignore presses.
    hit->color = Color{0, 0, 0, 0};
    auto* t = rt->gameObject()->AddComponent<Toggle>();
    // The box shows the state of the press, while the checkmark shows whether the toggle is on.
    t->SetTargetGraphic(bg);
    t->SetGraphic(mi);
    // Comes after the checkmark is connected, so the mark can take on the starting state, and
    // reports no change.
    t->SetIsOnWithoutNotify(on);
    return t;
}

// Builds the caption, the closed list and the template for the opened one. The caption takes 280
// units and the list runs from 290 to 510, inside the 520-unit row.
Dropdown* MakeDropdown(const char* name, Parent parent, Vector2 pos, const std::string& text,
                       const std::vector<std::string>& options) {
    RectTransform* row = Rect(name, parent, {0, 1}, {0, 1}, {0, 0.5f}, pos, {520, 44});
    Label("Caption", row, {0, 0.5f}, {0, 0.5f}, {0, 0}, {280, 44}, 22, TextAnchor::MiddleLeft, text);
    RectTransform* dd = Rect("List", row, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {290, 0}, {220, 40});
    auto* img = dd->gameObject()->AddComponent<Image>();
    img->SetSprite(uiart::Button());
    img->type = Image::Type::Sliced;
    img->color = kFace;
    Text* caption = Label("Value", dd, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40}, 22, TextAnchor::MiddleCenter, "");
    // Hangs from the lower edge of the closed list, 40 units high per option: six options give
    // 240, and an empty list gives 0. The height is fixed here and is not recalculated by this
    // code.
    RectTransform* tpl =
        Rect("Template", dd, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 40 * static_cast<float>(options.size())});
    tpl->gameObject()->AddComponent<Image>()->color = Color::FromHex(0x181c1f, 0.97f);
    RectTransform* contentRt = Rect("Content", tpl, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40});
    // A single pattern row with a toggle and a label, from which the opened list makes its
    // entries. Its height of 40 must match the factor used for the template.
    RectTransform* item = Rect("Item", contentRt, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40});
    item->gameObject()->AddComponent<Image>()->color = Color{0, 0, 0, 0};
    item->gameObject()->AddComponent<Toggle>();
    RectTransform* il = CreateUIObject("ItemLabel", item);
    il->Stretch();
    auto* it = il->gameObject()->AddComponent<Text>();
    it->fontSize = 22;
    it->alignment = TextAnchor::MiddleCenter;
    it->color = kInk;
    it->raycastTarget = false;
    auto* d = dd->gameObject()->AddComponent<Dropdown>();
    d->SetTargetGraphic(img);
    d->SetTemplate(tpl);
    d->SetCaptionText(caption);
    // Added once the template and the caption text are in place.
    d->AddOptions(options);
    return d;
}

// Placed by its top left corner, unlike the toggles and lists, which use the middle of the left
// edge.
InputField* MakeInput(const char* name, Parent parent, Vector2 pos, Vector2 size) {
    RectTransform* rt = Rect(name, parent, {0, 1}, {0, 1}, {0, 1}, pos, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetSprite(uiart::Panel());
    img->type = Image::Type::Sliced;
    img->color = Color::FromHex(0x0b0d0e, 0.9f);
    RectTransform* tr = Rect("Text", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -12});
    auto* t = tr->gameObject()->AddComponent<Text>();
    t->fontSize = 16;
    t->alignment = TextAnchor::UpperLeft;
    t->color = kInk;
    t->raycastTarget = false;
    // Long lines run on instead of wrapping, so a text with one entry per line keeps its entries
    // on separate lines.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    auto* f = rt->gameObject()->AddComponent<InputField>();
    f->multiLine = true;
    f->SetTargetGraphic(img);
    f->SetTextComponent(t);
    return f;
}

RectTransform* MakeCanvas(const char* name, int sortingOrder) {
    // The cast selects the overload that takes a Transform; null means the canvas has no parent.
    RectTransform* c = CreateUIObject(name, static_cast<Transform*>(nullptr));
    c->gameObject()->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = c->gameObject()->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    // Weighs width and height equally. At 1920x1080 both ratios to the reference are 1.5, so the
    // scale is 1.5; on other shapes it falls between the two ratios.
    scaler->matchWidthOrHeight = 0.5f;
    return c;
}

void MakeUICamera(Color background) {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    // Set back from the plane z = 0, so that objects there lie in front of the camera.
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Half the visible height, so the view is 11.24 world units tall.
    cam->SetOrthographicSize(5.62f);
    cam->SetBackgroundColor(background);
}

}  // namespace content::menuui
