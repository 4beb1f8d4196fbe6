// The store's silencer tab: the silencers of the edited weapon's group that still have shots
// left, one button each and one for none; pressing one mounts it on the weapon (or takes the
// silencer off) and shows the weapon's noise, the shots left and the cooling.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponImageUI.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/Weapon/WeaponSilencer.h"

namespace game {

namespace {

void Activate(engine::GameObject* g, bool active) {
    if (g) g->SetActive(active);
}

// Activates the object one level up, so a component without a parent transform is left as it is.
void ShowParentOf(engine::Component* c) {
    if (!c) return;
    if (engine::Transform* up = c->transform()->parent()) up->gameObject()->SetActive(true);
}

void PaintTab(TouchButtonPointer* tab, bool pressed) {
    if (tab && tab->image) tab->image->color = pressed ? tab->pressedColor : tab->normalColor;
}

engine::SpritePtr SilencerSprite(const WeaponSilencer* s) {
    if (!s) return nullptr;
    if (auto* r = s->GetComponent<engine::SpriteRenderer>()) return r->sprite();
    return nullptr;
}

}  // namespace

// Three lines of text: noise, shots left, cooling. Noise is floored to two decimals after scaling,
// so a volume of 0.85 with noiseScale 0.5 gives 42.5, then 42, shown as 0.42. Shots left stop at
// zero when usedShots exceeds the service life.
std::string StoreWeapons::SilencerSpecsText(float noiseVolume, const WeaponSilencer* silencer, float usedShots) {
    if (!silencer) return engine::FloatToString(noiseVolume) + "\n" + " - - \n" + " - - ";
    const float noise = std::floor(noiseVolume * 100.0f * silencer->noiseScale) / 100.0f;
    const float left = std::max(static_cast<float>(silencer->serviceLifeShot) - usedShots, 0.0f);
    return engine::FloatToString(noise) + "\n" + engine::FloatToString(left) + "\n" +
           std::to_string(silencer->coolingSpeed);
}

void StoreWeapons::BuildSilencerButtons() {
    // The callback holds an ObjectRef and tests it, so a press that arrives after the store is
    // gone does nothing.
    engine::ObjectRef<StoreWeapons> self(this);
    auto press = [self](TouchButtonPointer* b) {
        if (self) self->SelectSilencer(b);
    };
    // The button for none gets its listener before the early return, so it works even when there
    // is no template to copy.
    if (silencerDisable) silencerDisable->SetListenerPointerUp(press);
    if (!silencerButtonTemplate || !silencerDisable) return;
    engine::Transform* parent = silencerDisable->transform()->parent();
    // Meant to run once per list: each pass creates a fresh button for every entry with a
    // silencer, without looking for an earlier one.
    for (WeaponSilencerUI& s : silencerList) {
        if (!s.silencer) continue;
        engine::GameObject* copy = engine::Instantiate(silencerButtonTemplate->gameObject(), parent);
        copy->SetName("Кнопка." + s.name());
        copy->transform()->SetLocalPosition({0, 0, 0});
        auto* button = copy->GetComponent<TouchButtonPointer>();
        if (copy->transform()->childCount() > 0)
            if (auto* img = copy->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
                const engine::SpritePtr sprite = SilencerSprite(s.silencer.get());
                img->SetSprite(sprite);
                if (sprite && img->rectTransform()) img->rectTransform()->SetSizeDelta(sprite->rect().size());
            }
        if (button) button->SetListenerPointerUp(press);
        // This link is what SelectSilencer uses to turn a pressed button back into its silencer.
        s.selectButton = button;
    }
}

void StoreWeapons::ShowModsTab(bool magazineTab) {
    Activate(patronScreen, magazineTab);
    Activate(silencerScreen, !magazineTab);
    Activate(messageScreen, false);
    PaintTab(patronTabButton, magazineTab);
    PaintTab(silencerTabButton, !magazineTab);
}

// Call it after ShowModsTab, which hides the message screen again. The tab buttons keep the
// colours painted there; just the screen under them gives way to the message.
void StoreWeapons::ShowModsNotice(WeaponOfStore* weapon, bool noAmmunition) {
    Activate(noAmmunition ? patronScreen : silencerScreen, false);
    Activate(messageScreen, true);
    if (messageWeaponIcon) messageWeaponIcon->SetIcon(weapon ? weapon->icon : nullptr);
    Activate(patronTypeEmpty, noAmmunition);
    Activate(silencerEmptyText, !noAmmunition);
}

void StoreWeapons::OpenSilencerTab(WeaponOfStore* weapon) {
    // Set before anything else because SelectSilencer works on settingWeapon. A null weapon is
    // stored too, and presses are then ignored.
    settingWeapon = weapon;
    ShowModsTab(false);
    if (silencerWeaponIcon) silencerWeaponIcon->SetIcon(weapon ? weapon->icon : nullptr);
    if (!weapon) return;

    if (weapon->silencerList.empty()) {
        // Nothing on offer fits this weapon.
        ShowModsNotice(weapon, false);
        return;
    }
    Activate(silencerEmptyText, false);
    ShowParentOf(silencerDisable);
    ShowParentOf(silencerSpecs);
    // The none button belongs to no list entry, so this takes the last branch of SelectSilencer
    // and shows the weapon's bare noise.
    if (!weapon->silencer.silencer) SelectSilencer(silencerDisable);

    // Taken as a copy because SelectSilencer, called inside the loop, resets and refills
    // weapon->silencer.
    const std::string mounted = weapon->silencer.name();
    for (const WeaponSilencerUI& s : silencerList) {
        engine::GameObject* button = s.selectButton ? s.selectButton->gameObject() : nullptr;
        if (s.group != weapon->silencerGroup || !s.silencer) {
            Activate(button, false);
            continue;
        }
        // A worn-out silencer is not offered.
        const std::string name = s.name();
        // Wear comes from the weapon's own entry, found by name, while the service life comes from
        // the store's template. With a life of 100, 99 used shots still show the button and 100
        // hide it.
        const auto entry = std::find_if(weapon->silencerList.begin(), weapon->silencerList.end(),
                                        [&](const WeaponSilencerUI& w) { return w.name() == name; });
        const bool usable =
            entry != weapon->silencerList.end() && entry->usedShots() < static_cast<float>(s.silencer->serviceLifeShot);
        Activate(button, usable);
        if (!mounted.empty() && name == mounted) SelectSilencer(s.selectButton.get());
    }
}

// Finds the silencer by its button; a button that matches no entry, or a null one, means none. The
// null test comes first because an entry without a button would otherwise match a null argument.
void StoreWeapons::SelectSilencer(TouchButtonPointer* button) {
    WeaponOfStore* w = settingWeapon;
    if (!w) return;
    for (const WeaponSilencerUI& s : silencerList) {
        if (!button || s.selectButton.get() != button || !s.silencer) continue;
        // Mounting comes before the text, since usedShots() is read from the entry that this call
        // puts into w->silencer.
        w->InstallSilencer(s.silencer.get(), true);
        if (silencerSpecs)
            silencerSpecs->SetText(SilencerSpecsText(w->noiseVolume, s.silencer.get(), w->silencer.usedShots()));
        return;
    }
    if (silencerSpecs) silencerSpecs->SetText(SilencerSpecsText(w->noiseVolume, nullptr, 0));
    w->RemoveSilencer();
}

}  // namespace game
