/*
 * Living persons are made by building the zombie body in a person's look and then overwriting what
 * makes it a zombie. PersonSettings fills one shared settings object on first use, and BuildPerson
 * copies health, blows, animation start and outfits from it, while the speed range and the zeroed
 * rewards are set directly. PersonPrefab wraps the same builder at the origin.
 */
#include "content/art/PersonTemplate.h"

#include <memory>
#include <string>

#include "content/anim/ZombieAnimator.h"
#include "content/art/BodyArt.h"
#include "content/art/ZombieTemplate.h"
#include "engine/core/GameObject.h"
#include "game/session/AliveDoctorBehaviour.h"
#include "game/zombies/ZombieInHome.h"

namespace content {

const game::AlivePersonCharacter& PersonSettings() {
    static const std::shared_ptr<game::AlivePersonCharacter> settings = [] {
        auto c = std::make_shared<game::AlivePersonCharacter>();
        c->SetName("person");
        c->slide = {0.4f, 0.2f};
        c->damageStrike = 0;
        c->damageBarricade = 0;
        c->health = 60;
        c->animatorController = PersonAnimatorController();
        c->animationStart = {zombie_anim::kPersonRun};
        c->damageSkin = false;
        // Every part's outfit sprite and its variants: one draw dresses the whole body.
        const BodyArt& art = GetBodyArt();
        // Parts with no person outfit are skipped, so people[0] is not read from an empty list.
        for (const PartArt& p : art.parts)
            if (!p.people.empty()) c->randomSprites.push_back({p.people[0], p.people, 0});
        return c;
    }();
    return *settings;
}

game::ZombieInHome* BuildPerson(engine::Transform* parent, engine::Vector3 position) {
    // Set-up waits for the end of the build, so the fields written after BuildZombie are in place
    // when the copy starts.
    engine::BuildScope scope;
    const game::AlivePersonCharacter& settings = PersonSettings();
    game::ZombieInHome* z = BuildZombie(parent, position, ZombieLook{.look = 0, .person = true});
    engine::GameObject* root = z->gameObject();
    root->SetName("Person");
    z->health = static_cast<float>(settings.health);
    z->damageStrike = static_cast<float>(settings.damageStrike);
    z->damageBarricade = settings.damageBarricade;
    z->speedScaleMin = 0.9f;
    z->speedScaleMax = 1.25f;
    z->aggressionScale = 0;
    z->ragdollAttackRandom = 0;
    // Hitting a person pays nothing.
    z->maxScores = 0;
    z->money = 0;
    if (auto* b = root->GetComponent<game::AliveDoctorBehaviour>()) {
        // front() on an empty list is undefined, so no start states gives an empty name.
        b->animationStart = settings.animationStart.empty() ? std::string() : settings.animationStart.front();
        b->animatorParameterRagdollSwitch = zombie_anim::kPersonRagdollSwitch;
        // The muzzle is measured when a person comes within this distance of the player.
        b->checkBoltDistance = 4;
        b->randomSprites = settings.randomSprites;
    }
    return z;
}

engine::Prefab PersonPrefab() {
    return engine::Prefab{"Person", [](engine::Transform* parent) {
                              return BuildPerson(parent, {0, 0, 0})->gameObject();
                          }};
}

}  // namespace content
