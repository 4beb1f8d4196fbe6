// "DebugPlayer": the player in a dark room, driven by scripted input: it walks, aims and fires
// every hand weapon at a row of target bodies, reloads, switches and kicks, with its touch
// controls, counters and flashlight on.
#pragma once

namespace content {

void RegisterDebugPlayerScene();

}  // namespace content
