/*
 * Shows a body part as broken by bending its sprite at the splice point when its area activates.
 * Activate passes the main, meat and bone renderers through GetDamageSprite, which reuses a bent
 * sprite registered in SpriteWithDamage or builds one. Building has a fixed order: CreateTexCopy
 * makes the target, CreateDamageTexture draws into it and leaves the new pivot in
 * matrixSpritePivot, and CreateSprite reads that pivot and registers the result. The trigger
 * outline gets a matching bend through BendPoints and is stored beside the picture. The box
 * helpers at the end split colliders at a given height.
 */
#include "game/Area/BreakSpriteRender.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/damage/SpriteWithDamage.h"

namespace game {

using engine::Color32;
using engine::Mathf;
using engine::Random;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

std::shared_ptr<DamagePolygon2D> DamagePolygon2D::Create(const std::vector<Vector2>& points, const std::string& name) {
    // The shared newObj keeps the latest polygon alive until the next Create replaces it.
    newObj = std::make_shared<DamagePolygon2D>();
    newObj->points = points;
    newObj->SetName(name);
    return newObj;
}

namespace {
// Flooring goes toward minus infinity: 0.257 gives 25 and -0.257 gives -26. Points within the same
// hundredth therefore share an id and its cached sprite.
std::string Hundredths(float v) { return std::to_string(Mathf::FloorToInt(v * 100.0f)); }

// Turns v counterclockwise about the origin. To turn about a centre c, callers use Rot(p) - Rot(c)
// + c.
Vector2 Rot(float deg, Vector2 v) {
    const float a = deg * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Floor01(float v) { return std::floor(v * 100.0f) / 100.0f; }
}  // namespace

std::string BreakSpriteRender::idDamage() {
    // Replace mode pins the variant to 0, so the id no longer depends on time and IsDamageCreator
    // can recognise an earlier break.
    if (replaceMode) variantNum = 0;
    const int V = variantNum >= 2 ? variantNum : 1;
    // The clock picks the variant: with three variants at time 7.4 the remainder is 1.4, giving 1.
    // Two calls at different times can thus return different ids.
    const int k = Mathf::FloorToInt(std::fmod(engine::Time::time, static_cast<float>(V)));
    return "break" + Hundredths(splicePoint.x) + Hundredths(splicePoint.y) + std::to_string(k);
}

std::string BreakSpriteRender::idMeatDamage() const {
    return "break" + Hundredths(splicePoint.x) + Hundredths(splicePoint.y);
}

std::string BreakSpriteRender::idTriggerDamage() const {
    // This id is registered under the sprite's texture, while the two break ids are registered
    // under the sprite it was made from.
    return "trigger" + Hundredths(splicePoint.x) + Hundredths(splicePoint.y);
}

bool BreakSpriteRender::IsDamageCreator(const std::vector<std::string>& list) {
    const std::string a = idDamage(), b = idMeatDamage();
    for (const auto& s : list)
        if (s == a || s == b) return true;
    return false;
}

Vector2Int BreakSpriteRender::PixelOf(Vector2 p, const engine::SpriteRenderer& r) const {
    // The points are in this object's space, but the meat and bone renderers can have other
    // transforms, so the route goes through world space. The renderer must have a sprite.
    const Vector3 world = transform()->TransformPoint(Vector3(p.x, p.y, 0));
    const Vector3 local = r.transform()->InverseTransformPoint(world);
    return SpriteWithDamage::GetPixelPoint({local.x, local.y}, *r.sprite());
}

void BreakSpriteRender::Activate(AreaBody& area) {
    if (!enabled() || !areaEnabled) return;
    render = GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* r = render.get();
    if (!r || !r->sprite()) return;
    const engine::SpritePtr sprite = r->sprite();
    if (SpriteWithDamage::GetDamageCount(sprite.get()) != 0) {
        const engine::SpritePtr source = SpriteWithDamage::GetSourceSprite(sprite);
        const float hs = source ? source->textureRect().height : sprite->textureRect().height;
        // A height differing from the source by more than a tenth marks a cut: source 100 and
        // current 80 give a ratio of 1.25. Bending keeps the texture height and changes just the
        // width, so an earlier bend does not trip this.
        if (std::fabs(1.0f - hs / sprite->textureRect().height) > 0.1f) {
            // Cut through already: nothing to bend.
            compList = GetComponents<BreakSpriteRender>();
            // With several break components on the object, all of them are switched off, this one
            // included; a lone one is left as it is.
            if (compList.size() >= 2)
                for (auto* c : compList) c->SetEnabled(false);
            compList.clear();
            return;
        }
    }
    // The three renderers get the same bend but different decals: blood and hole here, a hole on
    // the meat, none on the bone. The trigger is bent once, with the main sprite.
    GetDamageSprite(r, idDamage(), trigger.get(), blood, hole);
    if (engine::SpriteRenderer* m = meatRender.get()) {
        m->SetEnabled(true);
        m->gameObject()->SetActive(true);
        GetDamageSprite(m, idMeatDamage(), nullptr, nullptr, meatHole);
    }
    if (engine::SpriteRenderer* b = boneRender.get()) {
        b->SetEnabled(true);
        b->gameObject()->SetActive(true);
        GetDamageSprite(b, idMeatDamage(), nullptr, nullptr, nullptr);
    }
    // Raised after the sprites have been swapped, so listeners find the broken picture in place.
    RaiseActivation(area);
    // Outside replace mode the component serves one break and is then destroyed; in replace mode
    // it stays enabled for later hits.
    SetEnabled(replaceMode);
    compList.clear();
    tex2D = nullptr;
    if (!replaceMode) engine::Object::Destroy(this);
}

void BreakSpriteRender::PolygonStep(engine::SpriteRenderer* r, engine::PolygonCollider2D* trig) {
    // The renderer must already show the new sprite, because the bent outline is filed under that
    // sprite's texture. GetDamageSprite looks there when it shows the cached sprite again.
    GetDamagePolygon(trig, splicePoint, pivotPoint, pivotChild);
    const engine::SpritePtr s = r->sprite();
    polygon2D = DamagePolygon2D::Create(trig->points(), s ? s->name() : std::string());
    if (!s) return;
    const engine::TexturePtr& tex = s->texturePtr();
    SpriteWithDamage::Add(SpriteDamage(tex, polygon2D, idTriggerDamage(), SpriteWithDamage::GetDamage(tex.get())));
}

void BreakSpriteRender::GetDamageSprite(engine::SpriteRenderer* r, const std::string& id, engine::PolygonCollider2D* trig,
                                        const engine::TexturePtr& bloodTex, const engine::TexturePtr& holeTex) {
    if (!r || !r->sprite() || !r->sprite()->texture()) return;
    // This shared pointer keeps the old sprite, and the texture that src refers to below, alive
    // after SetSprite replaces it.
    const engine::SpritePtr sprite = r->sprite();
    // A bent copy made before for this sprite is shown again.
    if (SpriteWithDamage::HasDamage(sprite.get(), id)) {
        r->SetSprite(SpriteWithDamage::GetSprite(sprite, id));
        if (trig && r->sprite()) {
            const engine::TexturePtr& tex = r->sprite()->texturePtr();
            // The stored outline replaces the trigger's points outright, so the cached case does
            // no bending.
            if (SpriteWithDamage::HasDamage(tex.get(), idTriggerDamage())) {
                polygon2D =
                    std::dynamic_pointer_cast<DamagePolygon2D>(SpriteWithDamage::GetDamageSprite(tex, idTriggerDamage()));
                if (polygon2D) trig->SetPoints(polygon2D->points);
            }
        }
        return;
    }
    const engine::Texture2D& src = *sprite->texture();
    // Replace another component's break on the same sprite.
    if (replaceMode && SpriteWithDamage::HasDamage(sprite.get())) {
        const SpriteDamage* rec = SpriteWithDamage::GetDamage(sprite.get());
        compList = GetComponents<BreakSpriteRender>();
        for (BreakSpriteRender* o : compList) {
            // The record's tags tell which replace-mode component made the current break; the loop
            // handles the first match and returns.
            if (o == this || !o->replaceMode || !rec || !o->IsDamageCreator(rec->tagsList)) continue;
            tex2D = CreateTexCopy(src);
            // The first pass bends about the other component's joints with its reflected splice
            // point and no decals. The second bends that result with this component's own points.
            CreateDamageTexture(src, tex2D, nullptr, nullptr, {0, 0}, PixelOf(o->pivotPoint, *r),
                                PixelOf(o->pivotChild, *r), PixelOf(o->splicePointReflect(), *r), sprite->pivot());
            // Input and output are the same texture here, which works because the pixels are read
            // before the resize. The pivot passed in is the one the first pass left.
            CreateDamageTexture(*tex2D, tex2D, bloodTex.get(), holeTex.get(), PixelOf(bloodHolePoint, *r),
                                PixelOf(pivotPoint, *r), PixelOf(pivotChild, *r), PixelOf(splicePoint, *r),
                                matrixSpritePivot);
            if (engine::SpritePtr s = CreateSprite(sprite, tex2D, id)) r->SetSprite(s);
            if (trig) {
                // The outline goes through the same two bends in the same order as the picture.
                GetDamagePolygon(trig, o->splicePointReflect(), o->pivotPoint, o->pivotChild);
                PolygonStep(r, trig);
            }
            return;
        }
    }
    // Otherwise a new bent copy is made and registered.
    tex2D = CreateTexCopy(src);
    CreateDamageTexture(src, tex2D, bloodTex.get(), holeTex.get(), PixelOf(bloodHolePoint, *r), PixelOf(pivotPoint, *r),
                        PixelOf(pivotChild, *r), PixelOf(splicePoint, *r), sprite->pivot());
    if (engine::SpritePtr s = CreateSprite(sprite, tex2D, id)) r->SetSprite(s);
    if (trig) PolygonStep(r, trig);
}

// Copies size, format and sampling settings but no pixels; CreateDamageTexture fills them in.
engine::TexturePtr BreakSpriteRender::CreateTexCopy(const engine::Texture2D& o) {
    const bool mips = SpriteWithDamage::copyMipChain && o.mipmapCount() != 0;
    auto t = std::make_shared<engine::Texture2D>(o.width(), o.height(), o.format(), mips);
    t->SetWrapMode(o.wrapMode());
    t->SetFilterMode(o.filterMode());
    t->SetAnisoLevel(o.anisoLevel());
    t->SetName(std::to_string(SpriteWithDamage::sprites.size()) + "." + o.name());
    return t;
}

engine::TexturePtr BreakSpriteRender::CreateDamageTexture(const engine::Texture2D& orignal, const engine::TexturePtr& out,
                                                          const engine::Texture2D* bloodTex,
                                                          const engine::Texture2D* holeTex, Vector2Int H, Vector2Int T,
                                                          Vector2Int C, Vector2Int S, Vector2 P) {
    if (!out) return out;
    const int W0 = orignal.width(), H0 = orignal.height();
    const std::vector<Color32> original = orignal.pixels32();  // read before a resize of the same texture
    // The lower and the upper joint of the bend.
    const Vector2Int L = T.y < C.y ? T : C;
    const Vector2Int U = C.y < T.y ? T : C;
    const int minY = L.y, maxY = U.y;
    // Widening toward the side the break leans to.
    const int mid = (T.x + C.x) / 2;
    // With both joints at x 20, the lower at y 10 and the splice at (0, 50), the cosine is about
    // -0.447, so c is -22. The picture gets 22 more columns and its content moves right by 22. A
    // splice at (40, 50) gives 23 new columns on the right and no shift.
    const float ang = std::atan2(static_cast<float>(S.y - minY), static_cast<float>(S.x - mid));
    const int c = Mathf::CeilToInt(std::cos(ang) * static_cast<float>(S.y));
    const int shift = c < 0 ? -c : 0;
    const int width = W0 + std::abs(c);
    out->Resize(width, H0);
    std::vector<Color32> px(static_cast<size_t>(width) * static_cast<size_t>(H0), Color32(0, 0, 0, 0));
    for (int y = 0; y < H0; ++y)
        for (int x = 0; x < W0; ++x)
            px[static_cast<size_t>(y) * width + x + shift] = original[static_cast<size_t>(y) * W0 + x];
    out->SetPixels32(px);
    // Decals at the break.
    if (!bloodTex && !holeTex) H = {0, 0};
    const int hx = H.x + shift, hy = H.y;
    // Blood goes on before the hole is cut, so the hole removes blood as well. Both helpers get
    // the height counted from the top edge and a random multiple of 20.
    if (bloodTex) SpriteWithDamage::AddBlood(out.get(), bloodTex, hx, H0 - hy, 20 * Random::Range(0, 15));
    if (holeTex) SpriteWithDamage::Subtract(out.get(), holeTex, hx, H0 - hy, 20 * Random::Range(0, 15));
    // The widened picture with its decals is the source of the bend.
    const std::vector<Color32> source = out->pixels32();
    std::fill(px.begin(), px.end(), Color32(0, 0, 0, 0));
    const int last = static_cast<int>(source.size()) - 1;
    // The bend's points in the widened picture, and the hole's half width.
    const int SX = S.x + shift;
    const Vector2 Lp(static_cast<float>(L.x + shift), static_cast<float>(minY));
    const Vector2 Up(static_cast<float>(U.x + shift), static_cast<float>(maxY));
    // Applies when there is a decal and the splice lies left of it; each pass then ends a column
    // once its source point goes beyond the decal's centre.
    const bool stopRule = hy != 0 && SX < hx;
    // Limits how far past the break row a pass may fetch pixels: half the hole's width, or the
    // full picture width when there is no hole.
    const int halfHole = holeTex ? holeTex->width() / 2 : W0;
    auto sample = [&](float q, float r) -> int { return Mathf::RoundToInt(q) + Mathf::RoundToInt(r) * width; };
    // Lower pass about the lower joint.
    {
        // A splice straight above the joint gives -90 + 90 = 0, so nothing turns. A splice 40
        // right and 40 above gives -45 + 90 = 45.
        const float alpha =
            std::atan2(static_cast<float>(minY - S.y), static_cast<float>(SX) - Lp.x) * Mathf::Rad2Deg + 90.0f;
        const Vector2 rl = Rot(alpha, Lp);
        const bool stop = stopRule && Lp.x < static_cast<float>(SX);
        const float J = static_cast<float>(S.y + halfHole);
        for (int i = 0; i < width; ++i)
            for (int j = 0; j <= S.y && j < H0; ++j) {
                // Works backwards: each target pixel is turned about the joint to find its source
                // pixel, so the rotated picture has no gaps. At 45 degrees, the target line toward
                // the splice reads the upright line above the joint.
                const Vector2 qr = Rot(alpha, {static_cast<float>(i), static_cast<float>(j)}) - rl + Lp;
                // Leaves just this column; its remaining rows in this pass stay transparent.
                if (stop && qr.x >= static_cast<float>(hx) && qr.y >= static_cast<float>(hy)) break;
                if (qr.y > J || qr.x < 0 || qr.y < 0 || qr.x > static_cast<float>(width)) continue;
                const int k = sample(qr.x, qr.y);
                if (k < 0 || k > last) continue;  // outside the picture: left transparent
                px[static_cast<size_t>(j) * width + i] = source[static_cast<size_t>(k)];
            }
    }
    // Upper pass about the upper joint; it writes the break row last.
    {
        // Mirrors the lower pass: a splice 40 right and 40 below the joint gives -135 + 90 = -45.
        const float alpha =
            std::atan2(static_cast<float>(S.y - maxY), Up.x - static_cast<float>(SX)) * Mathf::Rad2Deg + 90.0f;
        const Vector2 ru = Rot(alpha, Up);
        const bool stop = stopRule && Lp.x < static_cast<float>(SX);
        const float K = static_cast<float>(S.y - halfHole);
        for (int i = 0; i < width; ++i)
            for (int j = std::max(S.y, 0); j < H0; ++j) {
                const Vector2 qr = Rot(alpha, {static_cast<float>(i), static_cast<float>(j)}) - ru + Up;
                if (stop && qr.x >= static_cast<float>(hx) && qr.y <= static_cast<float>(hy)) break;
                if (qr.x < 0 || qr.y < K || qr.x > static_cast<float>(width)) continue;
                // An index past the end takes the last pixel here, whereas the lower pass skips
                // it.
                const int k = std::min(sample(qr.x, qr.y), last);
                if (k < 0) continue;
                px[static_cast<size_t>(j) * width + i] = source[static_cast<size_t>(k)];
            }
    }
    // Trim empty columns.
    int first = -1, lastCol = -1;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < H0; ++y)
            if (px[static_cast<size_t>(y) * width + x].a != 0) {
                if (first < 0) first = x;
                lastCol = x;
                break;
            }
    bool trimmed = false;
    // An entirely transparent picture leaves first at -1 and is not trimmed, nor is one whose
    // outer filled columns are less than 5 apart.
    if (first >= 0 && lastCol - first >= 5 && lastCol - first < width) {
        const int w2 = lastCol - first;
        std::vector<Color32> cut(static_cast<size_t>(w2) * static_cast<size_t>(H0));
        for (int y = 0; y < H0; ++y)
            for (int x = 0; x < w2; ++x)
                cut[static_cast<size_t>(y) * w2 + x] = px[static_cast<size_t>(y) * width + first + x];
        out->Resize(w2, H0);
        out->SetPixels32(cut);
        trimmed = true;
    } else {
        out->SetPixels32(px);
    }
    // The pivot follows the shift and the trimmed columns.
    matrixSpritePivot = {P.x + static_cast<float>(shift) - (trimmed ? static_cast<float>(first) : 0.0f), P.y};
    return out;
}

engine::SpritePtr BreakSpriteRender::CreateSprite(const engine::SpritePtr& current, const engine::TexturePtr& newTex,
                                                  const std::string& id) {
    if (!current || !newTex) return nullptr;
    newTex->Apply();
    // Read after trimming, because the pivot is passed as a fraction of the final size: 48 in a
    // width of 120 gives 0.4.
    const float w = static_cast<float>(newTex->width()), h = static_cast<float>(newTex->height());
    engine::SpritePtr s =
        engine::Sprite::Create(newTex, engine::Rect(0, 0, w, h), {matrixSpritePivot.x / w, matrixSpritePivot.y / h},
                               current->pixelsPerUnit(), 0, engine::SpriteMeshType::FullRect, current->border());
    if (!s) return nullptr;
    s->SetName(std::to_string(SpriteWithDamage::sprites.size()) + "." + current->name());
    // Filed under the sprite it was made from, together with that sprite's own damage record, so
    // the same id finds it next time.
    SpriteWithDamage::Add(SpriteDamage(current, s, id, SpriteWithDamage::GetDamage(current.get())));
    return s;
}

Vector2 BreakSpriteRender::GetIntersection(engine::Vector4 a, engine::Vector4 b) {
    const float x1 = a.x, y1 = a.y, x2 = a.z, y2 = a.w, x3 = b.x, y3 = b.y, x4 = b.z, y4 = b.w;
    const float den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    // The inputs are endless lines through two points each, not segments. Parallel lines have no
    // crossing, so the first point of a is returned.
    if (den == 0.0f) return {x1, y1};
    const float d1 = x1 * y2 - y1 * x2, d2 = x3 * y4 - y3 * x4;
    return {(d1 * (x3 - x4) - (x1 - x2) * d2) / den, (d1 * (y3 - y4) - (y1 - y2) * d2) / den};
}

std::vector<Vector2> BreakSpriteRender::PointAdd(const std::vector<Vector2>& points, int index, Vector2 p) {
    tempArray = points;
    // Inserts after index: with 4 points, index 3 appends at the end. Clamping keeps other indices
    // within the array.
    const int at = std::clamp(index + 1, 0, static_cast<int>(tempArray.size()));
    tempArray.insert(tempArray.begin() + at, p);
    return tempArray;
}

std::vector<Vector2> BreakSpriteRender::PointRemove(const std::vector<Vector2>& points, int removeIndex) {
    // The result is built in tempArray, so points must not refer to tempArray itself. An index out
    // of range removes nothing.
    tempArray.clear();
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        if (i != removeIndex) tempArray.push_back(points[static_cast<size_t>(i)]);
    return tempArray;
}

std::vector<Vector2> BreakSpriteRender::BendPoints(std::vector<Vector2> pts, Vector2 s, Vector2 rp, Vector2 rcp) {
    // Points exactly on the break row move sideways with the splice; the turns below skip them
    // because both comparisons are strict.
    for (auto& p : pts)
        if (p.y == s.y) p.x += s.x;
    // The size is read anew each round because insertions lengthen the outline; modulo closes it
    // from the last point to the first.
    for (int k = 0; k < static_cast<int>(pts.size()); ++k) {
        const Vector2 a = pts[static_cast<size_t>(k)];
        const Vector2 b = pts[static_cast<size_t>((k + 1) % pts.size())];
        const float da = a.y - s.y, db = b.y - s.y;
        if (!((da < 0 && db > 0) || (da > 0 && db < 0))) continue;
        // Edges ending within 0.1 of the row get no extra point. This also stops a freshly
        // inserted point from splitting again if rounding left it slightly off the row.
        if (std::fabs(da) <= 0.1f || std::fabs(db) <= 0.1f) continue;
        // An edge from (1, 0) to (1, 2) with the splice at (0.5, 1) crosses at (1, 1), and the
        // inserted point becomes (1.5, 1).
        Vector2 x = GetIntersection({a.x, a.y, b.x, b.y}, {-100.0f, s.y, 100.0f, s.y});
        x.x += s.x;
        pts = PointAdd(pts, k, x);
    }
    const Vector2 L = rcp.y < rp.y ? rcp : rp;
    // Points are moved forward here, so the sign is opposite to the texture pass: a splice 1 right
    // and 1 above the joint gives -135 + 90 = -45, swinging points above the joint toward it.
    const float bl = std::atan2(L.y - s.y, L.x - s.x) * Mathf::Rad2Deg + 90.0f;
    const Vector2 rl = Rot(bl, L);
    for (auto& p : pts)
        if (p.y < s.y) {
            const Vector2 q = Rot(bl, p) - rl + L;
            // Coordinates are floored to hundredths: 1.237 becomes 1.23 and -1.237 becomes -1.24.
            p = {Floor01(q.x), Floor01(q.y)};
        }
    const Vector2 U = rcp.y > rp.y ? rcp : rp;
    const float bu = std::atan2(s.y - U.y, s.x - U.x) * Mathf::Rad2Deg + 90.0f;
    const Vector2 ru = Rot(bu, U);
    for (auto& p : pts)
        if (p.y > s.y) {
            const Vector2 q = Rot(bu, p) - ru + U;
            p = {Floor01(q.x), Floor01(q.y)};
        }
    return pts;
}

void BreakSpriteRender::GetDamagePolygon(engine::PolygonCollider2D* trig, Vector2 s, Vector2 rp, Vector2 rcp) {
    if (!trig) return;
    // The joints may come in either order, since BendPoints sorts them by height.
    trig->SetPoints(BendPoints(trig->points(), s, rp, rcp));
}

namespace {
void SplitBox(engine::BoxCollider2D* box, engine::GameObject* newObject, Vector2 s, bool upper) {
    if (!box || !newObject) return;
    // A height on or outside the box's edge adds no collider. The given box itself is left
    // unchanged.
    if (!(std::fabs(s.y - box->offset().y) < box->size().y / 2.0f)) return;
    auto* n = newObject->AddComponent<engine::BoxCollider2D>();
    n->SetEnabled(box->enabled());
    n->SetSharedMaterial(box->sharedMaterial());
    n->SetIsTrigger(box->isTrigger());
    n->usedByEffector = box->usedByEffector;
    n->usedByComposite = box->usedByComposite;
    n->SetEdgeRadius(box->edgeRadius());
    const float h = n->size().y / 2.0f;
    Vector2 size = n->size(), off = n->offset();
    if (upper) {
        // Keeps the part from the split to the top. If the new collider has height 2 and offset 0,
        // a split at 0.4 gives an upper part of height 0.6 centred at 0.7 and a lower one of
        // height 1.4 centred at -0.3.
        size.y = h + off.y - s.y;
        off.y = s.y + size.y / 2.0f;
    } else {
        size.y = h + s.y - off.y;
        off.y = s.y - size.y / 2.0f;
    }
    n->SetSize(size);
    n->SetOffset(off);
}
}  // namespace

void BreakSpriteRender::AddUpperBoxCollider(engine::BoxCollider2D* box, engine::GameObject* o, Vector2 s) {
    SplitBox(box, o, s, true);
}
void BreakSpriteRender::AddDownBoxCollider(engine::BoxCollider2D* box, engine::GameObject* o, Vector2 s) {
    SplitBox(box, o, s, false);
}

void BreakSpriteRender::AddUpTriggers(engine::GameObject* o, const std::vector<engine::Collider2D*>& triggers, Vector2 s) {
    // Colliders that are not boxes are passed over.
    for (auto* t : triggers)
        if (auto* b = dynamic_cast<engine::BoxCollider2D*>(t)) AddUpperBoxCollider(b, o, s);
}

void BreakSpriteRender::AddDownTriggers(engine::GameObject* o, const std::vector<engine::Collider2D*>& triggers, Vector2 s) {
    for (auto* t : triggers)
        if (auto* b = dynamic_cast<engine::BoxCollider2D*>(t)) AddDownBoxCollider(b, o, s);
}

void BreakSpriteRender::OnCloned(const engine::CloneMap& map) {
    TypedComponentArea::OnCloned(map);
    // render is not remapped because Activate fetches it again before use.
    trigger = map.Remap(trigger);
    meatRender = map.Remap(meatRender);
    boneRender = map.Remap(boneRender);
}

}  // namespace game
