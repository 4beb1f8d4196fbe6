// The gore effect templates of a scene and the hit effects of every cartridge: per physics
// material ("Flesh", "Meat", "Armor", "Wood", "Metal", "Concrete") the effects a hit plays and
// its hit sound. Templates are scene objects, so each scene that shoots calls
// PrepareGoreEffects while it is built; the cartridges' effect assets live for the process.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "game/damage/Blood.h"
#include "game/damage/BloodBodyFountain.h"
#include "game/damage/BloodParticle.h"
#include "game/damage/BloodSpray.h"
#include "game/damage/CloudBlood.h"
#include "game/damage/CloudSmokeHit.h"
#include "game/damage/Meat.h"

namespace game {
class WeaponEffectsHits;
}

namespace content {

struct GoreTemplates {
    engine::GameObject* holder = nullptr;  // inactive: the templates themselves never play
    game::Blood* blood = nullptr;          // primary drop with a fan of child drops
    game::Blood* woundDrop = nullptr;      // small drop thrown by wounds
    game::BloodSpray* woundSpray = nullptr;
    game::CloudBlood* mist = nullptr;
    game::HitBloodFountain* fountain = nullptr;
    game::BloodParticle* particles = nullptr;
    game::Meat* meat = nullptr;
    game::MeatBlast* meatBlast = nullptr;
    game::CloudSmokeHit* smoke = nullptr;
    game::CloudSmokeHit* dust = nullptr;
    game::HitSmokeFountain* sparks = nullptr;
    engine::GameObject* woundFountain = nullptr;  // carries a BloodBodyFountain
    engine::GameObject* organ = nullptr;          // a lump of flesh that grows from a wound and bleeds
};

// The templates of the current scene, built under an inactive holder when missing.
const GoreTemplates& PrepareGoreTemplates();
// Templates, and every registered cartridge's hit effects pointed at them (pools are built
// again by the next weapon that starts).
const GoreTemplates& PrepareGoreEffects();
// The hit effects of a cartridge (made on first use), by its id.
game::WeaponEffectsHits* GoreEffectsFor(const std::string& cartridgeId);

}  // namespace content
