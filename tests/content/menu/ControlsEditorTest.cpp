// The control layout editor of the options and the saved layout in a level: the grid, the size
// cycle, versions and limits of a stored layout, a control moved back to its default place,
// and a drag by touch.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "content/data/LevelsData.h"
#include "content/menu/MenuFixture.h"
#include "content/scenes/LevelControlsTouch.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/MainMenu/EditorControlls.h"
#include "game/UI/ButtonsControll.h"

using namespace engine;
using game::ButtonsControll;
using game::EditorControlls;
using game::PrefsFile;
using menutest::Find;

namespace {

TEST(ControlsGrid, PositionsSnapToTenWithHalvesToTheEvenMultiple) {
    struct Row {
        float in, out;
    };
    // A half goes to the even multiple: 15 is 1.5 steps and becomes 2, giving 20, while 25 is 2.5
    // steps and also becomes 2, giving 20 again. 35 is 3.5 steps and becomes 4, giving 40.
    // Rounding halves away from zero would turn 25 into 30.
    const Row rows[] = {{23.4f, 20}, {15, 20}, {25, 20}, {35, 40}, {-15, -20}, {-26, -30}};
    for (const Row& r : rows) EXPECT_FLOAT_EQ(EditorControlls::Snap(r.in, 10), r.out) << r.in;
}

TEST(ControlsLayout, AStoredLayoutAppliesOnlyForItsVersionAndWithinTheSizeLimits) {
    TestWorld world;
    RectTransform* b = CreateUIObject("Kick", static_cast<Transform*>(nullptr));
    b->SetAnchoredPosition({-100, 95});
    // The stored keys are built from the object's name: the plain name holds the place and the
    // name with ".scale" the size. They stay the same for all the rows, so the version alone
    // decides what is applied.
    PrefsFile::SetVector3("Kick", {-300, 200, 0});
    PrefsFile::SetFloat("Kick.scale", 2);
    struct Row {
        int stored;
        int canvas;
        Vector2 at;
        float scale;
    };
    const Row rows[] = {
        {1, 1, {-300, 200}, 1.3f},  // a stored size of 2 is applied as 1.3
        {2, 1, {-100, 95}, 1.0f},   // another version: the editor's place
        {0, 1, {-100, 95}, 1.0f},   // no version stored (after a reset) reads as 0
        {0, 0, {-300, 200}, 1.3f},
    };
    for (const Row& r : rows) {
        // Each row starts from the editor's place and size. Without this, the second row, where
        // nothing may be applied, would still show the -300, 200 and 1.3 left by the first.
        b->SetAnchoredPosition({-100, 95});
        b->transform()->SetLocalScale({1, 1, 1});
        // A stored version of 0 is tested by deleting the key, not by writing 0, so the rows also
        // cover the default used for a missing key.
        if (r.stored) PrefsFile::SetInt(ButtonsControll::kVersionKey, r.stored);
        else PrefsFile::DeleteKey(ButtonsControll::kVersionKey);
        ButtonsControll::PositionButton(b, r.canvas);
        EXPECT_EQ(b->anchoredPosition().x, r.at.x) << r.stored << "/" << r.canvas;
        EXPECT_EQ(b->anchoredPosition().y, r.at.y) << r.stored << "/" << r.canvas;
        EXPECT_FLOAT_EQ(b->transform()->localScale().x, r.scale) << r.stored << "/" << r.canvas;
    }
    // The lower limit: with matching versions, a stored size of 0.2 is applied as 0.7.
    PrefsFile::SetFloat("Kick.scale", 0.2f);
    PrefsFile::SetInt(ButtonsControll::kVersionKey, 1);
    ButtonsControll::PositionButton(b, 1);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 0.7f);
    // This test has no fixture with a private folder, so it clears its keys itself or later tests
    // would read them.
    PrefsFile::DeleteAll();
}

class Editor : public menutest::MenuTest {
protected:
    // Goes the way a player does, through the options to the layout editor, with steps between the
    // presses. It returns a value, so it cannot use the ASSERT macros; callers check the result
    // for null instead.
    EditorControlls* Open(TestWorld& world) {
        EXPECT_TRUE(world.LoadScene("Menu"));
        world.Step(2);
        Find<Button>("Options")->Press();
        world.Step();
        Find<Button>("ControlsButton")->Press();
        world.Step(2);
        return FindObjectOfType<EditorControlls>(true);
    }
    // Searches the editor's own list, not the whole scene, so another object with the same name is
    // not picked up. Empty entries are skipped, and an unknown name gives null.
    static RectTransform* Area(EditorControlls* e, const std::string& name) {
        for (auto& a : e->areasButtons)
            if (a && a->gameObject()->name() == name) return a->GetComponent<RectTransform>();
        return nullptr;
    }
    // The level's control of that name, in a freshly built numbered level.
    static Vector2 LevelControlAt(TestWorld& world, const std::string& name) {
        // Loading the level replaces the menu scene, so callers copy the positions they need
        // beforehand and open the editor again afterwards. An unknown control records a failure
        // and returns a zero vector, so the caller's comparisons still run.
        EXPECT_TRUE(world.LoadScene(content::LevelsSetup().scene));
        world.Step(2);
        for (auto* layout : FindObjectsOfType<ButtonsControll>(true))
            for (auto& b : layout->buttons)
                if (b && b->gameObject()->name() == name) return b->anchoredPosition();
        ADD_FAILURE() << "no control " << name;
        return {};
    }
};

TEST_F(Editor, SevenSizePressesGoRoundToTheStartSize) {
    TestWorld world;
    EditorControlls* e = Open(world);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->gameObject()->activeSelf());
    ASSERT_EQ(e->areasButtons.size(), 7u);
    Button* resize = Find<Button>("Resize");
    // From 1.0 the size grows by 0.1 up to 1.3, then wraps to 0.7 and climbs back. That is seven
    // sizes, so the seventh press ends at 1.0 again. One size is shared by all the controls, which
    // is why each area is compared with it.
    const float sizes[] = {1.1f, 1.2f, 1.3f, 0.7f, 0.8f, 0.9f, 1.0f};
    for (float s : sizes) {
        resize->Press();
        EXPECT_NEAR(e->currentScale, s, 1e-5f);
        for (auto& a : e->areasButtons) EXPECT_NEAR(a->transform()->localScale().x, s, 1e-5f);
    }
}

TEST_F(Editor, AControlMovedBackToItsPlaceAndSavedComesBackThere) {
    TestWorld world;
    EditorControlls* e = Open(world);
    ASSERT_NE(e, nullptr);
    RectTransform* left = Area(e, "MoveLeft");
    ASSERT_NE(left, nullptr);
    const Vector2 home = left->anchoredPosition();
    // Sets the place directly, without a drag, so this test covers saving alone; 400 and 300
    // already lie on the grid.
    left->SetAnchoredPosition({400, 300});
    Find<Button>("SaveLayout")->Press();
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_TRUE(Find<game::ScreenMenu>("Options")->IsActive());
    EXPECT_EQ(PrefsFile::GetInt(ButtonsControll::kVersionKey, 0), content::kControlsLayoutVersion);
    EXPECT_EQ(PrefsFile::GetVector3("MoveLeft", {}).x, 400);
    EXPECT_FALSE(PrefsFile::HasKey("MoveRight")) << "unchanged controls are not written";

    // No scene was loaded since the save, so the editor is shown again with the same objects and
    // left is still valid.
    Find<Button>("ControlsButton")->Press();
    world.Step();
    left->SetAnchoredPosition(home);
    Find<Button>("SaveLayout")->Press();
    // A control back in its default place has its keys removed instead of the default being
    // stored. The level then falls back to its own layout, so the comparison with home also proves
    // that the editor and the level agree on the default.
    EXPECT_FALSE(PrefsFile::HasKey("MoveLeft"));
    EXPECT_FALSE(PrefsFile::HasKey("MoveLeft.scale"));
    const Vector2 inLevel = LevelControlAt(world, "MoveLeft");
    EXPECT_EQ(inLevel.x, home.x);
    EXPECT_EQ(inLevel.y, home.y);
}

TEST_F(Editor, ADraggedControlLandsOnTheGridInTheLevelAndResetForgetsIt) {
    TestWorld world;
    EditorControlls* e = Open(world);
    ASSERT_NE(e, nullptr);
    RectTransform* kick = Area(e, "StrikeLeg");
    ASSERT_NE(kick, nullptr);
    const Vector2 home = kick->anchoredPosition();
    const Vector3 p = kick->transform()->position();
    // The positions are absolute, so the second move does not add to the first: the whole drag is
    // -123, +87 from the press point. A step after each event lets the editor see press, moves and
    // release in separate frames.
    ScriptedInput::Press(1, {p.x, p.y});
    world.Step();
    ScriptedInput::Move(1, {p.x - 60, p.y + 50});
    world.Step();
    ScriptedInput::Move(1, {p.x - 123, p.y + 87});
    world.Step();
    ScriptedInput::Release(1);
    world.Step();
    // The finger moves in screen pixels and the control in canvas units, so the offset is divided
    // by the canvas scale. At a scale of 2, 123 pixels are 61.5 units, and a control starting from
    // 0 would snap to -60.
    const float k = Find<RectTransform>("Canvas")->transform()->lossyScale().x;
    const Vector2 expected{EditorControlls::Snap(home.x - 123 / k, 10), EditorControlls::Snap(home.y + 87 / k, 10)};
    // The tolerance allows a difference of one grid step from the computed place, while the
    // remainder checks below still demand an exact multiple of 10.
    EXPECT_NEAR(kick->anchoredPosition().x, expected.x, 10.01f);
    EXPECT_NEAR(kick->anchoredPosition().y, expected.y, 10.01f);
    EXPECT_EQ(std::fmod(kick->anchoredPosition().x, 10.0f), 0.0f);
    EXPECT_EQ(std::fmod(kick->anchoredPosition().y, 10.0f), 0.0f);
    EXPECT_EQ(e->idSelected, -1);
    // Copied by value, since the level is loaded before it is compared.
    const Vector2 moved = kick->anchoredPosition();
    Find<Button>("SaveLayout")->Press();
    const Vector2 inLevel = LevelControlAt(world, "StrikeLeg");
    EXPECT_EQ(inLevel.x, moved.x);
    EXPECT_EQ(inLevel.y, moved.y);

    e = Open(world);
    // Reset takes effect without a press on SaveLayout: the version and the control's key are gone
    // at once, and the open editor already shows the default place.
    Find<Button>("Reset")->Press();
    EXPECT_FALSE(PrefsFile::HasKey(ButtonsControll::kVersionKey));
    EXPECT_FALSE(PrefsFile::HasKey("StrikeLeg"));
    EXPECT_EQ(Area(e, "StrikeLeg")->anchoredPosition().x, home.x);
    const Vector2 afterReset = LevelControlAt(world, "StrikeLeg");
    EXPECT_EQ(afterReset.x, home.x);
}

}  // namespace
