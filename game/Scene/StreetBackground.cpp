/*
 * Shuffles the listed houses once on Awake by swapping local positions between houses of equal
 * texture width, so a house moves only into a place of its own size.
 */
#include "game/Scene/StreetBackground.h"

#include "engine/math/Random.h"
#include "engine/render/Texture2D.h"

namespace game {

namespace {
int Width(const engine::SpriteRenderer* r) {
    // Renderers without a sprite or texture share the width -1, so they are swapped among
    // themselves.
    return (r && r->sprite() && r->sprite()->texture()) ? r->sprite()->texture()->width() : -1;
}
}  // namespace

void StreetBackground::Awake() {
    for (size_t i = 0; i < houseList.size(); ++i) {
        engine::SpriteRenderer* house = houseList[i].get();
        if (!house) continue;
        houseIndex.clear();
        // The candidates start at i itself, so a house may also stay put: with widths 5, 7, 5 and
        // i = 0 they are 0 and 2.
        for (size_t j = i; j < houseList.size(); ++j)
            if (houseList[j].get() && Width(houseList[j].get()) == Width(house))
                houseIndex.push_back(static_cast<int>(j));
        if (houseIndex.size() < 2) continue;
        engine::SpriteRenderer* other =
            houseList[static_cast<size_t>(
                          houseIndex[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(houseIndex.size())))])]
                .get();
        switchPosition = house->transform()->localPosition();
        house->transform()->SetLocalPosition(other->transform()->localPosition());
        other->transform()->SetLocalPosition(switchPosition);
    }
}

}  // namespace game
