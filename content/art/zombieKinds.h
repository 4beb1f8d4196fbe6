// The zombie kinds the behaviours describe, built on the zombie template: walkers, runners,
// crawlers, the club carrier, the lying ambusher and the armoured ones. Each kind has its type
// settings (a ZombieCharacteristic), its dressing (tints, head variants, start holes, start
// states and parameters) and the components that answer lost limbs and area hits. The first
// kind built also puts the kill camera on the shared controller's eating state.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector.h"
#include "game/zombies/ZombieCharacteristic.h"

namespace game {
class ZombieInHome;
}

namespace content {

enum class ZombieKind { Walker = 0, Runner, Crawler, ClubCarrier, Ambusher, Armoured, Count };

const char* ZombieKindName(ZombieKind kind);
std::vector<ZombieKind> AllZombieKinds();
// The kind's type settings, made once.
const game::ZombieCharacteristic& ZombieKindSettings(ZombieKind kind);

// A zombie of the kind with its feet at `position`, facing left; set up at the end of the
// surrounding build.
game::ZombieInHome* BuildZombieKind(engine::Transform* parent, engine::Vector3 position, ZombieKind kind);
engine::Prefab ZombieKindPrefab(ZombieKind kind);

// Puts the kill camera on the eating state of the zombie controller (once).
void InstallKillCamera();

}  // namespace content
