// Exchanges the player's sprites, and the sprites of the weapon clips, for those of the chosen
// skin: each set lists one body part in every skin, and a sprite found in a set is replaced by
// that set's entry at the current skin index.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class AnimationCurveClip;

struct PlayerRenderSkins {
    engine::SpritePtr original;
    std::vector<engine::SpritePtr> sprites;  // the same part in every skin
};

class PlayerSkinSwitcher : public engine::Component {
    ZS_COMPONENT(PlayerSkinSwitcher)
public:
    static constexpr int RANDOM = -1;
    static inline int current = RANDOM;  // set by the run start; RANDOM picks one on first use
    static inline engine::ObjectRef<PlayerSkinSwitcher> main;

    std::vector<PlayerRenderSkins> skin;
    std::vector<engine::SpriteRenderer*> renders;

    engine::SpritePtr SpriteSwitch(const engine::SpritePtr& sprite);
    // Reskins every sprite of every layer of a weapon clip, when the scene has a switcher.
    static void SpriteUpdate(AnimationCurveClip* clip);

    void Start() override;
};

}  // namespace game
