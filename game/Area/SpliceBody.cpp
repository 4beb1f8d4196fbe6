/*
 * Cuts a ragdoll part in two along a horizontal line in its local space. SpliceBody::Activate
 * clones the physics object; the original keeps what lies above the line and the clone what lies
 * below, for colliders, mass, joints, sprites and children in turn. The halves are then pushed
 * apart or hung from a hinge, which a second hit or a timer can tear. SpliceRender and
 * SpliceChildRender cut overlay sprites at the same world point through CutOverlay. Half sprites
 * are looked up in and recorded with SpriteWithDamage, while SpliceTriggers works alone and just
 * removes colliders above a line.
 */
#include "game/Area/SpliceBody.h"

#include <charconv>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "game/Area/AreaBodyList.h"
#include "game/damage/SpriteHoles.h"
#include "game/damage/SpriteWithDamage.h"

namespace game {

using engine::Mathf;
using engine::Random;
using engine::Vector2;
using engine::Vector3;

namespace {

// Engine parts stay on a cloned body; the game's behaviour components do not.
bool IsBuiltIn(const engine::Component* c) {
    // The casts also accept derived types, so a hinge passes as a Joint2D. A game component
    // derived from one of these types would stay on the clone as well.
    return dynamic_cast<const engine::Transform*>(c) || dynamic_cast<const engine::Rigidbody2D*>(c) ||
           dynamic_cast<const engine::Collider2D*>(c) || dynamic_cast<const engine::Joint2D*>(c) ||
           dynamic_cast<const engine::Renderer*>(c) || dynamic_cast<const engine::AudioSource*>(c) ||
           dynamic_cast<const engine::ParticleSystem*>(c) || dynamic_cast<const engine::Animator*>(c) ||
           dynamic_cast<const engine::Camera*>(c);
}

// The renderer's own holes material, told a new texture size; shared templates stay as they are.
void ResizeHolesOf(engine::SpriteRenderer* r, bool fromEnd) {
    // The size comes from the sprite the renderer shows now, so this has to be called after the
    // half has been set.
    if (!r || !r->hasOwnMaterial() || !r->sprite() || !r->sprite()->texture()) return;
    const engine::Texture2D* t = r->sprite()->texture();
    if (fromEnd) SpriteHoles::ResizeHolesFromEnd(r->material().get(), t->width(), t->height());
    else SpriteHoles::ResizeHoles(r->material().get(), t->width(), t->height());
}

Vector3 MeatPlace(Vector3 meatPosition, float y) {
    // A position within about 0.00001 of the origin counts as not set and falls back to the cut
    // line, so meat cannot be placed at the exact origin this way.
    return meatPosition.sqrMagnitude() < 1e-10f ? Vector3(0, y, 0) : meatPosition;
}

}  // namespace

// ---------------------------------------------------------------- sprites

std::string SpliceBody::HalfId(bool down, float y) {
    char buf[32];
    // Heights are rounded to hundredths, so 0.234 gives "spliceDown23". Cuts that round to the
    // same hundredth share an id and therefore the same stored half.
    const float v = Mathf::Round(y * 100.0f);
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(down ? "spliceDown" : "spliceUp") + std::string(buf, res.ptr);
}

std::vector<engine::Color32> SpliceBody::CutColorsDown(const std::vector<engine::Color32>& colors, int width, int height) {
    // The size is clamped to the colours there are, and a negative width or height counts as zero,
    // so the copy cannot run past the end. The lower half is simply the first rows.
    const size_t n =
        std::min(colors.size(), static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
    return std::vector<engine::Color32>(colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(n));
}

std::vector<engine::Color32> SpliceBody::CutColorsUp(const std::vector<engine::Color32>& colors, int width, int height) {
    // A zero width would divide by zero below. The upper half is the last rows: 40 colours at
    // width 4 are 10 rows, so a height of 3 starts at index 28 and takes 12 colours.
    if (width <= 0 || height <= 0) return {};
    const int rows = static_cast<int>(colors.size()) / width;
    const int start = std::max(rows - height, 0) * width;
    return std::vector<engine::Color32>(colors.begin() + start, colors.begin() + start + std::min(height, rows) * width);
}

engine::SpritePtr SpliceBody::CreateHalf(bool down, const engine::SpritePtr& current, Vector2 p,
                                         const engine::TexturePtr& blood, const engine::TexturePtr& hole) {
    if (!current || !current->texture()) return nullptr;
    const std::string id = HalfId(down, p.y);
    // A half already recorded for this sprite and height is returned as it is, so its random blood
    // and hole marks are not rolled again.
    if (SpriteWithDamage::HasDamage(current.get(), id)) return SpriteWithDamage::GetSprite(current, id);
    const engine::Texture2D* src = current->texture();
    const engine::Vector2Int px = SpriteWithDamage::GetPixelPoint(p, *current);
    const int W = src->width(), H = src->height();
    // The two heights add up to the whole texture: a line at pixel 30 of 100 gives 30 rows below
    // and 70 above.
    const int h = down ? px.y : H - px.y;
    if (h < 1 || h > H) return nullptr;  // the line leaves nothing on this side
    const bool mips = SpriteWithDamage::copyMipChain && src->mipmapCount() != 0;
    auto tex = std::make_shared<engine::Texture2D>(W, h, src->format(), mips);
    tex->SetWrapMode(src->wrapMode());
    tex->SetFilterMode(src->filterMode());
    tex->SetAnisoLevel(src->anisoLevel());
    const std::string name = std::to_string(SpriteWithDamage::sprites.size()) + "." + current->name();
    tex->SetName(name);
    tex->SetPixels32(down ? CutColorsDown(src->pixels32(), W, h) : CutColorsUp(src->pixels32(), W, h));
    if (blood) SpriteWithDamage::AddBlood(tex.get(), blood.get(), px.x, down ? 0 : h, 24 * Random::Range(0, 15));
    if (hole) {
        const int hh = hole->height();
        if (down) {
            SpriteWithDamage::Subtract(tex.get(), hole.get(), px.x, -(hh / 6), 10 * Random::Range(0, 36));
        } else {
            const int rot = 15 * Random::Range(0, 24);
            const float sx = Random::Range(0.75f, 1.25f);
            const float sy = Random::Range(0.75f, 1.25f);
            SpriteWithDamage::Subtract(tex.get(), hole.get(), px.x, h + hh / 6, rot, sx, sy);
        }
    }
    tex->Apply();
    const Vector2 pv = current->pivot();
    const float fw = static_cast<float>(W), fh = static_cast<float>(h), fH = static_cast<float>(H);
    // The pivot stays on the same point of the picture, so both halves line up under one
    // transform. For a height of 100, a cut at 30 and a pivot at 50, the lower half gets 50 / 30 =
    // 1.67, outside its own picture, and the upper 1 - 50 / 70 = 0.29, which is 20 rows above its
    // bottom edge.
    const Vector2 pivot = down ? Vector2(pv.x / fw, pv.y / fh) : Vector2(pv.x / fw, 1.0f - (fH - pv.y) / fh);
    engine::SpritePtr s = engine::Sprite::Create(tex, engine::Rect(0, 0, fw, fh), pivot, current->pixelsPerUnit(), 0,
                                                 engine::SpriteMeshType::FullRect, current->border());
    if (!s) return nullptr;
    s->SetName(name);
    copy = s;
    // Recorded under the id that HasDamage is asked about at the top, together with the source and
    // damage of the sprite that was cut, so the half carries its history on.
    SpriteWithDamage::Add(
        SpriteDamage(SpriteWithDamage::GetSource(current), s, id, SpriteWithDamage::GetDamage(current.get())));
    return s;
}

engine::SpritePtr SpliceBody::CreateDown(const engine::SpritePtr& current, Vector2 p, const engine::TexturePtr& blood,
                                         const engine::TexturePtr& hole) {
    return CreateHalf(true, current, p, blood, hole);
}

engine::SpritePtr SpliceBody::CreateUp(const engine::SpritePtr& current, Vector2 p, const engine::TexturePtr& blood,
                                       const engine::TexturePtr& hole) {
    return CreateHalf(false, current, p, blood, hole);
}

engine::SpriteRenderer* SpliceBody::CreateCopy(engine::SpriteRenderer* renderer) {
    if (!renderer) return nullptr;
    engine::Transform* rt = renderer->transform();
    // The copy becomes a sibling with the same pose, which lets points and children keep their
    // local coordinates when they move from one half to the other. Only the look is copied here;
    // colliders come later from AddSpliceCollider.
    engine::GameObject* g = engine::GameObject::Create(renderer->gameObject()->name() + "RSplice", rt->parent());
    g->layer = renderer->gameObject()->layer;
    g->transform()->SetPosition(rt->position());
    g->transform()->SetRotation(rt->rotation());
    g->transform()->SetLocalScale(rt->localScale());
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(renderer->sprite());
    r->SetColor(renderer->color());
    r->SetFlipX(renderer->flipX());
    r->SetFlipY(renderer->flipY());
    if (renderer->hasOwnMaterial()) r->SetMaterial(renderer->material());  // its own holes go with it
    else r->SetSharedMaterial(renderer->sharedMaterial());
    r->SetDrawMode(renderer->drawMode());
    r->SetSortingLayerID(renderer->sortingLayerID());
    r->SetSortingOrder(renderer->sortingOrder());
    r->SetMaskInteraction(renderer->maskInteraction());
    return r;
}

bool SpliceBody::InsideSprite(const engine::SpriteRenderer* renderer, float y) {
    if (!renderer || !renderer->sprite()) return false;
    engine::Bounds b = renderer->sprite()->bounds();
    Vector3 e = b.extents;
    // Lines in the outer 15 percent are refused, so no sliver is cut off: with a centre at 0 and a
    // half height of 1, a cut at 0.8 passes and one at 0.9 does not. The point is tested at x = 0,
    // so the sprite's bounds must also reach that axis.
    b.extents = Vector3(e.x * 0.85f, e.y * 0.85f, e.z);
    return b.Contains(Vector3(0, y, b.center.z));
}

engine::SpriteRenderer* SpliceBody::CreateMeat(const std::string& name, const engine::SpritePtr& sprite,
                                               engine::SpriteRenderer* against, Vector3 localPosition) {
    if (!sprite || !against) return nullptr;
    engine::GameObject* g = engine::GameObject::Create(name);
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingLayerID(against->sortingLayerID());
    // One step behind the renderer it belongs to, so the limb's sprite covers the part of the meat
    // that overlaps it.
    r->SetSortingOrder(against->sortingOrder() - 1);
    g->transform()->SetParent(against->transform(), true);
    g->transform()->SetLocalPosition(localPosition);
    return r;
}

bool SpliceBody::CutOverlay(engine::SpriteRenderer* render, Vector2 sp, const engine::TexturePtr& blood,
                            const engine::TexturePtr& hole, engine::SpriteRenderer* upRender,
                            engine::SpriteRenderer* downRender, engine::SpriteRenderer*& created) {
    created = nullptr;
    if (!render || !render->sprite()) return false;
    const engine::SpritePtr source = render->sprite();
    // Both halves are made from the source sprite before anything on screen changes. If either
    // fails, the overlay stays whole, created stays null and the caller gets false.
    engine::SpritePtr down = CreateDown(source, sp, blood, hole);
    engine::SpritePtr up = down ? CreateUp(source, sp, blood, hole) : nullptr;
    if (!down || !up) return false;
    created = CreateCopy(render);
    created->SetSprite(down);
    ResizeHolesOf(created, false);
    render->SetSprite(up);
    ResizeHolesOf(render, true);
    if (upRender) render->transform()->SetParent(upRender->transform(), true);
    if (downRender) created->transform()->SetParent(downRender->transform(), true);
    return true;
}

// ---------------------------------------------------------------- colliders

std::vector<Vector2> SpliceBody::PointRemove(const std::vector<Vector2>& points, int index) {
    // The scratch list is emptied before points is read, so a caller must not pass tempArray
    // itself. An index outside the list removes nothing.
    tempArray.clear();
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        if (i != index) tempArray.push_back(points[static_cast<size_t>(i)]);
    return tempArray;
}

namespace {

void FlattenOnLine(engine::PolygonCollider2D* c, float lineY, bool down) {
    if (!c) return;
    std::vector<Vector2> pts = c->GetPath(0);
    // Points beyond the line are moved onto it exactly, which is what makes the equality test
    // below dependable. With the line at 2, heights 0, 3, 5, 4 become 0, 2, 2, 2.
    for (auto& p : pts) p.y = down ? std::min(p.y, lineY) : std::max(p.y, lineY);
    int i = 0;
    while (i < static_cast<int>(pts.size())) {
        const int n = static_cast<int>(pts.size());
        const float a = pts[static_cast<size_t>(i)].y, b = pts[static_cast<size_t>((i + 1) % n)].y,
                    d = pts[static_cast<size_t>((i + 2) % n)].y;
        // The middle of three neighbours at one height adds nothing to the outline and is dropped,
        // turning 0, 2, 2, 2 into 0, 2, 2. The index stays put after a removal so that longer runs
        // shrink too; an outline lying wholly on the line ends up empty.
        if (a == b && b == d) pts = SpliceBody::PointRemove(pts, (i + 1) % n);
        else ++i;
    }
    c->SetPath(0, pts);
}

}  // namespace

void SpliceBody::TransformToDown(engine::PolygonCollider2D* c, Vector2 p) { FlattenOnLine(c, p.y, true); }
void SpliceBody::TransformToUp(engine::PolygonCollider2D* c, Vector2 p) { FlattenOnLine(c, p.y, false); }

void SpliceBody::TransformToDown(engine::BoxCollider2D* c, Vector2 p) {
    if (!c) return;
    // For a line through the box the bottom edge stays and the top moves to the line: size 4 at
    // offset 1 spans -1 to 3, and a line at 2 gives height 3 at offset 0.5, so -1 to 2.
    const Vector2 s = c->size(), o = c->offset();
    const float h = s.y / 2.0f + (p.y - o.y);
    // A box wholly on the other side keeps nothing: it is switched off, not turned inside out.
    if (!(h > 0.0f)) {
        c->SetEnabled(false);
        return;
    }
    c->SetSize({s.x, h});
    c->SetOffset({o.x, p.y - h / 2.0f});
}

void SpliceBody::TransformToUp(engine::BoxCollider2D* c, Vector2 p) {
    if (!c) return;
    const Vector2 s = c->size(), o = c->offset();
    // The mirror case keeps the top edge: the box from -1 to 3 cut at 2 gets height 1 at offset
    // 2.5, so 2 to 3, meeting the lower piece at the line.
    const float h = s.y / 2.0f + (o.y - p.y);
    // Written as a negation so that a height that is not a number also switches the box off.
    if (!(h > 0.0f)) {
        c->SetEnabled(false);
        return;
    }
    c->SetSize({s.x, h});
    c->SetOffset({o.x, p.y + h / 2.0f});
}

bool SpliceBody::HitLineCollider(const engine::BoxCollider2D* c, float y) {
    // A line that just touches an edge is no hit, since it would leave one side without height.
    return c && std::fabs(y - c->offset().y) < c->size().y / 2.0f;
}

bool SpliceBody::HitLineCollider(const engine::PolygonCollider2D* c, float y) {
    if (!c) return false;
    // Starting from the infinities makes a collider without points answer false.
    float lo = Mathf::Infinity, hi = -Mathf::Infinity;
    for (int k = 0; k < c->pathCount(); ++k)
        for (const Vector2& p : c->GetPath(k)) {
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
        }
    return lo < y && hi > y;
}

namespace {
void CopyColliderBase(const engine::Collider2D* from, engine::Collider2D* to) {
    to->SetEnabled(from->enabled());
    to->SetSharedMaterial(from->sharedMaterial());
    to->SetIsTrigger(from->isTrigger());
    to->usedByEffector = from->usedByEffector;
    to->usedByComposite = from->usedByComposite;
}
}  // namespace

void SpliceBody::AddSpliceCollider(engine::BoxCollider2D* c, engine::GameObject* newObject, Vector2 p) {
    if (!c || !newObject || !HitLineCollider(c, p.y)) return;
    // The new collider must take over the full shape before the old one is clipped, or the lower
    // piece would be cut from what is left of the upper. A collider the line misses is left whole
    // on the original object.
    auto* n = newObject->AddComponent<engine::BoxCollider2D>();
    CopyColliderBase(c, n);
    n->SetSize(c->size());
    n->SetEdgeRadius(c->edgeRadius());
    n->SetOffset(c->offset());
    TransformToUp(c, p);
    TransformToDown(n, p);
}

void SpliceBody::AddSpliceCollider(engine::PolygonCollider2D* c, engine::GameObject* newObject, Vector2 p) {
    if (!c || !newObject || !HitLineCollider(c, p.y)) return;
    auto* n = newObject->AddComponent<engine::PolygonCollider2D>();
    CopyColliderBase(c, n);
    n->SetOffset(c->offset());
    n->SetPathCount(c->pathCount());
    for (int k = 0; k < c->pathCount(); ++k) n->SetPath(k, c->GetPath(k));
    TransformToUp(c, p);
    TransformToDown(n, p);
}

// ---------------------------------------------------------------- the cut

void SpliceBody::PushApart() {
    if (engine::Rigidbody2D* nb = newBody.get()) {
        // The lower half gets a fifth of the push, downwards, and the opposite spin: an impulse of
        // 10 gives it -2 and the upper half 10. Either body may be gone, and the other is still
        // pushed.
        nb->AddForce({0, -0.2f * impulse}, engine::ForceMode2D::Impulse);
        nb->AddTorque(-angleImpulse / 10.0f, engine::ForceMode2D::Impulse);
    }
    if (engine::Rigidbody2D* b = body.get()) {
        b->AddForce({0, impulse}, engine::ForceMode2D::Impulse);
        b->AddTorque(angleImpulse / 10.0f, engine::ForceMode2D::Impulse);
    }
}

void SpliceBody::Activate(AreaBody& area) {
    if (!enabled()) return;
    render = GetComponent<engine::SpriteRenderer>();
    // A hinge is held here only after an earlier cut, so this is the second hit: it tears the
    // halves apart instead of cutting again. The coroutines are stopped because a timed tear may
    // still be waiting for the same hinge.
    if ((action == Action::BreakAndSplit || action == Action::MeatJointAndSplit) && hingeJoint2D) {
        PushApart();
        SetEnabled(false);
        StopAllCoroutines();
        engine::Object::Destroy(hingeJoint2D.get());
        engine::Object::Destroy(this);
        hingeJoint2D = nullptr;
        return;
    }
    engine::Rigidbody2D* b = body.get();
    engine::SpriteRenderer* r = render.get();
    // Without a body or a sprite to cut, the cut cannot happen.
    if (!b || !r || !InsideSprite(r, splicePoint.y)) {
        SetEnabled(false);
        return;
    }
    const float line = splicePoint.y;

    // The new body: a clone of the body's object.
    engine::Transform* bt = b->transform();
    engine::GameObject* newObj = engine::Instantiate(b->gameObject(), bt->parent());
    engine::Rigidbody2D* nb = newObj->GetComponent<engine::Rigidbody2D>();
    newBody = nb;
    newObj->SetName(b->gameObject()->name() + "Splice");
    newObj->transform()->SetPosition(bt->position());
    newObj->transform()->SetRotation(bt->rotation());
    newObj->transform()->SetLocalScale(bt->localScale());
    if (nb) {
        nb->SetSimulated(b->simulated());
        nb->SetMass(b->mass());
        nb->SetUseAutoMass(true);
        // Both halves start with the limb's own motion, so the cut itself does not stop or jerk
        // the lower one.
        nb->SetAngularVelocity(b->angularVelocity());
        nb->SetVelocity(b->velocity());
    }
    // The limb's mass before the cut, and the whole mass its colliders give.
    startMass = b->mass();
    b->SetUseAutoMass(true);
    const float fullMass = b->mass();
    // Clip both bodies' colliders.
    colliders2D = newObj->GetComponents<engine::Collider2D>();
    // Polygons and boxes can be clipped; another kind of collider goes whole to the side its
    // offset lies on. One exactly on the line stays on both bodies, and the same holds for joint
    // anchors further down.
    for (engine::Collider2D* c : colliders2D) {
        if (auto* poly = dynamic_cast<engine::PolygonCollider2D*>(c)) TransformToDown(poly, splicePoint);
        else if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c)) TransformToDown(box, splicePoint);
        else if (c->offset().y > line) engine::Object::Destroy(c);
    }
    colliders2D = b->gameObject()->GetComponents<engine::Collider2D>();
    for (engine::Collider2D* c : colliders2D) {
        if (auto* poly = dynamic_cast<engine::PolygonCollider2D*>(c)) TransformToUp(poly, splicePoint);
        else if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c)) TransformToUp(box, splicePoint);
        else if (c->offset().y < line) engine::Object::Destroy(c);
    }
    // Each half keeps its share of the limb's mass (a body without colliders keeps its own).
    const float share = fullMass > 0.0f ? startMass / fullMass : 1.0f;
    b->SetUseAutoMass(false);
    b->SetMass(share * b->mass());
    if (nb) {
        nb->SetUseAutoMass(false);
        nb->SetMass(share * nb->mass());
    }
    // Joints follow the half their anchor lies in.
    anchoredJoints = newObj->GetComponents<engine::AnchoredJoint2D>();
    for (auto* j : anchoredJoints)
        if (j->anchor().y > line) engine::Object::Destroy(j);
    anchoredJoints = b->gameObject()->GetComponents<engine::AnchoredJoint2D>();
    for (auto* j : anchoredJoints)
        if (j->anchor().y < line) engine::Object::Destroy(j);
    if (engine::Transform* parent = bt->parent())
        anchoredJoints = parent->gameObject()->GetComponentsInChildren<engine::AnchoredJoint2D>(true);
    else anchoredJoints = engine::FindObjectsOfType<engine::AnchoredJoint2D>(true);
    for (auto* j : anchoredJoints) {
        // Other bodies' joints that hold this limb below the line are moved to the new body. The
        // anchor is read before the switch and written back after it, so the joint grips the same
        // local point on the lower half.
        if (j->connectedBody() != b || j->connectedAnchor().y >= line || !nb) continue;
        const Vector2 ca = j->connectedAnchor();
        j->SetConnectedBody(nb);
        j->SetConnectedAnchor(ca);
    }
    // Joints the cut destroys on either body.
    if (jointDestroy1) {
        // The first flag clears the upper body and the second the lower. Both run before the hinge
        // at the cut is added, which they would otherwise destroy as well.
        joints2D = b->gameObject()->GetComponents<engine::Joint2D>();
        for (auto* j : joints2D) engine::Object::Destroy(j);
    }
    if (jointDestroy2) {
        joints2D = newObj->GetComponents<engine::Joint2D>();
        for (auto* j : joints2D) engine::Object::Destroy(j);
    }
    // The components are gathered first and destroyed afterwards, so the list is not changed while
    // it is being walked.
    compDestroy.clear();
    for (auto& c : newObj->components())
        if (!IsBuiltIn(c.get())) compDestroy.push_back(c.get());
    for (auto* c : compDestroy) engine::Object::Destroy(c);

    // Sprites: the lower half first, both from the sprite shown before the cut.
    const engine::SpritePtr before = r->sprite();
    engine::SpriteRenderer* created = CreateCopy(r);
    createdRender = created;
    if (engine::SpritePtr down = CreateDown(before, splicePoint, blood, hole)) created->SetSprite(down);
    ResizeHolesOf(created, false);
    if (engine::SpritePtr up = CreateUp(before, splicePoint, blood, hole)) r->SetSprite(up);
    ResizeHolesOf(r, true);
    // The sprite object's own hit colliders.
    colliders2D = gameObject()->GetComponents<engine::Collider2D>();
    for (engine::Collider2D* c : colliders2D) {
        if (auto* poly = dynamic_cast<engine::PolygonCollider2D*>(c))
            AddSpliceCollider(poly, created->gameObject(), splicePoint);
        else if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c))
            AddSpliceCollider(box, created->gameObject(), splicePoint);
    }
    // Hit triggers that go with the cut.
    for (auto& t : triggerDestroy) {
        if (!t) continue;
        for (engine::Collider2D* c : t->gameObject()->GetComponents<engine::Collider2D>())
            if (c->isTrigger()) engine::Object::Destroy(c);
    }
    // Meat on the cut faces.
    if (meatOutgrowth1)
        meatOutgrowthRender = CreateMeat("meatOutgrowth", meatOutgrowth1, r, MeatPlace(meatPosition, line));
    if (meatOutgrowth2)
        meatOutgrowthRender = CreateMeat("meatOutgrowth2", meatOutgrowth2, created, MeatPlace(meatPosition, line));
    // Parts below the cut: those on the sprite go to the lower sprite, the rest to the new body.
    for (auto& ref : childDown) {
        engine::Transform* t = ref.get();
        if (!t) continue;
        // The lower sprite has the same pose as the original, so keeping the local place leaves
        // the part where it was. Parts going to the body come from another parent and keep their
        // world place instead.
        if (t->parent() == r->transform()) t->SetParent(created->transform(), false);
        else if (nb) t->SetParent(nb->transform(), true);
    }
    // Children below the line go with the lower half.
    const std::vector<engine::Transform*> kids = transform()->children();
    for (engine::Transform* k : kids)
        if (k->localPosition().y < line) k->SetParent(created->transform(), false);
    // A split pushes the halves apart; otherwise the new part hangs from a hinge at the cut.
    if (action == Action::Split) {
        PushApart();
    } else if (nb) {
        auto* hinge = newObj->AddComponent<engine::HingeJoint2D>();
        hinge->SetConnectedBody(b);
        // The clone shares the original's pose, so the same local point on both bodies is one
        // point in the world and the hinge starts without strain.
        hinge->SetAnchor({0, line});
        hinge->SetConnectedAnchor({0, line});
        hinge->SetUseLimits(true);
        hinge->SetLimits({-60.0f, 60.0f});
        hingeJoint2D = hinge;
        if (action == Action::MeatJointAndSplit) StartCoroutine(RunHingleJointDestroy(Random::Range(0.25f, 1.0f)));
    }
    // Overlays at the same world point.
    const Vector3 W = transform()->TransformPoint(Vector3(splicePoint.x, splicePoint.y, 0));
    if (SpliceRender* next = nextRender.get()) next->Activate(r, created, W);
    childRender.Activate(r, created, W);
    // A break or a split uses this reaction up.
    if (action == Action::Break || action == Action::Split) {
        // After Break the hinge remains and the halves go on hanging together. The other two
        // actions keep this component, because the second hit or the timer still needs its hinge.
        SetEnabled(false);
        engine::Object::Destroy(this);
    }
    // The area's listeners hear of the cut.
    RaiseActivation(area);
    // After one cut the body's other cuts take no more hits.
    areaManager = GetComponentInParent<AreaBodyList>(true);
    if (AreaBodyList* list = areaManager.get()) {
        for (AreaBody& a : list->list)
            for (auto& c : a.listComps) {
                auto* other = dynamic_cast<SpliceBody*>(c.get());
                if (!other || other == this) continue;
                other->SetEnabled(false);
                // The whole area is switched off, along with any other reactions it lists, not
                // just the cut found in it.
                a.enabled = false;
            }
    }
}

engine::Routine SpliceBody::RunHingleJointDestroy(float disableTime) {
    co_await engine::WaitForSeconds{disableTime};
    // The hinge is looked up again after the wait because it may have gone in the meantime. Unlike
    // a second hit, the timed tear gives no push, so the lower half simply drops away.
    if (engine::HingeJoint2D* h = hingeJoint2D.get()) {
        SetEnabled(false);
        engine::Object::Destroy(h);
        engine::Object::Destroy(this);
        hingeJoint2D = nullptr;
    }
}

void SpliceBody::OnCloned(const engine::CloneMap& map) {
    TypedComponentArea::OnCloned(map);
    body = map.Remap(body);
    nextRender = map.Remap(nextRender);
    childRender.render = map.Remap(childRender.render);
    // The entries are taken by reference so that the exchanged ones are written back into the
    // list.
    for (auto& t : triggerDestroy) t = map.Remap(t);
    for (auto& t : childDown) t = map.Remap(t);
}

// ---------------------------------------------------------------- overlays

void SpliceRender::Activate(engine::SpriteRenderer* upRender, engine::SpriteRenderer* downRender, Vector3 W) {
    gameObject()->SetActive(true);
    // A point left at zero is worked out from the world point and then kept; one set by hand wins
    // over the cut of the body.
    if (splicePoint.sqrMagnitude() < 1e-10f) splicePoint = Vector2(transform()->InverseTransformPoint(W));
    render = GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* r = render.get();
    if (!r) return;
    r->SetEnabled(true);
    engine::SpriteRenderer* created = nullptr;
    // A line that misses this sprite leaves it whole.
    if (!SpliceBody::CutOverlay(r, splicePoint, blood, hole, upRender, downRender, created)) return;
    createdRender = created;
    // The meat height here is the cut line in every case and only x comes from meatPosition,
    // unlike the other overlay kind, which can use the whole position.
    const Vector3 at(meatPosition.x, splicePoint.y, 0);
    if (meatOutgrowth1) meatOutgrowthRender = SpliceBody::CreateMeat("meat-272", meatOutgrowth1, r, at);
    if (meatOutgrowth2) meatOutgrowthRender = SpliceBody::CreateMeat("meat-273", meatOutgrowth2, created, at);
}

void SpliceChildRender::Activate(engine::SpriteRenderer* upRender, engine::SpriteRenderer* downRender, Vector3 W) {
    engine::SpriteRenderer* r = render.get();
    if (!r) return;
    if (splicePoint.sqrMagnitude() < 1e-10f) splicePoint = Vector2(r->transform()->InverseTransformPoint(W));
    r->gameObject()->SetActive(true);
    r->SetEnabled(true);
    if (!SpliceBody::InsideSprite(r, splicePoint.y)) {
        // Dropping the reference makes later calls return at once, so a sprite the line does not
        // properly cross is left whole for good.
        render = nullptr;
        return;
    }
    meatOutgrowthRender = nullptr;
    engine::SpriteRenderer* created = nullptr;
    if (!SpliceBody::CutOverlay(r, splicePoint, blood, hole, upRender, downRender, created)) return;
    createdRender = created;
    if (meatOutgrowth1)
        meatOutgrowthRender =
            SpliceBody::CreateMeat("meat-164", meatOutgrowth1, r, MeatPlace(meatPosition, splicePoint.y));
    if (meatOutgrowth2)
        meatOutgrowthRender =
            SpliceBody::CreateMeat("meat-165", meatOutgrowth2, created, MeatPlace(meatPosition, splicePoint.y));
}

// ---------------------------------------------------------------- SpliceTriggers

void SpliceTriggers::Activate(AreaBody& area) {
    if (engine::Collider2D* c = body.get()) {
        colliders2D = c->gameObject()->GetComponents<engine::Collider2D>();
        // Every collider on that object with its offset above the line goes, solid ones included,
        // not only triggers. Listeners are told below even when no body is set.
        for (engine::Collider2D* k : colliders2D)
            if (k->offset().y > lineSplice) engine::Object::Destroy(k);
    }
    RaiseActivation(area);
}

}  // namespace game
