// Base of everything drawn in the sorted world pass, and the draw items it is made of.
//
// Each frame the render pass collects, for each camera, the draw items of every enabled
// renderer on an active object (Renderer::Submit) and of every registered submitter
// (Graphics::AddWorldSubmitter), sorts them by sorting layer, then sorting order, then creation
// (items of one renderer stay in submission order; a SortingGroup makes its subtree sort as
// one), and rasterises them. Particles and other modules either derive from Renderer or submit
// items through a submitter.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Camera;
class Sprite;
class SortingGroup;
class Renderer;

// One textured quad. Its corners are quad-local (0,0)..(1,1), mapped by `toWorld` into world
// units (world items) or screen pixels with origin bottom-left (overlay items). The texture's
// `source` rectangle (in texture pixels) is stretched over the quad: local (0,0) shows the
// source's bottom-left corner. A flip is a mirrored matrix.
struct DrawItem {
    const Texture2D* texture = nullptr;  // null: a plain quad of `color`
    Rect source;                         // texture pixels; empty = the whole texture
    Matrix2D toWorld;
    Color color = Color::white();
    const Material* material = nullptr;  // null: the default sprite shader
    // Sorting (world items). Renderers' items get their renderer's values filled in.
    int sortingLayerID = 0;
    int sortingOrder = 0;
    // Screen-space clip in pixels (overlays: scroll views, masks); empty = none.
    Rect clip;
    // For shaders that need them.
    const Sprite* sprite = nullptr;
    const Renderer* renderer = nullptr;
    bool flipX = false, flipY = false;
};

// Items handed out during one collection; each Add keeps submission order.
class DrawList {
public:
    void Add(const DrawItem& item);
    void Clear();
    size_t size() const;

    // ---- used by the render pass ----
    struct Entry {
        DrawItem item;
        // Sort path: (layer value, order, creation) per level of sorting groups, outermost
        // first; keyLength values of `keys` from keyStart.
        uint32_t keyStart = 0, keyLength = 0;
        uint32_t sequence = 0;
    };
    std::vector<Entry> entries;
    std::vector<int64_t> keys;     // the entries' sort paths, one after another
    std::vector<int64_t> baseKey;  // set by the pass for the source being collected
    bool applyRendererSorting = false;
    int currentLayerID = 0, currentOrder = 0;
};

class Renderer : public Component {
public:
    Renderer();
    Renderer(const Renderer& o);
    ~Renderer() override;

    // Sorting.
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id);
    std::string sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }

    // The shared material, or the renderer's own copy once one was made.
    const MaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr m);
    // The renderer's own copy: made from the shared material on first use (named
    // "<name> (Instance)"), then the same copy every time.
    const MaterialPtr& material();
    // Takes an own copy of `m`.
    void SetMaterial(const MaterialPtr& m);
    bool hasOwnMaterial() const { return ownMaterial_; }

    // World-space box around what it draws; local box in its transform's space.
    virtual Bounds bounds() const = 0;
    virtual Bounds localBounds() const = 0;
    // True when some camera drew it in the last rendered frame.
    bool isVisible() const { return visible_; }

    // Adds this renderer's items for one camera (only called when enabled on an active object).
    virtual void Submit(DrawList& list, const Camera& camera) const = 0;

    // Unique creation number (the last sort key); sorting groups draw from the same counter.
    uint64_t creationIndex() const { return creationIndex_; }
    static uint64_t NextCreationIndex();

    // Every live renderer in creation order (the render pass checks enabled and active).
    static const std::vector<Renderer*>& all();
    void MarkVisible(bool v) const { visible_ = v; }

private:
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
    MaterialPtr material_;
    bool ownMaterial_ = false;
    uint64_t creationIndex_ = 0;
    mutable bool visible_ = false;
};

}  // namespace engine
