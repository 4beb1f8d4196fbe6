// The cut and tear data on the generated body: a hit where shots really land takes a part off,
// and the debug blast leaves a limb on the floor of a body that stays standing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/Content.h"
#include "content/art/BodyRig.h"
#include "content/art/goreBody.h"
#include "content/data/BodyDamageLists.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

using engine::Vector2;
using engine::Vector3;

namespace {

const content::GoreBody::Part* FindPart(const content::GoreBody& g, content::BodyPart kind) {
    for (const auto& p : g.parts)
        if (p.kind == kind && !p.back) return &p;
    return nullptr;
}

}  // namespace

// Outstretched arms point at the shooter, so pellets meet the finger tips, a whole hand's
// length from the wrist: two of them must still tear the hand off.
TEST(GoreBody, PelletsOnTheFingerTipsTearTheHandOff) {
    engine::TestWorld world(3);
    content::PrepareBodyDamages();
    content::BodyRig rig;
    content::GoreBody gore;
    {
        engine::BuildScope scope;
        rig = content::BuildZombieBody(nullptr, {0, 0, 0}, 0);
        gore = content::AddGoreToBody(rig);
    }
    world.Step();
    const content::GoreBody::Part* hand = FindPart(gore, content::BodyPart::Hand);
    ASSERT_TRUE(hand && hand->trigger);
    // The far end of the hand's hit outline, in the middle of its width.
    float tipY = 0;
    for (const Vector2& q : hand->trigger->points()) tipY = std::min(tipY, q.y);
    const Vector3 tip = hand->sprite->transform()->TransformPoint({0, tipY + 0.01f, 0});
    ASSERT_TRUE(hand->body->GetComponent<engine::HingeJoint2D>());
    rig.areas->HitTestAreas({tip.x, tip.y}, 1.5f, static_cast<const engine::Object*>(nullptr));
    EXPECT_TRUE(hand->body->isKinematic()) << "one pellet is not enough";
    rig.areas->HitTestAreas({tip.x, tip.y}, 1.5f, static_cast<const engine::Object*>(nullptr));
    EXPECT_FALSE(hand->body->isKinematic());
    world.Step();
    EXPECT_FALSE(hand->body->GetComponent<engine::HingeJoint2D>());
}

// Whatever the pellets' spread draws: a few seeds of the two blasts.
TEST(GoreBody, DebugBlastLeavesALimbOnTheFloorOfAStandingBody) {
    content::RegisterAll();
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        engine::TestWorld world(seed);
        ASSERT_TRUE(world.LoadScene("DebugGore"));
        world.Step(150);
        int onFloor = 0;
        bool cut = false;
        const engine::Rigidbody2D* torso = nullptr;
        for (const engine::Rigidbody2D* b : engine::FindObjectsOfType<engine::Rigidbody2D>()) {
            const std::string& name = b->gameObject()->name();
            if (name == "Body.torso") torso = b;
            if (name.find("Splice") != std::string::npos) cut = true;
            if (name.rfind("Body.", 0) == 0 && !b->isKinematic() && b->position().y < 0.4f) ++onFloor;
        }
        EXPECT_TRUE(cut) << "a limb was cut through";
        EXPECT_GE(onFloor, 2) << "the cut piece and a torn hand lie on the floor";
        ASSERT_TRUE(torso);
        EXPECT_TRUE(torso->isKinematic());
    }
}
