// Makes every renderer below its object sort as one unit at the group's layer and order;
// inside the group renderers sort among themselves as usual. Groups nest.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SortingLayer.h"

namespace engine {

class SortingGroup : public Component {
    ZS_COMPONENT(SortingGroup)
public:
    SortingGroup();
    SortingGroup(const SortingGroup& o);
    ~SortingGroup() override;
    // How many groups exist (the render pass skips the parent walk when none do).
    static int liveCount() { return static_cast<int>(live_.size()); }
    // Every live group, and a number that changes whenever a group comes or goes.
    static const std::vector<SortingGroup*>& live() { return live_; }
    static uint64_t liveVersion() { return liveVersion_; }
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = SortingLayer::IsValid(id) ? id : 0; }
    std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
    void SetSortingLayerName(const std::string& n) { sortingLayerID_ = SortingLayer::NameToID(n); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    uint64_t creationIndex() const { return creationIndex_; }

private:
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
    uint64_t creationIndex_ = 0;
    static inline std::vector<SortingGroup*> live_;
    static inline uint64_t liveVersion_ = 0;
};

}  // namespace engine
