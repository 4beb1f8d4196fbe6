// The local z angle of the player's rig parts (arm, head, body), the only angle a side view
// turns; a part not set up reads 0 and ignores the write.
#pragma once
#include "engine/core/Transform.h"

namespace game::player_pose {

inline void SetLocalZ(engine::Transform* t, float z) {
    if (t) t->SetLocalEulerAngles({0, 0, z});
}
inline float LocalZ(const engine::Transform* t) { return t ? t->localEulerAngles().z : 0.0f; }

}  // namespace game::player_pose
