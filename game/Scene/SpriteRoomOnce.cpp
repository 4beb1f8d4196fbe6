/*
 * Shows a sprite that has not been shown before and remembers its name in one class-wide text.
 * Start draws, checks the text, applies mirror, offset and tilt, then removes the component. Names
 * collect in memory only; Load and Save exchange the text with PlayerPrefs for a tag, and Finish
 * forgets both.
 */
#include "game/Scene/SpriteRoomOnce.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Random.h"

namespace game {

using engine::PlayerPrefs;
using engine::Random;

// Compares whole entries between separators, so "lamp" is not found inside "lamp2".
bool SpriteRoomOnce::WasShown(const std::string& name) {
    size_t from = 0;
    while (from < showSpriteID.size()) {
        size_t end = showSpriteID.find(separator, from);
        if (end == std::string::npos) end = showSpriteID.size();
        if (showSpriteID.compare(from, end - from, name) == 0) return true;
        from = end + separator.size();
    }
    return false;
}

void SpriteRoomOnce::Load(const std::string& tag) { showSpriteID = PlayerPrefs::GetString(kListKey + tag, ""); }

void SpriteRoomOnce::Save(const std::string& tag) { PlayerPrefs::SetString(kListKey + tag, showSpriteID); }

void SpriteRoomOnce::Finish(const std::string& tag) {
    PlayerPrefs::DeleteKey(kListKey + tag);
    showSpriteID.clear();
}

void SpriteRoomOnce::Start() {
    render = GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* r = render.get();
    if (!r) return;
    if (sprites.empty()) sprites.push_back(r->sprite());
    const int n = static_cast<int>(sprites.size());
    // Draws from n upwards show nothing: 2 sprites with a range of 5 appear in about 2 of 5 cases.
    randomRange = std::max(n, randomRange);
    const int a = Random::Range(0, randomRange);
    engine::SpritePtr shown = a < n ? sprites[static_cast<size_t>(a)] : nullptr;
    if (shown && WasShown(shown->name())) shown = nullptr;
    // Everyone replaces a used or null draw with the first unshown sprite; a draw past the list
    // stays empty. In other modes a used draw shows nothing.
    if (modeSelect == ModeSelectSprite::Everyone && !shown && a < n)
        for (const auto& s : sprites)
            if (s && !WasShown(s->name())) {
                shown = s;
                break;
            }
    r->SetSprite(shown);
    if (!shown) {
        // An object with children stays for their sake unless destroy is set.
        if (destroy || transform()->childCount() == 0) {
            engine::Object::Destroy(gameObject());
        } else {
            engine::Object::Destroy(r);
            engine::Object::Destroy(this);
        }
        return;
    }
    // A failed draw leaves the flip as it was set on the object.
    if (flipX && Random::value() >= 0.5f) r->SetFlipX(true);
    if (flipY && Random::value() >= 0.5f) r->SetFlipY(true);
    const float sx = slideX == 0 ? 0 : std::floor(Random::Range(-slideX, slideX) * 100) / 100;
    const float sy = slideY == 0 ? 0 : std::floor(Random::Range(-slideY, slideY) * 100) / 100;
    const int q = Random::Range(-2 * rotateRandom, 2 * rotateRandom + 1);
    transform()->Rotate(q * 0.5f);
    transform()->SetPosition(transform()->position() + engine::Vector3{sx, sy, 0});
    // Each name is kept once.
    if (!WasShown(shown->name())) showSpriteID += shown->name() + separator;
    engine::Object::Destroy(this);
}

}  // namespace game
