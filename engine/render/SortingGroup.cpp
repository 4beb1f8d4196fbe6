#include "engine/render/SortingGroup.h"

#include "engine/render/Renderer.h"

namespace engine {

SortingGroup::SortingGroup() : creationIndex_(Renderer::NextCreationIndex()) { ++liveCount_; }
SortingGroup::SortingGroup(const SortingGroup& o)
    : Component(o), sortingLayerID_(o.sortingLayerID_), sortingOrder_(o.sortingOrder_),
      creationIndex_(Renderer::NextCreationIndex()) {
    ++liveCount_;
}
SortingGroup::~SortingGroup() { --liveCount_; }

}  // namespace engine
