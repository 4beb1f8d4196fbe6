/*
 * Draws a weapon's sprite and its silencer, and keeps all icons of one canvas in step through two
 * shared lists, one of icons and one of store tiles. The sprite is the key between them: SetIcon
 * looks for the tile that shows the same sprite, and the static mount and remove calls look for
 * icons that show the weapon's sprite. Both ways of mounting end in SetSilencer, which places the
 * silencer picture and then sets it at once or through the wiggle. Awake must have filled the
 * lists before the static calls can reach an icon.
 */
#include "game/MainMenu/WeaponImageUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/MainMenu/WeaponOfStore.h"
#include "game/Weapon/WeaponSilencer.h"

namespace game {

namespace {
// The value (0, 0, 1) means that no start position has been captured. A captured one has z = 0, so
// even an icon at the origin is not mistaken for unset.
bool Unset(const engine::Vector3& v) {
    const engine::Vector3 d = v - engine::Vector3{0, 0, 1};
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

// The sprite of the mounted silencer's template, none when nothing is mounted.
engine::SpritePtr SilencerSprite(const WeaponOfStore* w) {
    WeaponSilencer* s = w ? w->silencer.silencer.get() : nullptr;
    if (!s) return nullptr;
    // The template is a level object: its picture is its sprite renderer's.
    if (auto* r = s->render()) return r->sprite();
    auto* img = s->GetComponentInChildren<engine::Image>(true);
    return img ? img->sprite() : nullptr;
}

// Both halves are needed: the tile's silencerRender gives the place and scale, the mounted entry
// gives the sprite.
bool HasMounted(const WeaponOfStore* w) { return w && w->silencerRender && w->silencer.silencer; }
}  // namespace

void WeaponImageUI::ResolveRender() {
    if (!render) render = GetComponent<engine::Image>();
}

void WeaponImageUI::Awake() {
    // A live first entry means another icon has already filled the lists. An expired one means
    // they are left over from destroyed objects, so they are rebuilt.
    if (!cache.empty() && cache.front()) return;
    cache.clear();
    weapons.clear();
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
    engine::GameObject* root = canvas ? canvas->gameObject() : gameObject();
    for (auto* i : root->GetComponentsInChildren<WeaponImageUI>(true)) cache.emplace_back(i);
    for (auto* w : root->GetComponentsInChildren<WeaponOfStore>(true)) weapons.emplace_back(w);
}

// Empties the lists for all icons, whichever one is destroyed; the next Awake finds the cache
// empty and fills them again.
void WeaponImageUI::OnDestroy() {
    cache.clear();
    weapons.clear();
}

void WeaponImageUI::SetIcon(const engine::SpritePtr& weaponIcon) {
    ResolveRender();
    if (!render) return;
    engine::RectTransform* rt = render->rectTransform();
    // Captured once, before the first move below, so the overhang shift is measured from the
    // original place and does not add up over repeated calls.
    if (rt && Unset(startLocalPosition)) {
        const engine::Vector2 a = rt->anchoredPosition();
        startLocalPosition = {a.x, a.y, 0};
    }
    render->SetEnabled(render->enabled() && weaponIcon != nullptr);
    render->SetSprite(weaponIcon);
    if (weaponIcon && rt) {
        const engine::Rect r = weaponIcon->rect();
        rt->SetSizeDelta({r.width, r.height});
        rt->SetAnchoredPosition({startLocalPosition.x, startLocalPosition.y});
        engine::Transform* up = rt->transform()->parent();
        auto* parent = up ? up->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        const float frame = parent ? parent->rect().width : 0;
        // How far the scaled sprite exceeds its parent's width: 500 wide at scale 1 in a frame of
        // 400 gives 100, and the icon moves 100 to the right. Without a parent rectangle the frame
        // counts as 0.
        const float over = std::floor(r.width * rt->transform()->localScale().x - frame);
        if (over > 0) rt->SetAnchoredPosition({startLocalPosition.x + over, startLocalPosition.y});
    }
    WeaponOfStore* tile = nullptr;
    for (auto& w : weapons)
        if (w && w->iconImage && w->iconImage->sprite() == weaponIcon && weaponIcon) {
            tile = w.get();
            break;
        }
    if (!HasMounted(tile)) {
        // The silencer picture is hidden rather than destroyed, so SetSilencer can use it again.
        if (silencer) silencer->gameObject()->SetActive(false);
        return;
    }
    SetSilencer(tile, tile->silencerRender, false);
}

// The caller must have stored the entry in weapon->silencer first, or HasMounted ends the call.
// Icons with no sprite can match a null key, but SetSilencer turns them away.
void WeaponImageUI::InstallSilencer(WeaponOfStore* weapon, bool playAnimation) {
    if (!HasMounted(weapon)) return;
    const engine::SpritePtr key = weapon->iconImage ? weapon->iconImage->sprite() : nullptr;
    for (auto& i : cache) {
        if (!i) continue;
        i->ResolveRender();
        if (i->render && i->render->sprite() == key) i->SetSilencer(weapon, weapon->silencerRender, playAnimation);
    }
}

void WeaponImageUI::SetSilencer(WeaponOfStore* weapon, engine::Image* silencerRenderUI, bool playAnimation) {
    ResolveRender();
    if (!HasMounted(weapon) || !silencerShow || !render || !render->sprite() || !silencerRenderUI) return;
    // The first mount clones the tile's silencer image under this icon; later mounts reuse that
    // copy and change its place and sprite.
    if (!silencer) {
        engine::GameObject* copy = engine::Instantiate(silencerRenderUI->gameObject(), transform());
        silencer = copy->GetComponent<engine::Image>();
        if (!silencer) return;
    }
    const engine::Rect r = render->rectTransform() ? render->rectTransform()->rect() : engine::Rect{};
    const engine::Vector2 off = weapon->silencerOffset();
    // The offset counts from the rectangle's minimum corner. With xMin at -100 and an offset of
    // 180, the silencer sits at local x = 80.
    silencer->transform()->SetLocalPosition({r.xMin() + off.x, r.yMin() + off.y, 0});
    silencer->transform()->SetLocalScale(weapon->silencerRender->transform()->localScale());
    if (auto* src = weapon->silencerRender->rectTransform(); src && silencer->rectTransform())
        silencer->rectTransform()->SetPivot(src->pivot());
    const engine::SpritePtr skin = SilencerSprite(weapon);
    if (playAnimation && gameObject()->activeInHierarchy()) {
        // An older wiggle is stopped first, so two of them do not write the same rotation and
        // scale.
        StopAllCoroutines();
        StartCoroutine(AnimateAttachment(silencer, skin, true));
    } else {
        SetAttachment(silencer, skin, true);
    }
}

void WeaponImageUI::RemoveSilencer(const engine::SpritePtr& weaponIcon) {
    for (auto& i : cache) {
        if (!i || !i->silencer) continue;
        i->ResolveRender();
        if (!i->render || i->render->sprite() != weaponIcon) continue;
        if (i->gameObject()->activeInHierarchy()) {
            i->StopAllCoroutines();
            // The null sprite and false make the silencer vanish halfway through the wiggle, when
            // SetAttachment runs.
            i->StartCoroutine(i->AnimateAttachment(i->silencer, nullptr, false));
        } else {
            i->silencer->gameObject()->SetActive(false);
        }
    }
}

void WeaponImageUI::SetAttachment(engine::Image* renderAttachment, const engine::SpritePtr& skinAttachment,
                                  bool valueEnable) {
    if (!renderAttachment) return;
    renderAttachment->SetSprite(skinAttachment);
    // Without a sprite the size stays as it was.
    if (skinAttachment && renderAttachment->rectTransform()) {
        const engine::Rect r = skinAttachment->rect();
        renderAttachment->rectTransform()->SetSizeDelta({r.width, r.height});
    }
    renderAttachment->gameObject()->SetActive(valueEnable);
}

// A 0.3 second wiggle along half a sine wave: at 0.15 s the icon is turned by -20 degrees and
// scaled to 1.25 times startScale, and by the end it is back. The attachment changes just past
// that peak.
engine::Routine WeaponImageUI::AnimateAttachment(engine::Image* renderAttachment, engine::SpritePtr skinAttachment,
                                                 bool valueEnable) {
    // Taken once, at rest, so a wiggle that interrupts another does not adopt the enlarged scale
    // as its base.
    if (startScale.x == 0) startScale = transform()->localScale();
    const engine::Vector3 target = startScale * 1.25f;
    float timer = 0;
    bool switched = false;
    while (timer <= 0.3f) {
        if (timer > 0.15f && !switched) {
            SetAttachment(renderAttachment, skinAttachment, valueEnable);
            switched = true;
        }
        const float a = engine::Mathf::Clamp01(std::sin(timer / 0.3f * engine::Mathf::PI));
        transform()->SetLocalEulerAngles({0, 0, -20 * a});
        transform()->SetLocalScale(startScale + (target - startScale) * a);
        co_await engine::WaitForEndOfFrame{};
        // Unscaled time keeps the wiggle running at its normal speed even when game time is slowed
        // or stopped.
        timer += engine::Time::unscaledDeltaTime;
    }
    // Repeated because one long frame can skip the change above: a first frame of 0.4 s ends the
    // loop with switched still false.
    SetAttachment(renderAttachment, skinAttachment, valueEnable);
    transform()->SetLocalEulerAngles({0, 0, 0});
    transform()->SetLocalScale(startScale);
}

void WeaponImageUI::OnCloned(const engine::CloneMap& map) {
    render = map.Remap(render);
    silencer = map.Remap(silencer);
}

}  // namespace game
