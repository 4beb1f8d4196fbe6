// "DebugBody": two standing bodies in two looks take a scripted sequence of bullet hits, as a
// zombie hands them on (areas first, then holes in skin and meat), so a headless screenshot
// shows bullet holes, meat under skin holes and damaged sprite copies swapped in.
#pragma once

namespace content {

void RegisterDebugBodyScene();
void BuildDebugBodyScene();

}  // namespace content
