/*
 * Places furniture in two steps. Choose, run from Awake, picks the sprite but keeps the piece
 * hidden; Start filters the points, takes one and shows the piece. The class-wide list of used
 * points grows with each Start, so the order in which pieces start decides which points remain for
 * the later ones. The door and furniture lists are shared by pieces under one root, and the free
 * points are rebuilt for every piece that gets that far.
 */
#include "game/Scene/SpriteFurniture.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {

bool Holds(const std::vector<engine::Vector2>& list, engine::Vector2 p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

engine::Bounds Scaled(engine::Bounds b, float scale) {
    b.extents.x *= scale;
    b.extents.y *= scale;
    b.extents.z = 0.5f;
    return b;
}

// The used points belong to one scene: a new scene starts with every point free.
void ForgetOtherScenes() {
    if (SpriteFurniture::usedPositionScene != engine::SceneManager::sceneLoadCount) {
        SpriteFurniture::usedPositionList.clear();
        SpriteFurniture::usedPositionScene = engine::SceneManager::sceneLoadCount;
    }
}

}  // namespace

void SpriteFurniture::ResetStatics() {
    usedPositionList.clear();
    freePointList.clear();
    sceneDoorList.clear();
    sceneFurnitureList.clear();
    // The remembered root must go together with the lists: otherwise the next piece under that
    // root would skip the search and work with empty lists.
    lastParentToSearchDoor = 0;
    usedPositionScene = -1;
}

// Bounds that merely touch count as overlapping, on all three axes.
bool SpriteFurniture::Intersects(const engine::Bounds& a, const engine::Bounds& b) {
    const engine::Vector3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
           amax.z >= bmin.z;
}

// A renderer on a listed furniture piece is shrunk or grown by that piece's own scale, not by the
// caller's; other sprites, such as doors, keep their full size.
engine::Bounds SpriteFurniture::GetSpriteBounds(const engine::SpriteRenderer& r) const {
    engine::Bounds b = r.bounds();
    for (const auto& f : sceneFurnitureList)
        if (const SpriteFurniture* piece = f.get(); piece && piece->gameObject() == r.gameObject()) {
            b.extents.x *= piece->boundsSizeScale;
            b.extents.y *= piece->boundsSizeScale;
            break;
        }
    return b;
}

void SpriteFurniture::Choose() {
    SpriteRoom::Choose();
    // The overlap test skips disabled renderers, so a piece that still waits for its Start blocks
    // nobody.
    if (engine::SpriteRenderer* r = render.get()) r->SetEnabled(false);
    if (!positions.empty()) transform()->SetPosition(transform()->position() - transform()->up() * 20.0f);
}

void SpriteFurniture::Start() {
    ForgetOtherScenes();
    engine::SpriteRenderer* r = render.get();
    // Past this check the renderer exists and has a sprite, which is why r is used below without a
    // null test.
    if (!ShowsSprite()) {
        CleanUp();
        return;
    }
    if (positions.empty()) {
        r->SetEnabled(true);
        CleanUp();
        return;
    }
    engine::Transform* root = transform()->root();
    // One search serves all pieces under the same root; it runs again when a piece with another
    // root needs the lists.
    if ((useTagFurniture || !doorSpriteList.empty()) && root->GetInstanceID() != lastParentToSearchDoor) {
        sceneFurnitureList.clear();
        sceneDoorList.clear();
        for (SpriteFurniture* f : root->gameObject()->GetComponentsInChildren<SpriteFurniture>())
            sceneFurnitureList.emplace_back(f);
        for (engine::SpriteRenderer* s : root->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
            sceneDoorList.emplace_back(s);
        lastParentToSearchDoor = root->GetInstanceID();
    }
    freePointList.clear();
    for (engine::Vector2 p : positions)
        if (!Holds(usedPositionList, p)) freePointList.push_back(p);

    if (boundsSizeScale != 0 && (useTagFurniture || !doorSpriteList.empty())) {
        engine::Bounds own = r->bounds();
        own.extents.x *= boundsSizeScale;
        own.extents.y *= boundsSizeScale;
        own.extents.z = 0.5f;
        const engine::Vector3 at = transform()->position();
        std::vector<engine::Vector2> kept;
        for (engine::Vector2 p : freePointList) {
            engine::Bounds moved = own;
            // Keeps the offset between the sprite's centre and its transform. With the transform
            // at (3, -20) and the centre at (3, -19.5), the point (5, 1) gives a centre of (5,
            // 1.5).
            moved.center = own.center - at + engine::Vector3{p.x, p.y, at.z};
            bool blocked = false;
            for (const auto& ref : sceneDoorList) {
                const engine::SpriteRenderer* other = ref.get();
                if (!other || !other->enabled() || !other->sprite() || other->gameObject() == gameObject()) continue;
                engine::Bounds ob = GetSpriteBounds(*other);
                // Flat sprites have next to no depth; half a unit on both sides lets them meet
                // although their z differs slightly.
                ob.extents.z = std::max(ob.extents.z, 0.5f);
                if (!Intersects(ob, moved)) continue;
                // An overlap alone does not block: the other object must share this piece's tag,
                // or show one of the door sprites.
                if (useTagFurniture && other->gameObject()->tag == gameObject()->tag) blocked = true;
                else if (std::find(doorSpriteList.begin(), doorSpriteList.end(), other->sprite()) != doorSpriteList.end())
                    blocked = true;
                if (blocked) {
                    hitSpriteBounds.push_back(ob);
                    break;
                }
            }
            if (!blocked) kept.push_back(p);
        }
        freePointList = kept;
    }
    // With no point left the piece is only switched off, not destroyed, and it takes no point.
    if (freePointList.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    const int n = static_cast<int>(freePointList.size());
    const int i = GetIndexBySelectMode(modeSelectPoint, n, transform(), n);
    const engine::Vector2 p = freePointList[static_cast<size_t>(i)];
    // Replaces x and y entirely, which undoes both the shift made in Choose and the random slide;
    // the tilt remains.
    transform()->SetPosition({p.x, p.y, transform()->position().z});
    usedPositionList.push_back(p);
    takenPoints.push_back(p);
    if (boundsPointCrealScale != 0) {
        // Also reserves the free points under the placed sprite. With a half-width of 1 and a
        // scale of 1.05, a point 1.04 to the side of the centre is taken and one at 1.1 stays
        // free.
        renderRect = Scaled(r->bounds(), boundsPointCrealScale);
        for (engine::Vector2 q : freePointList) {
            if (q == p) continue;
            const engine::Vector3 c = renderRect.center, e = renderRect.extents;
            if (q.x >= c.x - e.x && q.x <= c.x + e.x && q.y >= c.y - e.y && q.y <= c.y + e.y) {
                usedPositionList.push_back(q);
                takenPoints.push_back(q);
            }
        }
    }
    r->SetEnabled(true);
    CleanUp();
}

void SpriteFurniture::OnDestroy() {
    // A piece that goes frees only the points it took, so the pieces still being placed in
    // the same scene keep theirs.
    for (engine::Vector2 p : takenPoints) {
        // The list may have been emptied for a new scene since, so a point that is not found is
        // normal.
        auto it = std::find(usedPositionList.begin(), usedPositionList.end(), p);
        if (it != usedPositionList.end()) usedPositionList.erase(it);
    }
    takenPoints.clear();
}

}  // namespace game
