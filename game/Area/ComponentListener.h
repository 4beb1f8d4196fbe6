// A listener for one kind of area reaction: called with the area and the reaction that acted.
// Bodies subscribe one across all their areas with AreaBodyList::AddComponentListener.
#pragma once
#include "game/core/Callback.h"

namespace game {

class AreaBody;

template <class T> using ComponentListener = Callback<AreaBody&, T&>;

template <class T> using ComponentListenerChain = ListenerChain<AreaBody&, T&>;

}  // namespace game
