/*
 * Builds the sort path of a renderer and compares two such paths, so that everything under a
 * sorting group stays together in draw order. RendererKey writes triples of layer value, order and
 * creation index, asking SortingGroupIndex for the group on each ancestor. The index rebuilds
 * itself lazily, when the live version of SortingGroup differs from the one it last saw. KeyLess
 * then compares stored paths as slices of the one shared key array in the draw list.
 */
#include "engine/render/SortKey.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"

namespace engine {

bool KeyLess(const DrawList& list, const DrawList::Entry& x, const DrawList::Entry& y) {
    const int64_t* a = list.keys.data() + x.keyStart;
    const int64_t* b = list.keys.data() + y.keyStart;
    const uint32_t n = std::min(x.keyLength, y.keyLength);
    // The first difference decides: {2, 0, 7} comes before {2, 1, 3} because 0 < 1, and the last
    // numbers are not reached.
    for (uint32_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i];
    if (x.keyLength != y.keyLength) return x.keyLength < y.keyLength;
    return x.sequence < y.sequence;
}

void SortingGroupIndex::Refresh() {
    version_ = SortingGroup::liveVersion();
    byObject_.clear();
    for (const SortingGroup* g : SortingGroup::live()) {
        const GameObject* go = g->gameObject();
        // An object may carry several groups; only the one GetComponent returns is kept, so the
        // binary search in Find meets at most one entry per object.
        if (go && go->GetComponent<SortingGroup>() == g) byObject_.emplace_back(go, g);
    }
    std::sort(byObject_.begin(), byObject_.end());
}

bool SortingGroupIndex::empty() {
    if (version_ != SortingGroup::liveVersion()) Refresh();
    return byObject_.empty();
}

const SortingGroup* SortingGroupIndex::Find(const GameObject* g) {
    if (version_ != SortingGroup::liveVersion()) Refresh();
    auto it = std::lower_bound(byObject_.begin(), byObject_.end(), g,
                               [](const auto& e, const GameObject* v) { return e.first < v; });
    return it != byObject_.end() && it->first == g ? it->second : nullptr;
}

void RendererKey(const Renderer* r, std::vector<int64_t>& key, SortingGroupIndex& groups) {
    key.clear();
    if (!groups.empty()) {
        // Innermost first, then turned round by triples.
        for (Transform* t = r->transform(); t; t = t->parent()) {
            const SortingGroup* g = groups.Find(t->gameObject());
            if (g && g->enabled()) {
                // The layer's value is stored, not its id, since ids do not follow the back to
                // front order.
                key.push_back(SortingLayer::GetLayerValueFromID(g->sortingLayerID()));
                key.push_back(g->sortingOrder());
                key.push_back(static_cast<int64_t>(g->creationIndex()));
            }
        }
        // Swaps whole triples from both ends, so inner, middle, outer becomes outer, middle, inner
        // with the numbers inside each triple still in order. The middle one of an odd count stays
        // put.
        for (size_t i = 0, j = key.size(); i + 3 < j; i += 3, j -= 3)
            std::swap_ranges(key.begin() + static_cast<std::ptrdiff_t>(i),
                             key.begin() + static_cast<std::ptrdiff_t>(i + 3),
                             key.begin() + static_cast<std::ptrdiff_t>(j - 3));
    }
    key.push_back(SortingLayer::GetLayerValueFromID(r->sortingLayerID()));
    key.push_back(r->sortingOrder());
    key.push_back(static_cast<int64_t>(r->creationIndex()));
}

}  // namespace engine
