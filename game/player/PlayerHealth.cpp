/*
 * Takes damage, keeps the health bar in step, counts scores, money and damage dealt, and ends the
 * player's run at zero health. Health, bullet scores and money are stored multiplied by a
 * constant, so they are read and written through the conversions at the top. Damage flows from
 * StrikeZombie through the clamp and the bar to Death, which works once and shuts down input,
 * weapon and interface before it tells its listeners. The reward methods take a remaining
 * allowance and return what is left of it, for the caller to pass on.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Area/SourceOfBlood.h"
#include "game/UI/TouchButton.h"
#include "game/UI/TouchButtonPointer.h"
#include "game/core/AnimatorCurve.h"
#include "game/player/CameraGame.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerServices.h"

namespace game {

using engine::Mathf;
using engine::Time;

namespace {

// Powers of two, so the disguise reads back exactly.
constexpr float kHealthFactor = 64.0f;
constexpr float kHitsFactor = 0.125f;
constexpr float kMoneyFactor = 256.0f;

}  // namespace

// ---------------------------------------------------------------- disguised values

float Player::health() const { return healthHash_ / kHealthFactor; }
// A health of 100 is held as 6400; a raw value written to healthHash_ would read back 64 times too
// small.
void Player::SetHealth(float v) { healthHash_ = v * kHealthFactor; }
float Player::bulletHits() const { return bulletHitsHash_ / kHitsFactor; }
float Player::moneyHits() const { return moneyHash_ / kMoneyFactor; }

// ---------------------------------------------------------------- health and rewards

void Player::SetHealthBar(float scale) {
    engine::RectTransform* bar = displayHealth.get();
    if (!bar) return;
    // Rounding up to thousandths keeps a sliver visible for tiny health: 0.0001 becomes 0.001. It
    // also makes 0.9995 count as full, which hides the bar below.
    const float s = Mathf::Clamp(std::ceil(scale * 1000.0f) / 1000.0f, 0.0f, 1.0f);
    engine::Transform* parent = bar->transform()->parent();
    if (s == 1.0f) {
        if (parent) parent->gameObject()->SetActive(false);
        return;
    }
    if (parent) parent->gameObject()->SetActive(true);
    bar->transform()->SetLocalScale({s, 1, 1});
    if (auto* img = bar->GetComponent<engine::Image>()) {
        const engine::Color full{1, 0.92156863f, 0.015686275f, 1};
        const engine::Color empty{1, 0, 0, 1};
        // The scale doubles as the colour blend, from red when empty to yellow when full.
        const float t = bar->transform()->localScale().x;
        img->color = engine::Color::Lerp(empty, full, t);
    }
}

void Player::UpdateHealthBar() {
    const float h = health();
    // Skips the bar work while health is unchanged, so code that alters the bar directly is not
    // corrected until health next changes.
    if (lastHealth == h) return;
    SetHealthBar(startHealth != 0.0f ? h / startHealth : 0.0f);
    lastHealth = h;
}

void Player::StrikeZombie(float damage) {
    if (isDead) return;
    AxeStrike(15);
    // The clamp makes a lethal hit land on exactly zero, which the equality test for Death relies
    // on: 10 health minus 30 damage gives 0, not -20.
    SetHealth(Mathf::Clamp(health() - damage, 0.0f, startHealth));
    timerHealth = health();
    UpdateHealthBar();
    if (sound && soundDamage) sound->PlayOneShot(soundDamage);
    // Adds the whole hit, including any part beyond the health that was left.
    damageCount += damage;
    if (health() == 0.0f) Death();
}

// With 5 left and 2 scored, 3 is returned. The full score is counted even when it exceeds the
// allowance; only the returned rest stops at zero.
float Player::AddScoresHits(float scaleScoresBullet, float maxScores) {
    if (maxScores == 0.0f) return 0.0f;
    bulletHitsHash_ = (bulletHits() + scaleScoresBullet) * kHitsFactor;
    bulletHitsCounter.Add(scaleScoresBullet);
    return std::max(0.0f, maxScores - scaleScoresBullet);
}

// Money is profit times damage: a profit of 0.5 and 10 damage earn 5, so an allowance of 8 drops
// to 3. Zero damage leaves the allowance untouched.
float Player::AddMoneyHits(float damage, float maxValue) {
    if (damage == 0.0f || maxValue == 0.0f) return maxValue;
    const float v = currentProfit * damage;
    moneyHash_ = (moneyHits() + v) * kMoneyFactor;
    moneyCounter.Add(v);
    return std::max(0.0f, maxValue - v);
}

// Pays one flat currentProfit, whatever the flag says; the unnamed bool only selects this
// overload.
float Player::AddMoneyHits(bool, float maxValue) {
    if (maxValue == 0.0f) return maxValue;
    const float v = currentProfit;
    moneyHash_ = (moneyHits() + v) * kMoneyFactor;
    moneyCounter.Add(v);
    return std::max(0.0f, maxValue - v);
}

void Player::AddDamageHits(float damage, float currentHealth_) {
    if (damage == 0.0f || currentHealth_ == 0.0f) return;
    WeaponHandBase* main = mainWeapon.get();
    // An active main weapon gets the credit, otherwise the backup does. The totals keep raw
    // damage, while the counter receives it scaled.
    if (main && main->isActiveAndEnabled()) {
        mainEnityDamage += damage;
        damageCounter.Add(damage * mainScale);
    } else {
        backupEnityDamage += damage;
        damageCounter.Add(damage * backupScale);
    }
}

void Player::Death() {
    if (isDead) return;
    PlayerServices::DestroyPause();
    if (CameraGame* cam = gameCamera.get()) cam->SetEnabled(false);
    // Set before the calls below, so a nested Death or StrikeZombie returns at once.
    isDead = true;
    OnExitMainMenu();
    if (PlayerMove* m = mover()) m->SetEnabled(false);
    keyShotPress = false;
    if (buttonAimShot) buttonAimShot->gameObject()->SetActive(false);
    if (WeaponHandBase* w = currentWeapon.get()) {
        w->SetEnabled(false);
        if (w->animator) w->animator->GotoAndStop(0);
    }
    if (sound && soundDeath) sound->PlayOneShot(soundDeath);
    if (engine::Canvas* c = canvas.get()) c->gameObject()->SetActive(false);
    AimTarget(0);
    if (head) head->SetLocalRotation(engine::Quaternion::identity());
    if (animator) animator->Play("Death", -1, 0.0f);
    // Runs before the death event, so coroutines that a listener starts on this player are not
    // stopped here.
    StopAllCoroutines();
    onDeath.Invoke();
    // A listener may assign the slot again while it runs.
    if (ListenerDeath l = listenersDeath) l();
}

void Player::ZombieBeginEath() {
    if (!sound) return;
    // The eating clip already being set means an earlier call did the work, so the blood and sound
    // do not restart.
    if (sound->clip() && sound->clip() == soundEathDeath) return;
    if (auto* blood = GetComponentInChildren<SourceOfBlood>(true)) {
        bloodDeath = blood;
        blood->Activate();
    }
    sound->Stop();
    sound->SetClip(soundEathDeath);
    sound->Play();
}

void Player::PlaySound(const engine::AudioClipPtr& clip) {
    // One 0.2 second gap is shared by all clips, so a different clip is dropped too. Zero means
    // nothing has played yet, which is why a play at time zero is stored as 1e-6.
    if (lastPlaySoundTime != 0.0f && Time::time - lastPlaySoundTime < 0.2f) return;
    lastPlaySoundTime = Time::time != 0.0f ? Time::time : 1e-6f;
    if (sound && clip) sound->PlayOneShot(clip);
}

void Player::OnActiveArea(engine::Component*) {
    if (PlayerMove* m = mover())
        if (TouchButtonPointer* b = m->buttonStrikeLeg.get()) b->gameObject()->SetActive(false);
}

void Player::OnInactiveArea(engine::Component*) {
    if (PlayerMove* m = mover())
        if (TouchButtonPointer* b = m->buttonStrikeLeg.get()) b->gameObject()->SetActive(true);
}

void Player::LoadScene(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }

}  // namespace game
