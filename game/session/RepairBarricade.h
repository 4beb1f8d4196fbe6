// The barricade repair panel of a start screen: it shows the carried barricade health as a
// number and a bar running from red to green, and sells repairs through the store's wallet.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class StoreWeapons;

class RepairBarricade : public engine::Component {
    ZS_COMPONENT(RepairBarricade)
public:
    std::string gameMode;
    engine::Button* buttonShow = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Text* healthBarricade = nullptr;
    engine::Image* healthIndicator = nullptr;
    engine::Color colorMin{1, 0, 0, 1};
    engine::Color colorMax{0, 1, 0, 1};
    engine::Text* money = nullptr;
    int cost = 0;
    int sizeRecoveryHelath = 0;
    engine::Button* addHelath = nullptr;
    StoreWeapons* storeWeapon = nullptr;

    void Show();
    void Hide();
    void UpdateIndicator();
    void RepairAddHealth();
    engine::Routine SignalHealthIndicator(int numSignal);

    void Awake() override;
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;
};

// Hue, saturation and value of a colour, and back (hue in 0..1; no clamping on the way back).
struct ColorHSV {
    static void ToHSV(const engine::Color& c, float& h, float& s, float& v);
    static engine::Color FromHSV(float h, float s, float v);
};

}  // namespace game
