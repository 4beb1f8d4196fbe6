/*
 * Keeps the list of live renderers and turns submitted draw items into entries with sort keys. A
 * renderer takes its creation number and joins the list in its constructor and leaves it in its
 * destructor, so the list stays in ascending number order. DrawList holds the sort paths in one
 * flat array that entries refer to by offset, so both must be cleared together.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/SortingLayer.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> r;
    return r;
}
uint64_t g_nextCreation = 0;
}  // namespace

uint64_t Renderer::NextCreationIndex() { return ++g_nextCreation; }

// ---------------------------------------------------------------- DrawList

void DrawList::Add(const DrawItem& item) {
    Entry& e = entries.emplace_back();
    e.item = item;
    e.keyStart = static_cast<uint32_t>(keys.size());
    // In this mode the current layer and order overwrite the item's, and baseKey alone is the sort
    // path. Otherwise the item's own pair leads: order 2 with baseKey {7} gives {layer value, 2,
    // 7}, keyLength 3.
    if (applyRendererSorting) {
        e.item.sortingLayerID = currentLayerID;
        e.item.sortingOrder = currentOrder;
    } else {
        keys.push_back(SortingLayer::GetLayerValueFromID(item.sortingLayerID));
        keys.push_back(item.sortingOrder);
    }
    keys.insert(keys.end(), baseKey.begin(), baseKey.end());
    e.keyLength = static_cast<uint32_t>(keys.size()) - e.keyStart;
    e.sequence = static_cast<uint32_t>(entries.size() - 1);
}

void DrawList::Clear() {
    entries.clear();
    keys.clear();
}

size_t DrawList::size() const { return entries.size(); }

// ---------------------------------------------------------------- Renderer

Renderer::Renderer() : material_(Material::DefaultSprite()), creationIndex_(NextCreationIndex()) {
    Registry().push_back(this);
}

// The copy points at the same material, even one the source owns, and starts as not owning it, so
// its first material() call makes a separate copy.
Renderer::Renderer(const Renderer& o)
    : Component(o),
      sortingLayerID_(o.sortingLayerID_),
      sortingOrder_(o.sortingOrder_),
      material_(o.material_),
      ownMaterial_(false),
      creationIndex_(NextCreationIndex()) {
    Registry().push_back(this);
}

Renderer::~Renderer() {
    auto& r = Registry();
    // The registry is in creation order, so the entry is found by binary search.
    auto it = std::lower_bound(r.begin(), r.end(), creationIndex_,
                               [](const Renderer* a, uint64_t v) { return a->creationIndex_ < v; });
    if (it != r.end() && *it == this) r.erase(it);
    else r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Renderer*>& Renderer::all() { return Registry(); }

void Renderer::SetSortingLayerID(int id) { sortingLayerID_ = SortingLayer::IsValid(id) ? id : 0; }

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }

void Renderer::SetSortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }

void Renderer::SetSharedMaterial(MaterialPtr m) {
    material_ = m ? std::move(m) : Material::DefaultSprite();
    ownMaterial_ = false;
}

const MaterialPtr& Renderer::material() {
    if (!ownMaterial_) {
        auto copy = Material::Copy(material_ ? *material_ : *Material::DefaultSprite());
        copy->SetName(copy->name() + " (Instance)");
        material_ = std::move(copy);
        ownMaterial_ = true;
    }
    return material_;
}

// SetSharedMaterial clears the ownership flag, which is what makes material() copy here instead of
// returning early.
void Renderer::SetMaterial(const MaterialPtr& m) {
    SetSharedMaterial(m);
    material();
}

}  // namespace engine
