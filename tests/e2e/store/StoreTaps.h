// What the store's end-to-end tests do as a player: tap a control at its centre, and run frames
// until something holds.
#pragma once
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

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

}  // namespace storee2e
