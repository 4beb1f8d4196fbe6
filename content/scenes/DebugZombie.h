// "DebugZombie": a zombie walks in from the right to a standing person, strikes, is shot in
// the trunk until it falls into a ragdoll, gets up, and is shot in the head until it dies, so
// headless screenshots show each stage.
#pragma once

namespace content {

void RegisterDebugZombieScene();
void BuildDebugZombieScene();

}  // namespace content
