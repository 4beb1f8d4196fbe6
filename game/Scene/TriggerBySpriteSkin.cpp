/*
 * Instantiates the prefab paired with the sprite that the object's own renderer shows, unless a
 * furniture sprite overlaps it. Awake prepares the list of furniture sprites, and Start compares
 * it with the renderers found under the same root. The container, the renderer list and the last
 * component to build a sprite list are static, so an instance may find them already filled, or
 * dropped, by another one.
 */
#include "game/Scene/TriggerBySpriteSkin.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/Scene/SpriteFurniture.h"

namespace game {

void TriggerBySpriteSkin::Awake() {
    if (!sceneContainer) sceneContainer = engine::GameObject::Create("TriggerBySpriteSkin");
    // Neighbours with equal template lists copy the sprites already gathered instead of walking
    // the templates again.
    if (TriggerBySpriteSkin* last = lastFurnitureList.get();
        last && last != this && last->furnitureTemplates == furnitureTemplates) {
        furnitureList = last->furnitureList;
        return;
    }
    lastFurnitureList = this;
    furnitureList.clear();
    for (const FurnitureTemplate* t : furnitureTemplates) {
        if (!t) continue;
        if (t->sprites.empty()) furnitureList.push_back(t->sprite);
        for (const auto& s : t->sprites) furnitureList.push_back(s);
    }
}

void TriggerBySpriteSkin::Start() {
    render = GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* own = render.get();
    if (!own) return;
    // furnitureRadius acts only as a switch here: zero skips the furniture test, and its size
    // plays no part.
    if (sceneFurniture.empty() && furnitureRadius != 0)
        for (engine::SpriteRenderer* r :
             transform()->root()->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            sceneFurniture.emplace_back(r);
    engine::Bounds b = own->bounds();
    b.extents.x *= boundsSizeScale.x;
    b.extents.y *= boundsSizeScale.y;
    b.extents.z = 0.5f;
    if (furnitureRadius != 0) {
        for (const auto& ref : sceneFurniture) {
            const engine::SpriteRenderer* r = ref.get();
            // Its own renderer is the window itself, never furniture in front of it.
            if (!r || r == own) continue;
            engine::Bounds rb = r->bounds();
            rb.extents.z = std::max(rb.extents.z, 0.5f);
            if (!SpriteFurniture::Intersects(rb, b)) continue;
            // With no furniture sprites listed, whichever other renderer overlaps first counts as
            // furniture.
            if (furnitureList.empty() ||
                std::find(furnitureList.begin(), furnitureList.end(), r->sprite()) != furnitureList.end()) {
                hitSpriteBounds.push_back(rb);
                return;
            }
        }
    }
    for (size_t j = 0; j < spriteSkins.size(); ++j) {
        if (!own->sprite() || own->sprite() != spriteSkins[j]) continue;
        // Skins and prefabs pair by index; a matching skin without a prefab creates nothing but
        // still ends the search.
        if (j < triggerTemplates.size() && triggerTemplates[j]) {
            engine::GameObject* container = sceneContainer.get();
            triggerTemplates[j].Instantiate(transform()->TransformPoint(localPosition), engine::Quaternion{},
                                            container ? container->transform() : nullptr);
        }
        render = nullptr;
        break;
    }
}

void TriggerBySpriteSkin::OnDestroy() {
    sceneContainer = nullptr;
    sceneFurniture.clear();
}

}  // namespace game
