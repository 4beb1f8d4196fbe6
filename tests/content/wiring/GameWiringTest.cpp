// The links between subsystems that the content makes: every built zombie can lose limbs, the
// flashlight sees the zombies' registry, the kill camera plays a state the player has, and a
// dropped arrow falls to the floor and comes to rest.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Layers.h"
#include "content/anim/PlayerAnimator.h"
#include "content/anim/ZombieAnimator.h"
#include "content/art/ZombieTemplate.h"
#include "content/art/zombieKinds.h"
#include "content/data/weapons/WeaponCatalog.h"
#include "content/GameWiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Weapon/WeaponArrow.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/Weapon/WeaponCartridgeArrows.h"
#include "game/Weapon/WeaponTemplates.h"
#include "game/player/PlayerFlashlight.h"
#include "game/zombies/ZombieAreaReactions.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieServices.h"
#include "game/zombies/ZombieStateCameraMove.h"
#include "game/zombies/ZombieWounds.h"
#include "support/ClassWideState.h"

namespace {

// Builds real content objects and checks that the parts which different subsystems supply fit
// together: components on a zombie, records copied from the registry, a state name shared by two
// animator controllers, and an arrow's life from launch to rest. The registry and the ground-arrow
// slots are static, so the Wiring fixture calls the resets before and after a case. Cases that
// need registered weapons or the kill camera make that call themselves before looking anything up.
void ResetStatics() {
    testsupport::ResetZombieState();
    testsupport::ResetWeaponState();
}

// The world member is built before the constructor body and destroyed after the destructor body,
// so both resets run while it is alive.
struct Wiring : ::testing::Test {
    engine::TestWorld world{5};
    Wiring() { ResetStatics(); }
    ~Wiring() override { ResetStatics(); }
};

TEST_F(Wiring, EveryBuiltZombieLosesLimbsThroughOneWoundsAndOneReactions) {
    struct Case {
        std::string how;
        std::function<engine::GameObject*()> build;
    };
    std::vector<Case> cases = {
        {"template",
         [] {
             return content::BuildZombie(nullptr, {3, 0, 0})->gameObject();
         }},
        {"spawner prefab",
         [] {
             return content::ZombiePrefab({1, true, false}).Instantiate();
         }},
    };
    // The kind is captured by value because the build runs later, when this loop variable is gone.
    for (content::ZombieKind k : content::AllZombieKinds())
        cases.push_back({content::ZombieKindName(k), [k] {
                             return content::BuildZombieKind(nullptr, {3, 0, 0}, k)->gameObject();
                         }});
    for (const Case& c : cases) {
        engine::GameObject* g = c.build();
        ASSERT_TRUE(g) << c.how;
        // Exactly one: the count catches a build step that is missing as well as two steps that
        // both add the component.
        EXPECT_EQ(g->GetComponents<game::ZombieWounds>().size(), 1u) << c.how;
        EXPECT_EQ(g->GetComponents<game::ZombieAreaReactions>().size(), 1u) << c.how;
        engine::Object::DestroyImmediate(g);
    }
}

TEST_F(Wiring, TheFlashlightSeesEachRegistrySlotInOrder) {
    game::ZombieInHome* z = content::BuildZombie(nullptr, {3, 0, 0});
    world.Step(3);
    // The null slot comes first to show that an empty place keeps its index as an absent record,
    // so z stays at index 1.
    game::ZombieInHome::entities = {nullptr, z};
    std::vector<game::FlashlightBody> slots(5);  // stale records are dropped
    content::FillFlashlightBodies(slots);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_FALSE(slots[0].present);
    const game::FlashlightBody& b = slots[1];
    EXPECT_TRUE(b.present);
    EXPECT_EQ(b.id, z);
    EXPECT_FALSE(b.isDead);
    EXPECT_NEAR(b.timeAlive, z->timeAlive(), 1e-6f);
    EXPECT_FLOAT_EQ(b.positionHeadBodyX, z->positionHeadBody().x);
    EXPECT_FLOAT_EQ(b.headPosition.y, z->head->position().y);
    // The body's picture centre lies between the feet and the head.
    EXPECT_GT(b.bodyRenderCenter.y, 0.0f);
    EXPECT_LT(b.bodyRenderCenter.y, b.headPosition.y);
    EXPECT_TRUE(b.isStand);
    EXPECT_NEAR(b.bodyHorizontalScale + b.bodyVerticalScale, 1.0f, 1e-6f);
}

TEST_F(Wiring, TheKillCameraStartsThePlayersEatingDeath) {
    content::InstallKillCamera();
    const engine::AnimatorState* eat =
        content::ZombieAnimatorController()->layers().front().FindState(content::zombie_anim::kEat);
    ASSERT_TRUE(eat);
    const game::ZombieStateCameraMove* cam = nullptr;
    for (const auto& b : eat->behaviours)
        if (auto* c = dynamic_cast<const game::ZombieStateCameraMove*>(b.prototype.get())) cam = c;
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->playerPlayState, content::playeranim::kDeathEath);
    // The name crosses from the zombie's controller to the player's as plain data, so its
    // existence there has to be looked up.
    EXPECT_TRUE(content::PlayerController()->layers().front().FindState(cam->playerPlayState));
}

TEST_F(Wiring, ADroppedArrowFallsToTheFloorAndLeavesItsPicture) {
    content::RegisterWeapons();
    auto* floor = engine::GameObject::Create("floor");
    floor->layer = content::layer::kLevel;
    auto* box = floor->AddComponent<engine::BoxCollider2D>();
    // Height 1 shifted down by 0.5 puts the top edge at y = 0, the height the last check measures
    // from.
    box->SetSize({40, 1});
    box->SetOffset({0, -0.5f});
    auto* k = dynamic_cast<game::WeaponCartridgeArrows*>(game::WeaponTemplates::FindCartridge("arrow"));
    ASSERT_TRUE(k);
    engine::GameObject* g = k->originalArrow.Instantiate({0, 2, 0}, engine::Quaternion{});
    auto* a = g->GetComponent<game::WeaponArrow>();
    ASSERT_TRUE(a);
    a->OnFire();
    ASSERT_TRUE(a->body) << "the arrow carries its own physics body";
    EXPECT_FALSE(a->body->simulated()) << "out of the simulation in flight";
    a->OnHitBullet(game::HitBullet{});  // met nothing that takes arrows: it drops
    ASSERT_EQ(a->hitState, game::WeaponArrow::State::OnGround);
    // The arrow is destroyed during the steps below, so g and a must not be used after them. The
    // references tell whether their objects still exist, and the picture is taken now while a can
    // be read.
    engine::ObjectRef<engine::GameObject> arrow(g);
    engine::ObjectRef<engine::SpriteRenderer> picture(a->render);
    world.StepSeconds(6);
    EXPECT_FALSE(arrow) << "an arrow at rest on the floor is removed";
    ASSERT_TRUE(picture);
    // Slot 0 holds the picture, which outlives its arrow.
    EXPECT_EQ(game::WeaponArrow::sceneGroundArrow[0].get(), picture.get());
    EXPECT_LT(std::fabs(picture->transform()->position().y), 0.2f) << "the picture lies on the floor";
}

}  // namespace
