/*
 * Turns class-wide seeds into a sprite, mirror, offset and tilt for each dressing object. Choose
 * runs from Awake and first lets UpdateSeeds fill missing seeds; CleanUp runs from Start and
 * removes objects that ended up without a sprite. Load, NextCorridor and Finish move the corridor
 * seed, the mode seed and the used names between memory and PlayerPrefs, under keys ending in the
 * given tag. The smaller components at the end reuse the same index rule or react to the sprite
 * already chosen.
 */
#include "game/Scene/SpriteRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "game/Scene/BackgroundRandom.h"

namespace game {

using engine::PlayerPrefs;
using engine::Random;

namespace {

// Load splits the stored text at the slashes, so a sprite name must not contain one.
std::string Join(const std::vector<std::string>& names) {
    std::string s;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) s += "/";
        s += names[i];
    }
    return s;
}

void AddOnce(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// The result is never negative, unlike plain %: for v = -3 and n = 5 the steps give -3, 2 and 2.
// An n of 0 or less gives 0 instead of a division by zero.
int Mod(int64_t v, int n) { return n <= 0 ? 0 : static_cast<int>(((v % n) + n) % n); }

}  // namespace

void SpriteRoom::ResetStatics() {
    // 0 marks a seed as not drawn, which works because the draws start at 1.
    corridor = loopSprite = randomScene = gameModeRandom = 0;
    usedSceneSpriteId.clear();
    lastUsedSprite.clear();
    startSceneLoad = -1;
    sceneObjects.clear();
}

// Called before every use of a seed, so it must be cheap and change nothing within one scene. The
// corridor seed survives a scene change, while loopSprite moves on by one: with 3 sprites, a value
// of 7 shows index 1, the next scene index 2, then 0.
void SpriteRoom::UpdateSeeds() {
    if (corridor == 0) corridor = Random::Range(1, 9500);
    if (loopSprite == 0) loopSprite = Random::Range(1, 9500);
    // A new scene is told by the engine's count of loaded scenes.
    if (startSceneLoad != engine::SceneManager::sceneLoadCount) {
        usedSceneSpriteId.clear();
        sceneObjects.clear();
        randomScene = Random::Range(1, 9500);
        startSceneLoad = engine::SceneManager::sceneLoadCount;
        ++loopSprite;
    }
}

void SpriteRoom::Load(const std::string& tag) {
    // Without a stored value a new mode seed is drawn here; UpdateSeeds does not do it.
    gameModeRandom = PlayerPrefs::GetInt(kModeRandomKey + tag, Random::Range(1, 95000));
    // With nothing stored the current corridor seed stays.
    corridor = PlayerPrefs::GetInt(kCorridorKey + tag, corridor);
    lastUsedSprite.clear();
    const std::string used = PlayerPrefs::GetString(kUsedSpriteKey + tag, "");
    size_t from = 0;
    while (true) {
        size_t end = used.find('/', from);
        // For "a/b" the first pass adds "a" and moves to position 2; the second finds no slash,
        // adds "b" and ends.
        AddOnce(lastUsedSprite, used.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
}

void SpriteRoom::NextCorridor(const std::string& tag) {
    // The 64-bit sum cannot overflow before the wrap: 9999990 plus a step of 100 becomes 91.
    corridor = static_cast<int>((static_cast<int64_t>(corridor) + Random::Range(2, 10000)) % 9999999);
    PlayerPrefs::SetInt(kCorridorKey + tag, corridor);
    PlayerPrefs::SetInt(kModeRandomKey + tag, gameModeRandom);
    PlayerPrefs::SetString(kUsedSpriteKey + tag, Join(lastUsedSprite));
    PlayerPrefs::Save();
}

void SpriteRoom::Finish(const std::string& tag) {
    // The zero makes the next UpdateSeeds draw a new corridor.
    corridor = 0;
    lastUsedSprite.clear();
    PlayerPrefs::DeleteKey(kCorridorKey + tag);
    PlayerPrefs::DeleteKey(kModeRandomKey + tag);
    PlayerPrefs::DeleteKey(kUsedSpriteKey + tag);
    PlayerPrefs::Save();
}

// Distance in hundredths plus 10000 per sibling place: an object at (3, 4) with sibling index 2
// gets 500 + 20000 = 20500. It uses the current world position, so moving or reordering the object
// changes its number.
int SpriteRoom::StableId(const engine::Transform* t) {
    if (!t) return 0;
    const engine::Vector3 p = t->position();
    const double len = std::sqrt(static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y);
    return static_cast<int>(static_cast<int64_t>(std::floor(len * 100)) % 1000000) + t->GetSiblingIndex() * 10000;
}

int SpriteRoom::GetIndexBySelectMode(ModeSelectSprite mode, int n, engine::Transform* transform, int hash) {
    if (n < 1) return 0;
    // Callers may come here before a dressing object has drawn the seeds.
    UpdateSeeds();
    switch (mode) {
        case ModeSelectSprite::Loop: return Mod(loopSprite, n);
        case ModeSelectSprite::Corridor: return Mod(corridor, n);
        case ModeSelectSprite::RandomScene: return Mod(randomScene, n);
        case ModeSelectSprite::RandomParent: {
            engine::Transform* parent = transform ? transform->parent() : nullptr;
            const int64_t px = parent ? static_cast<int64_t>(std::floor(parent->localPosition().x)) : 0;
            // 64-bit sums: the absolute value can never overflow.
            const int64_t w = static_cast<int64_t>(n) + hash + StableId(parent) + px;
            // Objects under one parent with equal n and hash get the same index. With n and hash
            // 4, a parent id of 20500, px 3 and randomScene 10, the sum is 20521 and the index 1.
            return Mod(static_cast<int64_t>(randomScene) + (w < 0 ? -w : w), n);
        }
        // Modes without a case here, such as StepLoop or RandomCorridor, draw freely.
        default: return Random::Range(0, n);
    }
}

// Maps a seed to the range from -slide to slide: for slide 0.5 and value 120, fmod leaves 20, and
// 0.4 - 0.5 gives -0.1. A slide of 0 returns early, since fmod by 0 is not a number.
float SpriteRoom::GetSlide(float slide, float value) {
    if (slide == 0) return 0;
    return 2 * std::fmod(value, 100 * slide) / 100 - slide;
}

// Returns this object's rank among live objects of the scene with the same list length and first
// sprite, starting at 1, so it can serve as a divisor. It also registers the object, so a second
// call would count the object itself.
int SpriteRoom::GetNumIdentical() {
    if (sprites.size() < 2) return 1;
    int same = 0;
    for (auto& r : sceneObjects) {
        SpriteRoom* o = r.get();
        if (o && o->sprites.size() == sprites.size() && o->sprites[0] == sprites[0]) ++same;
    }
    sceneObjects.emplace_back(this);
    return 1 + same;
}

int SpriteRoom::GetTransformID() const { return StableId(transform()); }

bool SpriteRoom::ShowsSprite() const {
    engine::SpriteRenderer* r = render.get();
    return r && r->sprite();
}

// Each mode sets the index i; u then decides the mirroring and v the offset, unless byChance asks
// for fresh draws. Indexes from n to m - 1 mean an empty place: with 3 sprites and rangeRandom 10,
// a sprite shows in about 3 of 10 cases.
void SpriteRoom::Choose() {
    UpdateSeeds();
    render = GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* r = render.get();
    if (!r) return;
    if (sprites.empty()) sprites.push_back(r->sprite());
    const int n = static_cast<int>(sprites.size());
    const int m = std::max(n, rangeRandom);
    int i = m;  // past the list: nothing
    bool byChance = false;
    int64_t u = 0, v = 0;
    switch (modeSelect) {
        case ModeSelectSprite::Loop:
            i = Mod(loopSprite, m);
            u = v = loopSprite;
            break;
        case ModeSelectSprite::Corridor:
            i = Mod(corridor, m);
            u = corridor / n;
            v = corridor;
            break;
        case ModeSelectSprite::Random:
            i = Random::Range(0, m);
            byChance = true;
            break;
        case ModeSelectSprite::RandomScene:
            i = Mod(randomScene, m);
            u = randomScene / n;
            v = randomScene;
            break;
        case ModeSelectSprite::StepLoop: {
            const int step = std::max(1, rangeRandom);
            // Here rangeRandom is an interval: with step 3 and 4 sprites, loopSprite 9 gives index
            // 3 or 0, while 10 and 11 leave the place empty.
            if (loopSprite % step == 0) i = (Random::Range(0, n / 2) + (loopSprite / step) % n) % n;
            u = v = loopSprite;
            break;
        }
        case ModeSelectSprite::RandomParent: {
            // Without a parent i stays at m, so nothing shows. Unlike GetIndexBySelectMode, this
            // case builds on the corridor seed.
            if (engine::Transform* parent = transform()->parent()) {
                const int64_t inner = static_cast<int64_t>(parent->GetSiblingIndex()) +
                                      static_cast<int64_t>(std::floor(parent->localPosition().x)) + n;
                const int64_t w = static_cast<int64_t>(corridor) + (inner < 0 ? -inner : inner);
                i = Mod(w, m);
                u = w / n;
                v = w;
            }
            break;
        }
        case ModeSelectSprite::RandomUnusedScene: {
            i = Random::Range(0, m);
            auto used = [](const engine::SpritePtr& s) {
                return s && std::find(usedSceneSpriteId.begin(), usedSceneSpriteId.end(), s->GetInstanceID()) !=
                                usedSceneSpriteId.end();
            };
            // A used sprite is swapped for the first unused one in the list; if none is left, the
            // repeat stands. An empty draw stays empty.
            if (i < n && used(sprites[static_cast<size_t>(i)]))
                for (int j = 0; j < n; ++j)
                    if (sprites[static_cast<size_t>(j)] && !used(sprites[static_cast<size_t>(j)])) {
                        i = j;
                        break;
                    }
            byChance = true;
            break;
        }
        case ModeSelectSprite::StartUnusedSprite: {
            i = Random::Range(0, m);
            // A name already shown leaves the place empty instead of trying another;
            // lastUsedSprite outlives the scene.
            if (i < n && sprites[static_cast<size_t>(i)] &&
                std::find(lastUsedSprite.begin(), lastUsedSprite.end(), sprites[static_cast<size_t>(i)]->name()) !=
                    lastUsedSprite.end())
                i = m;
            u = corridor / n;
            v = corridor;
            break;
        }
        case ModeSelectSprite::RandomCorridor: {
            const int k = GetNumIdentical();
            // Spreads identical objects: with corridor 1000 and m = 7, the first three get 1000,
            // 500 and 333, hence indexes 6, 3 and 4.
            i = Mod(corridor / k, m);
            u = corridor / n;
            v = corridor;
            break;
        }
        case ModeSelectSprite::RandomGameMode:
            // Until Load has run the seed is 0, which gives the first sprite.
            i = Mod(gameModeRandom, m);
            u = corridor / n;
            v = corridor;
            break;
    }
    if (byChance) {
        if (flipX) r->SetFlipX(Random::value() >= 0.5f);
        if (flipY) r->SetFlipY(Random::value() >= 0.5f);
        // From here on slideX and slideY hold the offset itself, no longer its limit.
        slideX = slideX == 0 ? 0 : std::floor(Random::Range(-slideX, slideX) * 100) / 100;
        slideY = slideY == 0 ? 0 : std::floor(Random::Range(-slideY, slideY) * 100) / 100;
    } else {
        // The seed divided by n keeps the mirror from being tied to the index: corridor 7 with 3
        // sprites gives index 1 and u = 2, so it flips in x but not in y.
        if (flipX) r->SetFlipX(u % 2 == 0);
        if (flipY) r->SetFlipY(u % 3 == 0);
        slideX = GetSlide(slideX, static_cast<float>(v));
        slideY = GetSlide(slideY, static_cast<float>(v));
    }
    if (i < 0 || i >= n || !sprites[static_cast<size_t>(i)]) {
        r->SetSprite(nullptr);
        return;
    }
    const engine::SpritePtr& chosen = sprites[static_cast<size_t>(i)];
    r->SetSprite(chosen);
    usedSceneSpriteId.push_back(chosen->GetInstanceID());
    AddOnce(lastUsedSprite, chosen->name());
    // Counts half steps: a rotateRandom of 3 draws -6 to 6, a tilt of -3 to 3. The field then
    // keeps the drawn count.
    const int q = Random::Range(-2 * rotateRandom, 2 * rotateRandom + 1);
    transform()->Rotate(q * 0.5f);
    rotateRandom = q;
    transform()->SetPosition(transform()->position() + engine::Vector3{slideX, slideY, 0});
    // A negative scale mirrors the children too, which the renderer's flag does not; the angle is
    // negated to match the mirrored picture.
    if (flipMode == ModeSpriteFlip::Transform && r->flipX()) {
        r->SetFlipX(false);
        engine::Vector3 s = transform()->localScale();
        s.x = -s.x;
        transform()->SetLocalScale(s);
        engine::Vector3 e = transform()->localEulerAngles();
        e.z = -e.z;
        transform()->SetLocalEulerAngles(e);
    }
}

// Without destroy only the renderer and this component go, so the object's children survive.
void SpriteRoom::CleanUp() {
    if (ShowsSprite()) return;
    if (destroy) {
        engine::Object::Destroy(gameObject());
        return;
    }
    if (engine::SpriteRenderer* r = render.get()) engine::Object::Destroy(r);
    engine::Object::Destroy(this);
}

void SpriteRoomParent::Start() {
    if (positions.empty()) return;
    const int n = static_cast<int>(positions.size());
    const int i = SpriteRoom::GetIndexBySelectMode(modeSelect, n, transform(), n);
    const engine::Vector3 p = transform()->position();
    transform()->SetPosition({positions[static_cast<size_t>(i)].x, positions[static_cast<size_t>(i)].y, p.z});
}

// Relies on the sprite having been chosen in Awake. Only a different sprite removes the object; a
// missing renderer or an empty one does not.
void SpriteRoomDestroy::Start() {
    engine::SpriteRenderer* r = render.get();
    if (r && r->sprite() && r->sprite() != sprite) engine::Object::Destroy(gameObject());
    else engine::Object::Destroy(this);
}

void SpriteCorridor::Start() {
    // Drawn once and shared by later corridors until it is set back to -1. A base of 4 plus 37
    // over 5 skins gives skin 1.
    if (selectedSkin == -1) selectedSkin = engine::Random::Range(0, 100);
    if (!skins.empty())
        if (auto* r = GetComponent<engine::SpriteRenderer>()) {
            // The background's skin is -1 until one is drawn: the index is never negative.
            const int base = std::max(0, BackgroundRandom::selectedSkin);
            r->SetSprite(
                skins[static_cast<size_t>(Mod(static_cast<int64_t>(base) + selectedSkin, static_cast<int>(skins.size())))]);
        }
    engine::Object::Destroy(this);
}

}  // namespace game
