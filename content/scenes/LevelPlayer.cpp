/*
 * Connects the level's player to the zombies in both directions. A component on the player's
 * object answers the zombies' questions and passes strikes and rewards on to Player, while a
 * static hook on PlayerMove sends the player's kick to the zombies.
 */
#include "content/scenes/LevelPlayer.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieServices.h"

namespace content {

using namespace engine;

namespace {

// What the zombies ask of the level's player.
class LevelZombiePlayer : public Component, public game::IZombiePlayer {
    ZS_COMPONENT(LevelZombiePlayer)
public:
    game::Player* Get() const { return GetComponent<game::Player>(); }
    Transform* PlayerTransform() override { return transform(); }
    // A missing player counts as dead.
    bool PlayerIsDead() override { return !Get() || Get()->isDead; }
    Transform* PlayerHands() override { return Get() ? Get()->hands : nullptr; }
    Animator* PlayerAnimator() override { return Get() ? Get()->animator.get() : nullptr; }
    void StrikeZombie(float damage) override {
        if (auto* p = Get()) p->StrikeZombie(damage);
    }
    void ZombieBeginEath() override {
        if (auto* p = Get()) p->ZombieBeginEath();
    }
    float AddScoresHits(float share, float budget) override {
        // With no player the budget comes back whole, so the caller sees nothing taken from it.
        // AddMoneyHits follows the same rule.
        return Get() ? Get()->AddScoresHits(share, budget) : budget;
    }
    float AddMoneyHits(float damage, float budget) override {
        return Get() ? Get()->AddMoneyHits(damage, budget) : budget;
    }
    void AddDamageHits(float damage, float health) override {
        if (auto* p = Get()) p->AddDamageHits(damage, health);
    }
    void Awake() override {
        // The provider is static and can outlive this object, so it holds an ObjectRef and not a
        // bare pointer.
        ObjectRef<LevelZombiePlayer> self(this);
        game::ZombieServices::player = [self]() -> game::IZombiePlayer* { return self.get(); };
    }
    void OnDestroy() override {
        // Only our own provider goes: a later player may have put its own.
        if (game::ZombieServices::Player() == nullptr || game::ZombieServices::Player() == this)
            game::ZombieServices::player = nullptr;
    }
};

}  // namespace

void LinkLevelPlayer(game::Player* player) {
    if (!player) return;
    // A second call for the same player doesn't add a second link, which would register itself as
    // the provider again.
    if (!player->GetComponent<LevelZombiePlayer>()) player->gameObject()->AddComponent<LevelZombiePlayer>();
    game::PlayerMove::playerStrike = [](Transform* kicker, int maxBodies, float idStrike,
                                        const std::function<void()>& onHit) {
        return game::ZombieInHome::PlayerStrike(kicker, maxBodies, idStrike, onHit);
    };
}

}  // namespace content
