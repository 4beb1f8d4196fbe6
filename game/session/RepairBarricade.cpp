/*
 * Drives a shop panel that sells barricade health. Awake wires the three buttons, and Start hides
 * the panel until Show opens it. RepairAddHealth pays through storeWeapon, changes the shared
 * ZombieBarricade::currentHealth and stores it, then UpdateIndicator redraws number and bar.
 * ColorHSV supplies the bar's colour by blending hue instead of red, green and blue.
 */
#include "game/session/RepairBarricade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/core/PrefsFile.h"
#include "game/zombies/ZombieBarricade.h"

namespace game {

void ColorHSV::ToHSV(const engine::Color& c, float& h, float& s, float& v) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    v = mx;
    const float d = mx - mn;
    s = mx > 0 ? d / mx : 0;
    if (d == 0) {
        h = 0;
        return;
    }
    // Hue is counted in sixths of the circle: pure green gives 2, then 2 / 6 = 0.333. Red with
    // half blue gives -0.5 / 6 = -0.083, which the last step wraps to 0.917.
    if (mx == c.r) h = (c.g - c.b) / d;
    else if (mx == c.g) h = 2 + (c.b - c.r) / d;
    else h = 4 + (c.r - c.g) / d;
    h /= 6;
    if (h < 0) h += 1;
}

engine::Color ColorHSV::FromHSV(float h, float s, float v) {
    if (s == 0) return {v, v, v, 1};
    const float h6 = h * 6;
    const int i = static_cast<int>(std::floor(h6));
    const float f = h6 - i;
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // Case -1 equals case 5, so a hue just below 0 matches one just below 1. Hue 1 lands in the
    // default with f = 0, which gives the same colour as hue 0.
    switch (i) {
        case -1: return {v, p, q, 1};
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        case 5: return {v, p, q, 1};
        default: return {v, t, p, 1};
    }
}

void RepairBarricade::Awake() {
    engine::ObjectRef<RepairBarricade> self(this);
    if (addHelath)
        addHelath->onClick.Add(
            [self] {
                if (self) self->RepairAddHealth();
            },
            this);
    if (buttonShow)
        buttonShow->onClick.Add(
            [self] {
                if (self) self->Show();
            },
            this);
    if (buttonClose)
        buttonClose->onClick.Add(
            [self] {
                if (self) self->Hide();
            },
            this);
}

void RepairBarricade::Start() { Hide(); }

void RepairBarricade::Show() {
    gameObject()->SetActive(true);
    UpdateIndicator();
    if (money && storeWeapon) money->SetText(storeWeapon->GetMoneyText());
}

void RepairBarricade::Hide() { gameObject()->SetActive(false); }

void RepairBarricade::UpdateIndicator() {
    const float h = ZombieBarricade::currentHealth;
    // Flooring to whole percent keeps the bar in step with the number: health 57.6 gives 0.57 and
    // the text 57.
    const float f = engine::Mathf::Clamp01(std::floor(h / 100.0f * 100.0f) / 100.0f);
    float hMin, sMin, vMin, hMax, sMax, vMax;
    ColorHSV::ToHSV(colorMin, hMin, sMin, vMin);
    ColorHSV::ToHSV(colorMax, hMax, sMax, vMax);
    if (healthIndicator) {
        healthIndicator->transform()->SetLocalScale({f, 1, 1});
        // With the default colours f = 0.5 gives hue 0.167, a full yellow; saturation and value
        // come from colorMax.
        healthIndicator->color = ColorHSV::FromHSV(hMin + (hMax - hMin) * f, sMax, vMax);
    }
    if (healthBarricade) healthBarricade->SetText(std::to_string(engine::Mathf::FloorToInt(h)));
}

void RepairBarricade::RepairAddHealth() {
    const float h = ZombieBarricade::currentHealth;
    if (h < 100) {
        // Payment comes first; a refused purchase leaves the health as it is.
        if (!storeWeapon || !storeWeapon->Buy(cost, money)) return;
        ZombieBarricade::currentHealth = engine::Mathf::Clamp(h + sizeRecoveryHelath, 0.0f, 100.0f);
        PrefsFile::SetFloat(gameMode + "barricadeHealth", ZombieBarricade::currentHealth);
        UpdateIndicator();
    } else if (h == 100) {
        StartCoroutine(SignalHealthIndicator(3));
    }
}

// Each call toggles once and starts the next after 0.15 s. From a visible state 3 gives off, on,
// off, and the final call with 0 switches both parts on, whatever state they were left in.
engine::Routine RepairBarricade::SignalHealthIndicator(int numSignal) {
    if (numSignal <= 0) {
        if (healthIndicator) healthIndicator->gameObject()->SetActive(true);
        if (healthBarricade) healthBarricade->gameObject()->SetActive(true);
        co_return;
    }
    if (healthIndicator) healthIndicator->gameObject()->SetActive(!healthIndicator->gameObject()->activeSelf());
    if (healthBarricade) healthBarricade->gameObject()->SetActive(!healthBarricade->gameObject()->activeSelf());
    co_await engine::WaitForSeconds{0.15f};
    StartCoroutine(SignalHealthIndicator(numSignal - 1));
}

void RepairBarricade::OnCloned(const engine::CloneMap& map) {
    buttonShow = map.Remap(buttonShow);
    buttonClose = map.Remap(buttonClose);
    healthBarricade = map.Remap(healthBarricade);
    healthIndicator = map.Remap(healthIndicator);
    money = map.Remap(money);
    addHelath = map.Remap(addHelath);
    storeWeapon = map.Remap(storeWeapon);
}

}  // namespace game
