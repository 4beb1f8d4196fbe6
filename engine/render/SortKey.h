// Sort keys of the world pass: a renderer's path through its enclosing sorting groups, and the
// order of collected items.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class GameObject;
class SortingGroup;

// The sorting group of each object that has one, looked up by object; refreshed when groups
// come or go, so the pass walks up a renderer's parents without searching their components.
class SortingGroupIndex {
public:
    // The first sorting group on `g` (enabled or not), or null.
    const SortingGroup* Find(const GameObject* g);
    bool empty();

private:
    void Refresh();
    std::vector<std::pair<const GameObject*, const SortingGroup*>> byObject_;
    uint64_t version_ = ~uint64_t{0};
};

// Sort path of a renderer: each enclosing sorting group (outermost first), then itself.
void RendererKey(const Renderer* r, std::vector<int64_t>& key, SortingGroupIndex& groups);
// By key path, then by submission.
bool KeyLess(const DrawList& list, const DrawList::Entry& x, const DrawList::Entry& y);

}  // namespace engine
