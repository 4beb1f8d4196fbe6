// Base of every reaction class X (X derives from TypedComponentArea<X>), so that listeners for
// one kind of reaction can be found and subscribed across all areas of a body.
#pragma once
#include "game/Area/ComponentArea.h"
#include "game/Area/ComponentListener.h"

namespace game {

template <class T> class TypedComponentArea : public ComponentArea {
public:
    TypedComponentArea() = default;
    // Listeners belong to the live object: a copy starts without any.
    TypedComponentArea(const TypedComponentArea& o) : ComponentArea(o) {}

    ComponentListenerChain<T> onActivationListener;
    ComponentListenerChain<T> onHitListener;

protected:
    // Called by a reaction after it has acted.
    void RaiseActivation(AreaBody& area) { onActivationListener.Invoke(area, static_cast<T&>(*this)); }
};

}  // namespace game
