// What a zombie that a level's spawner makes carries, for every kind the levels spawn: the
// wound areas and their reactions (regrowth too), the pain and cover areas, the four
// area-reaction lists, the listeners the zombie puts on its areas, hidden meat, the kind's own
// dressing, and the kill camera on the eating state.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/anim/ZombieAnimator.h"
#include "content/art/zombieKinds.h"
#include "content/data/LevelsData.h"
#include "content/data/weapons/WeaponCatalog.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Area/AreaBodyList.h"
#include "game/Area/BreakSpriteRender.h"
#include "game/Area/DestroyJoint.h"
#include "game/Area/OrganRegeneration.h"
#include "game/Area/SourceOfBlood.h"
#include "game/Area/SpliceBody.h"
#include "game/damage/DamageOfSprite.h"
#include "game/player/Player.h"
#include "game/session/ManagerZombies.h"
#include "game/zombies/ZombieAreaReactions.h"
#include "game/zombies/ZombieBehaviour.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieLyingDown.h"
#include "game/zombies/ZombieStateCameraMove.h"
#include "support/FreshRun.h"

namespace {

using namespace content::zombie_anim;

// What one zombie kind must look like. The name is the prefab's name without its "Zombie_" prefix,
// so a new kind that a level spawns needs a row here and a higher count at the end of the first
// test.
struct KindCase {
    const char* name;
    float health;
    const char* torsoSurface;
    bool club;
    bool lying;
    const char* startState;  // the state the kind is dressed to start in
};

const KindCase kKinds[] = {
    {"walker", 100, "Flesh", false, false, kWalk},    {"runner", 80, "Flesh", false, false, kWalk},
    {"crawler", 70, "Flesh", false, false, kCrawl},   {"club", 120, "Flesh", true, false, kWalk},
    {"ambusher", 90, "Flesh", false, true, kLieBack}, {"armoured", 160, "Armor", false, false, kWalk},
};

// Counts areas, not events: an area that carries two events is counted once under each of them, so
// the counts of different events need not add up to the size of the list.
int AreasWithEvent(game::AreaBodyList& list, const std::string& event) {
    int n = 0;
    for (auto& a : list.list)
        if (a.HasEvent(event)) ++n;
    return n;
}

template <class T> int Count(engine::GameObject* g) {
    return static_cast<int>(g->GetComponentsInChildren<T>(true).size());
}

// GoogleTest builds a new fixture object for each test, so run is constructed before the test body
// and destroyed after it, outliving the worlds that the body creates.
struct LevelZombies : ::testing::Test {
    testsupport::FreshRun run{"level-zombies"};
};

TEST_F(LevelZombies, EveryKindASpawnerMakesCarriesTheWholeZombie) {
    // Filled across all three setups and checked after the loop, so a single setup does not have
    // to spawn every kind.
    std::set<std::string> seen;
    for (const content::LevelSetup* level : {&content::LevelsSetup(), &content::WavesSetup(), &content::CrowdSetup()}) {
        SCOPED_TRACE(level->scene);
        engine::TestWorld world(4);
        // The start weapons are set before the scene is loaded, so that they are in place when the
        // scene's player is made.
        game::Player::SetStartWeapons(content::kDefaultMainWeapon, content::kDefaultBackupWeapon, 1.0f, 1.0f);
        ASSERT_TRUE(world.LoadScene(level->scene));
        world.Step();
        // Keyed by prefab name, and emplace keeps the first entry for a name. A template shared by
        // several spawners, or listed both as a normal and a hard variant, is therefore built and
        // checked once per level.
        std::map<std::string, engine::Prefab> templates;
        for (game::ManagerZombies* m : engine::FindObjectsOfType<game::ManagerZombies>())
            for (const auto& t : m->zombies) {
                // Either slot of a spawner entry may be empty, so each is tested before its name
                // is read.
                if (t.zombie) templates.emplace(t.zombie.name, t.zombie);
                if (t.hardVatiant) templates.emplace(t.hardVatiant.name, t.hardVatiant);
            }
        ASSERT_FALSE(templates.empty());
        for (const auto& [prefabName, prefab] : templates) {
            SCOPED_TRACE(prefabName);
            engine::GameObject* g = prefab.Instantiate({30, 0, 0}, engine::Quaternion::identity());
            ASSERT_TRUE(g);
            world.Step(2);
            auto* z = g->GetComponent<game::ZombieInHome>();
            ASSERT_TRUE(z);
            // The prefab name selects the expected row: "Zombie_club" matches the row "club" and
            // so expects 120 health and a bat. A name without a row leaves the pointer null and
            // stops the test before it is dereferenced.
            const KindCase* kind = nullptr;
            for (const KindCase& k : kKinds)
                if (prefabName == std::string("Zombie_") + k.name) kind = &k;
            ASSERT_TRUE(kind) << "a spawner template that is no zombie kind";
            seen.insert(kind->name);

            // Wounds: a tear at each of the 13 joints, a cut across 8 limbs, 4 bends, bleeding
            // at every tear and cut, a damaged-copy swap per damage of every part.
            EXPECT_EQ(Count<game::DestroyJoint>(g), 13);
            EXPECT_EQ(Count<game::SpliceBody>(g), 8);
            EXPECT_EQ(Count<game::BreakSpriteRender>(g), 4);
            // 21 is the 13 tears plus the 8 cuts, so adding a joint or a cut limb changes this
            // number as well as the one for its own type.
            EXPECT_EQ(Count<game::SourceOfBlood>(g), 21);
            EXPECT_EQ(Count<game::DamageOfSprite>(g), 26);
            EXPECT_EQ(Count<game::OrganRegeneration>(g), 1) << "the belly wound grows back";
            game::AreaBodyList& areas = *z->areas();
            // The component counts above do not show that the areas can be found by event. These
            // lines check the same 13, 8 and 4 through the events on the area list, so an area
            // that lost its event name fails here even though its component is present.
            EXPECT_EQ(AreasWithEvent(areas, "joint"), 13);
            EXPECT_EQ(AreasWithEvent(areas, "cut"), 8);
            EXPECT_EQ(AreasWithEvent(areas, "bend"), 4);
            EXPECT_EQ(AreasWithEvent(areas, "painLegs"), 4);
            EXPECT_EQ(AreasWithEvent(areas, "pain"), 2);
            EXPECT_EQ(AreasWithEvent(areas, "regrow"), 1);
            // The event name is read from the zombie itself rather than written out, so the areas
            // and the zombie's own setting must agree.
            EXPECT_EQ(AreasWithEvent(areas, z->faceAreaDisableName), 3) << "the head's damages stop the mouth";

            // The zombie's listeners on its areas, once each.
            for (auto& a : areas.list) {
                // The list holds reactions of several types through a common base, so each cast
                // picks out one type and yields null for the others. A count of 0 would mean the
                // zombie never hears of that wound, and 2 would make it answer the same wound
                // twice.
                for (const auto& c : a.listComps) {
                    if (auto* tear = dynamic_cast<game::DestroyJoint*>(c.get())) {
                        EXPECT_EQ(tear->onActivationListener.count(), 1);
                    }
                    if (auto* cut = dynamic_cast<game::SpliceBody*>(c.get())) {
                        EXPECT_EQ(cut->onActivationListener.count(), 1);
                    }
                    if (auto* swap = dynamic_cast<game::DamageOfSprite*>(c.get())) {
                        EXPECT_EQ(swap->onActivationListener.count(), 1);
                    }
                }
                // Pain areas must stay usable after a hit, hence reuse, and must hold no reaction
                // components of their own. Both listeners are expected exactly once, one for the
                // hit test and one for the activation.
                if (a.HasEvent("pain") || a.HasEvent("painLegs")) {
                    EXPECT_TRUE(a.reuse) << a.name;
                    EXPECT_TRUE(a.listComps.empty()) << a.name << ": the cover reactions hear only bare areas";
                    EXPECT_EQ(a.onHitTestListener.count(), 1) << a.name;
                    EXPECT_EQ(a.onActivationListener.count(), 1) << a.name;
                }
                // Thigh and shin areas are checked for the hit listener alone. Unlike the pain
                // areas, nothing is required here of their reactions or their reuse flag.
                if (a.HasEvent("thigh") || a.HasEvent("shin")) {
                    EXPECT_EQ(a.onHitTestListener.count(), 1) << a.name;
                }
            }

            // The sizes cover the four lists in turn: 2 animations, 2 aggression animations, 1
            // animator parameter and 2 ragdoll entries. An entry added to one of them must be
            // matched here.
            auto* reactions = g->GetComponent<game::ZombieAreaReactions>();
            ASSERT_TRUE(reactions);
            EXPECT_EQ(reactions->playAnimationArea.size(), 2u);
            EXPECT_EQ(reactions->playAgressionAnimation.size(), 2u);
            EXPECT_EQ(reactions->areaAnimatorParameters.size(), 1u);
            EXPECT_EQ(reactions->playRagdollArea.size(), 2u);

            // The meat of the shins and feet stays hidden until a wound opens it (start holes are
            // on the trunk, and may reach the thighs).
            int hiddenMeat = 0;
            // A part adds to the count if it is one of the four lower-leg names, has a meat
            // renderer and that renderer's object is inactive. With one part for each name the sum
            // is 4; a part whose meat is missing or already visible brings it down to 3.
            for (const auto& part : z->ragdollRender) {
                const std::string& n = part->startRenderName;
                const bool low = n == "shin" || n == "shinBack" || n == "foot" || n == "footBack";
                if (low && part->meatRender && !part->meatRender->gameObject()->activeSelf()) ++hiddenMeat;
            }
            EXPECT_EQ(hiddenMeat, 4);

            // The kind's own settings and dressing.
            EXPECT_FLOAT_EQ(z->health, kind->health);
            // A missing body turns into a null collider, so the assertion below reports it instead
            // of the test dereferencing a null pointer.
            engine::Collider2D* torsoHit = z->body ? z->body->GetComponent<engine::Collider2D>() : nullptr;
            ASSERT_TRUE(torsoHit);
            // Compares material pointers, so SurfaceMaterial has to hand out the same object for
            // the same name. Of the six rows, the armoured one expects "Armor" and the others
            // "Flesh".
            EXPECT_EQ(torsoHit->sharedMaterial(), content::SurfaceMaterial(kind->torsoSurface));
            // The bat and the lying component are compared with a bool in both directions: a
            // walker that carries a bat fails just as a club zombie without one does.
            EXPECT_EQ(static_cast<bool>(z->bat), kind->club);
            EXPECT_EQ(g->GetComponent<game::ZombieLyingDown>() != nullptr, kind->lying);
            auto* behaviour = g->GetComponent<game::ZombieBehaviour>();
            ASSERT_TRUE(behaviour);
            ASSERT_FALSE(behaviour->animationStart.empty());
            // Only the first start animation is compared, so a kind may list further ones after
            // it.
            EXPECT_EQ(behaviour->animationStart.front(), kind->startState);
            EXPECT_FALSE(behaviour->colorsBody.empty());
            EXPECT_FALSE(behaviour->randomSprites.empty()) << "head variants";
            // The step after Destroy lets the removal take effect before the next template is
            // instantiated at the same place.
            engine::Object::Destroy(g);
            world.Step();
        }
    }
    // Six is the number of rows in kKinds. The names come from those rows, so the set can reach 6
    // only when each row was matched at least once.
    EXPECT_EQ(seen.size(), 6u) << "the levels spawn every kind";

    // The eating state of the shared controller runs the kill camera.
    const auto& layers = content::ZombieAnimatorController()->layers();
    ASSERT_FALSE(layers.empty());
    const engine::AnimatorState* eat = layers.front().FindState(kEat);
    ASSERT_TRUE(eat);
    int cameras = 0;
    // The state holds its behaviours as prototypes, so the type is found by casting the prototype,
    // without running the state. Exactly one is wanted: none would leave the camera still, and a
    // second would drive it twice.
    for (const auto& b : eat->behaviours)
        if (dynamic_cast<game::ZombieStateCameraMove*>(b.prototype.get())) ++cameras;
    EXPECT_EQ(cameras, 1);
}

}  // namespace

namespace {

// The belly wound of a level zombie grows a bleeding lump back, which a later hit takes off.
TEST_F(LevelZombies, TheBellyWoundGrowsBackAndALaterHitTakesTheLumpOff) {
    engine::TestWorld world(6);
    game::Player::SetStartWeapons(content::kDefaultMainWeapon, content::kDefaultBackupWeapon, 1.0f, 1.0f);
    ASSERT_TRUE(world.LoadScene(content::LevelsSetup().scene));
    world.Step();
    // This zombie is built directly, not through a spawner, so the test knows that it is a walker
    // and holds its pointer from the start.
    game::ZombieInHome* z = content::BuildZombieKind(nullptr, {40, 0, 0}, content::ZombieKind::Walker);
    world.Step(2);
    auto* organ = z->body->GetComponent<game::OrganRegeneration>();
    ASSERT_TRUE(organ);
    // Points into the zombie's own area list and is used for both hits, so the list must not be
    // rebuilt or grow in between. The search does not stop at a match, so the last area of that
    // name would win.
    game::AreaBody* regrow = nullptr;
    for (auto& a : z->areas()->list)
        if (a.name == "regrow.torso") regrow = &a;
    ASSERT_TRUE(regrow);
    // The position is asked for again at each hit, because the area moves with the animated body
    // and 11 seconds pass between the two hits.
    z->areas()->HitTestAreas(regrow->GetGlobalPosition(), 3, static_cast<const engine::Object*>(nullptr));
    ASSERT_TRUE(organ->organRender) << "the lump is made at once";
    // With the longest wait of 8 seconds, 3 seconds are left for the growth steps.
    world.StepSeconds(11);  // up to 8 s before it grows, 91 steps of growth
    ASSERT_TRUE(organ->isReady);
    // Being ready is not enough: the lump must also have reached its full target size, at least
    // along x.
    EXPECT_FLOAT_EQ(organ->organRender->transform()->localScale().x, organ->targetScale.x);
    z->areas()->HitTestAreas(regrow->GetGlobalPosition(), 3, static_cast<const engine::Object*>(nullptr));
    // Gives the engine a frame to remove the component, so that the lookup below no longer finds
    // it.
    world.Step();
    EXPECT_FALSE(z->body->GetComponent<game::OrganRegeneration>()) << "the reaction leaves";
    bool bleeding = false;
    // Other wounds may bleed too, so a source counts only if its object's name contains
    // "regrowOrgan" and its last activation time is not negative, which shows that it was set off.
    for (game::SourceOfBlood* b : engine::FindObjectsOfType<game::SourceOfBlood>())
        bleeding = bleeding ||
                   (b->gameObject()->name().find("regrowOrgan") != std::string::npos && b->lastActivationTime >= 0);
    EXPECT_TRUE(bleeding) << "the lump's stump bleeds";
}

}  // namespace
