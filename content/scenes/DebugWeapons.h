// "DebugWeapons": one row per hand weapon; each weapon fires on its own at a row of target
// bodies of different surfaces (flesh, meat, armour, wood, glass) in front of a concrete
// wall, with tracers along the pellets, flashes, shells, reloads and silencers (the pistol's
// wears out, bursts and drops),
// so a headless screenshot shows what every weapon hits and how deep it goes.
#pragma once

namespace content {

// Registers the weapon assets and the debug scene.
void RegisterWeaponContent();
void BuildDebugWeaponsScene();

}  // namespace content
