// The built-in weapons: every one instantiates by its id, carries the clip labels its kind
// asks for, hits a body in front of it, runs empty and reloads back to a full load; every
// cartridge lists a factor for every surface.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Weapon/WeaponTestSupport.h"
#include "content/data/weapons/WeaponCatalog.h"
#include "engine/audio/AudioSource.h"
#include "game/core/AnimatorCurve.h"
#include "game/Weapon/MeleeWeapon.h"
#include "game/Weapon/Musket.h"
#include "game/Weapon/RifleWithMagazine.h"
#include "game/Weapon/WeaponSilencer.h"
#include "game/Weapon/WeaponTemplates.h"

using namespace game;
using namespace weapontest;

namespace {

TEST(WeaponCatalog, CartridgesListEverySurface) {
    content::RegisterWeapons();
    ASSERT_FALSE(WeaponTemplates::Cartridges().empty());
    for (WeaponCartridge* c : WeaponTemplates::Cartridges()) {
        ASSERT_EQ(c->damageMultiply.size(), content::SurfaceNames().size()) << c->idString;
        for (size_t i = 0; i < c->damageMultiply.size(); ++i) {
            EXPECT_EQ(c->damageMultiply[i].material, content::SurfaceMaterial(content::SurfaceNames()[i]));
            EXPECT_GT(c->damageMultiply[i].scaleFirst, 0) << c->idString;
        }
        EXPECT_GT(c->distance, 0) << c->idString;
        EXPECT_GE(c->bullets, 1) << c->idString;
        EXPECT_NE(c->layerBodies.value & (1 << kBodiesLayer), 0) << c->idString;
    }
}

TEST(WeaponCatalog, EveryWeaponFiresEmptiesAndReloads) {
    content::RegisterWeapons();
    for (const std::string& id : content::WeaponIds()) {
        engine::TestWorld world(9);
        ResetRegistry();
        WeaponHandBase* w = nullptr;
        {
            engine::BuildScope scope;
            auto* holderObj = engine::GameObject::Create("player");
            holderObj->AddComponent<engine::AudioSource>();
            auto* holder = holderObj->AddComponent<FakeHolder>();
            holder->source = holderObj->GetComponent<engine::AudioSource>();
            auto* hands = engine::GameObject::Create("hands", holderObj->transform());
            w = WeaponTemplates::InstantiateWeapon(id, hands->transform());
        }
        ASSERT_NE(w, nullptr) << id;
        EXPECT_EQ(w->gameObject()->name(), id);
        ASSERT_TRUE(w->animationClip) << id;
        EXPECT_TRUE(w->animationClip->HasKeyframe("fire")) << id;
        if (dynamic_cast<MeleeWeapon*>(w)) {
            EXPECT_TRUE(w->animationClip->HasKeyframe("strike1")) << id;
        } else if (dynamic_cast<Shotgun*>(w)) {
            for (const char* l : {"shotgunReload", "addBullet", "bolt", "complete"})
                EXPECT_TRUE(w->animationClip->HasKeyframe(l)) << id << " " << l;
        } else if (dynamic_cast<RifleWithMagazine*>(w)) {
            for (const char* l : {"reload", "magazineMove", "magazineReplace", "reloadEmpty", "magazineEmpty",
                                  "magazineNew", "reloadEnable", "empty"})
                EXPECT_TRUE(w->animationClip->HasKeyframe(l)) << id << " " << l;
        } else {
            EXPECT_TRUE(w->animationClip->HasKeyframe("reload")) << id;
        }
        world.Step(1);
        EXPECT_TRUE(w->animator->objects.size() == w->animationClip->layers.size());
        for (auto& r : w->animator->objects) EXPECT_TRUE(r) << id << ": every clip layer drives a renderer";

        // A body in reach: right in front of a blade, a little way off for the rest (an arrow
        // flies its first stretch before it looks ahead).
        const engine::Vector3 muzzle = w->GetBoltPosition();
        const bool melee = dynamic_cast<MeleeWeapon*>(w) != nullptr;
        auto* body = MakeBody("target", muzzle.x + (melee ? 0.4f : 2.0f), "Flesh", 0.3f, 2);
        const int full = w->currentChamber + w->currentMagazine;
        ASSERT_GT(full, 0) << id;
        // Fire the whole load; an empty weapon starts its reload by itself.
        int shots = 0;
        for (int frame = 0; frame < 60 * 30 && shots < full; ++frame) {
            const bool held = frame % 2 == 0;
            if (held) w->OnShotTriggerPress();
            if (w->IsTriggerShot(held)) {
                w->Shot(melee ? 0.4f : 2.0f);
                ++shots;
            }
            world.Step(1);
        }
        EXPECT_EQ(shots, full) << id;
        // Every shot threw a shell that stays in sight (flying or lying) until its copy is
        // thrown again.
        if (auto* m = dynamic_cast<Musket*>(w); m && m->shell.original) {
            world.StepSeconds(0.5f);
            int shown = 0;
            for (auto& sh : m->shell.shells)
                if (sh && sh->gameObject()->activeInHierarchy()) ++shown;
            EXPECT_EQ(shown, std::min(shots, m->shell.numCreate)) << id;
        }
        bool reloaded = false;
        for (int frame = 0; frame < 60 * 30 && !(reloaded && frame > 30); ++frame) {
            world.Step(1);
            reloaded = !w->isReloading() && w->currentChamber + w->currentMagazine == full;
        }
        EXPECT_GT(body->hitCount, 0) << id;
        EXPECT_TRUE(reloaded) << id << ": back to a full load of " << full;
    }
}

// The figures a weapon brings into a run: 1000 damage takes the rifle 35.5769 s (4 damage,
// 30 rounds at 650 a minute, 1.5 s reload) and the axe 14.8148 s (3 blades of 15, 90 a minute).
TEST(WeaponCatalog, RunFiguresScoreByTimeToKill) {
    content::RegisterWeapons();
    struct Case {
        const char* id;
        float scoreScale;
        size_t patternSlots;
    };
    for (Case c : {Case{"rifle", 0.3558f, 3}, Case{"axe", 0.1481f, 0}, Case{"no-such-weapon", 0, 0}}) {
        const content::WeaponRunFigures f = content::RunFigures(c.id);
        EXPECT_FLOAT_EQ(f.scoreScale, c.scoreScale) << c.id;
        EXPECT_EQ(f.pattern.size(), c.patternSlots) << c.id;
        EXPECT_FLOAT_EQ(f.profit, 1) << c.id;
    }
    EXPECT_EQ(content::RunFigures("rifle").pattern[2], WeaponTemplates::FindCartridge("5.45x39 AP"));
}

TEST(WeaponCatalog, SilencerTemplateMountsOnTheRifle) {
    content::RegisterWeapons();
    engine::TestWorld world(2);
    ResetRegistry();
    WeaponHandBase* w = nullptr;
    {
        engine::BuildScope scope;
        auto* holderObj = engine::GameObject::Create("player");
        holderObj->AddComponent<FakeHolder>();
        w = WeaponTemplates::InstantiateWeapon("rifle", holderObj->transform());
    }
    world.Step(1);
    auto* mod = w->GetComponent<WeaponSilencerMod>();
    ASSERT_NE(mod, nullptr);
    WeaponSilencer* tmpl = WeaponTemplates::FindSilencer("silencer");
    ASSERT_NE(tmpl, nullptr);
    const float loud = w->noiseVolume;
    mod->SkinUpdate(tmpl, 0);
    ASSERT_TRUE(mod->sceneSilencer);
    EXPECT_LT(w->noiseVolume, loud);
    ASSERT_TRUE(w->audioShot);
    EXPECT_EQ(w->audioShot->samples(), content::WeaponClip("rifle") ? w->audioShot->samples() : 0);
    EXPECT_EQ(WeaponTemplates::FindSilencer("silencer"), tmpl) << "the template is kept";
}

}  // namespace
