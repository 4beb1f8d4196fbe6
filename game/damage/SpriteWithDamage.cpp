/*
 * Keeps a registry of damaged sprite copies, finds the copy that fits a sprite and a damage id,
 * and paints the damage into copied pixels. A record ties a copy to its undamaged source and the
 * tags of the damages on it, so queries start from the shown sprite, go back to the source and
 * look for a matching tag set. Both creation paths copy first, run the caller's drawing callback
 * on the copy and register it last, which leaves the input sprite's pixels alone. The drawing half
 * works directly on the texture it is given and never touches the registry.
 */
#include "game/damage/SpriteWithDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace game {

using engine::Color;
using engine::Color32;
using engine::Mathf;
using engine::SpritePtr;
using engine::Texture2D;
using engine::Vector2Int;

// ---------------------------------------------------------------- queries

const SpriteDamage* SpriteWithDamage::GetDamage(const engine::Object* currentSprite) {
    if (!currentSprite) return nullptr;
    // The result points into the registry, so it must not be kept across an Add, which can move
    // the records.
    for (auto& r : sprites)
        if (r.created.get() == currentSprite) return &r;
    return nullptr;
}

bool SpriteWithDamage::HasDamage(const engine::Object* currentSprite) { return GetDamage(currentSprite) != nullptr; }

// A sprite with no record counts as its own source and comes back unchanged, so callers need not
// check first whether they hold a copy.
ObjectPtr SpriteWithDamage::GetSource(const ObjectPtr& sprite) {
    const SpriteDamage* r = GetDamage(sprite.get());
    return r ? r->source : sprite;
}

SpritePtr SpriteWithDamage::GetSourceSprite(const SpritePtr& sprite) {
    return std::dynamic_pointer_cast<engine::Sprite>(GetSource(sprite));
}

int SpriteWithDamage::GetDamageCount(const engine::Object* currentSprite) {
    const SpriteDamage* r = GetDamage(currentSprite);
    return r ? static_cast<int>(r->tagsList.size()) : 0;
}

// Two cases decide the answer. If the sprite is itself a registered copy, the search is for a
// combination of its source, its present tags and the new id; otherwise it is for a record made
// directly from this sprite with that id.
bool SpriteWithDamage::HasDamage(const engine::Object* current, const std::string& idDamage) {
    if (!current) return false;
    for (auto& r : sprites) {
        if (r.created.get() == current) {
            const engine::Object* src = r.source.get();
            for (auto& j : sprites)
                if (j.IsVariant(src, r.tagsList, idDamage)) return true;
        } else if (r.IsVariant(current, idDamage)) {
            return true;
        }
    }
    return false;
}

// Falls back in steps: the exact combination first, then the single-damage copy, and finally x
// itself. A result equal to x therefore means that nothing suitable is registered, and null comes
// back as null.
ObjectPtr SpriteWithDamage::GetDamageSprite(const ObjectPtr& x, const std::string& idNext) {
    if (!x) return x;
    for (auto& i : sprites) {
        if (i.created.get() == x.get()) {
            const engine::Object* src = i.source.get();
            for (auto& j : sprites)
                if (j.IsVariant(src, i.tagsList, idNext)) return j.created;
        }
        if (i.IsVariant(x.get(), idNext)) return i.created;
    }
    // A copy of one damage for which no combination exists takes the single-damage copy.
    for (auto& i : sprites) {
        if (i.created.get() != x.get() || i.tagsList.size() != 1) continue;
        const engine::Object* src = i.source.get();
        for (auto& j : sprites)
            if (j.IsVariant(src, idNext)) return j.created;
    }
    return x;
}

SpritePtr SpriteWithDamage::GetSprite(const SpritePtr& sprite, const std::string& idNext) {
    return std::dynamic_pointer_cast<engine::Sprite>(GetDamageSprite(sprite, idNext));
}

// Steps back to a less damaged look before new damage is drawn. With tags {a, b} and b ignored, a
// record of the same source tagged {a} can serve; if none fits, the undamaged source is used. The
// first match in registry order wins, and only the first maxSprites records are considered.
SpritePtr SpriteWithDamage::RemoveDamages(const SpritePtr& current, const std::string& damage,
                                          const std::vector<std::string>& ignoreDamages) {
    (void)damage;
    if (ignoreDamages.empty()) return current;
    const SpriteDamage* r = GetDamage(current.get());
    if (!r || !r->HasAnyDamage(ignoreDamages)) return current;
    const size_t limit = std::min(sprites.size(), static_cast<size_t>(maxSprites));
    for (size_t k = 0; k < limit; ++k) {
        const SpriteDamage& s = sprites[k];
        if (s.tagsList.size() < r->tagsList.size() && s.source == r->source && s.IsInList(r->tagsList) &&
            !s.HasAnyDamage(ignoreDamages))
            return s.sprite();
    }
    return r->sourceSprite();
}

// ---------------------------------------------------------------- changes

void SpriteWithDamage::Add(SpriteDamage damage) { sprites.push_back(std::move(damage)); }

// Builds an independent sprite with its own texture, so drawing on the result cannot alter the
// source. Returns null when the source or its texture is missing, or when the sprite cannot be
// created; callers must check for this.
SpritePtr SpriteWithDamage::CopySprite(const SpritePtr& source) {
    if (!source || !source->texture()) return nullptr;
    const Texture2D* st = source->texture();
    const int W = st->width(), H = st->height();
    const bool mips = copyMipChain && st->mipmapCount() != 0;
    auto tex = std::make_shared<Texture2D>(W, H, st->format(), mips);
    engine::Vector2 pivot = source->pivot();
    // Create takes the pivot as a fraction of the rectangle, while pivot() is in pixels: a pivot
    // of 32 on a texture 64 wide becomes 0.5.
    SpritePtr copy = engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(W), static_cast<float>(H)),
                                            {pivot.x / W, pivot.y / H}, source->pixelsPerUnit(), 0,
                                            engine::SpriteMeshType::FullRect, source->border());
    if (!copy) return nullptr;
    tex->SetPixels32(st->pixels32());
    tex->SetWrapMode(st->wrapMode());
    tex->SetFilterMode(st->filterMode());
    tex->SetAnisoLevel(st->anisoLevel());
    // The number is the registry size at this moment, before the copy is registered: with three
    // records, a source called "arm" yields "3.arm".
    std::string name = std::to_string(sprites.size()) + "." + source->name();
    tex->SetName(name);
    copy->SetName(name);
    return copy;
}

bool SpriteWithDamage::Create(const SpritePtr& current, const std::string& id, const Method& createDamages,
                              Vector2Int position) {
    return Create(current, id, createDamages, position, 0, {});
}

// Registers one copy carrying the new damage, then a further copy for each existing record of the
// same source that may be combined with it. Returns false, registering nothing, when the sprite
// already has this damage or a copy cannot be made.
bool SpriteWithDamage::Create(const SpritePtr& current, const std::string& id, const Method& createDamages,
                              Vector2Int position, int radiusCheck, const std::vector<std::string>& combineDamages) {
    if (!current || !current->texture()) return false;
    if (HasDamage(current.get(), id)) return false;
    SpritePtr copy = CopySprite(current);
    SpritePtr source = GetSourceSprite(current);
    if (!copy || !source || !source->texture()) return false;
    if (createDamages) createDamages(copy, position);
    // Taken before the Add so that the loop visits only older records; the one just added, and the
    // combinations added along the way, are not combined again.
    const size_t before = sprites.size();
    Add(SpriteDamage(source, copy, id));

    const int Hs = source->texture()->height();
    // position.y counts down from the top while pixel rows count up from the bottom. For a height
    // of 64, y = 20 gives row 44.
    const int a = Mathf::Clamp(Hs - position.y, 1, Hs);
    for (size_t k = 0; k < before; ++k) {
        // Copy what the test needs: Add below may move the records.
        SpritePtr C = sprites[k].sprite();
        if (!C || !C->texture() || sprites[k].source != source || sprites[k].HasDamageId(id) ||
            !sprites[k].IsInList(combineDamages))
            continue;
        // Skips combinations where the hit would land on pixels already gone. Four points at the
        // given radius are sampled, and one that is not fully transparent is enough: with a = 44
        // and r = 5 these are rows 49 and 39 at x, and columns x - 5 and x + 5 at row 44. A radius
        // of 0 turns the test off.
        if (radiusCheck != 0) {
            const Texture2D* ct = C->texture();
            const int Wc = ct->width(), Hc = ct->height(), r = radiusCheck, x = position.x;
            auto row = [&](int v) { return Mathf::Clamp(v, 1, Hc); };
            auto col = [&](int v) { return Mathf::Clamp(v, 1, Wc); };
            const bool seen = ct->GetPixel32(x, row(a + r)).a != 0 || ct->GetPixel32(x, row(a - r)).a != 0 ||
                              ct->GetPixel32(col(x - r), a).a != 0 || ct->GetPixel32(col(x + r), a).a != 0;
            if (!seen) continue;
        }
        std::vector<std::string> ids = sprites[k].tagsList;
        SpritePtr copy2 = CopySprite(C);
        if (!copy2) continue;
        if (createDamages) createDamages(copy2, position);
        Add(SpriteDamage(source, copy2, id, ids));
    }
    return true;
}

// Makes a single copy for the sprite now shown, without building combinations for other records.
// The damages to ignore are stripped first, so the copy may start from a cleaner sprite than the
// one passed in.
bool SpriteWithDamage::CreateRuntime(const SpritePtr& currentIn, const std::string& id, const Method& createDamages,
                                     Vector2Int position, int radiusCheck, const std::vector<std::string>& ignoreDamages) {
    (void)radiusCheck;
    SpritePtr current = RemoveDamages(currentIn, id, ignoreDamages);
    if (!current || !current->texture()) return false;
    if (HasDamage(current.get(), id)) return false;
    SpritePtr source = GetSourceSprite(current);
    SpritePtr copy = CopySprite(current);
    if (!copy) return false;
    if (createDamages) createDamages(copy, position);
    const size_t limit = static_cast<size_t>(maxSprites);
    // Looks for the record of the current sprite so its tags carry over to the new copy. Reaching
    // the end means it has no record, and the new one gets only this id. The end counts only while
    // it lies below maxSprites: with a limit of 3, two records let k = 2 register the copy, but
    // three records without a match end the loop first.
    for (size_t k = 0; k <= sprites.size() && k < limit; ++k) {
        if (k == sprites.size()) {
            Add(SpriteDamage(source, copy, id));
            return true;
        }
        if (sprites[k].created == current) {
            std::vector<std::string> ids = sprites[k].tagsList;
            Add(SpriteDamage(source, copy, id, ids));
            return true;
        }
    }
    // Neither the shown copy's record nor the registry's end lay within the scan limit: the
    // copy stays unregistered, and saying so keeps callers from expecting it.
    return false;
}

// ---------------------------------------------------------------- pixel positions

Vector2Int SpriteWithDamage::GetPixelPoint(engine::Vector2 localPosition, const engine::Sprite& sprite) {
    const float ppu = sprite.pixelsPerUnit();
    const engine::Vector2 pivot = sprite.pivot();
    return {Mathf::RoundToInt(localPosition.x * ppu + pivot.x), Mathf::RoundToInt(localPosition.y * ppu + pivot.y)};
}

// Walks from the position straight away from the texture's centre and returns the last point on a
// pixel that is not fully transparent, or the position itself if there is none. Gaps on the way do
// not stop it.
Vector2Int SpriteWithDamage::SlideToEdge(Vector2Int position, const Texture2D& texture, float stepSlide) {
    const int W = texture.width(), H = texture.height();
    float xf = static_cast<float>(position.x), yf = static_cast<float>(position.y);
    // The angle points towards the centre, which is why the steps below subtract. From (60, 50) on
    // a 100 by 100 texture the cosine is -1, so x grows towards the right edge.
    const float theta = std::atan2(static_cast<float>(H / 2) - yf, static_cast<float>(W / 2) - xf);
    const float c = std::cos(theta), s = std::sin(theta);
    Vector2Int result = position;
    if (position.x < 1 || position.x >= W) return result;
    if (!(stepSlide > 0)) return result;  // a step that goes nowhere would never leave the texture
    do {
        if (yf <= 0 || yf >= static_cast<float>(H)) break;
        xf -= c * stepSlide;
        yf -= s * stepSlide;
        const int xi = Mathf::RoundToInt(xf), yi = Mathf::RoundToInt(yf);
        // Here too y counts from the top, hence H - yi for the pixel row.
        if (texture.GetPixel32(xi, H - yi).a != 0) result = {xi, yi};
    } while (0 < xf && xf < static_cast<float>(W));
    return result;
}

// ---------------------------------------------------------------- drawing

Color SpriteWithDamage::BlendDecal(const Color& t, const Color& d) {
    const float k = Mathf::Clamp01(d.a);
    return {t.r + (d.r - t.r) * k, t.g + (d.g - t.g) * k, t.b + (d.b - t.b) * k, t.a};
}

// The decal's red channel is the mask: 0 cuts the pixel away, 1 leaves it as it was. Colour is
// kept, and the decal's own alpha plays no part.
Color SpriteWithDamage::MaskAlpha(const Color& t, const Color& d) { return {t.r, t.g, t.b, t.a * d.r}; }

// Goes over the texture pixels around the centre and looks up the decal pixel for each, so an
// enlarged or rotated decal leaves no gaps. centerY counts from the top. A negative scale mirrors
// the decal, and a zero scale is refused because it is divided by below.
void SpriteWithDamage::AddDecal(Texture2D* texture, const Texture2D* decal, MethodOverlayColor OverlayColor,
                                int centerX, int centerY, int rotate, float scaleX, float scaleY) {
    if (!texture || !decal || !OverlayColor) return;
    const int W = texture->width(), H = texture->height();
    const int dW = decal->width(), dH = decal->height();
    if (texture->pixels32().empty() || decal->pixels32().empty() || !(scaleX != 0) || !(scaleY != 0)) return;
    // Class-wide working buffers, so OverlayColor must not itself start another AddDecal. The
    // texture receives the result only once the loops are done.
    textureColor = texture->pixels32();
    decalColor = decal->pixels32();

    const int sw = Mathf::CeilToInt(static_cast<float>(dW) * scaleX);
    const int sh = Mathf::CeilToInt(static_cast<float>(dH) * scaleY);
    // Half the diagonal of the scaled decal, enough to hold it at any angle: 30 by 40 pixels gives
    // 25.
    const int o = Mathf::CeilToInt(std::sqrt(static_cast<float>(sw * sw + sh * sh)) * 0.5f);
    const int hw = Mathf::CeilToInt(static_cast<float>(dW) * 0.5f);
    const int hh = Mathf::CeilToInt(static_cast<float>(dH) * 0.5f);
    const float theta = static_cast<float>(rotate) * 0.017453292f;
    const float c = std::cos(theta), s = std::sin(theta);
    const int last = W * H - 1;
    const int y0 = std::max(centerY - o, 0), y1 = std::min(centerY + o, H);
    const int x0 = std::max(centerX - o, 0), x1 = std::min(centerX + o, W);
    for (int y = y0; y <= y1; ++y) {
        const float dy = static_cast<float>(y - centerY);
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x - centerX);
            const float U = std::floor(c * dx - s * dy);
            const float V = std::floor(s * dx + c * dy);
            // Undoes the scale and moves the origin from the decal's centre to its corner. With dW
            // = 32 and a scale of 2, U = 10 reads column 21. Flooring matters at the edge: U = -33
            // gives -0.5, which becomes -1 and is skipped, where truncation would read column 0.
            const int u = Mathf::FloorToInt(U / scaleX + static_cast<float>(hw));
            const int v = Mathf::FloorToInt(V / scaleY + static_cast<float>(hh));
            if (u < 0 || u >= dW || v < 0 || v >= dH) continue;
            // Turns y from the top into a row from the bottom; the clamp keeps the index inside
            // the buffer, as for y = 0, where row H would lie past its end.
            const int k = Mathf::Clamp(x + W * (H - y), 0, last);
            const Color r = OverlayColor(textureColor[k].ToColor(), decalColor[u + dW * v].ToColor());
            textureColor[k] = Color32::FromColor(r);
        }
    }
    texture->SetPixels32(textureColor);
    textureColor.clear();
    decalColor.clear();
}

void SpriteWithDamage::Subtract(const SpritePtr& sprite, const SpritePtr& hole, int centerX, int centerY, int rotate) {
    if (!sprite || !hole) return;
    // The ratio keeps the hole at its own world size. A sprite with 100 pixels per unit and a hole
    // with 50 give a scale of 2, so one hole pixel covers two sprite pixels, 0.02 units either
    // way.
    const float scale = sprite->pixelsPerUnit() / hole->pixelsPerUnit();
    AddDecal(sprite->texture(), hole->texture(), MaskAlpha, centerX, centerY, rotate, scale, scale);
}

void SpriteWithDamage::Subtract(Texture2D* texture, const Texture2D* hole, int centerX, int centerY, int rotate) {
    AddDecal(texture, hole, MaskAlpha, centerX, centerY, rotate, 1, 1);
}

void SpriteWithDamage::Subtract(Texture2D* texture, const Texture2D* hole, int centerX, int centerY, int rotate,
                                float scaleX, float scaleY) {
    AddDecal(texture, hole, MaskAlpha, centerX, centerY, rotate, scaleX, scaleY);
}

void SpriteWithDamage::AddBlood(const SpritePtr& sprite, const SpritePtr& decal, int centerX, int centerY, int rotate) {
    if (!sprite || !decal) return;
    const float scale = sprite->pixelsPerUnit() / decal->pixelsPerUnit();
    AddDecal(sprite->texture(), decal->texture(), BlendDecal, centerX, centerY, rotate, scale, scale);
}

void SpriteWithDamage::AddBlood(Texture2D* texture, const Texture2D* decal, int centerX, int centerY, int rotate) {
    AddDecal(texture, decal, BlendDecal, centerX, centerY, rotate, 1, 1);
}

void SpriteWithDamage::AddBlood(Texture2D* texture, const Texture2D* decal, int centerX, int centerY, int rotate,
                                float scale) {
    AddDecal(texture, decal, BlendDecal, centerX, centerY, rotate, scale, scale);
}

// Lays the decal beneath the existing picture, pixel for pixel by index with no offset or scaling,
// so rows line up only when both textures have the same width. Pixels beyond the shorter buffer
// stay as they are.
void SpriteWithDamage::OverlayTexture(Texture2D* texture, const Texture2D* decal, bool apply) {
    if (!texture || !decal) return;
    std::vector<Color32> px = texture->pixels32();
    const std::vector<Color32>& dp = decal->pixels32();
    const size_t n = std::min(px.size(), dp.size());
    for (size_t i = 0; i < n; ++i) {
        const Color t = px[i].ToColor(), d = dp[i].ToColor();
        Color r;
        if (t.a == 0) {
            r = d;
        } else {
            // The decal shows only as far as the texture is transparent. Alphas of 0.6 and 0.5
            // give a weight of 0.2 and a summed alpha capped at 1; an opaque pixel gets weight 0
            // and keeps its colour.
            const float w = Mathf::Clamp01((1 - t.a) * d.a);
            r = {t.r + (d.r - t.r) * w, t.g + (d.g - t.g) * w, t.b + (d.b - t.b) * w, std::min(t.a + d.a, 1.0f)};
        }
        px[i] = Color32::FromColor(r);
    }
    texture->SetPixels32(px);
    if (apply) texture->Apply();
}

}  // namespace game
