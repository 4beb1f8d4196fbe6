// The result table, the result screen, the loss panel and single result values.
#include "game/MainMenu/GameResult.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace {

using game::GameResult;

// The content given here is the label that stands in the object before a screen runs. The tests
// pass a prefix such as "Score:" and later compare it with the joined line.
engine::Text* MakeText(const char* name, engine::RectTransform* parent, const std::string& content) {
    auto* rt = engine::CreateUIObject(name, parent);
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->SetText(content);
    return t;
}

// The result table is static and outlives a test, so it is cleared on both sides of each one. The
// world is a member: it exists before SetUp runs and is destroyed after TearDown, so the second
// clear happens while the test's objects may still be alive.
class GameResultTest : public ::testing::Test {
protected:
    void SetUp() override { GameResult::ClearParameters(); }
    void TearDown() override { GameResult::ClearParameters(); }
    engine::TestWorld world;
};

TEST_F(GameResultTest, EleventhNameIsDroppedAndANameIsRewrittenInPlace) {
    // Names n0 to n9 take the ten places in order. The name after them finds no room and is
    // dropped without an error, so looking it up gives null.
    for (int i = 0; i < 10; ++i) GameResult::SetParametr("n" + std::to_string(i), i);
    GameResult::SetParametr("kills", 7);
    EXPECT_EQ(GameResult::Find("kills"), nullptr);
    GameResult::SetParametr("n3", "rewritten");
    EXPECT_EQ(GameResult::parameters[3].value, "rewritten");
    // Resetting empties the entry at index 1 and moves no other entry up. The next new name
    // therefore lands at index 1, not at the end.
    GameResult::ResetParametr("n1");
    GameResult::SetParametr("kills", 0.5f, " pts");
    EXPECT_EQ(GameResult::parameters[1].name, "kills") << "an emptied entry is taken by the next write";
    // Value and unit are kept apart: 0.5f is stored as "0.5" and the unit brings its own leading
    // blank, so joining them gives "0.5 pts".
    EXPECT_EQ(GameResult::parameters[1].value + GameResult::parameters[1].unit, "0.5 pts");
}

TEST_F(GameResultTest, DurationTextsInBothLanguages) {
    // 3725 s is 1 h, 2 min and 5 s. Once there is an hour the seconds are left out, and the blank
    // after the last part stays in the text.
    EXPECT_EQ(GameResult::FullTime(3725, false), "1 h. 2 min. ");
    EXPECT_EQ(GameResult::FullTime(65, false), "1 min. 5 sec.");
    // With exactly 3600 s the minutes are zero and their part is left out altogether, not written
    // as 0.
    EXPECT_EQ(GameResult::FullTime(3600, true), "1 ч. ");
    EXPECT_EQ(GameResult::FullTime(125, true), "2 мин. 5 cек.");
}

TEST_F(GameResultTest, HasResultFollowsTheDisplaySlots) {
    // With fullHit each slot needs its entry, so two entries for three slots fail. Without it one
    // match is enough, and a screen with no slots counts as having a result even over an empty
    // table.
    struct Case {
        std::vector<const char*> table, slots;
        bool fullHit, expected;
    } cases[] = {
        {{"scores", "kills"}, {"scores", "kills", "lastWave"}, true, false},
        {{"scores", "kills", "lastWave"}, {"scores", "kills", "lastWave"}, true, true},
        {{"scores"}, {"scores", "kills"}, false, true},
        {{}, {}, false, true},
        {{}, {"scores"}, false, false},
    };
    for (const auto& c : cases) {
        GameResult::ClearParameters();
        for (const char* n : c.table) GameResult::SetParametr(n, "1");
        auto* go = engine::GameObject::Create("Result");
        auto* r = go->AddComponent<GameResult>();
        r->showFullHit = c.fullHit;
        // The slots get no text object, so HasResult is judged by the names alone. It is also
        // asked before the world has stepped.
        for (const char* n : c.slots) r->displayParameters.push_back({n, "", "", false, {}});
        EXPECT_EQ(r->HasResult(), c.expected) << c.table.size() << " entries, " << c.slots.size() << " slots";
        engine::Object::Destroy(go);
        world.Step();
    }
}

TEST_F(GameResultTest, TheScreenShowsItsSlotsAndHideClearsTheTable) {
    GameResult::SetParametr("scores", 120.5f);
    GameResult::SetParametr("kills", 7);
    auto* container = engine::CreateUIObject("ResultScreen", static_cast<engine::Transform*>(nullptr));
    auto* r = container->gameObject()->AddComponent<GameResult>();
    r->container = container->gameObject();
    engine::Text* score = MakeText("Score", container, "Score:");
    engine::Text* kills = MakeText("Kills", container, "Kills: ");
    engine::Text* wave = MakeText("Wave", container, "Wave");
    engine::Text* bare = MakeText("Bare", container, "ignored");
    // The flag before the text object says whether the label is kept. With true the value follows
    // the label, with a blank put in if needed: "Score:" and 120.5 give "Score: 120.5". With false
    // the value replaces the label. Two slots may read one entry, as both "kills" slots do.
    r->displayParameters = {{"scores", "", "", true, score},
                            {"kills", "", "", true, kills},
                            {"lastWave", "", "", true, wave},
                            {"kills", "", "", false, bare}};
    auto* closeGo = engine::CreateUIObject("Close", container);
    r->buttonClose = closeGo->gameObject()->AddComponent<engine::Button>();
    int shows = 0;
    // Counts the event over both steps below, so a screen that announced itself on each step would
    // fail.
    r->show.Add([&] { ++shows; });
    world.Step(2);
    EXPECT_TRUE(r->isShowed);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(score->text(), "Score: 120.5");
    EXPECT_EQ(kills->text(), "Kills: 7") << "a label ending in a blank gets no second one";
    EXPECT_FALSE(wave->gameObject()->activeSelf()) << "no entry, no text";
    EXPECT_EQ(bare->text(), "7");
    // The test attaches no listener to this button; the screen did so while starting. The step
    // afterwards lets the removal take effect before the object is looked up by name.
    r->buttonClose->onClick.Invoke();
    world.Step();
    EXPECT_TRUE(GameResult::parameters[0].IsEmpty());
    EXPECT_EQ(engine::GameObject::Find("ResultScreen"), nullptr);
}

TEST_F(GameResultTest, AScreenWithoutItsEntriesGoes) {
    GameResult::SetParametr("scores", 1);
    auto* container = engine::CreateUIObject("ResultScreen", static_cast<engine::Transform*>(nullptr));
    auto* r = container->gameObject()->AddComponent<GameResult>();
    r->container = container->gameObject();
    // One of the two slots below has no entry, which is too few under this flag, so the screen
    // removes itself instead of showing a partial result.
    r->showFullHit = true;
    r->displayParameters = {{"scores", "", "", false, MakeText("S", container, "")},
                            {"lastWave", "", "", false, MakeText("W", container, "")}};
    world.Step(2);
    EXPECT_EQ(engine::GameObject::Find("ResultScreen"), nullptr);
    EXPECT_TRUE(GameResult::parameters[0].IsEmpty()) << "destroying the screen clears the table";
}

TEST_F(GameResultTest, LossPanelShowsWeaponsMoneyAndAmmunition) {
    auto tex = std::make_shared<engine::Texture2D>(4, 4);
    auto sprite = engine::Sprite::Create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}, 100);
    game::GameResultWeapon::lostAmmoSource = [sprite] {
        return std::vector<game::LostAmmoRecord>{{"ammo9", sprite, 30}, {"ammoNone", sprite, 0}, {"shells", sprite, 4}};
    };
    // Finish asks the source for its records at once and drops those with a count of 0, so three
    // records leave two. The null is the backup weapon's sprite.
    game::GameResultWeapon::Finish(sprite, nullptr, 250);
    // The source is static, so it is taken away again. The panel does not need it later, as it
    // shows the list Finish has already collected.
    game::GameResultWeapon::lostAmmoSource = nullptr;
    ASSERT_EQ(game::GameResultWeapon::lostAmmo.size(), 2u);

    GameResult::SetParametr("scores", 1);
    auto* canvas = engine::CreateUIObject("Canvas", static_cast<engine::Transform*>(nullptr));
    auto* screen = engine::CreateUIObject("ResultScreen", canvas);
    auto* r = screen->gameObject()->AddComponent<GameResult>();
    r->container = screen->gameObject();
    auto* showGo = engine::CreateUIObject("ShowLosses", screen);
    auto* showButton = showGo->gameObject()->AddComponent<engine::Button>();
    auto* panelRt = engine::CreateUIObject("Losses", canvas);
    auto* panel = panelRt->gameObject()->AddComponent<game::GameResultWeapon>();
    panel->buttonShow = showButton;
    panel->mainWeapon = engine::CreateUIObject("Main", panelRt)->gameObject()->AddComponent<engine::Image>();
    panel->backupWeapon = engine::CreateUIObject("Backup", panelRt)->gameObject()->AddComponent<engine::Image>();
    panel->money = MakeText("Money", panelRt, "");
    auto* list = engine::CreateUIObject("List", panelRt);
    panel->cartrigeParentList = list->transform();
    // The template hangs under the panel and not under the list, so the list's children are just
    // the rows made from it.
    auto* element = engine::CreateUIObject("Element", panelRt);
    element->gameObject()->AddComponent<engine::Image>();
    MakeText("Count", element, "");
    element->gameObject()->SetActive(false);
    panel->elementTemplate = element->gameObject();
    panel->Awake();  // finds the screen, which exists now
    world.Step(2);
    EXPECT_FALSE(panelRt->gameObject()->activeSelf()) << "hidden until asked for";
    showButton->onClick.Invoke();
    EXPECT_TRUE(panelRt->gameObject()->activeSelf());
    EXPECT_EQ(panel->money->text(), "$250");
    EXPECT_TRUE(panel->mainWeapon->enabled());
    // Finish was given no backup sprite, so that image is switched off instead of being drawn
    // empty.
    EXPECT_FALSE(panel->backupWeapon->enabled());
    // There is one row per record kept, in the source's order. Each is named after the record's id
    // and shows the count as a loss: 30 becomes "-30".
    ASSERT_EQ(list->transform()->childCount(), 2);
    EXPECT_EQ(list->transform()->GetChild(0)->gameObject()->name(), "ammo9");
    EXPECT_EQ(list->transform()->GetChild(0)->gameObject()->GetComponentInChildren<engine::Text>()->text(), "-30");
    EXPECT_EQ(list->transform()->GetChild(1)->gameObject()->GetComponentInChildren<engine::Text>()->text(), "-4");
    panel->Hide();
    world.Step();
    // Hiding also resets the static loss values, so they do not carry over to a later panel.
    EXPECT_EQ(game::GameResultWeapon::lostMoney, 0);
    EXPECT_EQ(game::GameResultWeapon::mainSprite, nullptr);
}

TEST_F(GameResultTest, ASingleValueWithResetIsShownOnce) {
    GameResult::SetParametr("lastWave", 4);
    // With title the label is kept in front of the value; with reset the entry is removed from the
    // table once it has been shown.
    auto make = [&](const char* label, bool title) {
        auto* rt = engine::CreateUIObject("Var", static_cast<engine::Transform*>(nullptr));
        auto* v = rt->gameObject()->AddComponent<game::GameResultVariable>();
        v->text = rt->gameObject()->AddComponent<engine::Text>();
        v->text->SetText(label);
        v->nameVariable = "lastWave";
        v->title = title;
        v->reset = true;
        return v;
    };
    auto* first = make("Wave ", true);
    world.Step(2);
    EXPECT_EQ(first->text->text(), "Wave 4");
    // This one starts after the first has consumed the entry. It finds nothing to show and keeps
    // its own label.
    auto* second = make("-", false);
    world.Step(2);
    EXPECT_EQ(second->text->text(), "-") << "the entry was consumed";
    EXPECT_EQ(GameResult::Find("lastWave"), nullptr);
}

}  // namespace
