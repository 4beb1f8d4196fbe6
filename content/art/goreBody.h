// Cut, bend and tear data on the generated zombie body: a physics body per part (standing
// still until freed) hinged at every joint, a hit trigger on every sprite, and hit areas with
// reactions so that a limb can be shot off at each joint (a joint tear at the shoulder, elbow,
// wrist, hip, knee, ankle and neck; a cut across the upper arm, forearm, thigh and shin), a
// bend of the forearm and the shin, and bleeding at every wound. Freed parts fall as ragdoll
// pieces and their sprites follow them.
#pragma once
#include <functional>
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

}  // namespace content

namespace game {
class DestroyJoint;
class SpliceBody;
}  // namespace game

namespace content {

// The reactions the wound areas made, for callers that answer them themselves.
struct WoundAreas {
    std::vector<game::DestroyJoint*> tears;
    std::vector<game::SpliceBody*> cuts;
};

// The physics body of a part (none: the part gets no tear or cut), and the hit outline that a
// bend reshapes (may be none).
using PartBodyOf = std::function<engine::Rigidbody2D*(const BodyRig::Part&)>;
using PartTriggerOf = std::function<engine::PolygonCollider2D*(const BodyRig::Part&)>;

// The wound areas of a body whose parts have physics bodies hinged to the part they hang
// from: a tear at every joint (the neck's kills), a cut across each upper arm, forearm, thigh
// and shin, a bend of the forearm and the shin, and bleeding at every tear and cut. Both the
// zombie template and the gore debug body arrange their wounds with it, in their build.
WoundAreas AddWoundAreas(const BodyRig& rig, const PartBodyOf& bodyOf, const PartTriggerOf& triggerOf);

// Decorates a body built by BuildZombieBody. Must run inside the same build.
GoreBody AddGoreToBody(const BodyRig& rig);

}  // namespace content
