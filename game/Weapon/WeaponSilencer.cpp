/*
 * Runs silencers from mounting to breaking. SkinUpdate places or reuses one through Create, saves
 * the weapon's own sound, noise and muzzle effects the first time, then overwrites them. Shots go
 * through OnFire to OnShotRifle, which adds heat and wear and may call Death. Death detaches the
 * silencer, starts its drop to the floor and fires onDeath, which leads back to SkinDisable and
 * the saved values. Muffled clips are mixed on demand and kept in a static list shared between
 * silencers.
 */
#include "game/Weapon/WeaponSilencer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/core/AnimatorSprite.h"
#include "game/Weapon/IWeaponHolder.h"

namespace game {

using engine::Color;
using engine::Mathf;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

// The character on stage: the first active holder in the scene.
static IWeaponHolder* CurrentHolder() {
    for (auto& g : engine::Engine::Get().objects()) {
        if (!g->activeInHierarchy()) continue;
        for (auto& c : g->components())
            if (auto* h = dynamic_cast<IWeaponHolder*>(c.get()); h && c->enabled()) return h;
    }
    return nullptr;
}

// ================================================================ WeaponSilencer

engine::SpriteRenderer* WeaponSilencer::render() {
    if (!renderCache) renderCache = GetComponent<engine::SpriteRenderer>();
    return renderCache;
}

void WeaponSilencer::OnCloned(const engine::CloneMap& map) {
    renderCache = map.Remap(renderCache);
    shotEffect = map.Remap(shotEffect);
    explodeAnimator = map.Remap(explodeAnimator);
}

void WeaponSilencer::Awake() {
    // Forces a fresh lookup on this object. The colour read next is the untinted base that
    // TintColor blends from.
    renderCache = nullptr;
    if (auto* r = render()) startColor = r->color();
}

void WeaponSilencer::OnEnable() {
    // The heat it would have shed while hidden goes at once.
    if (wasDisabled_)
        shotsToDestroy =
            std::max(shotsToDestroy - static_cast<float>(coolingSpeed) / 60.0f * (Time::time - timeDisabe), 0.0f);
}

void WeaponSilencer::OnDisable() {
    timeDisabe = Time::time;
    wasDisabled_ = true;
}

// coolingSpeed is also the heat limit, so h nears 1 as the silencer nears breaking. Wear tints
// first and heat is laid over it: at limit 60, heat 30 gives h 0.5 and full heatColor, heat 45
// gives h 0.75 and a colour halfway to glowingMaxColor. A zero service life counts as fully worn.
Color WeaponSilencer::TintColor() const {
    const float h = coolingSpeed != 0 ? shotsToDestroy / static_cast<float>(coolingSpeed) : 0.0f;
    const float wear = serviceLifeShot != 0 ? usedShots / static_cast<float>(serviceLifeShot) : 1.0f;
    Color col = Color::Lerp(startColor, heatColor, Mathf::Clamp01(wear));
    col = Color::Lerp(col, heatColor, Mathf::Clamp01(2.0f * h));
    col = Color::Lerp(col, glowingMaxColor, Mathf::Clamp01(2.0f * (h - 0.5f)));
    return col;
}

void WeaponSilencer::Update() {
    // Heat falls by coolingSpeed / 60 per second, so a full load takes a minute to cool whatever
    // the value. At 60, ten shots a second gain about 9 heat a second and pass the limit in under
    // 7 seconds.
    shotsToDestroy = std::max(shotsToDestroy - Time::deltaTime * static_cast<float>(coolingSpeed) / 60.0f, 0.0f);
    if (auto* r = render()) r->SetColor(TintColor());
}

void WeaponSilencer::OnShotRifle(WeaponHandBase*) {
    shotsToDestroy += 1;
    usedShots += 1;
    // Both limits are strict and tested after the shot is counted: with 100 shots of life the
    // 100th still passes and the 101st breaks it.
    if (usedShots > static_cast<float>(serviceLifeShot) || shotsToDestroy > static_cast<float>(coolingSpeed)) Death();
}

void WeaponSilencer::Death() {
    if (isDead) return;
    // Must be set before onDeath fires: SkinDisable keeps only dead silencers active, and would
    // otherwise hide this one in mid drop. It also stops a second call from repeating the burst.
    isDead = true;
    coolingSpeed = static_cast<int32_t>(std::floor(static_cast<float>(coolingSpeed) * 1.5f));
    usedShots = static_cast<float>(serviceLifeShot);
    gameObject()->SetActive(true);
    explodeAnimator = GetComponentInChildren<AnimatorSprite>(true);
    if (explodeAnimator) {
        explodeAnimator->gameObject()->SetActive(true);
        explodeAnimator->transform()->SetParent(transform()->parent());
        explodeAnimator->Play();
    }
    // The floor is the height of the character on stage: the one carrying this weapon.
    if (IWeaponHolder* holder = GetComponentInParent<IWeaponHolder>(true)) floorHolder_ = holder->GetHolderTransform();
    // Detaching has to follow the steps above, since the burst's new parent and the holder lookup
    // both need the old parent chain.
    transform()->SetParent(nullptr);
    StartCoroutine(RunEffectDropToGround());
    onDeath.Invoke(this);
}

engine::Routine WeaponSilencer::RunEffectDropToGround() {
    float slide = timeGroundSlide;
    Vector2 gravity = engine::Physics2D::gravity();
    // The floor is read once, so a holder who moves later doesn't shift it. With no holder found
    // it stays at 0.
    float floorY = 0;
    if (engine::Transform* t = floorHolder_.get()) floorY = t->position().y;
    else if (IWeaponHolder* holder = CurrentHolder())
        if (engine::Transform* h = holder->GetHolderTransform()) floorY = h->position().y;
    angleDropMove += transform()->eulerAngles().z;
    const float a = angleDropMove * Mathf::Deg2Rad;
    Vector2 speed = Vector2(std::cos(a), std::sin(a)) * impulseDrop;
    bool landed = false;
    float elapsed = 0;
    // Gravity is part of the test so that a moment of zero speed in flight doesn't end the drop.
    // Landing clears it, and the loop then ends once the slide brings speed.x to 0.
    while (speed.x != 0.0f || speed.y != 0.0f || gravity.y != 0.0f) {
        co_await engine::WaitForEndOfFrame{};
        const float dt = Time::deltaTime;
        elapsed += dt;
        speed.y += gravity.y * dt;
        Vector3 p = transform()->position();
        p.x += speed.x * dt;
        p.y += speed.y * dt;
        if (!landed && speedRotate != 0) transform()->Rotate(dt * static_cast<float>(speedRotate));
        if (p.y <= floorY) {
            slide -= dt;
            // The slide slows evenly with the time left: with slideOnGround 2.5 and
            // timeGroundSlide 1, half a second on the floor gives 1.25. A zero slide time stops it
            // at once.
            speed.x = slideOnGround * Mathf::Clamp(timeGroundSlide != 0.0f ? slide / timeGroundSlide : 0.0f, 0.0f, 1.0f);
            // First contact only. With gravity and speed.y cleared the piece stays at floorY, so
            // later frames keep entering this branch and the slide runs on.
            if (!landed) {
                landed = true;
                p.y = floorY;
                speed.y = 0;
                gravity = Vector2::zero();
                transform()->SetLocalEulerAngles(Vector3(0, 0, static_cast<float>(engine::Random::Range(-15, 15))));
            }
        }
        transform()->SetPosition(p);
        if (elapsed >= 5.0f) break;
    }
}

float WeaponSilencer::AddInput(float x) {
    const float y = a1 * x + a2 * inputHistory[0] + a3 * inputHistory[1] - b1 * outputHistory[0] - b2 * outputHistory[1];
    inputHistory[1] = inputHistory[0];
    inputHistory[0] = x;
    outputHistory[2] = outputHistory[1];
    outputHistory[1] = outputHistory[0];
    outputHistory[0] = y;
    return y;
}

void WeaponSilencer::FilterChannels(std::vector<float>& w, int channels) {
    // The history is cleared for each buffer so the tail of one sound can't leak into the next.
    inputHistory.fill(0);
    outputHistory.fill(0);
    if (channels < 1) return;
    const size_t step = static_cast<size_t>(channels);
    // The last channel, then the one before it with the filter state running on.
    for (size_t i = step - 1; i < w.size(); i += step) w[i] = AddInput(w[i]);
    if (channels > 1)
        for (size_t i = step - 2; i < w.size(); i += step) w[i] = AddInput(w[i]);
}

void WeaponSilencer::HighPassFilter(std::vector<float>& waveData, int channels, int fs, int fc) {
    const float q = lowpassResonanceQ;
    // fc has to lie between 0 and fs / 2, where the tangent is positive and finite. At 1250 Hz and
    // 44100 Hz, c is about 0.089. The input weights a1, a2 and a3 sum to zero, so a constant level
    // fades to silence. A smaller q damps less and gives a stronger peak near the cutoff.
    c = std::tan(Mathf::PI * static_cast<float>(fc) / static_cast<float>(fs));
    a1 = 1.0f / (1.0f + c * q + c * c);
    a2 = -2.0f * a1;
    a3 = a1;
    b1 = 2.0f * (c * c - 1.0f) * a1;
    b2 = (1.0f - c * q + c * c) * a1;
    FilterChannels(waveData, channels);
}

void WeaponSilencer::LowPassFilter(std::vector<float>& waveData, int channels, int fs, int fc) {
    const float q = lowpassResonanceQ;
    // The tangent is inverted compared with the high-pass. The input weights now sum to 4 * a1,
    // equal to 1 + b1 + b2, so a constant level passes unchanged.
    c = 1.0f / std::tan(Mathf::PI * static_cast<float>(fc) / static_cast<float>(fs));
    a1 = 1.0f / (1.0f + c * q + c * c);
    a2 = 2.0f * a1;
    a3 = a1;
    b1 = 2.0f * (1.0f - c * c) * a1;
    b2 = (1.0f - c * q + c * c) * a1;
    FilterChannels(waveData, channels);
}

engine::AudioClipPtr WeaponSilencer::GetAudioClip(const engine::AudioClipPtr& rifleShot) {
    // Without a weapon sound the silencer's own sound is all there is to hear.
    if (!rifleShot || rifleShot->samples() <= 0) return audioShot;
    std::string spriteName;
    if (auto* r = render())
        if (r->sprite()) spriteName = r->sprite()->name();
    // The cache key joins sprite name and weapon clip name, so silencers with the same look share
    // one mix per weapon sound.
    const std::string name = spriteName + rifleShot->name();
    for (const auto& clip : audioList)
        if (clip && clip->name() == name) return clip;

    const int chW = rifleShot->channels();
    const int freq = rifleShot->frequency();
    const int frames = rifleShot->samples();
    std::vector<float> w = rifleShot->data();
    HighPassFilter(w, chW, freq, soundCutoffFrequency);
    const int chS = audioShot ? audioShot->channels() : 1;
    const std::vector<float> empty;
    const std::vector<float>& s = audioShot ? audioShot->data() : empty;
    const int framesS = static_cast<int>(s.size()) / std::max(chS, 1);

    engine::AudioClipPtr clip = engine::AudioClip::Create(name, frames, chW, freq);
    if (!clip) return audioShot;
    // The mix fills exactly the new clip, frame by frame: each channel of the weapon sound
    // meets the silencer sound's channel of the same number (its last one when it has fewer).
    std::vector<float> out(static_cast<size_t>(frames) * static_cast<size_t>(chW));
    // A positive shift starts the weapon sound further in: 0.25 s at 44100 Hz makes output frame 0
    // read weapon frame 11025.
    const int shift = static_cast<int>(std::floor(soundTimeShift * static_cast<float>(freq)));
    for (int f = 0; f < frames; ++f) {
        const int j = f + shift;
        const float v = Mathf::Clamp01(soundVolume.Evaluate(static_cast<float>(j) / static_cast<float>(frames)));
        for (int ch = 0; ch < chW; ++ch) {
            const float r = (j >= 0 && j < frames) ? w[static_cast<size_t>(j) * chW + ch] : 0.0f;
            const float a =
                f < framesS ? s[static_cast<size_t>(f) * chS + static_cast<size_t>(std::min(ch, chS - 1))] : 0.0f;
            // Blends from silencer to weapon by v: a 0.2, r 0.6 and v 0.25 give 0.3.
            out[static_cast<size_t>(f) * chW + ch] = a + (r - a) * v;
        }
    }
    clip->SetData(out, 0);
    audioList.push_back(clip);
    newAudioClip = clip;
    return clip;
}

// ================================================================ WeaponSilencerMod

void WeaponSilencerMod::OnCloned(const engine::CloneMap& map) {
    bolt = map.Remap(bolt);
    doublePistol = map.Remap(doublePistol);
    weapon = map.Remap(weapon);
    createdSilencer.clear();
    sceneSilencer = nullptr;
    sceneDoubleSilencer = nullptr;
}

void WeaponSilencerMod::OnDestroy() {
    // The listeners capture a raw this, so they have to be removed before the component goes away.
    if (weapon) weapon->onShot.RemoveOwner(this);
    for (auto& s : createdSilencer)
        if (s) s->onDeath.RemoveOwner(this);
}

void WeaponSilencerMod::SkinUpdate(WeaponSilencer* silencerSkin, float usedShots) {
    if (!silencerSkin || usedShots >= static_cast<float>(silencerSkin->serviceLifeShot)) {
        SkinDisable();
        return;
    }
    // Captured on the first mount, while the weapon still has its own values. Doing it later would
    // save the silenced ones, and SkinDisable would then restore those.
    if (!weapon) {
        weapon = GetComponent<Musket>();
        if (!weapon) return;
        if (!bolt) bolt = transform();
        startAudioShot = weapon->audioShot;
        startNoiseVolume = weapon->noiseVolume;
        startShotAudioList = weapon->shotAudioList;
        startFire = weapon->shotAnimations;
        silencerFire.assign(weapon->shotAnimations.size(), NameAnimationFire{});
    }
    auto listenDeath = [this](WeaponSilencer* s) {
        // Create may return a silencer that is already listened to; removing first keeps one
        // listener per silencer.
        s->onDeath.RemoveOwner(this);
        s->onDeath.Add([this](WeaponSilencer* dead) { OnSilencerDeath(dead); }, this);
    };
    sceneSilencer = Create(silencerSkin, bolt);
    if (doublePistol) {
        sceneDoubleSilencer = Create(silencerSkin, doublePistol);
        if (sceneDoubleSilencer) {
            sceneDoubleSilencer->usedShots = usedShots;
            listenDeath(sceneDoubleSilencer.get());
        }
    }
    if (!sceneSilencer) return;
    sceneSilencer->usedShots = usedShots;
    listenDeath(sceneSilencer.get());
    weapon->onShot.RemoveOwner(this);
    weapon->onShot.Add([this](WeaponHandBase* w) { OnFire(w); }, this);

    // Scaled from the saved value, so repeated mounts don't compound: 10 with scale 0.5 gives 5
    // each time.
    weapon->noiseVolume = startNoiseVolume * sceneSilencer->noiseScale;
    weapon->audioShot = sceneSilencer->GetAudioClip(startAudioShot);
    weapon->shotAudioList.clear();
    for (size_t i = 0; i < weapon->shotAnimations.size() && i < silencerFire.size(); ++i)
        weapon->shotAnimations[i] = silencerFire[i];
}

WeaponSilencer* WeaponSilencerMod::Create(WeaponSilencer* silencerTemplate, engine::Transform* parent) {
    if (!silencerTemplate) return nullptr;
    for (auto& s : createdSilencer)
        if (s && s->transform()->parent() == parent) s->gameObject()->SetActive(s->isDead);
    engine::SpriteRenderer* templateRender = silencerTemplate->GetComponent<engine::SpriteRenderer>();
    const engine::Sprite* templateSprite = templateRender ? templateRender->sprite().get() : nullptr;
    for (auto& s : createdSilencer) {
        if (!s || s->isDead || s->transform()->parent() != parent) continue;
        engine::SpriteRenderer* r = s->render();
        if ((r ? r->sprite().get() : nullptr) != templateSprite) continue;
        s->gameObject()->SetActive(true);
        return s.get();
    }
    WeaponSilencer* copy = engine::Instantiate(silencerTemplate, parent);
    if (!copy) return nullptr;
    copy->gameObject()->SetName(silencerTemplate->gameObject()->name());
    copy->transform()->SetLocalPosition(Vector3(localPoint.x, localPoint.y, 0));
    copy->gameObject()->SetActive(true);
    createdSilencer.emplace_back(copy);
    if (weapon) {
        float width = 0;
        if (auto* r = copy->render()) width = r->bounds().size().x;
        for (size_t i = 0; i < weapon->shotAnimations.size() && i < silencerFire.size(); ++i) {
            // A slot that has an effect keeps it; one left without, because the template had none,
            // is tried again with the next new copy.
            if (silencerFire[i].fire) continue;
            const NameAnimationFire& own = i < startFire.size() ? startFire[i] : weapon->shotAnimations[i];
            WeaponShotEffectBase* fx = nullptr;
            if (silencerTemplate->shotEffect) {
                engine::Transform* fxParent = own.fire ? own.fire->transform()->parent() : (bolt ? bolt : transform());
                fx = engine::Instantiate(silencerTemplate->shotEffect, fxParent);
                if (fx) {
                    const Vector3 lp = own.fire ? own.fire->transform()->localPosition() : Vector3::zero();
                    // Moves the effect forward by the silencer's width, so x 0.5 and width 0.3
                    // give 0.8.
                    fx->transform()->SetLocalPosition(Vector3(lp.x + width, lp.y, lp.z));
                    if (own.fire) fx->transform()->SetLocalRotation(own.fire->transform()->localRotation());
                }
            }
            silencerFire[i] = NameAnimationFire{own.animation, fx, 0.02f};
        }
    }
    return copy;
}

void WeaponSilencerMod::SkinDisable() {
    if (weapon) {
        weapon->onShot.RemoveOwner(this);
        weapon->noiseVolume = startNoiseVolume;
        weapon->audioShot = startAudioShot;
        weapon->shotAudioList = startShotAudioList;
        weapon->shotAnimations = startFire;
    }
    for (auto& s : createdSilencer) {
        if (!s) continue;
        // Dead ones stay active so their drop can finish; live ones are hidden and kept for Create
        // to reuse.
        s->gameObject()->SetActive(s->isDead);
        s->onDeath.RemoveOwner(this);
    }
}

void WeaponSilencerMod::OnFire(WeaponHandBase* w) {
    if (sceneSilencer) sceneSilencer->OnShotRifle(w);
    if (sceneDoubleSilencer) sceneDoubleSilencer->OnShotRifle(w);
}

// Either silencer of a double pistol breaking takes both off the weapon.
void WeaponSilencerMod::OnSilencerDeath(WeaponSilencer*) { SkinDisable(); }

}  // namespace game
