// Sort keys of the world pass: a renderer's path through its enclosing sorting groups, and the
// order of collected items.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Sort path of a renderer: each enclosing sorting group (outermost first), then itself.
void RendererKey(const Renderer* r, std::vector<int64_t>& key);
// By key path, then by submission.
bool KeyLess(const DrawList::Entry& x, const DrawList::Entry& y);

}  // namespace engine
