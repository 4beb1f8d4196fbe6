// Cut, bend and tear data on the generated zombie body: a physics body per part (standing
// still until freed) hinged at every joint, a hit trigger on every sprite, and hit areas with
// reactions so that a limb can be shot off at each joint (a joint tear at the shoulder, elbow,
// wrist, hip, knee, ankle and neck; a cut across the upper arm, forearm, thigh and shin), a
// bend of the forearm and the shin, and bleeding at every wound. Freed parts fall as ragdoll
// pieces and their sprites follow them.
#pragma once
#include <vector>

#include "content/art/BodyRig.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace content {

struct GoreBody {
    struct Part {
        BodyPart kind = BodyPart::Torso;
        bool back = false;
        engine::Rigidbody2D* body = nullptr;
        engine::PolygonCollider2D* trigger = nullptr;  // on the sprite object
        engine::GameObject* sprite = nullptr;
    };
    std::vector<Part> parts;
    std::vector<engine::Collider2D*> triggers;
};

// Decorates a body built by BuildZombieBody. Must run inside the same build.
GoreBody AddGoreToBody(const BodyRig& rig);

}  // namespace content
