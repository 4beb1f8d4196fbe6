// A world with a floor, a stand-in player that records what zombies ask of it, and zombies
// built from the game's own template.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/art/ZombieTemplate.h"
#include "content/scenes/StandIns.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Collider2D.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/zombies/EntityBehaviour.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieServices.h"
#include "support/ClassWideState.h"

namespace zombietest {

using RecordingPlayer = content::StandInZombiePlayer;

// Hit effects that only write down the materials they were asked for.
struct RecordingEffects : game::IWeaponEffectsHits {
    std::vector<std::string> materials;
    void StartWeapon() override {}
    void OnHitBullet(const game::HitBullet&, const engine::PhysicsMaterial2D* m) override {
        materials.push_back(m ? m->name() : "");
    }
};

inline void ResetZombieStatics() { testsupport::ResetZombieState(); }

struct ZombieWorld : ::testing::Test {
    engine::TestWorld world{7};
    RecordingPlayer player;

    ZombieWorld() {
        ResetZombieStatics();
        player.t = engine::GameObject::Create("player")->transform();
        game::ZombieServices::player = [this]() -> game::IZombiePlayer* { return &player; };
        auto* ground = engine::GameObject::Create("ground");
        ground->layer = content::layer::kLevel;
        auto* box = ground->AddComponent<engine::BoxCollider2D>();
        box->SetSize({200, 1});
        box->SetOffset({0, -0.5f});
    }
    ~ZombieWorld() override { ResetZombieStatics(); }

    // A zombie of the game's template; `configure` runs before the zombie sets itself up.
    game::ZombieInHome* Make(float x, const std::function<void(game::ZombieInHome&)>& configure = {},
                             content::ZombieLook look = {}) {
        engine::BuildScope scope;
        game::ZombieInHome* z = content::BuildZombie(nullptr, {x, 0, 0}, look);
        z->colorShadowTime = 0;
        z->ragdollAttackRandom = 0;
        // The core is tested without the walking behaviour: its hooks do nothing here.
        for (game::EntityBehaviour* b : z->gameObject()->GetComponents<game::EntityBehaviour>())
            engine::Object::DestroyImmediate(b);
        z->gameObject()->AddComponent<game::EntityBehaviour>();
        if (configure) configure(*z);
        return z;
    }

    game::RigidbodyRender* Part(game::ZombieInHome* z, const std::string& name) {
        for (auto& p : z->ragdollRender)
            if (p->startRenderName == name) return p.get();
        return nullptr;
    }
};

}  // namespace zombietest
