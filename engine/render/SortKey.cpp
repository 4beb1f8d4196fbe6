#include "engine/render/SortKey.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"

namespace engine {

bool KeyLess(const DrawList::Entry& x, const DrawList::Entry& y) {
    const size_t n = std::min(x.key.size(), y.key.size());
    for (size_t i = 0; i < n; ++i)
        if (x.key[i] != y.key[i]) return x.key[i] < y.key[i];
    if (x.key.size() != y.key.size()) return x.key.size() < y.key.size();
    return x.sequence < y.sequence;
}

// Sort path of a renderer: each enclosing sorting group (outermost first), then itself.
void RendererKey(const Renderer* r, std::vector<int64_t>& key) {
    key.clear();
    if (SortingGroup::liveCount() > 0) {
        std::vector<const SortingGroup*> groups;
        for (Transform* t = r->transform(); t; t = t->parent()) {
            auto* g = t->gameObject()->GetComponent<SortingGroup>();
            if (g && g->enabled()) groups.push_back(g);
        }
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
            key.push_back(SortingLayer::GetLayerValueFromID((*it)->sortingLayerID()));
            key.push_back((*it)->sortingOrder());
            key.push_back(static_cast<int64_t>((*it)->creationIndex()));
        }
    }
    key.push_back(SortingLayer::GetLayerValueFromID(r->sortingLayerID()));
    key.push_back(r->sortingOrder());
    key.push_back(static_cast<int64_t>(r->creationIndex()));
}

}  // namespace engine
