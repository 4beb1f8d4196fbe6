// Small builders shared by the menu's screens: panels, labels, buttons, toggles and drop-down
// lists in the menu's colours, and texts looked up in the language table by number with the
// Russian or English wording as fallback.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"  // before Dropdown.h, which needs it whole
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace content::menuui {

inline const engine::Color kInk = engine::Color::FromHex(0xe2dccd);
inline const engine::Color kDim = engine::Color::FromHex(0x9aa3a6);
inline const engine::Color kAccent = engine::Color::FromHex(0xb3261e);
inline const engine::Color kPanel = engine::Color::FromHex(0x111416, 0.88f);
inline const engine::Color kFace = engine::Color::FromHex(0x2b3135);

// A parent given as a transform or as a rectangle.
struct Parent {
    engine::Transform* t;
    Parent(engine::Transform* x) : t(x) {}
    Parent(engine::RectTransform* r) : t(r ? r->transform() : nullptr) {}
};

// The text of number `id` in the language table, else the wording of the system language.
std::string Tr(int id, const char* en, const char* ru);

engine::RectTransform* Rect(const char* name, Parent parent, engine::Vector2 amin, engine::Vector2 amax,
                            engine::Vector2 pivot, engine::Vector2 pos, engine::Vector2 size, bool active = true);
engine::RectTransform* Panel(const char* name, Parent parent, engine::Vector2 anchor, engine::Vector2 pos,
                             engine::Vector2 size, engine::Color color = kPanel);
engine::Text* Label(const char* name, Parent parent, engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 pos,
                    engine::Vector2 size, int fontSize, engine::TextAnchor align, const std::string& text,
                    engine::Color color = kInk);
engine::Button* MakeButton(const char* name, Parent parent, engine::Vector2 anchor, engine::Vector2 pos,
                           engine::Vector2 size, const std::string& text, int fontSize = 26);
// A toggle with its caption to the right of the box.
engine::Toggle* MakeToggle(const char* name, Parent parent, engine::Vector2 pos, const std::string& text, bool on);
// A caption and a drop-down list to its right.
engine::Dropdown* MakeDropdown(const char* name, Parent parent, engine::Vector2 pos, const std::string& text,
                               const std::vector<std::string>& options);
engine::  // A multi-line text field.
    InputField*
    MakeInput(const char* name, Parent parent, engine::Vector2 pos, engine::Vector2 size);
// A root canvas at the menu's reference resolution.
engine::RectTransform* MakeCanvas(const char* name, int sortingOrder = 0);
// The camera of a screen made of UI alone: it only clears to the background colour.
void MakeUICamera(engine::Color background);

}  // namespace content::menuui
