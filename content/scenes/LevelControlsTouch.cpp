/*
 * Builds the on-screen controls of a level under one canvas and connects them to the player. Small
 * helpers make the pieces: a face is a sliced image, a label or icon is laid on it as a child, and
 * a pointer or button component then makes it respond. BuildLevelControls puts these together,
 * registers the movable buttons with the layout component, and last fills in the player's and
 * mover's fields, which can only point at objects that exist by then.
 */
#include "content/scenes/LevelControlsTouch.h"

#include <string>

#include "content/art/PlayerArt.h"
#include "content/art/UIArt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/ButtonsControll.h"
#include "game/UI/DisplayFPS.h"
#include "game/UI/TouchButton.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"

namespace content {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The first two have to stay in step with Pointer, which passes them on as the normal and pressed
// colours of a walking or kick button.
const Color kFace = Color::FromHex(0x2c3236, 0.5f);
const Color kPressed = Color::FromHex(0x6c777c, 0.75f);
const Color kMark = Color::FromHex(0xddd6c6, 0.85f);

// A round-cornered button face at an anchor of the screen (positions in reference pixels).
RectTransform* Face(const char* name, RectTransform* canvas, Vector2 anchor, Vector2 pos, Vector2 size) {
    // The face is centred on pos: kick at -100 with width 150 spans from 175 to 25 units left of
    // the screen's right edge.
    RectTransform* rt = engine::CreateUIObject(name, canvas);
    rt->Set(anchor, anchor, {0.5f, 0.5f}, pos, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->SetSprite(uiart::Button());
    img->type = Image::Type::Sliced;
    img->color = kFace;
    return rt;
}

void Label(RectTransform* face, const std::string& text, int size) {
    RectTransform* t = engine::CreateUIObject("Label", face);
    t->Stretch();
    auto* label = t->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->fontStyle = engine::FontStyle::Bold;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = kMark;
    // The text fills the whole face, so it must not take touches itself; they land on the face's
    // image below.
    label->raycastTarget = false;
}

void Icon(RectTransform* face, const engine::SpritePtr& sprite, Vector2 size, float angle = 0) {
    RectTransform* t = engine::CreateUIObject("Icon", face);
    t->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    // Only the picture is turned, about its centre; the face and its touch area stay upright.
    t->transform()->SetLocalEulerAngles({0, 0, angle});
    auto* img = t->gameObject()->AddComponent<Image>();
    img->SetSprite(sprite);
    img->preserveAspect = true;
    img->color = Color{1, 1, 1, 0.9f};
    img->raycastTarget = false;
}

// Expects a rectangle made by Face, because it looks up the Image already on that object to
// recolour it on a press.
game::TouchButtonPointer* Pointer(RectTransform* face) {
    auto* b = face->gameObject()->AddComponent<game::TouchButtonPointer>();
    b->image = face->GetComponent<Image>();
    b->normalColor = kFace;
    b->pressedColor = kPressed;
    return b;
}

engine::Text* Counter(const char* name, RectTransform* canvas, Vector2 anchor, Vector2 pos, engine::TextAnchor align,
                      const char* start) {
    RectTransform* rt = engine::CreateUIObject(name, canvas);
    // The anchor doubles as the pivot, so the box hangs inward from its screen edge: at {1, 1}
    // with pos {-24, -20} its top right corner sits 24 left of and 20 below the screen's corner.
    rt->Set(anchor, anchor, anchor, pos, {280, 44});
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->SetText(start);
    t->fontSize = 30;
    t->fontStyle = engine::FontStyle::Bold;
    t->alignment = align;
    t->color = Color::FromHex(0xe8dcc0, 0.9f);
    t->raycastTarget = false;
    return t;
}

}  // namespace

LevelControlsParts BuildLevelControls(RectTransform* canvas, game::Player* player, game::PlayerMove* mover) {
    LevelControlsParts parts;
    // Without a canvas nothing is built or wired: the caller gets all-null parts and the player's
    // fields stay as they were.
    if (!canvas) return parts;
    const PlayerArt& art = GetPlayerArt();

    // The aim and fire area lies behind every other control and covers the view.
    parts.aim = engine::CreateUIObject("AimShot", canvas);
    parts.aim->Stretch();
    // Being first among the siblings also puts it behind whatever the canvas held before this
    // call; otherwise it would cover those and take their touches.
    parts.aim->transform()->SetAsFirstSibling();
    // Fully transparent, yet needed: the image gives the area something for touches to hit.
    parts.aim->gameObject()->AddComponent<Image>()->color = Color{0, 0, 0, 0};
    auto* aimButton = parts.aim->gameObject()->AddComponent<game::TouchButton>();

    // Walking under the left thumb.
    parts.moveLeft = Face("MoveLeft", canvas, {0, 0}, {100, 95}, {150, 130});
    Label(parts.moveLeft, "\u25C0", 54);
    parts.moveRight = Face("MoveRight", canvas, {0, 0}, {270, 95}, {150, 130});
    Label(parts.moveRight, "\u25B6", 54);

    // Kick, reload, weapons and use under the right thumb, around the kick.
    parts.kick = Face("StrikeLeg", canvas, {1, 0}, {-100, 95}, {150, 130});
    Icon(parts.kick, art.Part(PlayerPart::Foot), {96, 48}, 20);
    parts.reload = Face("Reload", canvas, {1, 0}, {-270, 95}, {130, 130});
    Label(parts.reload, "\u21BB", 60);
    parts.mainWeapon = Face("MainWeapon", canvas, {1, 0}, {-100, 250}, {150, 110});
    Label(parts.mainWeapon, "1 \u21C4", 40);
    // Shares the exact rectangle of the main weapon button, so a change of place or size belongs
    // in both lines.
    parts.backupWeapon = Face("BackupWeapon", canvas, {1, 0}, {-100, 250}, {150, 110});
    Label(parts.backupWeapon, "2 \u21C4", 40);
    parts.use = Face("Use", canvas, {1, 0}, {-270, 250}, {130, 110});
    Icon(parts.use, art.Part(PlayerPart::Hand), {56, 56});
    parts.use->gameObject()->SetActive(false);  // the use areas show it

    // Health at the top left: the bar's parent hides while health is full.
    RectTransform* back = engine::CreateUIObject("HealthBack", canvas);
    back->Set({0, 1}, {0, 1}, {0, 1}, {24, -24}, {320, 28});
    auto* backImg = back->gameObject()->AddComponent<Image>();
    backImg->SetSprite(uiart::SliderTrack());
    backImg->type = Image::Type::Sliced;
    backImg->color = Color::FromHex(0x101214, 0.7f);
    backImg->raycastTarget = false;
    parts.health = engine::CreateUIObject("Health", back);
    // Stretched over the track but 6 smaller each way: 320 x 28 leaves 314 x 22. The left-edge
    // pivot makes the bar shrink towards the left.
    parts.health->Set({0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-6, -6});
    // Shifts the fill by half of the 6 taken off, which leaves a 3 unit margin at both ends.
    parts.health->SetAnchoredPosition({3, 0});
    auto* fill = parts.health->gameObject()->AddComponent<Image>();
    fill->SetSprite(uiart::SliderFill());
    fill->type = Image::Type::Sliced;
    fill->raycastTarget = false;

    engine::Text* score = Counter("Scores", canvas, {0.5f, 1}, {0, -20}, engine::TextAnchor::UpperCenter, "0");
    engine::Text* damage = Counter("Damage", canvas, {0.5f, 1}, {0, -62}, engine::TextAnchor::UpperCenter, "");
    engine::Text* money = Counter("Money", canvas, {1, 1}, {-24, -20}, engine::TextAnchor::UpperRight, "$0");
    // A small frame-rate read-out under the money; the run's average sent with a result is
    // counted by it.
    engine::Text* fps = Counter("FPS", canvas, {1, 1}, {-24, -64}, engine::TextAnchor::UpperRight, "");
    fps->fontSize = 16;
    fps->fontStyle = engine::FontStyle::Normal;
    fps->color = Color::FromHex(0xe8dcc0, 0.5f);
    fps->gameObject()->AddComponent<game::DisplayFPS>();

    parts.layout = canvas->gameObject()->AddComponent<game::ButtonsControll>();
    parts.layout->version = kControlsLayoutVersion;
    // Only these seven buttons are handed to the layout; the aim area, health bar and counters are
    // not part of it.
    for (RectTransform* b :
         {parts.moveLeft, parts.moveRight, parts.kick, parts.reload, parts.mainWeapon, parts.backupWeapon, parts.use})
        parts.layout->buttons.emplace_back(b);

    // Player and mover are each optional: without one, its controls are still drawn but get no
    // button or pointer components here.
    if (player) {
        player->buttonAimShot = aimButton;
        player->buttonReload = parts.reload->gameObject()->AddComponent<engine::Button>();
        player->buttonMainWeapon = parts.mainWeapon->gameObject()->AddComponent<engine::Button>();
        player->buttonAddonWeapon = parts.backupWeapon->gameObject()->AddComponent<engine::Button>();
        player->buttonUse = parts.use->gameObject()->AddComponent<engine::Button>();
        player->displayHealth = parts.health;
        player->textScores = score;
        player->textDamage = damage;
        player->textMoney = money;
    }
    if (mover) {
        mover->buttonMoveLeft = Pointer(parts.moveLeft);
        mover->buttonMoveRight = Pointer(parts.moveRight);
        mover->buttonStrikeLeg = Pointer(parts.kick);
    }
    return parts;
}

}  // namespace content
