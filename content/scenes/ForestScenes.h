// The forest mode: its start scene "ForestStart" and the night path "ForestLevel" driven by
// the noise the player makes.
#pragma once

namespace content {

void RegisterForestScenes();

}  // namespace content
