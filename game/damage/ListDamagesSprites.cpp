/*
 * Draws holes and blood onto sprites, either for all damages ahead of time (LoadStep, Create) or
 * for one damage on demand (CreateDamage). Each route stores the entry in damage, works out the
 * point and passes DrawMethod to SpriteWithDamage, which calls back into DrawDamage. That callback
 * receives only a sprite and a point, so damage and currentAngle must be set before the call.
 * Lists also enter themselves in the shared components, which GetDamagePositions searches.
 */
#include "game/damage/ListDamagesSprites.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"

#include "engine/ui/Text.h"

namespace game {

using engine::Mathf;
using engine::SpritePtr;
using engine::Vector2Int;

void ListDamagesSprites::OnStartLoading(ILoadingScreen& loader) {
    (void)loader;
    // A random multiple of 15 to start from; later drawings step on from it by 15.
    currentAngle = engine::Random::Range(0, 10) * 15;
}

void ListDamagesSprites::OnLoad(ILoadingScreen& loader) {
    Register(this);
    // A list without damages has no position to show (and nothing to draw).
    if (!damages.empty())
        if (engine::Text* text = loader.CurrentObjectText()) text->SetText(GetLoadingText());
    LoadStep();
}

std::string ListDamagesSprites::GetLoadingText() const {
    // A list without damages has no position to show.
    if (damages.empty()) return {};
    return std::to_string(damages[0].position.x) + " : " + std::to_string(damages[0].position.y);
}

void ListDamagesSprites::LoadStep() {
    // Covers a call that did not come through OnLoad; a list already entered is not added twice.
    Register(this);
    if (!spriteSource) return;
    for (const ParametersDamageSprites& d : damages) {
        // Must come before the Create calls, because DrawDamage takes the hole, blood and erase
        // direction from this copy.
        damage = d;
        // The source sprite uses the entry's point as it stands; the skins below get theirs
        // converted.
        SpriteWithDamage::Create(spriteSource, d.IdDamage, DrawMethod(), d.position, d.radiusCheck, d.combineDamages);
        for (const SpritePtr& s : skins) {
            if (!s || !s->texture()) continue;
            // Turns each skin's hole a little further than the last; 345 goes on to 0.
            currentAngle = (currentAngle + 15) % 360;
            Vector2Int p = d.GetSkinPosition(*spriteSource, *s, positionSkinScale);
            SpriteWithDamage::Create(s, d.IdDamage, DrawMethod(), p, d.radiusCheck, d.combineDamages);
        }
    }
}

void ListDamagesSprites::Register(ListDamagesSprites* damageComponent) {
    if (!damageComponent) return;
    for (auto& c : components)
        if (c.get() == damageComponent) return;
    components.emplace_back(damageComponent);
}

SpriteWithDamage::Method ListDamagesSprites::DrawMethod() {
    // Holds a bare this, so it may be run only while the list exists.
    return [this](const SpritePtr& sprite, Vector2Int p) { DrawDamage(sprite, p); };
}

void ListDamagesSprites::Create(const SpritePtr& sprite) {
    Register(this);
    if (!sprite || !sprite->texture() || !spriteSource) return;
    for (const ParametersDamageSprites& d : damages) {
        damage = d;
        currentAngle = (currentAngle + 15) % 360;
        Vector2Int p = d.GetSkinPosition(*spriteSource, *sprite, positionSkinScale);
        SpriteWithDamage::Create(sprite, d.IdDamage, DrawMethod(), p, d.radiusCheck, d.combineDamages);
    }
}

void ListDamagesSprites::CreateDamage(const SpritePtr& current, const std::string& IdDamage) {
    CreateDamage(current, IdDamage, positionSkinScale);
}

void ListDamagesSprites::CreateDamage(const SpritePtr& current, const std::string& IdDamage,
                                      PositionScale pointDamageTransformMode) {
    if (!current || !current->texture()) return;
    // Leaves before the angle or the current damage changes, so asking again for a damage already
    // carried has no effect.
    if (SpriteWithDamage::HasDamage(current.get(), IdDamage)) return;
    Register(this);
    // If two entries share an id, the first one counts.
    auto it = std::find_if(damages.begin(), damages.end(),
                           [&](const ParametersDamageSprites& d) { return d.IdDamage == IdDamage; });
    if (it == damages.end() || !spriteSource) return;
    damage = *it;
    currentAngle = (currentAngle + 15) % 360;
    Vector2Int p = it->GetSkinPosition(*spriteSource, *current, pointDamageTransformMode);
    // Unlike the loading route, this passes 0 in place of the entry's radiusCheck and takes the
    // damages to ignore from the whole list.
    SpriteWithDamage::CreateRuntime(current, IdDamage, DrawMethod(), p, 0, it->GetIgnoreDamages(damages));
}

void ListDamagesSprites::DrawDamage(const SpritePtr& sprite, Vector2Int positionOfPixels) {
    if (!sprite || !sprite->texture()) return;
    const ParametersDamageSprites& d = damage;
    int cx = positionOfPixels.x, cy = positionOfPixels.y;
    const engine::Texture2D* holeTex = d.hole ? d.hole->texture() : nullptr;
    if (holeTex && holeTex->width() != holeTex->height()) {
        // A non-square mask covers the whole sprite: placed at its centre, unturned.
        currentAngle = 0;
        // The middle of the texture: 64 by 40 pixels gives 32, 20, whatever point was passed in.
        cx = Mathf::RoundToInt(static_cast<float>(sprite->texture()->width()) * 0.5f);
        cy = Mathf::RoundToInt(static_cast<float>(sprite->texture()->height()) * 0.5f);
    }
    if (d.hole) {
        // The hole is cut first, then the strip beyond it, and the blood goes on last, over the
        // outline that is left.
        SpriteWithDamage::Subtract(sprite, d.hole, cx, cy, currentAngle);
        EraseBeyondHole(sprite, d.hole, {cx, cy}, d.eraseDirection);
    }
    if (d.blood) SpriteWithDamage::AddBlood(sprite, d.blood, cx, cy, currentAngle);
    // One Apply after all the steps, as each of them edits the same texture.
    sprite->texture()->Apply();
}

void ListDamagesSprites::EraseBeyondHole(const SpritePtr& sprite, const SpritePtr& hole, Vector2Int holePosition,
                                         AlphaColorDirection eraseDirection) {
    if (!sprite || !hole || !hole->texture()) return;
    // Converts hole pixels to sprite pixels: at 100 pixels per unit for the sprite and 50 for the
    // hole, k is 2 and a 32 pixel hole spans 64.
    const float k = sprite->pixelsPerUnit() / hole->pixelsPerUnit();
    const int dw = Mathf::FloorToInt(k * static_cast<float>(hole->texture()->width()));
    const int dh = Mathf::FloorToInt(k * static_cast<float>(hole->texture()->height()));
    EraseBeyondHole(sprite->texture(), holePosition, dw, dh, eraseDirection);
}

void ListDamagesSprites::EraseBeyondHole(engine::Texture2D* texture, Vector2Int holeCenter, int decalWidth,
                                         int decalHeight, AlphaColorDirection eraseDirection) {
    if (!texture || texture->pixels32().empty()) return;
    const int W = texture->width(), H = texture->height();
    const float cx = static_cast<float>(holeCenter.x), cy = static_cast<float>(holeCenter.y);
    // Leaves early when the hole's centre is already past the edge to erase towards, or when no
    // direction is set, before the pixels are copied.
    switch (eraseDirection) {
        case AlphaColorDirection::Up:
            if (!(cy > 0)) return;
            break;
        case AlphaColorDirection::Down:
            if (!(cy < static_cast<float>(H))) return;
            break;
        case AlphaColorDirection::Left:
            if (!(cx > 0)) return;
            break;
        case AlphaColorDirection::Right:
            if (!(cx < static_cast<float>(W))) return;
            break;
        default: return;
    }
    textureColor = texture->pixels32();
    const float dw = static_cast<float>(decalWidth), dh = static_cast<float>(decalHeight);
    // The strip is as wide as the hole: a centre of 50 and a width of 20 give 40 to 60, cut off at
    // the texture's edges. Up and Down use the x pair, Left and Right the y pair.
    const int xs = std::max(Mathf::FloorToInt(cx - dw / 2), 0);
    const int xe = Mathf::Clamp(Mathf::FloorToInt(cx + dw / 2), 0, W);
    const int ys = std::max(Mathf::FloorToInt(cy - dh / 2), 0);
    const int ye = Mathf::Clamp(Mathf::FloorToInt(cy + dh / 2), 0, H);
    int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
    // The strip runs from the hole's centre, not its rim, to the edge in the chosen direction.
    switch (eraseDirection) {
        case AlphaColorDirection::Up:
            r0 = 0;
            r1 = Mathf::FloorToInt(cy);
            c0 = xs;
            c1 = xe;
            break;
        case AlphaColorDirection::Down:
            r0 = Mathf::FloorToInt(cy);
            r1 = H;
            c0 = xs;
            c1 = xe;
            break;
        case AlphaColorDirection::Left:
            r0 = ys;
            r1 = ye;
            c0 = 0;
            c1 = Mathf::FloorToInt(cx);
            break;
        default:
            r0 = ys;
            r1 = ye;
            c0 = Mathf::FloorToInt(cx);
            c1 = W;
            break;
    }
    const int last = W * H - 1;
    // The row is turned over on writing: with H = 64, y = 10 clears array row 54.
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            textureColor[Mathf::Clamp(x + W * (H - y), 0, last)] = engine::Color32(0, 0, 0, 0);
    texture->SetPixels32(textureColor);
    textureColor.clear();
}

bool ListDamagesSprites::IsSourceSprite(const engine::Sprite* sprite) const {
    if (!sprite) return false;
    // Compares the objects themselves, not their names, so a damaged copy does not pass for its
    // source.
    if (spriteSource.get() == sprite) return true;
    for (auto& s : skins)
        if (s.get() == sprite) return true;
    return false;
}

bool ListDamagesSprites::ContainsDamage(const std::string& IdDamage) const {
    for (auto& d : damages)
        if (d.IdDamage == IdDamage) return true;
    return false;
}

// An unknown id gives a default entry that looks like any other, so check ContainsDamage first
// where that matters.
ParametersDamageSprites ListDamagesSprites::GetDamage(const std::string& IdDamage) const {
    for (auto& d : damages)
        if (d.IdDamage == IdDamage) return d;
    return {};
}

// Expects a source sprite; a caller holding a damaged one looks up its source first, as
// DamageOfSprite::Activate does.
bool ListDamagesSprites::CanDamage(const engine::Sprite* source, const std::string& IdDamage) const {
    return ContainsDamage(IdDamage) && IsSourceSprite(source);
}

bool ListDamagesSprites::CanDamage(const engine::SpriteRenderer* render, const std::string& IdDamage) const {
    if (!render || !render->sprite()) return false;
    const SpriteDamage* r = SpriteWithDamage::GetDamage(render->sprite().get());
    if (!r) return false;
    // Each damage already on the sprite must be known here too: a sprite with A and B is refused
    // by a list that has only A and C, even for C. A sprite without a damage record is refused
    // above.
    for (auto& id : r->tagsList)
        if (!ContainsDamage(id)) return false;
    return ContainsDamage(IdDamage) && IsSourceSprite(r->sourceSprite().get());
}

SpritePtr ListDamagesSprites::GetSprite(const SpritePtr& current, const std::string& IdDamage) const {
    return SpriteWithDamage::GetSprite(current, IdDamage);
}

SpritePtr ListDamagesSprites::GetSpriteName(const std::string& spriteName, const SpritePtr& currentDefault) const {
    // The source wins over a skin of the same name; an unknown name falls through to
    // currentDefault.
    if (spriteSource && spriteSource->name() == spriteName) return spriteSource;
    if (spriteName.empty()) return currentDefault;
    for (auto& s : skins)
        if (s && s->name() == spriteName) return s;
    return currentDefault;
}

std::vector<Vector3Int> ListDamagesSprites::GetDamagePositions(const engine::Sprite* currentSprite) {
    const SpriteDamage* r = SpriteWithDamage::GetDamage(currentSprite);
    if (!r || !currentSprite->texture()) return {};
    // One element for each tag, in the same order, so callers can match them by index. A tag for
    // which no hole is found keeps the default value.
    std::vector<Vector3Int> out(r->tagsList.size());
    const int H = currentSprite->texture()->height();
    const SpritePtr source = r->sourceSprite();
    for (auto& ref : components) {
        const ListDamagesSprites* list = ref.get();
        if (!list) continue;
        for (size_t k = 0; k < r->tagsList.size(); ++k) {
            const std::string& id = r->tagsList[k];
            // The first id this list lacks ends its turn; what it filled before that stays, and
            // later lists may fill or overwrite elements.
            if (!list->ContainsDamage(id)) break;
            if (!list->IsSourceSprite(source.get())) continue;
            ParametersDamageSprites d = list->GetDamage(id);
            if (!d.hole) continue;
            const engine::Rect hr = d.hole->rect();
            // Packs x, the turned-over y and a radius: position 30, 20 in a texture 100 high with
            // a 16 by 24 hole gives 30, 80, 8.
            out[k] = {d.position.x, H - d.position.y, Mathf::FloorToInt(std::min(hr.width, hr.height) * 0.5f)};
        }
    }
    return out;
}

}  // namespace game
