/*
 * Constructors and destructor keep the live list in step and raise the version on each change,
 * which tells SortingGroupIndex to rebuild.
 */
#include "engine/render/SortingGroup.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

SortingGroup::SortingGroup() : creationIndex_(Renderer::NextCreationIndex()) {
    live_.push_back(this);
    ++liveVersion_;
}
// The copy takes a fresh creation index, so its triple differs from the source's.
SortingGroup::SortingGroup(const SortingGroup& o)
    : Component(o),
      sortingLayerID_(o.sortingLayerID_),
      sortingOrder_(o.sortingOrder_),
      creationIndex_(Renderer::NextCreationIndex()) {
    live_.push_back(this);
    ++liveVersion_;
}
SortingGroup::~SortingGroup() {
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
    ++liveVersion_;
}

}  // namespace engine
