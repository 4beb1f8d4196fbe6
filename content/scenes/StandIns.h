// Stand-ins for the player where a scene, a test or a benchmark has no real one: a weapon
// holder that counts what its weapon tells it, and the player as the zombies see it, which
// writes down the blows and payouts it was asked for. The debug scenes use them, and so do
// the tests and benchmarks, so there is one set.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/Weapon/IWeaponHolder.h"
#include "game/zombies/ZombieServices.h"

namespace content {

// Holds a weapon: the weapon's sounds play on `source` (by default the holder's own audio
// source, if any); the counts say what the weapon reported.
class StandInWeaponHolder : public engine::Component, public game::IWeaponHolder {
    ZS_COMPONENT(StandInWeaponHolder)
public:
    engine::AudioSource* source = nullptr;
    int reloadStarts = 0, reloadCompletes = 0, shots = 0, hitsSeen = 0, swings = 0;
    bool ready = true;
    engine::AudioSource* GetWeaponAudioSource() override {
        return source ? source : GetComponent<engine::AudioSource>();
    }
    engine::Transform* GetHolderTransform() override { return transform(); }
    void OnReloadStart(game::WeaponHandBase*) override { ++reloadStarts; }
    void OnReloadComplete(game::WeaponHandBase*) override { ++reloadCompletes; }
    void OnShotWeapon(game::WeaponHandBase*) override { ++shots; }
    void OnHitBullet(const game::HitBullet&) override { ++hitsSeen; }
    bool isReadyToShot() const override { return ready; }
    bool IsPlayAngleWeaponMove() const override { return false; }
    void PlayAngleWeaponMove(float, float) override { ++swings; }
    void PlayAngleWeaponMove(float) override { ++swings; }
};

// The player as the zombies see it: at `t` (its hands at `hands`, else at `t`), dead when
// `dead`. Blows and payouts are written down; a payout takes its share from the zombie's
// budget and answers what is left, as the real player does.
struct StandInZombiePlayer : game::IZombiePlayer {
    engine::Transform* t = nullptr;
    engine::ObjectRef<engine::Transform> hands;
    bool dead = false;
    std::vector<float> blows;
    std::vector<float> scoreShares;
    std::vector<float> moneyAmounts;
    std::vector<std::pair<float, float>> damageHits;  // damage, health after it

    engine::Transform* PlayerTransform() override { return t; }
    bool PlayerIsDead() override { return dead; }
    engine::Transform* PlayerHands() override { return hands ? hands.get() : PlayerTransform(); }
    engine::Animator* PlayerAnimator() override { return nullptr; }
    void StrikeZombie(float damage) override { blows.push_back(damage); }
    void ZombieBeginEath() override {}
    float AddScoresHits(float share, float budget) override {
        if (budget == 0) return 0;
        scoreShares.push_back(share);
        return std::max(budget - share, 0.0f);
    }
    float AddMoneyHits(float damage, float budget) override {
        if (damage == 0 || budget == 0) return budget;
        moneyAmounts.push_back(damage);
        return std::max(budget - damage, 0.0f);
    }
    void AddDamageHits(float damage, float health) override { damageHits.emplace_back(damage, health); }
};

}  // namespace content
