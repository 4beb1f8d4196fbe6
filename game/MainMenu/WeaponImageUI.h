// The picture of a weapon on the screens of a start screen's canvas. Given the weapon's sprite
// it sizes and places the image (a weapon wider than its frame sticks out to the right), and
// when the store tile with the same sprite has a silencer mounted it draws the silencer over
// the muzzle. Mounting or removing a silencer makes every icon of that weapon wiggle.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Image;
}

namespace game {

class WeaponOfStore;

class WeaponImageUI : public engine::UIBehaviour {
    ZS_COMPONENT(WeaponImageUI)
public:
    engine::Image* render = nullptr;
    bool silencerShow = true;
    engine::Image* silencer = nullptr;
    engine::Vector3 startScale{0, 0, 0};
    engine::Vector3 startLocalPosition{0, 0, 1};

    // Shared by all icons of the canvas of the first icon created.
    static inline std::vector<engine::ObjectRef<WeaponImageUI>> cache;
    static inline std::vector<engine::ObjectRef<WeaponOfStore>> weapons;

    void SetIcon(const engine::SpritePtr& weaponIcon);
    static void InstallSilencer(WeaponOfStore* weapon, bool playAnimation);
    static void RemoveSilencer(const engine::SpritePtr& weaponIcon);
    void SetSilencer(WeaponOfStore* weapon, engine::Image* silencerRenderUI, bool playAnimation);
    static void SetAttachment(engine::Image* renderAttachment, const engine::SpritePtr& skinAttachment, bool valueEnable);
    engine::Routine AnimateAttachment(engine::Image* renderAttachment, engine::SpritePtr skinAttachment, bool valueEnable);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void ResolveRender();
};

}  // namespace game
