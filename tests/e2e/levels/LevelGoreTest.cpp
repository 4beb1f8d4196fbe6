// The first numbered level as a player meets it, started as the start screen's button starts
// it (fixed seed). With a shotgun fired at close range, the level shows its gore: limbs come
// off, blood flies and stains the floor, wounds bleed, meat chunks fly and the hits sound.
// Without a shot the zombies break in and eat the player, and the kill camera closes in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/anim/PlayerAnimator.h"
#include "content/data/LevelsData.h"
#include "content/scenes/HeadlessDemo.h"
#include "engine/ui/EventSystem.h"
#include "game/Weapon/WeaponHandBase.h"
#include "content/scenes/LevelScenes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Area/SourceOfBlood.h"
#include "game/core/PrefsFile.h"
#include "game/damage/GoreCounters.h"
#include "game/damage/Meat.h"
#include "game/player/Player.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieBarricade.h"
#include "game/zombies/ZombieInHome.h"
#include "support/FreshRun.h"

namespace {

using game::PrefsFile;

struct LevelGore : ::testing::Test {
    testsupport::FreshRun run{"e2e-gore"};
    LevelGore() {
        game::GoreCounters::Reset();
        content::HeadlessDemo::active = false;
    }
    ~LevelGore() override { game::ZombieBarricade::currentHealth = -1; }
    bool InLevel() const { return engine::SceneManager::activeSceneName() == content::LevelsSetup().scene; }
};

// The player's finger: presses on the nearest living zombie within reach, at its head, an arm,
// a thigh and a shin in turn, holds a moment and lets go; reloads an empty weapon.
class CloseRangeShooter : public engine::Component {
    ZS_COMPONENT(CloseRangeShooter)
public:
    float reach = 6;
    void Update() override {
        auto* player = GetComponent<game::Player>();
        if (!player || player->isDead) return;
        if (game::WeaponHandBase* w = player->currentWeapon.get(); w && w->isEmpty() && !w->isReloading()) w->Reload();
        const engine::Vector3 at = transform()->position();
        game::ZombieInHome* target = nullptr;
        float best = reach;
        for (game::ZombieInHome* z : engine::FindObjectsOfType<game::ZombieInHome>()) {
            const float d = std::fabs(z->transform()->position().x - at.x);
            if (!z->isDead && d < best) {
                best = d;
                target = z;
            }
        }
        if (pressed_ && ++held_ > 9) {
            player->ShotTriggerStop(&touch_);
            pressed_ = false;
            return;
        }
        if (pressed_ || !target) return;
        const engine::ObjectRef<engine::Transform>* parts[] = {&target->head, &target->rightHand, &target->rightLeg,
                                                               &target->rightShin};
        engine::Transform* part = parts[shot_++ % 4]->get();
        if (!part) part = target->body.get();
        if (!part) return;
        // A little below the joint the part hangs from.
        const engine::Vector3 aim = part->TransformPoint({0, part == target->head.get() ? 0.4f : -0.15f, 0});
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(aim);
        touch_.position = {screen.x, screen.y};
        touch_.pressPosition = touch_.position;
        player->ShotTriggerEnable(&touch_);
        pressed_ = true;
        held_ = 0;
    }

private:
    engine::PointerEventData touch_;
    bool pressed_ = false;
    int held_ = 0;
    int shot_ = 0;
};

// A clip whose name starts with "hit_" plays on some source now.
bool HitSoundPlays() {
    std::vector<engine::AudioSource::VoiceState> voices;
    for (const engine::AudioSource* s : engine::AudioSource::enabledSources()) s->CollectVoices(voices);
    for (const auto& v : voices)
        if (v.clip && v.clip->name().rfind("hit_", 0) == 0) return true;
    return false;
}

TEST_F(LevelGore, AShotgunAtCloseRangeTearsLimbsSpillsBloodAndMeatAndSounds) {
    engine::TestWorld world(11);
    content::StartModeRun(content::LevelsSetup(), "shotgun", content::kDefaultBackupWeapon);
    world.Step();
    ASSERT_TRUE(InLevel());
    game::Player* player = game::Player::onStage.get();
    ASSERT_TRUE(player);
    player->gameObject()->AddComponent<CloseRangeShooter>();

    int maxStains = 0;
    bool bleeding = false, meat = false, hitSound = false;
    for (int frame = 0; frame < 60 * 150 && InLevel(); ++frame) {
        world.Step();
        int stains = 0;
        for (engine::SpriteRenderer* r : engine::FindObjectsOfType<engine::SpriteRenderer>())
            if (r->sprite() && r->enabled() && r->sortingLayerName() == "Decals") ++stains;
        maxStains = std::max(maxStains, stains);
        for (game::SourceOfBlood* b : engine::FindObjectsOfType<game::SourceOfBlood>())
            bleeding = bleeding || b->lastActivationTime >= 0;
        for (game::Meat* m : engine::FindObjectsOfType<game::Meat>()) meat = meat || m->enabled();
        hitSound = hitSound || HitSoundPlays();
        if (game::GoreCounters::limbsLost > 0 && maxStains > 10 && bleeding && meat && hitSound) break;
    }
    EXPECT_GT(game::GoreCounters::limbsLost, 0) << "a limb was cut or torn off";
    EXPECT_GT(game::GoreCounters::bloodDrops, 0);
    EXPECT_GT(game::GoreCounters::hitEffects, 0);
    EXPECT_GT(maxStains, 10) << "blood stains the floor";
    EXPECT_TRUE(bleeding) << "a wound bleeds";
    EXPECT_TRUE(meat) << "meat chunks fly";
    EXPECT_TRUE(hitSound);
}

TEST_F(LevelGore, WithoutAShotTheZombiesBreakInAndTheKillCameraClosesOnThePlayer) {
    // The run carries a barricade that earlier levels nearly broke.
    PrefsFile::SetFloat(content::LevelsSetup().mode + "barricadeHealth", 4);
    engine::TestWorld world(12);
    content::StartModeRun(content::LevelsSetup());
    world.Step();
    ASSERT_TRUE(InLevel());
    bool dead = false, zoomed = false, eaten = false, broken = false;
    for (int frame = 0; frame < 60 * 150 && InLevel() && !(zoomed && eaten); ++frame) {
        world.Step();
        broken = broken || game::ZombieBarricade::currentHealth == 0;
        game::Player* p = game::Player::onStage.get();
        if (!p) continue;
        dead = dead || p->isDead;
        if (!p->isDead) continue;
        if (engine::Camera* cam = engine::Camera::main()) zoomed = zoomed || cam->orthographicSize() < 3.0f;
        if (engine::Animator* a = p->animator.get())
            eaten = eaten || a->GetCurrentAnimatorStateInfo(0).IsName(content::playeranim::kDeathEath);
    }
    EXPECT_TRUE(broken) << "the zombies broke the barricade";
    ASSERT_TRUE(dead);
    EXPECT_TRUE(zoomed) << "the kill camera closes in";
    EXPECT_TRUE(eaten) << "the player's eating death plays";
}

}  // namespace
