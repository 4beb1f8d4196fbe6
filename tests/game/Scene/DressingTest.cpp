// Seeded dressing, furniture, once-per-run pictures and backgrounds: the index of every
// selection mode for fixed seeds, the slide rule, the run seeds in the preferences, furniture
// that keeps off other furniture, branches, sky, depth slide, repeating rows and the detail
// switch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/Scene/BackgroundMoveSky.h"
#include "game/Scene/BackgroundObjects.h"
#include "game/Scene/BackgroundRandom.h"
#include "game/Scene/BackgroundRepeat.h"
#include "game/Scene/DeadZombie.h"
#include "game/Scene/RenderDetail.h"
#include "game/Scene/SceneTestSupport.h"
#include "game/Scene/SpriteFurniture.h"
#include "game/Scene/SpriteRoom.h"
#include "game/Scene/SpriteRoomOnce.h"
#include "game/player/CameraGame.h"

using game::SpriteRoom;
using Mode = game::SpriteRoom::ModeSelectSprite;

namespace {

// Checks how scene dressing picks its pictures and places, mostly by fixing the seeds and
// comparing the index or position that results. The seeds, lists of used things and switches are
// statics shared by all components, so the fixture resets them around every test. UpdateSeeds
// draws new seeds once per scene load; a test calls it first and then overwrites the seeds, so
// that the component's own call leaves them alone. Some components choose while waking, at the end
// of a BuildScope, and others in the first world step, which decides when their fields must be
// set.
class DressingTest : public ::testing::Test {
protected:
    void SetUp() override { scenetest::ResetSceneStatics(); }
    void TearDown() override {
        scenetest::ResetSceneStatics();
        // Left filled, this would make tagged objects of later tests remove themselves; the camera
        // distance and the sky's level would carry over in the same way.
        game::RenderDetail::tagDisabled.clear();
        game::CameraGame::normalDist = 0;
        game::BackgroundMoveSky::currentSkin = 0;
    }
    engine::TestWorld world{1, 0.05f};
};

std::vector<engine::SpritePtr> Sprites(int n) {
    std::vector<engine::SpritePtr> out;
    for (int i = 0; i < n; ++i) out.push_back(scenetest::NamedSprite("s" + std::to_string(i)));
    return out;
}

// A dressing object whose choice runs as it is created.
SpriteRoom* Dressing(Mode mode, const std::vector<engine::SpritePtr>& sprites, int range = 0) {
    // The object wakes only when the scope ends at the return, so mode, sprites and range are in
    // place when it chooses. Any seed must therefore be set before this helper is called.
    engine::BuildScope scope;
    engine::GameObject* g = engine::GameObject::Create("Dressing");
    g->AddComponent<engine::SpriteRenderer>();
    auto* d = g->AddComponent<SpriteRoom>();
    d->modeSelect = mode;
    d->sprites = sprites;
    d->rangeRandom = range;
    return d;
}

// Index shown by a dressing (the list's size when it shows nothing).
int Shown(SpriteRoom* d) {
    // Sprites are compared by identity, not by name, so the object must hold the very sprites of
    // its list.
    const auto& s = d->render->sprite();
    for (size_t i = 0; i < d->sprites.size(); ++i)
        if (d->sprites[i] == s) return static_cast<int>(i);
    return static_cast<int>(d->sprites.size());
}

TEST_F(DressingTest, TheSlideRuleGivesTheWrittenExample) {
    EXPECT_NEAR(SpriteRoom::GetSlide(0.5f, 1234), 0.18f, 1e-5f);
    // With no range the slide is exactly zero and is compared without tolerance; the other two
    // results allow for float rounding.
    EXPECT_EQ(SpriteRoom::GetSlide(0, 1234), 0.0f);
    EXPECT_NEAR(SpriteRoom::GetSlide(1.0f, 150), 0.0f, 1e-5f);
}

TEST_F(DressingTest, EachSeededModeTakesItsIndexFromItsSeed) {
    struct Case {
        Mode mode;
        int range;
        int corridor, loop, gameMode;
        int expected;
    };
    // 4 sprites; the scene seeds are set after the scene has begun.
    const std::vector<Case> cases = {
        {Mode::Loop, 0, 11, 6, 0, 2},            // 6 mod 4
        {Mode::Corridor, 0, 11, 6, 0, 3},        // 11 mod 4
        {Mode::Corridor, 10, 14, 6, 0, 4},       // 14 mod 10 = 4: past the list, nothing
        {Mode::Corridor, 10, 23, 6, 0, 3},       // 23 mod 10
        {Mode::RandomGameMode, 0, 11, 6, 9, 1},  // 9 mod 4
        {Mode::StepLoop, 3, 11, 7, 0, 4},        // 7 mod 3 != 0: nothing in this scene
        {Mode::RandomCorridor, 0, 10, 6, 0, 2},  // (10 / 1) mod 4
    };
    for (const Case& c : cases) {
        SpriteRoom::UpdateSeeds();  // this scene's seeds are drawn; then fixed for the case
        SpriteRoom::corridor = c.corridor;
        SpriteRoom::loopSprite = c.loop;
        SpriteRoom::gameModeRandom = c.gameMode;
        // Objects registered by earlier cases could raise the divisor of RandomCorridor: 10 / 2 =
        // 5 would give index 1 where the table expects 10 / 1, index 2.
        SpriteRoom::sceneObjects.clear();
        SpriteRoom* d = Dressing(c.mode, Sprites(4), c.range);
        // An expected 4 equals the size of the list, which is how Shown reports that no sprite was
        // set.
        EXPECT_EQ(Shown(d), c.expected) << "mode " << static_cast<int>(c.mode);
    }
}

TEST_F(DressingTest, IdenticalCorridorObjectsOfOneSceneCountOneTwoThree) {
    SpriteRoom::UpdateSeeds();
    SpriteRoom::corridor = 12;
    const auto list = Sprites(4);
    // The scene's objects are not cleared between these calls, so the divisor grows by one with
    // each. Dividing 12 by 1, 2 and 3 gives 12, 6 and 4, all whole, before the remainder is taken.
    EXPECT_EQ(Shown(Dressing(Mode::RandomCorridor, list)), 0);  // 12 / 1 mod 4
    EXPECT_EQ(Shown(Dressing(Mode::RandomCorridor, list)), 2);  // 12 / 2 mod 4
    EXPECT_EQ(Shown(Dressing(Mode::RandomCorridor, list)), 0);  // 12 / 3 mod 4
}

TEST_F(DressingTest, ANewSceneIsToldByTheSceneLoadCount) {
    SpriteRoom::UpdateSeeds();
    const int loop = SpriteRoom::loopSprite;
    SpriteRoom::UpdateSeeds();
    EXPECT_EQ(SpriteRoom::loopSprite, loop);
    // Raising the counter stands for a scene load. Until it changes, a repeated UpdateSeeds leaves
    // the seeds as they are, which lets the other tests fix them by hand.
    ++engine::SceneManager::sceneLoadCount;
    SpriteRoom::UpdateSeeds();
    EXPECT_EQ(SpriteRoom::loopSprite, loop + 1);
}

TEST_F(DressingTest, IndexRuleForOtherComponents) {
    SpriteRoom::UpdateSeeds();
    SpriteRoom::corridor = 17;
    SpriteRoom::loopSprite = 9;
    SpriteRoom::randomScene = 22;
    // With 4 entries the remainders are 17 mod 4 = 1 for the corridor, 9 mod 4 = 1 for the loop
    // and 22 mod 4 = 2 for the scene.
    EXPECT_EQ(SpriteRoom::GetIndexBySelectMode(Mode::Loop, 4, nullptr, 0), 1);
    EXPECT_EQ(SpriteRoom::GetIndexBySelectMode(Mode::Corridor, 4, nullptr, 0), 1);
    EXPECT_EQ(SpriteRoom::GetIndexBySelectMode(Mode::RandomScene, 4, nullptr, 0), 2);
    EXPECT_EQ(SpriteRoom::GetIndexBySelectMode(Mode::Loop, 0, nullptr, 0), 0);  // no entries: nothing to pick
    // A parent far from the origin: the sums stay in range.
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({2.0e9f, 0, 0});
    engine::GameObject* child = engine::GameObject::Create("Child", parent->transform());
    // The last argument is the largest 32-bit int, so adding the parent's 2,000,000,000 to it
    // would overflow, and a negative sum would give a negative remainder. Only the range is
    // checked, since any index from 0 to 4 is valid.
    const int i = SpriteRoom::GetIndexBySelectMode(Mode::RandomParent, 5, child->transform(), 2147483647);
    EXPECT_GE(i, 0);
    EXPECT_LT(i, 5);
}

TEST_F(DressingTest, RunSeedsGoToThePreferencesAndComeBack) {
    SpriteRoom::UpdateSeeds();
    SpriteRoom::corridor = 100;
    SpriteRoom::gameModeRandom = 4242;
    SpriteRoom::lastUsedSprite = {"poster", "lamp"};
    // This moves the corridor seed on and saves the run's values under the given name. The new
    // seed is only checked to differ from 100 and is then kept for the comparison after loading.
    SpriteRoom::NextCorridor("rooms");
    const int corridor = SpriteRoom::corridor;
    EXPECT_NE(corridor, 100);
    // The values in memory are spoiled so that the right ones can only come from the preferences.
    SpriteRoom::corridor = 1;
    SpriteRoom::lastUsedSprite.clear();
    SpriteRoom::Load("rooms");
    EXPECT_EQ(SpriteRoom::corridor, corridor);
    EXPECT_EQ(SpriteRoom::gameModeRandom, 4242);
    EXPECT_EQ(SpriteRoom::lastUsedSprite, (std::vector<std::string>{"poster", "lamp"}));
    SpriteRoom::Finish("rooms");
    // The run's name is part of the key. Finish deletes the saved seed and also sets the one in
    // memory back to 0.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("SpriteRoom.corridor_rooms"));
    EXPECT_EQ(SpriteRoom::corridor, 0);
}

TEST_F(DressingTest, AOncePerRunPictureComparesWholeNames) {
    // Shown names are joined into one string, each closed by a slash. "poster" is also the
    // beginning of "poster2", so a plain substring search would wrongly report it as shown.
    game::SpriteRoomOnce::showSpriteID = "poster2/";
    EXPECT_FALSE(game::SpriteRoomOnce::WasShown("poster"));
    EXPECT_TRUE(game::SpriteRoomOnce::WasShown("poster2"));
    // Everyone mode with the only candidate shown already: the object goes.
    engine::GameObject* g = engine::GameObject::Create("Poster");
    g->AddComponent<engine::SpriteRenderer>();
    auto* once = g->AddComponent<game::SpriteRoomOnce>();
    once->modeSelect = game::SpriteRoomOnce::ModeSelectSprite::Everyone;
    // No BuildScope is needed here: the choice is made in the following step, so fields set after
    // AddComponent still count.
    once->sprites = {scenetest::NamedSprite("poster2")};
    // The reference turns false once the object is destroyed, whereas the plain pointer g could no
    // longer be examined.
    engine::ObjectRef<engine::GameObject> gone(g);
    world.Step();
    EXPECT_FALSE(gone);
    // A new one is shown and kept once.
    engine::GameObject* h = engine::GameObject::Create("Poster");
    h->AddComponent<engine::SpriteRenderer>();
    h->AddComponent<game::SpriteRoomOnce>()->sprites = {scenetest::NamedSprite("poster")};
    world.Step();
    EXPECT_EQ(game::SpriteRoomOnce::showSpriteID, "poster2/poster/");
}

// Pieces of one room stand under one root, as a room scene builds them.
game::SpriteFurniture* Furniture(const std::vector<engine::Vector2>& points, const std::string& tag = "Furniture") {
    // The static reference outlives a test but not the object it refers to: it turns false when
    // that is destroyed, so each new world gets its own room while all pieces of one test share
    // it.
    static engine::ObjectRef<engine::GameObject> room;
    if (!room) room = engine::GameObject::Create("Room");
    engine::BuildScope scope;
    engine::GameObject* g = engine::GameObject::Create("Piece", room->transform());
    g->tag = tag;
    g->AddComponent<engine::SpriteRenderer>()->SetSprite(scenetest::NamedSprite("table", 200, 100));
    auto* f = g->AddComponent<game::SpriteFurniture>();
    f->modeSelect = Mode::Random;
    // The point comes from the loop seed, so a test can steer it: seed 2 with two points gives 2
    // mod 2 = 0, the first.
    f->modeSelectPoint = Mode::Loop;
    f->positions = points;
    return f;
}

TEST_F(DressingTest, FurnitureKeepsOffFurnitureAlreadyPlaced) {
    SpriteRoom::UpdateSeeds();
    SpriteRoom::loopSprite = 2;  // both pieces would take the first point
    game::SpriteFurniture* a = Furniture({{0, 0}, {5, 0}});
    // The step between the two pieces lets the first take its place before the second looks for a
    // free point.
    world.Step();
    game::SpriteFurniture* b = Furniture({{0, 0}, {5, 0}});
    world.Step();
    EXPECT_FLOAT_EQ(a->transform()->position().x, 0);
    EXPECT_FLOAT_EQ(b->transform()->position().x, 5);
    // A third with only the first point: no free point, it is switched off.
    game::SpriteFurniture* c = Furniture({{0.5f, 0}});
    world.Step();
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(DressingTest, APointInsideAPlacedPiecesEnlargedBoundsIsTaken) {
    // Half the width is 1 unit, or 1.05 when enlarged, so a point 1.04 away counts as covered
    // although it lies outside the plain bounds. The distance is the same from either point, so
    // the result does not depend on which one the piece takes.
    game::SpriteFurniture* a = Furniture({{0, 0}, {1.04f, 0}});
    a->useTagFurniture = false;
    world.Step();
    EXPECT_EQ(game::SpriteFurniture::usedPositionList.size(), 2u);  // 2 x 1 units, x 1.05
}

TEST_F(DressingTest, ABranchKeepsOneChildAtEachLevel) {
    engine::BuildScope* scope = new engine::BuildScope;
    engine::GameObject* g = engine::GameObject::Create("Generator");
    engine::GameObject* branch = engine::GameObject::Create("Branch", g->transform());
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* leaf = engine::GameObject::Create("Leaf" + std::to_string(i), branch->transform(), false);
        engine::GameObject::Create("Inner", leaf->transform());
    }
    engine::GameObject::Create("Single", g->transform());
    auto* gen = g->AddComponent<game::BackgroundGenerator>();
    // Ending the scope here wakes the generator with its whole tree and must come before the step.
    // The scope is on the heap so that it can end in the middle of the function.
    delete scope;
    world.Step();
    EXPECT_EQ(branch->transform()->childCount(), 1);
    EXPECT_TRUE(branch->transform()->GetChild(0)->gameObject()->activeSelf());
    // The generator's own two children both stay; the choice of one applies to the children of the
    // branch below it.
    EXPECT_EQ(g->transform()->childCount(), 2);
    (void)gen;
}

TEST_F(DressingTest, DetailOffRemovesTaggedObjectsBeforeTheParentIsCounted) {
    game::RenderDetail::tagDisabled = game::RenderDetail::DisableEvery;
    engine::GameObject* parent = engine::GameObject::Create("Props");
    int counted = -1;
    {
        engine::BuildScope scope;
        engine::GameObject::Create("Lamp", parent->transform())->AddComponent<game::RenderDetail>();
        engine::GameObject::Create("Table", parent->transform());
    }
    // Counted with no step in between: the lamp must be gone as soon as the scope ends. If it were
    // removed only at the end of a frame, a parent counting its children would still find 2.
    counted = parent->transform()->childCount();
    EXPECT_EQ(counted, 1);
    game::RenderDetail::tagDisabled.clear();
    engine::GameObject* kept = engine::GameObject::Create("Lamp", parent->transform());
    kept->AddComponent<game::RenderDetail>();
    // Clearing the switch does not bring the first lamp back; the table and the new lamp make 2.
    EXPECT_EQ(parent->transform()->childCount(), 2);
}

TEST_F(DressingTest, ARandomBackgroundClampsAStoredSkinAndARunEndForgetsEveryKey) {
    for (const char* id : {"wall", "floor"}) {
        engine::GameObject* g = engine::GameObject::Create(id);
        auto* b = g->AddComponent<game::BackgroundRandom>();
        b->ID = id;
        b->skins.resize(2);
    }
    // Stored before the first step, in which the background reads it. Valid skins are 0 and 1, and
    // the 9 is brought down to 2, the value for no skin.
    game::PrefsFile::SetInt("wall.selectedSkin", 9);
    world.Step();
    EXPECT_EQ(game::PrefsFile::GetInt("wall.selectedSkin", -1), 2);  // 2 skins: 2 means none
    // The call takes no id, yet it has to forget the keys of every background used in the run, not
    // just the last one.
    game::BackgroundRandom::ResetSkin();
    EXPECT_EQ(game::PrefsFile::GetInt("wall.selectedSkin", -1), -1);
    EXPECT_EQ(game::PrefsFile::GetInt("floor.selectedSkin", -1), -1);
}

TEST_F(DressingTest, SkyDepthSlideAndRepeatingRowFollowTheCamera) {
    engine::GameObject* camGo = engine::GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    // A half height of 5 and an aspect of 2 give a half width of 10, so at x = 20 the camera sees
    // 10 to 30 and stands midway between the walls at 0 and 40.
    cam->SetOrthographicSize(5);
    cam->SetAspect(2);
    auto* cg = camGo->AddComponent<game::CameraGame>();
    cg->leftWall = 0;
    cg->rightWall = 40;
    game::CameraGame::current = cg;

    // One sky sprite 10 units wide: it is mirrored every other level.
    engine::GameObject* skyGo = engine::GameObject::Create("Sky");
    skyGo->AddComponent<engine::SpriteRenderer>();
    auto* sky = skyGo->AddComponent<game::BackgroundMoveSky>();
    sky->skin = {scenetest::NamedSprite("sky", 1000, 100)};
    // The sky moves on one level as it starts, so 4 becomes 5. With a single sprite the level
    // alone decides the mirroring.
    game::BackgroundMoveSky::currentSkin = 4;

    engine::GameObject* far = engine::GameObject::Create("Far");
    engine::GameObject* tree = engine::GameObject::Create("Tree", far->transform());
    tree->transform()->SetLocalPosition({1, 0, 0});
    engine::GameObject* hill = engine::GameObject::Create("Hill", far->transform());
    hill->transform()->SetLocalPosition({2, -10, 0});
    // Added after its children, so both are already there when the component wakes.
    far->AddComponent<game::BackgroundObjects>();

    engine::GameObject* row = engine::GameObject::Create("Row");
    auto* rep = row->AddComponent<game::BackgroundRepeat>();
    for (float x : {2.0f, 4.0f}) {
        engine::GameObject* t = engine::GameObject::Create("Tile", row->transform());
        t->transform()->SetLocalPosition({x, 0, 0});
        auto* r = t->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(scenetest::NamedSprite("tile", 200, 100));  // 2 units wide
        rep->renders.emplace_back(r);
    }
    game::CameraGame::normalDist = 0.5f;
    camGo->transform()->SetPosition({20, 0, -10});
    world.Step(2);
    EXPECT_EQ(game::BackgroundMoveSky::currentSkin, 5);
    EXPECT_FALSE(skyGo->GetComponent<engine::SpriteRenderer>()->flipX());  // 5 / 1 is odd
    EXPECT_FLOAT_EQ(skyGo->transform()->position().x, 15);                 // halfway from 0 to 40 - 10
    EXPECT_FLOAT_EQ(tree->transform()->localPosition().x, 1 + 25);         // half of 50 at height 0
    EXPECT_FLOAT_EQ(hill->transform()->localPosition().x, 2);              // at -10 it stands
    // The row spans 0..5 (from 0); the camera's left border is 10, so both tiles jump ahead.
    EXPECT_EQ(rep->rectRender.dist, 5.0f);
    // The row is 5 long and each jump is a whole length. One jump would put the tiles at 7 and 9,
    // still left of the border at 10; two jumps, 10 units, bring them to 12 and 14 with their
    // spacing kept.
    EXPECT_FLOAT_EQ(rep->renders[0]->transform()->localPosition().x, 2 + 10);
    EXPECT_FLOAT_EQ(rep->renders[1]->transform()->localPosition().x, 4 + 10);
}

}  // namespace
