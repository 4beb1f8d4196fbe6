// Items of the world pass that a later item hides completely, so that the pass can skip them
// and leave every pixel as it was: the later item has the same placement, source and texture
// size, is drawn as texture times an opaque tint, and is opaque wherever the earlier one has
// a texel, two texels around it included (whatever either's filtering reads). The layers
// under a whole body part (its meat and bone under its skin) are the usual case: they show
// only once the skin has a hole or is swapped for a damaged copy.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/render/Renderer.h"

namespace engine::raster {

class HiddenItems {
public:
    // hidden[k] (for every entry k of the list) is set where a later entry in `order` (the
    // draw order) hides entry k, cleared elsewhere.
    // `worldToDev` is the pass's matrix for the list.
    void Find(const DrawList& list, const std::vector<uint32_t>& order, const DMat& worldToDev,
              std::vector<uint8_t>& hidden);

private:
    // Whether texture `over` is opaque within `ring` texels (taken round the texture's edges)
    // of every texel of `under` that is not clear; worked out once per pair of uploads.
    bool Covers(const Texture2D& under, const Texture2D& over, int ring);

    struct PairKey {
        int under, over;
        uint32_t underVersion, overVersion;
        int ring;
        bool operator==(const PairKey& o) const {
            return under == o.under && over == o.over && underVersion == o.underVersion &&
                   overVersion == o.overVersion && ring == o.ring;
        }
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const;
    };
    // Verdicts by pair, in a table made once: a new pair takes a free place near its own or,
    // when those are taken, the place of an older pair (worked out again if it comes back),
    // so that a pair seen for the first time in play does not allocate.
    struct Verdict {
        PairKey key{};
        bool used = false, covers = false;
    };
    std::vector<Verdict> verdicts_;
    // Candidates by placement: chains of entries through a table of buckets, kept from frame
    // to frame.
    std::vector<int32_t> heads_, next_;
    std::vector<uint8_t> opaqueTint_, path_;
    std::vector<uint32_t> bucketOf_;
};

}  // namespace engine::raster
