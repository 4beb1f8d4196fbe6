// Small fixtures for the damage tests: solid sprites, a clean registry, pixel reads in the
// top-left convention of the damage operations.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/damage/ListDamagesSprites.h"
#include "game/damage/SpriteWithDamage.h"

namespace damage_test {

inline engine::SpritePtr SolidSprite(int w, int h, engine::Color32 c, const std::string& name, float ppu = 100,
                                     engine::Vector2 pivot = {0.5f, 0.5f}) {
    auto t = engine::Texture2D::Create(w, h);
    t->SetPixels32(std::vector<engine::Color32>(static_cast<size_t>(w) * h, c));
    t->SetFilterMode(engine::FilterMode::Point);
    t->SetWrapMode(engine::TextureWrapMode::Clamp);
    t->SetName(name);
    t->Apply();
    auto s = engine::Sprite::Create(t, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot, ppu);
    s->SetName(name);
    return s;
}

// The registry and the list of drawn lists are process-wide: every test starts empty.
struct CleanRegistry {
    CleanRegistry() { Clear(); }
    ~CleanRegistry() { Clear(); }
    static void Clear() {
        game::SpriteWithDamage::ClearRegistry();
        game::ListDamagesSprites::components.clear();
    }
};

// The element that the damage operations write for pixel (x, y), y from the top.
inline engine::Color32 At(const engine::Texture2D& t, int x, int yFromTop) {
    const int k = std::min(std::max(x + t.width() * (t.height() - yFromTop), 0), t.width() * t.height() - 1);
    return t.pixels32()[static_cast<size_t>(k)];
}

inline std::vector<std::string> Ids(const game::SpriteDamage& r) { return r.tagsList; }

}  // namespace damage_test
