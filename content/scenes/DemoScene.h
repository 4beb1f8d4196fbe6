// "Demo": a stand-in first scene until the game's own scenes exist. Chains of hinged links,
// drawn from generated sprites, fall into a dim room and pile up on its floor.
#pragma once

namespace content {

void BuildDemoScene();

}  // namespace content
