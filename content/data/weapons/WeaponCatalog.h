// The game's hand weapons as data: every cartridge type with its pellets, spread, damage, range
// and factors per physics material; every weapon with its rate, chamber, magazine, recoil,
// sounds, shells and its curve clip of labelled frame ranges; and the silencers. Registered by
// name with the weapon templates at start.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Sprite.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/core/AnimationCurveClip.h"

namespace content {

// The shared physics material of a surface kind ("Flesh", "Meat", "Armor", "Wood", "Metal",
// "Concrete", "Glass"); one object per name for the whole process.
engine::PhysicsMaterial2DPtr SurfaceMaterial(const std::string& name);
const std::vector<std::string>& SurfaceNames();

// A silencer on offer in the stores: its template's name, the group of weapons it fits, its
// picture and its limits.
struct WeaponArt;
struct SilencerRow {
    const char* id;
    const char* group;
    engine::SpritePtr WeaponArt::*sprite;
    float noiseScale;
    int coolingSpeed;     // heat (in shots) shed per minute
    int serviceLifeShot;  // shots it lasts
};
const std::vector<SilencerRow>& SilencerRows();

// Where a weapon takes a silencer: the group of silencers that fit it (empty: it takes none)
// and its muzzle in the weapon's local space (units from the grip).
struct SilencerMount {
    std::string group;
    engine::Vector2 muzzle{0, 0};
};
SilencerMount SilencerMountOf(const std::string& id);

// Registers cartridges, weapons and the silencers (once).
void RegisterWeapons();
// The weapon ids in a fixed order: one weapon of every kind.
const std::vector<std::string>& WeaponIds();
// The curve clip of a weapon (none for an unknown id).
game::AnimationCurveClipPtr WeaponClip(const std::string& id);

// What a weapon brings into a run started from its mode: its magazine pattern, its money per
// point of damage and its score per point of damage (the time-to-kill rating / 100, rounded to
// 4 decimals). Until a store sells the weapons these come from the catalog; an unknown id gives
// an empty pattern, a profit of 1 and a score scale of 0.
struct WeaponRunFigures {
    game::CartridgeList pattern;
    game::WeaponCartridge* cartridge = nullptr;  // the standard cartridge
    float profit = 1;
    float scoreScale = 0;
};
WeaponRunFigures RunFigures(const std::string& id);

}  // namespace content
