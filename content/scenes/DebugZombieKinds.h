// "DebugZombieKinds": one zombie of each kind walks in from the right against a barricade that
// stands before the player, so headless screenshots show the walkers, the runner, the crawler,
// the club carrier, the lying ambusher and the armoured one, and the barricade as it breaks.
#pragma once

namespace content {

void RegisterDebugZombieKindsScene();
void BuildDebugZombieKindsScene();

}  // namespace content
