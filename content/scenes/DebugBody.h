// "DebugBody": two standing bodies in two looks take a scripted sequence of bullet hits, as a
// zombie hands them on (areas first, then holes in skin and meat), so a headless screenshot
// shows bullet holes, meat under skin holes and damaged sprite copies swapped in.
#pragma once

namespace content {

// Registers the body's content: the "DebugBody" scene, and the body's damage lists as loading
// objects of the loading screen, so every damaged copy exists before the first level.
void RegisterDebugBodyScene();
void BuildDebugBodyScene();

}  // namespace content
