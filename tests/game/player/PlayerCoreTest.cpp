// The player's health, regeneration, hit rewards, counters, death and the start state it
// carries into the next scene's player.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestSupport.h"
#include "engine/ui/Text.h"
#include "game/player/SignalTextCounter.h"

using namespace game;
using namespace playertest;

namespace {

// Follows a player through its life: built from class-wide start values, hurt, healed, paid for
// hits and destroyed. Destroying a living player writes its weapons, ammunition and health back to
// the class-wide fields, and the next player built reads them, which is how a scene change is
// played out here. Because those fields persist, the fixture resets them around a test, and a test
// that loops over whole players must clean up between cases.
class PlayerCore : public ::testing::Test {
protected:
    void SetUp() override { ResetStatics(); }
    void TearDown() override { ResetStatics(); }
    engine::TestWorld world{3};
};

TEST_F(PlayerCore, StartStateTable) {
    struct Case {
        float carried;  // currentHealth handed over
        float startHealth;
        float expected;
    };
    // A carried health counts only when above 0, and is capped at the start health: 3.5 stays 3.5,
    // 25 becomes 10, while 0 and -4 mean nothing was carried and give the full 10.
    for (Case c : {Case{0, 10, 10}, Case{3.5f, 10, 3.5f}, Case{25, 10, 10}, Case{-4, 10, 10}}) {
        Player::SetStartWeapons("rifle", "rifle2", c.carried, CartridgeList{}, CartridgeList{}, 2, 3,
                                WeaponSilencerUI{}, WeaponSilencerUI{});
        Rig rig = MakePlayer([&](Player& p, PlayerMove&) { p.startHealth = c.startHealth; });
        EXPECT_FLOAT_EQ(rig.player->health(), c.expected) << "carried " << c.carried;
        EXPECT_EQ(Player::onStage.get(), rig.player);
        ASSERT_TRUE(rig.player->mainWeapon && rig.player->backupWeapon);
        EXPECT_EQ(rig.player->mainWeapon->gameObject()->name(), "rifle");
        EXPECT_EQ(rig.player->backupWeapon->gameObject()->name(), "rifle2");
        EXPECT_EQ(rig.player->currentWeapon.get(), rig.player->mainWeapon.get()) << "starts with the main weapon";
        EXPECT_FLOAT_EQ(rig.player->currentProfit, 2);
        engine::Object::DestroyImmediate(rig.root);
        EXPECT_FALSE(Player::onStage) << "a destroyed player leaves the slot empty";
    }
}

TEST_F(PlayerCore, SceneChangeCarriesWeaponsAmmunitionAndHealth) {
    Player::SetStartWeapons("rifle", "rifle2", 1, 1);
    Rig rig = MakePlayer();
    // Frames run first so that the weapons are set up before the magazine is changed.
    world.Step(2);
    Player* p = rig.player;
    WeaponHandBase* main = p->mainWeapon.get();
    main->currentMagazine = 2;
    p->SelectWeapon(p->backupWeapon.get());
    p->StrikeZombie(7);  // health 3, carried as max(recoveryHealth, health) = 5
    // Destroying the player is what stores the state, so the class-wide fields are read after this
    // line.
    engine::Object::DestroyImmediate(rig.root);

    EXPECT_EQ(Player::idLastWeapon, "rifle2");
    EXPECT_EQ(Player::magazinMain.currentMagazine, 2);
    EXPECT_FLOAT_EQ(Player::currentHealth, 5);

    Rig next = MakePlayer();
    world.Step(2);
    EXPECT_EQ(next.player->currentWeapon->gameObject()->name(), "rifle2") << "the weapon in hand stays in hand";
    EXPECT_EQ(next.player->mainWeapon->currentMagazine, 2);
    EXPECT_FLOAT_EQ(next.player->health(), 5);
}

TEST_F(PlayerCore, DeathClearsTheCarriedStateAndRaisesOnce) {
    Player::SetStartWeapons("rifle", "rifle2", 1, 1);
    Rig rig = MakePlayer();
    world.Step(1);
    int deaths = 0, director = 0;
    rig.player->onDeath.Add([&] { ++deaths; });
    Player::listenersDeath = [&] { ++director; };
    rig.player->StrikeZombie(9.5f);
    EXPECT_FALSE(rig.player->isDead);
    // 9.5 + 0.5 uses up the 10 exactly; reaching 0 is already death.
    rig.player->StrikeZombie(0.5f);  // exactly the rest
    EXPECT_TRUE(rig.player->isDead);
    EXPECT_FLOAT_EQ(rig.player->health(), 0);
    rig.player->StrikeZombie(3);
    rig.player->Death();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(director, 1);
    EXPECT_FLOAT_EQ(Player::damageCount, 10) << "a blow while dead counts nothing";
    // A living player would leave its weapons for the next one here. After a death the stored ids
    // are empty, and the class-wide death listener is gone too.
    engine::Object::DestroyImmediate(rig.root);
    EXPECT_TRUE(Player::mainWeaponID.empty()) << "the next scene's player uses its own weapons";
    EXPECT_FALSE(Player::listenersDeath);
}

// Health regenerates only after a blow, in steps, up to recoveryHealth, and never goes down.
TEST_F(PlayerCore, RegenerationRule) {
    struct Case {
        const char* name;
        float carried;  // health carried in from the scene before (0: full)
        float blow;
        bool bar;
        float seconds;
        float expected;
    };
    // A blow of 8 leaves 2, and two steps of 0.5 within 2.6 s make 3; given 30 s it stops at the
    // recovery health of 5. A blow of 3 leaves 7, already above 5, so nothing is added. Without a
    // health bar there is no regeneration at all.
    for (Case c : {Case{"no blow", 0, 0, true, 20, 10}, Case{"steps of 0.5", 0, 8, true, 2.6f, 3},
                   Case{"up to recovery", 0, 8, true, 30, 5}, Case{"above recovery", 0, 3, true, 30, 7},
                   Case{"between steps", 0, 6.7f, true, 0.1f, 3.3f}, Case{"no bar", 0, 8, false, 30, 2},
                   Case{"carried in low, no blow", 3, 0, true, 30, 3}}) {
        ResetStatics();  // no health carried over from the case before
        Player::currentHealth = c.carried;
        Rig rig = MakePlayer({}, c.bar);
        world.Step(1);
        // A blow of 0 is left out entirely, because these cases check that healing does not start
        // by itself.
        if (c.blow > 0) rig.player->StrikeZombie(c.blow);
        float lowest = rig.player->health();
        // Rounded rather than cut, so a product just under a whole number does not lose a frame:
        // 2.6 s is 156 frames.
        const int frames = static_cast<int>(std::lround(c.seconds * 60));
        for (int i = 0; i < frames; ++i) {
            world.Step(1);
            EXPECT_GE(rig.player->health(), lowest) << c.name << ": regeneration never lowers health";
            lowest = rig.player->health();
        }
        EXPECT_NEAR(rig.player->health(), c.expected, 1e-4f) << c.name;
        engine::Object::DestroyImmediate(rig.root);
        // The bar hangs under its own root, not under the player, so destroying the player would
        // leave it behind for the next case.
        if (rig.bar) engine::Object::DestroyImmediate(rig.bar->transform()->parent()->gameObject());
    }
}

TEST_F(PlayerCore, HealthBarScaleAndColour) {
    Rig rig = MakePlayer();
    world.Step(1);
    engine::GameObject* back = rig.bar->transform()->parent()->gameObject();
    EXPECT_FALSE(back->activeSelf()) << "a full bar is hidden";
    rig.player->StrikeZombie(5);
    EXPECT_TRUE(back->activeSelf());
    EXPECT_FLOAT_EQ(rig.bar->transform()->localScale().x, 0.5f);
    const engine::Color c = rig.bar->GetComponent<engine::Image>()->color;
    EXPECT_FLOAT_EQ(c.r, 1);
    // Green shrinks with the share of health left, here 5 / 10, while red stays full, so the bar
    // turns from yellow towards red.
    EXPECT_NEAR(c.g, 0.92156863f * 0.5f, 1e-6f);
}

TEST_F(PlayerCore, HitRewardBudgets) {
    Rig rig = MakePlayer();
    Player* p = rig.player;
    p->currentProfit = 2;
    struct ScoreCase {
        float share, budget, left, paid;
    };
    // The share is paid in full as long as some budget is left, even if it is larger: 0.5 against
    // 0.25 pays 0.5 and leaves 0, not -0.25. Once the budget is 0 nothing is paid.
    for (ScoreCase c : {ScoreCase{1, 40, 39, 1}, ScoreCase{0.5f, 0.25f, 0, 0.5f}, ScoreCase{1, 0, 0, 0}}) {
        const float before = p->bulletHits();
        EXPECT_FLOAT_EQ(p->AddScoresHits(c.share, c.budget), c.left);
        EXPECT_FLOAT_EQ(p->bulletHits() - before, c.paid);
    }
    struct MoneyCase {
        float damage, budget, left, paid;
    };
    // Money is damage times the profit of 2: 3 pays 6 and leaves 194. As with scores, the last
    // payment may exceed the budget, so 5 pays 10 out of 4.
    for (MoneyCase c : {MoneyCase{3, 200, 194, 6}, MoneyCase{5, 4, 0, 10}, MoneyCase{0, 50, 50, 0}, MoneyCase{3, 0, 0, 0}}) {
        const float before = p->moneyHits();
        EXPECT_FLOAT_EQ(p->AddMoneyHits(c.damage, c.budget), c.left);
        EXPECT_FLOAT_EQ(p->moneyHits() - before, c.paid);
    }
    // The bool argument picks another overload, which takes no damage: 100 - 2 = 98.
    EXPECT_FLOAT_EQ(p->AddMoneyHits(true, 100), 98) << "a kill pays the profit once";
}

TEST_F(PlayerCore, DamageCountsGoToTheWeaponInHand) {
    Player::SetStartWeapons("rifle", 2, 1, "rifle2", 3, 1);
    Rig rig = MakePlayer();
    world.Step(1);
    rig.player->AddDamageHits(4, 6);
    rig.player->AddDamageHits(9, 0);  // nothing without a health
    rig.player->SelectWeapon(rig.player->backupWeapon.get());
    rig.player->AddDamageHits(1, 6);
    EXPECT_FLOAT_EQ(Player::mainEnityDamage, 4);
    EXPECT_FLOAT_EQ(Player::backupEnityDamage, 1);
    // A hit is weighted by the profit of the weapon held at that moment, 2 for the main and 3 for
    // the backup, which gives 11.
    EXPECT_FLOAT_EQ(rig.player->damageCounter.totalScores, 4 * 2 + 1 * 3);
}

TEST_F(PlayerCore, CounterShowsRecentSumThenTotal) {
    auto* g = engine::GameObject::Create("Score");
    auto* text = g->AddComponent<engine::Text>();
    SignalTextCounter money(text, "$", 10);
    money.Add(1.25f);
    money.Update(0.3f);
    money.Add(1.0f);
    EXPECT_EQ(text->text(), "+2.2") << "22.5 rounds to the even 22 on the grid of 0.1";
    // The wait runs from the latest Add, not the first: 0.49 s after it the sum still shows, and
    // at 0.51 s the total takes over, written in whole units.
    money.Update(0.49f);
    EXPECT_EQ(text->text(), "+2.2");
    money.Update(0.02f);
    EXPECT_EQ(text->text(), "$2");
    money.Add(0.5f);
    EXPECT_EQ(text->text(), "+0.5") << "the recent sum starts again";
}

}  // namespace
