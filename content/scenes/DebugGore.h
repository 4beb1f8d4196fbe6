// The gore debug view: a shotgun blast takes a limb off a standing body, with blood, mist,
// meat and stains on the floor.
#pragma once

namespace content {

void BuildDebugGoreScene();
void RegisterDebugGoreScene();

}  // namespace content
