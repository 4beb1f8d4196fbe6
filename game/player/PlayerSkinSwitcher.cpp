/*
 * Picks one skin index for the whole game and maps sprites to it. Start reskins the renderers
 * below this component and SpriteUpdate rewrites clips; both go through SpriteSwitch and share the
 * static current.
 */
#include "game/player/PlayerSkinSwitcher.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AnimationCurveClip.h"

namespace game {

engine::SpritePtr PlayerSkinSwitcher::SpriteSwitch(const engine::SpritePtr& sprite) {
    if (current == RANDOM) {
        // Without any skin set there is nothing to pick from; the first skin stands.
        const int n = skin.empty() ? 0 : static_cast<int>(skin.front().sprites.size());
        // The draw is stored, so later calls use the same skin.
        current = n > 0 ? engine::Random::Range(0, n) : 0;
    }
    if (!sprite) return sprite;
    for (const PlayerRenderSkins& set : skin) {
        const int n = static_cast<int>(set.sprites.size());
        for (const auto& s : set.sprites) {
            if (s != sprite) continue;
            // The wrap keeps the index in range for oversized or negative values: with n = 3, 7
            // gives 1 and -2 gives 1. n cannot be 0 here, because s came from this set.
            const int i = ((current % n) + n) % n;
            return set.sprites[static_cast<size_t>(i)];
        }
    }
    return sprite;
}

void PlayerSkinSwitcher::SpriteUpdate(AnimationCurveClip* clip) {
    main = engine::FindObjectOfType<PlayerSkinSwitcher>(true);
    PlayerSkinSwitcher* s = main.get();
    if (!s || !clip) return;
    for (LayerTimeline& layer : clip->layers)
        for (engine::SpritePtr& sprite : layer.sprites) sprite = s->SpriteSwitch(sprite);
}

void PlayerSkinSwitcher::Start() {
    renders = GetComponentsInChildren<engine::SpriteRenderer>(true);
    for (engine::SpriteRenderer* r : renders) r->SetSprite(SpriteSwitch(r->sprite()));
}

}  // namespace game
