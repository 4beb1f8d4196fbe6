// What the store's end-to-end tests do as a player: tap a control at its centre, run frames
// until something holds, find a weapon's tile and tap the tab it is under.
#pragma once
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/MainMenu/StoreWeapons.h"
#include "game/MainMenu/WeaponOfStore.h"

namespace storee2e {

// A tap at the centre of a shown control: press, then release a frame later.
inline void Tap(engine::TestWorld& world, const engine::Component* c) {
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->gameObject()->activeInHierarchy()) << c->gameObject()->name();
    const engine::Rect r = c->GetComponent<engine::RectTransform>()->WorldRect();
    engine::ScriptedInput::Press(1, {r.x + r.width / 2, r.y + r.height / 2});
    world.Step();
    engine::ScriptedInput::Release(1);
    world.Step();
}

inline bool RunUntil(engine::TestWorld& world, const std::function<bool()>& done, int cap) {
    for (int i = 0; i < cap && !done(); ++i) world.Step();
    return done();
}

// The store's tile of a weapon (none when the store has no such weapon).
inline game::WeaponOfStore* Tile(game::StoreWeapons* store, const std::string& id) {
    for (auto* t : store->weapons)
        if (t->id == id) return t;
    return nullptr;
}

// Taps the tab of the category whose grid holds the tile.
inline void TapTabOf(engine::TestWorld& world, game::StoreWeapons* store, const game::WeaponOfStore* tile) {
    for (const auto& c : store->weaponCategory)
        if (std::find(c.list.begin(), c.list.end(), tile) != c.list.end()) Tap(world, c.tab);
}

}  // namespace storee2e
