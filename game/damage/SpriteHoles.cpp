/*
 * Keeps bullet holes as vectors in numbered slots of a sprite's material: x and y hold the centre
 * in texture coordinates, z and w the signed size. The AddHole form that takes a body finds the
 * renderers near a shot and hands each to the renderer forms, which skip hits inside damage
 * already drawn into the sprite and then choose, grow or replace a slot. The other methods read,
 * move or free the same slots. Slots must be numbered without a gap, because the scans stop at the
 * first missing name.
 */
#include "game/damage/SpriteHoles.h"

#include <array>
#include <cmath>

#include "engine/time/Time.h"

namespace game {

using engine::Mathf;
using engine::Vector2;
using engine::Vector4;

namespace {

// A centre of (0, 0) marks a free slot; z and w are not tested, since a freed slot keeps a size
// and sign for the next hole.
bool IsEmptySlot(const Vector4& s) { return s.x == 0 && s.y == 0; }

float SignOne(float v) { return v < 0 ? -1.0f : 1.0f; }

// Local x and y of a world point in a transform's space.
Vector2 ToLocal(const engine::Transform* t, Vector2 world) {
    return Vector2(t->InverseTransformPoint({world.x, world.y, 0}));
}

// Working in local space tests a rotated sprite by its own rectangle and not by the larger world
// box around it.
bool LocalBoundsContain(const engine::SpriteRenderer& r, Vector2 worldPoint) {
    // Sprites are flat: the test is made in the plane of the sprite.
    const engine::Bounds b = r.localBounds();
    const Vector2 p = ToLocal(r.transform(), worldPoint);
    const engine::Vector3 mn = b.min(), mx = b.max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y;
}

}  // namespace

// The names are built once and n is clamped, so SlotName(kMaxSlot + 1) answers with the last slot
// again. Loops must therefore bound k themselves, or a material with every slot would keep them
// running for ever.
const std::string& SpriteHoles::SlotName(int n) {
    static const std::array<std::string, kMaxSlot + 1> names = [] {
        std::array<std::string, kMaxSlot + 1> a;
        for (int i = 0; i <= kMaxSlot; ++i) a[i] = "PositionHole" + std::to_string(i);
        return a;
    }();
    return names[static_cast<size_t>(Mathf::Clamp(n, 0, kMaxSlot))];
}

Vector2 SpriteHoles::PixelPosition(const engine::SpriteRenderer& render, Vector2 world) {
    Vector2 local = ToLocal(render.transform(), world);
    // A flip mirrors the drawn picture but not the transform, so it is undone before counting
    // pixels. With 100 pixels per unit and pivot (32, 32), local (0.1, -0.2) becomes (42, 12).
    if (render.flipX()) local.x = -local.x;
    if (render.flipY()) local.y = -local.y;
    const engine::Sprite* s = render.sprite().get();
    if (!s) return local;
    return local * s->pixelsPerUnit() + s->pivot();
}

// Rounds down to hundredths: pixel 37 of 64 gives 0.57. Points outside the texture stay below 0 or
// above 1, which the corner rule in AddHole relies on.
Vector2 SpriteHoles::TexCoord(Vector2 pixel, const engine::Texture2D& texture) {
    return {std::floor(pixel.x / static_cast<float>(texture.width()) * 100.0f) / 100.0f,
            std::floor(pixel.y / static_cast<float>(texture.height()) * 100.0f) / 100.0f};
}

// Adds 20 percent up to size 1 and a flat 0.2 beyond it, keeping the sign: 0.5 becomes 0.6, 2
// becomes 2.2 and -1.5 becomes -1.7.
Vector4 SpriteHoles::Grow20(Vector4 s) {
    auto g = [](float v) { return v >= -1.0f ? v + 0.2f * std::min(v, 1.0f) : v - 0.2f; };
    return {s.x, s.y, g(s.z), g(s.w)};
}

// Adds 10 percent, at most 0.1, and turns the sign: 1 becomes -1.1, which becomes 1.2 the next
// time.
Vector4 SpriteHoles::Grow10Flip(Vector4 s) {
    auto g = [](float v) {
        const float grown = v + SignOne(v) * 0.1f * std::min(std::fabs(v), 1.0f);
        return -grown;
    };
    return {s.x, s.y, g(s.z), g(s.w)};
}

// Frees the slot and resets its size to 1 or -1, so growth does not outlast the hole.
Vector4 SpriteHoles::ClearHole(Vector4 positionHole) {
    return {0, 0, SignOne(positionHole.z), SignOne(positionHole.w)};
}

bool SpriteHoles::IsHolesMaterial(const engine::Material* material) {
    if (!material) return false;
    const std::string& shader = material->shaderName();
    // Only a shader already known to be a holes shader answers from memory: remembering a
    // plain shader's name must not make the next plain material pass.
    const bool answer = (lastHolesTest && shader == lastShaderName) || material->HasProperty(SlotName(1));
    lastHolesTest = answer;
    lastShaderName = shader;
    return answer;
}

engine::Texture2D* SpriteHoles::GetHoleTexture(const engine::Material* material) {
    return material ? material->GetTexture("_HoleTex") : nullptr;
}

engine::Texture2D* SpriteHoles::GetBloodTexture(const engine::Material* material) {
    return material ? material->GetTexture("_BloodTex") : nullptr;
}

bool SpriteHoles::AddHole(engine::SpriteRenderer* render, Vector2 globalHitPoint,
                          const engine::MaterialPtr& materialSource, bool hitToNearTrigger) {
    return AddHole(render, globalHitPoint, materialSource, Vector2(0, 0), hitToNearTrigger);
}

// Returns true only when a hole takes a slot. False can still mean a changed material: an existing
// hole may have grown or an outlying one been cleared.
bool SpriteHoles::AddHole(engine::SpriteRenderer* render, Vector2 globalHitPoint,
                          const engine::MaterialPtr& materialSource, Vector2 globalWeaponPosition, bool hitToNearTrigger) {
    // The renderer and its own copy of the holes material.
    if (!render || !render->sprite() || !render->sprite()->texture()) return false;
    const engine::Sprite& sprite = *render->sprite();
    const engine::Texture2D& tex = *sprite.texture();
    const std::string shown = render->sharedMaterial() ? render->sharedMaterial()->shaderName() : std::string();
    // A renderer that already shows this shader keeps its material and so its holes; only a
    // different shader is replaced by the source.
    if (materialSource && shown != materialSource->shaderName() && IsHolesMaterial(materialSource.get())) {
        render->SetMaterial(materialSource);
        engine::Material* m = render->material().get();
        const int ppu = m->GetInt("_PixelPerUnit");
        m->SetInt("_WidthMainTex", Mathf::FloorToInt(static_cast<float>(tex.width() * ppu) / sprite.pixelsPerUnit()));
        m->SetInt("_HeightMainTex", Mathf::FloorToInt(static_cast<float>(tex.height() * ppu) / sprite.pixelsPerUnit()));
    } else if (!render->sharedMaterial() || !render->sharedMaterial()->HasProperty("_WidthMainTex")) {
        return false;
    }
    engine::Material* m = render->material().get();

    // The hit point in the sprite's pixels and the weapon's direction in its frame.
    Vector2 p = PixelPosition(*render, globalHitPoint);
    const Vector2 d = ToLocal(render->transform(), globalWeaponPosition).normalized();
    const float halfHole = m->GetFloat("_WidthHoleTex") * 0.5f;
    const float texW = static_cast<float>(tex.width()), texH = static_cast<float>(tex.height());

    // The slot table. It is sized anew when the shader changes and also when this material
    // has another number of slots than the table, so a table sized for another material never
    // reads or writes slots this one lacks.
    std::vector<Vector4>& table = materialGetVector;
    const std::string& shaderName = m->shaderName();
    int count = static_cast<int>(table.size());
    // The table fits when the material has slot count - 1 but not slot count. The kMaxSlot bound
    // is needed because the clamped name one past the end exists, which would make a full-length
    // table look stale on every call.
    const bool stale = shaderName != lastMaterialName || count == 0 || !m->HasProperty(SlotName(count - 1)) ||
                       (count <= kMaxSlot && m->HasProperty(SlotName(count)));
    if (stale) {
        lastMaterialName = shaderName;
        count = 0;
        while (count <= kMaxSlot && m->HasProperty(SlotName(count))) ++count;
        table.assign(static_cast<size_t>(count), Vector4{});
    }
    if (count == 0) return false;  // a material without slots holds no holes
    // Read afresh on each call, because materials with the same shader share this table but not
    // their holes.
    for (int k = 0; k < count; ++k) table[static_cast<size_t>(k)] = m->GetVector(SlotName(k));
    static std::vector<Vector4> asRead;
    // Kept apart from the table, so that the new hole takes its size from the values before this
    // call grew or cleared anything.
    asRead = table;
    auto write = [&](int k, Vector4 v) {
        table[static_cast<size_t>(k)] = v;
        m->SetVector(SlotName(k), v);
    };
    auto centre = [&](const Vector4& s) { return Vector2(s.x * texW, s.y * texH); };

    // The first empty slot, else the last.
    const int lastSlot = count - 1;
    // A value of lastSlot means either that nothing is free or that only the last slot is, so the
    // checks for a crowded table start one slot early.
    int freeSlot = lastSlot;
    for (int k = 0; k < count; ++k)
        if (IsEmptySlot(table[static_cast<size_t>(k)])) {
            freeSlot = k;
            break;
        }

    // A second hole in the same frame grows the one it falls into, or is dropped near one.
    const float now = engine::Time::time;
    // Hits of one frame see the same time. With a radius of 10 pixels, a hit 8 away grows the hole
    // and one 14 away is dropped. Once w reaches 1.3 the hole no longer grows and the hit is
    // dropped.
    if (lastHoleTime == now) {
        for (int k = 0; k < count; ++k) {
            const Vector4 s = table[static_cast<size_t>(k)];
            if (IsEmptySlot(s)) continue;
            const float dist = Vector2::Distance(p, centre(s));
            const float r = halfHole * std::fabs(s.z);
            if (std::fabs(s.w) < 1.3f && dist < r) {
                write(k, Grow20(s));
                return false;
            }
            if (dist < 1.5f * r) return false;
        }
    }
    // A hole will be made: its time is kept for the next hit.
    lastHoleTime = now;

    // Overlap pass; each hole around p pushes it half a radius away from the weapon.
    int overlaps = 0;
    float smallest = 5;
    for (int k = 0; k < count; ++k) {
        const Vector4 s = table[static_cast<size_t>(k)];
        if (IsEmptySlot(s)) continue;
        const float r = halfHole * std::fabs(s.z);
        if (Vector2::Distance(p, centre(s)) < r) {
            // p moves while the slots are read, so later slots are tested against the shifted
            // point; a radius of 10 moves it by 5.
            p -= d * r * 0.5f;
            ++overlaps;
            smallest = std::min(smallest, std::fabs(s.w));
        }
    }
    // Grow pass.
    if (smallest < maxHoleScale) {
        for (int k = 0; k < count; ++k) {
            const Vector4 s = table[static_cast<size_t>(k)];
            // An exact comparison works because smallest was copied from a slot; the first slot of
            // that size grows. One overlap grows a hole and still lets a new one follow, while two
            // or more end with the growth.
            if (!IsEmptySlot(s) && std::fabs(s.w) == smallest) {
                write(k, Grow10Flip(s));
                break;
            }
        }
        if (overlaps > 1) return false;
    } else if (overlaps >= 2) {
        return false;
    }

    // Nearly full.
    if (freeSlot == lastSlot) {
        for (int k = 0; k < count; ++k) {
            const Vector4 s = table[static_cast<size_t>(k)];
            if (IsEmptySlot(s)) continue;
            // While at most the last slot is left, a hit well inside an existing hole does not use
            // it up.
            if (Vector2::Distance(p, centre(s)) < 0.9f * std::fabs(halfHole * s.z)) return false;
        }
    }

    // The hole's centre in texture coordinates.
    const Vector2 uv = TexCoord(p, tex);
    const float u = uv.x, v = uv.y;

    // A centre beyond a corner of the sprite (holes carried over to a neighbouring part).
    float sizeFactor = 1;
    // Among holes on the same half of the sprite, the one nearer the edge wins. With v = 1.2, a
    // hole at y = 1.5 is cleared and passes on its size, while one at y = 1.1 or inside the sprite
    // makes the new hit drop out.
    if (freeSlot >= 1 && hitToNearTrigger && (v < 0 || v > 1) && (u < 0 || u > 1)) {
        for (int k = 0; k < count; ++k) {
            const Vector4 s = table[static_cast<size_t>(k)];
            if (IsEmptySlot(s)) continue;
            const bool sameSide = (u <= 0.5f && s.x <= 0.5f) || (u > 0.5f && s.x > 0.5f);
            if (!sameSide) continue;
            const bool fartherOut = (v <= s.y && v > 1 && s.y > 1) || (v >= s.y && v < 0 && s.y < 0);
            if (!fartherOut) return false;
            write(k, ClearHole(s));
            freeSlot = std::min(freeSlot, k);
            sizeFactor = std::fabs(s.z);
        }
    }

    // A full table replaces the nearest of the smallest holes, or the farthest hole
    // centred outside the sprite.
    if (freeSlot == lastSlot) {
        float minW = 999;
        for (int k = 0; k < count; ++k) minW = std::min(minW, std::fabs(table[static_cast<size_t>(k)].w));
        float best = Mathf::Infinity;
        for (int k = 0; k < count; ++k) {
            const Vector4 s = table[static_cast<size_t>(k)];
            if (std::fabs(s.w) != minW) continue;
            const float dist = Vector2::Distance(uv, Vector2(s.x, s.y));
            if (dist <= best) {
                best = dist;
                freeSlot = k;
            }
        }
        // The search above may itself end on the last slot. Then a hole centred outside the sprite
        // gives way, and if there is none the last slot is reused.
        if (freeSlot == lastSlot) {
            float far = -1;
            for (int k = 0; k < count; ++k) {
                const Vector4 s = table[static_cast<size_t>(k)];
                if (!(s.x < 0 || s.x > 1 || s.y < 0 || s.y > 1)) continue;
                const float dist = Vector2::Distance(uv, Vector2(s.x, s.y));
                if (dist >= far) {
                    far = dist;
                    freeSlot = k;
                }
            }
        }
    }

    // The hole takes its slot, keeping the slot's size and stretch (clamped).
    const Vector4 old = asRead[static_cast<size_t>(freeSlot)];
    // The clamp drops earlier growth but keeps the sign: an old z of -1.2 counts as -1 before
    // sizeFactor is applied.
    write(freeSlot, {u, v, sizeFactor * Mathf::Clamp(old.z, -1.0f, 1.0f), sizeFactor * Mathf::Clamp(old.w, -1.0f, 1.0f)});
    return true;
}

bool SpriteHoles::AddHole(engine::SpriteRenderer* render, Vector2 globalHitPoint,
                          const engine::MaterialPtr& materialSource, Vector2 globalWeaponPosition,
                          const std::vector<Vector3Int>& spriteHolesList, bool hitToNearTrigger) {
    if (!render || !render->sprite()) return false;
    const Vector2 p = PixelPosition(*render, globalHitPoint);
    // A hit inside a hole already drawn into the sprite needs none in the material. Entries with
    // radius 0 are skipped.
    for (const Vector3Int& h : spriteHolesList) {
        if (h.z == 0) continue;
        if (Vector2::Distance(Vector2(static_cast<float>(h.x), static_cast<float>(h.y)), p) < static_cast<float>(h.z))
            return false;
    }
    return AddHole(render, globalHitPoint, materialSource, globalWeaponPosition, hitToNearTrigger);
}

bool SpriteHoles::AddHole(engine::GameObject* triggerHit, const engine::MaterialPtr& materialSource,
                          const engine::MaterialPtr& meatSourceMaterial, Vector2 globalHitPoint,
                          Vector2 globalWeaponPosition, float worldBloodRadius,
                          const std::vector<engine::SpriteRenderer*>& renderList, const GetMeatRender& GetMeatRenderBySkin,
                          const RenderDamageListener& OnMeatDamage, const GetDamagePositionsMethod& getDamagePositions) {
    hitRenders.clear();
    // The body's first renderer gives the plane of the hit; without renderers nothing is hit.
    const engine::SpriteRenderer* first = nullptr;
    for (auto* r : renderList)
        if (r) {
            first = r;
            break;
        }
    if (!first) return false;
    const float z = first->transform()->position().z;

    // The renderers whose bounds meet a square of the blood radius around the hit.
    const float size = worldBloodRadius * 2;
    hitBounds = engine::Bounds({globalHitPoint.x, globalHitPoint.y, z}, {size, size, size});
    for (auto* r : renderList)
        if (r && r->bounds().Intersects(hitBounds)) hitRenders.emplace_back(r);

    // The entry point, walked back along the shot out of the renderers it lies in. Without
    // a direction (the weapon at the hit point) there is no way back: q stays where it is.
    const Vector2 d = (globalHitPoint - globalWeaponPosition).normalized();
    // Starts 0.2 before the hit and goes back in steps of 0.25: a hit 0.6 deep in a sprite ends
    // with q 0.7 back, just outside.
    Vector2 q = globalHitPoint - d * 0.2f;
    // With d at zero the loop below would never move q and never end.
    if (d.sqrMagnitude() > 0) {
        for (auto& ref : hitRenders) {
            const engine::SpriteRenderer* r = ref.get();
            if (!r) continue;
            while (LocalBoundsContain(*r, q)) q -= d * 0.25f;
        }
    }

    // Each renderer the shot passed gets its hole; the skin's meat under a hole gets one too.
    auto positions = [&](const engine::SpriteRenderer* r) {
        return getDamagePositions ? getDamagePositions(r->sprite()) : std::vector<Vector3Int>{};
    };
    // Walking a copy lets the callbacks called from the loop change hitRenders without breaking
    // the iteration.
    const std::vector<engine::ObjectRef<engine::SpriteRenderer>> visit = hitRenders;
    for (auto& ref : visit) {
        engine::SpriteRenderer* r = ref.get();
        if (!r) continue;
        meatRender = GetMeatRenderBySkin ? GetMeatRenderBySkin(r->gameObject()) : nullptr;
        if (engine::SpriteRenderer* meat = meatRender.get()) {
            // Tested before this shot's hole is added to the skin, so the shot that opens the skin
            // does not reach the meat below, while a later one through the same hole can.
            if (IsInHole(r, globalHitPoint) &&
                AddHole(meat, globalHitPoint, meatSourceMaterial, globalWeaponPosition, positions(meat), false) &&
                OnMeatDamage)
                OnMeatDamage(meat->gameObject());
        }
        // The part that was hit gets its hole at the hit point; the others get theirs at the entry
        // point, under the corner rule.
        if (r->gameObject() == triggerHit)
            AddHole(r, globalHitPoint, materialSource, globalWeaponPosition, positions(r), false);
        else AddHole(r, q, materialSource, globalWeaponPosition, positions(r), true);
    }
    // True means that the shot touched a renderer, not that a hole was made.
    return !hitRenders.empty();
}

bool SpriteHoles::IsInHole(engine::SpriteRenderer* render, Vector2 globalHitPoint) {
    if (!render || !render->sprite() || !render->sprite()->texture()) return false;
    const engine::Material* m = render->sharedMaterial().get();
    if (!m || !m->HasProperty("_WidthHoleTex")) return false;
    const engine::Texture2D& tex = *render->sprite()->texture();
    const Vector2 uv = TexCoord(PixelPosition(*render, globalHitPoint), tex);
    const float widthHole = m->GetFloat("_WidthHoleTex");
    // The hole's radius as a share of each texture side, so a round hole becomes an ellipse here.
    // A 20 pixel hole in a 100 by 50 texture gives 0.1 and 0.2; at size 1 an offset of (0.05, 0.1)
    // sums to 0.5 and counts as inside.
    const float a = widthHole * 0.5f / static_cast<float>(tex.width());
    const float b = widthHole * 0.5f / static_cast<float>(tex.height());
    for (int k = 1; k <= kMaxSlot && m->HasProperty(SlotName(k)); ++k) {
        const Vector4 s = m->GetVector(SlotName(k));
        if (s.y == 0) continue;
        const float ex = (uv.x - s.x) / (a * s.w), ey = (uv.y - s.y) / (b * s.w);
        if (ex * ex + ey * ey <= 0.8f) return true;
    }
    return false;
}

Vector2 SpriteHoles::PushOutOfHoles(engine::SpriteRenderer* render, Vector2 globalHitPosition,
                                    Vector2 globalWeaponPosition) {
    if (!render || !render->sprite() || !render->sprite()->texture()) return globalHitPosition;
    const engine::Material* m = render->sharedMaterial().get();
    if (!m || !m->HasProperty("_WidthHoleTex")) return globalHitPosition;
    const engine::Sprite& sprite = *render->sprite();
    const engine::Texture2D& tex = *sprite.texture();
    const float texW = static_cast<float>(tex.width()), texH = static_cast<float>(tex.height());
    const Vector2 d = ToLocal(render->transform(), globalWeaponPosition).normalized();
    // The result carries the rounding to hundredths of the texture even when no hole is hit;
    // without a holes material the point comes back as given.
    Vector2 uv = TexCoord(PixelPosition(*render, globalHitPosition), tex);
    const float widthHole = m->GetFloat("_WidthHoleTex");
    for (int k = 1; k <= kMaxSlot && m->HasProperty(SlotName(k)); ++k) {
        const Vector4 s = m->GetVector(SlotName(k));
        if (IsEmptySlot(s)) continue;
        const float a = widthHole * 0.5f / texW * s.w, b = widthHole * 0.5f / texH * s.w;
        const float ex = (uv.x - s.x) / a, ey = (uv.y - s.y) / b;
        const float e = ex * ex + ey * ey;
        if (e <= 0.8f) {
            // The push grows with e, from nothing at the hole's centre to at most 1.6 radii at its
            // limit. Later slots are tested against the moved point.
            uv.y = Mathf::Clamp01(uv.y + b * (-d.y) * 2 * e);
            uv.x = Mathf::Clamp01(uv.x + a * (-d.x) * 2 * e);
        }
    }
    const Vector2 pivot = sprite.pivot();
    const float ppu = sprite.pixelsPerUnit();
    const engine::Vector3 local{(uv.x * texW - pivot.x) / ppu, (uv.y * texH - pivot.y) / ppu, 0};
    return Vector2(render->transform()->TransformPoint(local));
}

void SpriteHoles::ResizeHoles(engine::Material* m, int width, int height) {
    if (!m || !m->HasProperty("_WidthMainTex") || width == 0 || height == 0) return;
    const float W0 = m->GetFloat("_WidthMainTex"), H0 = m->GetFloat("_HeightMainTex");
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (int k = 1; k <= kMaxSlot && m->HasProperty(SlotName(k)); ++k) {
        Vector4 s = m->GetVector(SlotName(k));
        // Keeps the distance from the bottom left: y = 0.6 of height 100 becomes 0.75 at height 80
        // and 1.2 at height 50, where the slot is freed.
        const float y = std::floor(H0 / h * s.y * 100) / 100;
        const float x = std::floor(W0 / w * s.x * 100) / 100;
        s = y > 1 ? Vector4(0, 0, s.z, s.w) : Vector4(x, y, s.z, s.w);
        m->SetVector(SlotName(k), s);
    }
    m->SetInt("_WidthMainTex", width);
    m->SetInt("_HeightMainTex", height);
}

void SpriteHoles::ResizeHolesFromEnd(engine::Material* m, int width, int height) {
    if (!m || !m->HasProperty("_WidthMainTex") || width == 0 || height == 0) return;
    const float W0 = m->GetFloat("_WidthMainTex"), H0 = m->GetFloat("_HeightMainTex");
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (int k = 1; k <= kMaxSlot && m->HasProperty(SlotName(k)); ++k) {
        Vector4 s = m->GetVector(SlotName(k));
        // Keeps the distance from the top right instead: y = 0.6 of height 100 lies 40 below the
        // top and becomes 0.5 at height 80, while y = 0.1 falls below 0 and its slot is freed.
        const float x = std::floor(W0 / w * ((s.x * W0 - (W0 - w)) / W0) * 100) / 100;
        const float y = std::floor(H0 / h * ((s.y * H0 - (H0 - h)) / H0) * 100) / 100;
        s = y < 0 ? Vector4(0, 0, s.z, s.w) : Vector4(x, y, s.z, s.w);
        m->SetVector(SlotName(k), s);
    }
    m->SetInt("_WidthMainTex", width);
    m->SetInt("_HeightMainTex", height);
}

void SpriteHoles::Reset(engine::SpriteRenderer* render, Vector2 globalHitPoint, float widthPixelHole) {
    if (!render || !render->sprite()) return;
    const Vector2 p = PixelPosition(*render, globalHitPoint);
    Reset(render, engine::Vector2Int(Mathf::FloorToInt(p.x), Mathf::FloorToInt(p.y)), widthPixelHole);
}

void SpriteHoles::Reset(engine::SpriteRenderer* render, engine::Vector2Int localPixelPosition, float widthPixelHole) {
    if (!render || !render->sprite()) return;
    if (!render->sharedMaterial() || !render->sharedMaterial()->HasProperty("_WidthHoleTex")) return;
    engine::Material* m = render->material().get();  // the renderer's own copy holds its holes
    const engine::Rect rect = render->sprite()->rect();
    const Vector2 p(static_cast<float>(localPixelPosition.x), static_cast<float>(localPixelPosition.y));
    for (int k = 1; k <= kMaxSlot && m->HasProperty(SlotName(k)); ++k) {
        const Vector4 s = m->GetVector(SlotName(k));
        // Holes grown beyond 1.3 stay; others are freed when their centre lies within half of
        // widthPixelHole.
        if (IsEmptySlot(s) || std::fabs(s.z) > 1.3f) continue;
        if (Vector2::Distance(p, Vector2(s.x * rect.width, s.y * rect.height)) < widthPixelHole * 0.5f)
            m->SetVector(SlotName(k), Vector4(0, 0, s.z, s.w));
    }
}

}  // namespace game
