// The training director: the selected types kept as a separated list matched by whole names,
// the tiles' selection, the spawner given the settings (a left-out type never released),
// invulnerability that never lets its health reach a 32-bit conversion, unlimited ammunition,
// the store's pause, and the result table when the level is left.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/TestWorld.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/MainMenu/GameResult.h"
#include "game/Weapon/WeaponCartridge.h"
#include "game/player/Player.h"
#include "game/session/ManagerZombies.h"
#include "game/session/SessionTestSupport.h"
#include "game/session/TrainingManager.h"
#include "game/session/ZombieTypeToogle.h"
#include "game/zombies/ZombieInHome.h"

using game::TrainingManager;
using game::ZombieTypeToogle;

namespace {

class Training : public ::testing::Test {
protected:
    // Settings and results are static and outlive a test, so the same clearing runs before a test
    // and again from TearDown.
    void SetUp() override {
        TrainingManager::ResetAll();
        game::GameResult::ClearParameters();
    }
    void TearDown() override {
        // The world is emptied before the statics are cleared, because destroying a level can
        // itself write results; in the other order they would outlive the test.
        engine::Engine::Get().Reset();
        SetUp();
        // The store test's last case ends with a time scale of 0, which would otherwise carry over
        // into whatever runs next.
        engine::Time::timeScale = 1;
        engine::AudioListener::pause = false;
    }
    engine::TestWorld world{4};
};

// AddTypeToList puts a separator after the last name too, so a list can be extended by plain
// appending.
TEST(TrainingList, TypesAreWholeNamesBetweenSeparators) {
    std::string list;
    TrainingManager::AddTypeToList(list, "walker");
    TrainingManager::AddTypeToList(list, "runner");
    EXPECT_EQ(list, "walker;runner;");
    struct Case {
        const char* list;
        const char* name;
        bool has;
    };
    // A match must be bounded on both sides: "walk" is followed by 'r' instead of a separator,
    // "walker" inside "clubwalker;" is preceded by 'b', and "er;run" spans a separator. The empty
    // piece after the last separator does not count as a name.
    const Case cases[] = {
        {"walker;runner;", "runner", true}, {"walker;runner;", "walk", false}, {"walker;runner;", "er;run", false},
        {"clubwalker;", "walker", false},   {"walkerrunner", "walker", false}, {"walker;", "", false},
        {"walker", "walker", true},  // a list without its last separator still names its last type
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrainingManager::ListHasType(c.list, c.name), c.has) << c.list << " / " << c.name;
}

// The settings screen's tiles: a window with three types, none chosen yet.
struct TypeWindow {
    // The pointers are borrowed from the engine's world and are good only until it is reset. The
    // same index in tiles and icons means the same type.
    TrainingManager* screen = nullptr;
    std::vector<ZombieTypeToogle*> tiles;
    std::vector<engine::Image*> icons;
};

TypeWindow MakeTypeWindow(const std::vector<std::string>& names) {
    engine::BuildScope scope;
    TypeWindow w;
    auto* root = engine::GameObject::Create("Screen");
    w.screen = root->AddComponent<TrainingManager>();
    auto* window = engine::CreateUIObject("Window", root->transform());
    auto* iconParent = engine::CreateUIObject("Icons", root->transform());
    for (const std::string& n : names) {
        // One sprite per name goes on both the tile and its icon, so a pair can be told from the
        // other pairs by it.
        auto sprite = engine::Sprite::Create(engine::Texture2D::Create(2, 2), engine::Rect(0, 0, 2, 2), {0.5f, 0.5f}, 1);
        auto* tileRt = engine::CreateUIObject(n, window);
        // The test expects this grey back as the tile's defaultColor, so it has to be set before
        // the first world step.
        tileRt->gameObject()->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.2f, 1};
        auto* tile = tileRt->gameObject()->AddComponent<ZombieTypeToogle>();
        tile->typeName = n;
        tile->icon = sprite;
        tile->text = engine::CreateUIObject("Mark", tileRt)->gameObject();
        w.tiles.push_back(tile);
        auto* icon = engine::CreateUIObject("Icon" + n, iconParent)->gameObject()->AddComponent<engine::Image>();
        icon->SetSprite(sprite);
        w.icons.push_back(icon);
    }
    // The director receives just the two parents, no list of tiles or icons; it has to reach them
    // through the hierarchy.
    w.screen->zombieTypeWindow = window->gameObject();
    w.screen->zombieTypeIconParent = iconParent->transform();
    return w;
}

// One window passes through a chain of states, and the order matters: the reload, for example,
// works on the list that the earlier close stored.
TEST_F(Training, TilesKeepTheChoiceAndNoneChosenMeansEveryType) {
    TypeWindow w = MakeTypeWindow({"walker", "club", "clubwalker"});
    world.Step();
    ZombieTypeToogle* walker = w.tiles[0];
    EXPECT_EQ(walker->defaultColor, (engine::Color{0.2f, 0.2f, 0.2f, 1})) << "taken from the background";
    EXPECT_FALSE(walker->isSelected());

    // A first visit, nothing kept: every type, and every icon shown.
    w.screen->ZombiesWindowLoad();
    EXPECT_EQ(TrainingManager::settings.listSelectedZombies, "walker;club;clubwalker;");
    for (auto* t : w.tiles) EXPECT_TRUE(t->isSelected());

    // A tap takes one out: its mark and its icon go; the list names the others whole.
    engine::PointerEventData tap;
    walker->OnPointerClick(tap);
    EXPECT_FALSE(walker->isSelected());
    EXPECT_FALSE(walker->text->activeSelf());
    // The stored list is compared after the close, with the names in tile order.
    w.screen->ZombiesWindowClose();
    EXPECT_EQ(TrainingManager::settings.listSelectedZombies, "club;clubwalker;");
    EXPECT_FALSE(w.icons[0]->gameObject()->activeSelf());
    EXPECT_TRUE(w.icons[2]->gameObject()->activeSelf());

    // Loading that list again: "walker" is not taken for a part of "clubwalker".
    for (auto* t : w.tiles) t->SetSelected(true);
    // With the tiles all switched on beforehand, a false for walker can only come from the load
    // switching it off, not from the earlier tap.
    w.screen->ZombiesWindowLoad();
    EXPECT_FALSE(walker->isSelected());
    EXPECT_TRUE(w.tiles[2]->isSelected());

    // Every type taken out: all come back.
    for (auto* t : w.tiles) t->SetSelected(false);
    // The close replaces an empty choice in both places, the stored list and the tiles, so the two
    // still agree.
    w.screen->ZombiesWindowClose();
    EXPECT_EQ(TrainingManager::settings.listSelectedZombies, "walker;club;clubwalker;");
    for (auto* t : w.tiles) EXPECT_TRUE(t->isSelected());

    // A list kept in the old joined form names no tile whole: every type again.
    TrainingManager::settings.listSelectedZombies = "clubwalker";
    // One tile is called exactly "clubwalker", so the text selects that tile alone, and the load
    // writes the list back with its closing separator.
    w.screen->ZombiesWindowLoad();
    EXPECT_EQ(TrainingManager::settings.listSelectedZombies, "clubwalker;") << "taken whole, as the one name it is";
}

// A level: a spawner of three named types on its own object, a player, the director.
struct Level {
    game::ManagerZombies* spawner = nullptr;
    game::Player* player = nullptr;
    TrainingManager* director = nullptr;
    engine::RectTransform* bar = nullptr;
};

// Settings a test wants must be in place before the first world step after this call, since that
// step is when the director hands them to the spawner and the player.
Level MakeLevel(float timeStart = 0) {
    engine::BuildScope scope;
    Level l;
    auto* sp = engine::GameObject::Create("Spawner");
    l.spawner = sp->AddComponent<game::ManagerZombies>();
    l.spawner->total = 1000;
    l.spawner->timeStart = timeStart;
    // Seven differs from the limits the tests expect afterwards (3 from the settings, 1 by
    // default), so it shows whether the director overwrote it.
    l.spawner->limitOnStage = 7;
    l.spawner->positions = {{0, 0}};
    for (const char* n : {"walker", "runner", "club"}) {
        game::ZombieWithCharacter t;
        t.name = n;
        t.priority = 1;
        t.zombie = sessiontest::Template(n);
        l.spawner->zombies.push_back(t);
    }
    l.player = sessiontest::BarePlayer(0);
    // The bar sits inside a back object because the director removes the back, and the bar goes
    // with it.
    auto* back = engine::CreateUIObject("HealthBack", static_cast<engine::Transform*>(nullptr));
    l.bar = engine::CreateUIObject("Health", back);
    l.bar->gameObject()->AddComponent<engine::Image>();
    l.player->displayHealth = l.bar;
    auto* d = engine::GameObject::Create("Director");
    l.director = d->AddComponent<TrainingManager>();
    l.director->manager = l.spawner;
    l.director->sceneGameOver = "Menu";
    return l;
}

// Checks the weights the director computes and then the draws made from them, with a fresh level
// for each list.
TEST_F(Training, TheSpawnerTakesTheSettingsAndALeftOutTypeNeverComes) {
    struct Case {
        std::string list;
        std::vector<float> priority;
    };
    // The chosen types share 1000 in whole parts and the remainder goes to the first: 1000 / 3 is
    // 333 with 1 left, giving 334, 333, 333. Two types get 500 apiece, and a left-out type gets 0.
    const Case cases[] = {
        {"", {334, 333, 333}},              // every type
        {"runner;", {0, 1000, 0}},          // the first type left out
        {"walker;club;", {500, 0, 500}},    // the middle one
        {"walkerrunner", {334, 333, 333}},  // names no type whole: every type, not none
    };
    for (const Case& c : cases) {
        TrainingManager::settings = {2.5f, 3, false, false, c.list};
        // A timeStart of 1 second is far longer than the single step below, so the release timer
        // must still be negative when it is read.
        Level l = MakeLevel(1);
        world.Step();
        std::vector<float> got;
        for (auto& z : l.spawner->zombies) got.push_back(z.priority);
        EXPECT_EQ(got, c.priority) << c.list;
        EXPECT_EQ(l.spawner->limitOnStage, 3);
        EXPECT_FLOAT_EQ(l.spawner->intervalOnce, 2.5f);
        EXPECT_LT(l.spawner->timerAdd, 0) << "the first zombie after timeStart";
        // If runner kept a third of the weight, missing it in 300 draws would have a chance of
        // (2/3)^300, practically none, so the loop exposes a wrong weight without a fixed random
        // seed.
        for (int i = 0; i < 300; ++i) {
            const engine::Prefab* tpl = l.spawner->DrawTemplate();
            ASSERT_NE(tpl, nullptr);
            if (c.list == "runner;") {
                ASSERT_EQ(tpl->name, "runner");
            }
            if (c.list == "walker;club;") {
                ASSERT_NE(tpl->name, "runner");
            }
        }
        // Without this the previous case's spawner and director would go on running beside the new
        // ones.
        engine::Engine::Get().Reset();
    }
}

// Nothing is set here, so the values come from ResetAll: they replace the spawner's own limit of 7
// with 1.
TEST_F(Training, DefaultSettingsReleaseEveryTypeOneAtATimeWithoutAPause) {
    Level l = MakeLevel(0);
    world.Step(3);
    EXPECT_EQ(l.spawner->limitOnStage, 1);
    EXPECT_FLOAT_EQ(l.spawner->intervalOnce, 0);
    for (auto& z : l.spawner->zombies) EXPECT_GT(z.priority, 0) << z.name;
}

TEST_F(Training, InvulnerableHealthIsRefilledAndNeverCarriedOnAs2To31) {
    TrainingManager::settings.godMode = true;
    TrainingManager::settings.infiniteAmmo = true;
    Level l = MakeLevel();
    // The reference is taken before the step because the step destroys the back object; afterwards
    // l.bar may no longer be followed, while the reference just turns false.
    engine::ObjectRef<engine::GameObject> back(l.bar->transform()->parent()->gameObject());
    world.Step(2);
    game::Player* p = l.player;
    EXPECT_FALSE(back) << "the health bar is gone";
    EXPECT_FALSE(p->displayHealth);
    // 2147483648 is 2^31, one more than the largest signed 32-bit integer, yet a float holds it
    // exactly, so plain equality works.
    EXPECT_EQ(p->startHealth, 2147483648.0f);
    EXPECT_EQ(p->recoveryHealth, 2147483648.0f);
    EXPECT_TRUE(p->infiniteAmmo);
    EXPECT_TRUE(game::WeaponCartridge::infiniteAmmo);
    // As a child of the player, the director is destroyed along with it, which is how the results
    // get written further down.
    EXPECT_EQ(l.director->transform()->parent(), p->transform()) << "the director follows the player";

    // Just below 2^31 neighbouring floats are 128 apart, so a loss of 7 would not show in the
    // health; damageCount makes the strike visible, and the next step clears it.
    p->StrikeZombie(7);
    EXPECT_EQ(game::Player::damageCount, 7);
    world.Step();
    EXPECT_EQ(game::Player::damageCount, 0);
    EXPECT_EQ(p->health(), p->startHealth);
    EXPECT_FALSE(p->isDead);

    // Leaving the level: the player's own figures come back before its state is carried on.
    p->AddScoresHits(12.75f, 100);
    game::ZombieInHome::kills = 4;
    engine::ObjectRef<game::Player> ref(p);
    // Destroy takes effect during the following step, so the step must come before the static
    // figures are read.
    engine::Object::Destroy(p->gameObject());
    world.Step();
    ASSERT_FALSE(ref);
    EXPECT_EQ(game::Player::currentHealth, 10) << "not 2^31, which no 32-bit integer holds";
    const auto* score = game::GameResult::Find("scoresTraining");
    ASSERT_NE(score, nullptr);
    // 12.75 is reported as 12: the fraction is cut off, where rounding would give 13.
    EXPECT_EQ(score->value, "12");
    ASSERT_NE(game::GameResult::Find("kills"), nullptr);
    EXPECT_EQ(game::GameResult::Find("kills")->value, "4");
    // Only the entry's presence is checked, as its value depends on the time played.
    ASSERT_NE(game::GameResult::Find("timeTraining"), nullptr);
}

TEST_F(Training, ADeathLeavesForTheGameOverSceneFiveSecondsLaterWithTheResult) {
    // This is a reference to a running counter, so later reads see new loads; the test compares
    // with the count taken beforehand instead of assuming zero.
    int& loads = sessiontest::SceneLoads("TrainingOver");
    const int before = loads;
    Level l = MakeLevel();
    l.director->sceneGameOver = "TrainingOver";
    world.Step();
    ASSERT_TRUE(game::Player::listenersDeath);
    // The director installs this static callback during the step above, so calling it stands for a
    // death without having to wear the player's health down.
    game::Player::listenersDeath();
    // 4.9 seconds and then 0.2 more bracket the five-second delay with 0.1 on either side.
    world.StepSeconds(4.9f);
    EXPECT_EQ(loads, before);
    world.StepSeconds(0.2f);
    EXPECT_EQ(loads, before + 1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "TrainingOver");
    ASSERT_NE(game::GameResult::Find("scoresTraining"), nullptr);
    EXPECT_EQ(game::GameResult::Find("scoresTraining")->value, "0");
    EXPECT_EQ(game::GameResult::Find("kills")->value, "0");
}

TEST_F(Training, TheStoresPauseHoldsTheGameAndRestoresWhatWasThere) {
    Level l = MakeLevel();
    world.Step();
    struct Case {
        float timeScale;
        bool audioPaused;
    };
    // The cases are a running game, slow motion with the sound already paused, and a game already
    // stopped.
    for (Case c : {Case{1, false}, Case{0.5f, true}, Case{0, false}}) {
        engine::Time::timeScale = c.timeScale;
        engine::AudioListener::pause = c.audioPaused;
        l.director->OnStoreOpened();
        EXPECT_EQ(engine::Time::timeScale, 0);
        // Opening pauses the sound only if time was running: a scale of 0 with sound on leaves the
        // sound on, while 1 or 0.5 gives true.
        EXPECT_EQ(engine::AudioListener::pause, c.timeScale != 0 || c.audioPaused);
        // Closing puts back the saved values, not fixed ones: 0.5 returns as 0.5 and sound that
        // was paused stays paused.
        l.director->OnStoreClosed();
        EXPECT_EQ(engine::Time::timeScale, c.timeScale) << "opened while already paused: stays paused";
        EXPECT_EQ(engine::AudioListener::pause, c.audioPaused);
    }
}

}  // namespace
