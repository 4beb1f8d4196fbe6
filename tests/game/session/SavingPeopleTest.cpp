// The saving-people director and its persons: who counts as saved, the death zoom and the
// close 3 s of real time after a death (started once), no result with nobody saved, the
// result table of the mode, the lives rule, the weak director handle, the outfit draw and
// the muzzle test.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/Highscores/SendHighscores.h"
#include "game/MainMenu/GamePause.h"
#include "game/MainMenu/GameResult.h"
#include "game/Scene/SceneState.h"
#include "game/Weapon/WeaponHandBase.h"
#include "game/player/CameraGame.h"
#include "game/session/AliveDoctorBehaviour.h"
#include "game/session/AlivePerson.h"
#include "game/session/GameSavingPeople.h"
#include "game/session/ManagerZombies.h"
#include "game/session/SessionTestSupport.h"
#include "game/session/SettingsStartGame.h"

using engine::Time;
using game::AliveDoctorBehaviour;
using game::GameSavingPeople;
using game::SettingsStartGame;
using game::ZombieInHome;

namespace {

// Fixture of the saving-people tests. Level builds a fresh scene with camera, HUD canvas, player
// and director, and Person adds somebody to save. Run state, scene state, results and the time
// scale are static and outlast a scene, so a test that builds several levels clears them itself
// between two of them, unless the run has to carry over.
class SavingPeopleTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStartGame::ResetRun();
        game::ResetSceneState();
        game::GameResult::ClearParameters();
        Time::timeScale = 1;
    }
    // Runs SetUp a second time so that slow motion, a half-finished run or a recorded result does
    // not leak into the next test. The world is a member and is destroyed after this, so the reset
    // happens while the scene still stands.
    void TearDown() override {
        SetUp();
        game::SendHighscores::ExitGameMode();
    }

    // Camera at x 0 with a half width of 10, the player at `playerX`, the director with one
    // spawner holding `total` zombies to come; one frame run so everything has started.
    GameSavingPeople* Level(float playerX = 0, int total = 3) {
        {
            // The scope holds back the waking of the new objects until it closes. The camera
            // walls, the spawner's total and the director's scene names are therefore set before
            // any component reads them.
            engine::BuildScope scope;
            engine::GameObject* cam = engine::GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->transform()->SetPosition({0, 4.6f, -10});
            cam->AddComponent<engine::Camera>()->SetOrthographicSize(5.62f);
            auto* cg = cam->AddComponent<game::CameraGame>();
            cg->leftWall = -100;
            cg->rightWall = 100;
            cg->width = 10;
            engine::GameObject* ui = engine::GameObject::Create("Canvas");
            ui->AddComponent<engine::Canvas>();
            player = sessiontest::BarePlayer(playerX);
            engine::GameObject* d = engine::GameObject::Create("Director");
            d->AddComponent<game::ManagerZombies>()->total = total;
            director = d->AddComponent<GameSavingPeople>();
            // SceneLoads is called here for its side effect of registering the scene. Its count
            // starts at 0 and just grows, so the condition holds and the name is used.
            director->sceneComplete = sessiontest::SceneLoads("PeopleDone") >= 0 ? "PeopleDone" : "";
            director->sceneReplay = sessiontest::SceneLoads("PeopleAgain") >= 0 ? "PeopleAgain" : "";
        }
        // The scope has closed by now; this frame lets the components start before a test touches
        // the director or its list of spawners.
        world.Step();
        return director;
    }

    // A standing person (no steps of its own) at x.
    AliveDoctorBehaviour* Person(float x) {
        // When a caller has a scope of its own open, as the outfit and muzzle tests do, the person
        // waits for that outer scope and can still be given parts and settings.
        engine::BuildScope scope;
        engine::GameObject* g = engine::GameObject::Create("Person");
        g->transform()->SetPosition({x, 0, 0});
        auto* b = g->AddComponent<AliveDoctorBehaviour>();
        g->AddComponent<ZombieInHome>();
        return b;
    }

    // Seed 1 and a frame of 0.05 s. The step counts in the tests rest on that length: 20 steps are
    // one second, 60 steps are the 3 s of the close.
    engine::TestWorld world{1, 0.05f};
    // Both pointers are set by Level and point into the current scene. After an engine reset they
    // are stale until Level is called again.
    game::Player* player = nullptr;
    GameSavingPeople* director = nullptr;
};

// The first case meets all the conditions and the others break one each. Being 1.5 beyond the edge
// is not enough and 2.5 is, which puts the margin of 2 between them.
TEST_F(SavingPeopleTest, APersonIsSavedOnlyBeyondTheViewsLeftEdgeLeftOfTheLivingPlayer) {
    struct Case {
        float personX, playerX;
        bool playerDead;
        int saved;
    } cases[] = {
        {-12.5f, 0, false, 1},    // 2.5 beyond the view's edge at -10
        {-11.5f, 0, false, 0},    // beyond the edge, but by less than 2
        {-12.5f, 0, true, 0},     // the player is dead
        {-12.5f, -14, false, 0},  // right of the player
    };
    for (const Case& c : cases) {
        GameSavingPeople* d = Level(c.playerX);
        player->isDead = c.playerDead;
        // A weak handle, because a saved person is destroyed during the steps below and a raw
        // pointer could not be asked whether it is still there.
        engine::ObjectRef<AliveDoctorBehaviour> person(Person(c.personX));
        world.Step(2);
        EXPECT_EQ(d->numAliveScores, c.saved) << c.personX << " " << c.playerX;
        EXPECT_EQ(static_cast<bool>(person), c.saved == 0) << "a saved person leaves the scene";
        // Drops this case's scene, then clears the statics, so the next case starts with no saved
        // person and a living player.
        engine::Engine::Get().Reset();
        SetUp();
    }
}

TEST_F(SavingPeopleTest, APersonsDeathZoomsInSlowMotionAndClosesTheLevelThreeRealSecondsLater) {
    GameSavingPeople* d = Level();
    // The load counts live as long as the test program and other tests raise them too, so the test
    // compares with the count at its start and not with zero.
    const int loads = sessiontest::SceneLoads("PeopleDone");
    AliveDoctorBehaviour* person = Person(4);
    world.Step();
    person->doctor->Death();
    // No frame runs between the death and these four checks: the director notes the dead person,
    // hides the HUD and stops camera and spawner inside the Death call itself.
    EXPECT_EQ(d->deadPerson.get(), person->doctor.get());
    EXPECT_FALSE(engine::FindObjectOfType<engine::Canvas>(true)->enabled()) << "the HUD hides";
    EXPECT_FALSE(game::CameraGame::current->enabled()) << "the camera stops following";
    EXPECT_FALSE(d->managers[0]->enabled()) << "the spawner stops";
    // 31 steps of 0.05 s make 1.55 s of unscaled time. By then the zoom has finished: the size
    // went from 5.62 to 4.5 and the camera from x 0 to the person's x of 4.
    world.Step(31);  // over 1.5 s of real time
    EXPECT_FLOAT_EQ(Time::timeScale, 0.25f);
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize(), 4.5f);
    EXPECT_NEAR(engine::Camera::main()->transform()->position().x, 4, 1e-4f);
    // 31 + 28 steps are 2.95 s, just short of the close, and two more make 3.05 s. On the slowed
    // clock, at a quarter of the speed, the close would still be far off.
    world.Step(28);  // 2.95 s
    EXPECT_EQ(sessiontest::SceneLoads("PeopleDone"), loads);
    world.Step(2);
    EXPECT_EQ(sessiontest::SceneLoads("PeopleDone"), loads + 1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f) << "the time scale is put back";
}

TEST_F(SavingPeopleTest, ALaterDeathNeitherRestartsTheCloseNorZooms) {
    GameSavingPeople* d = Level();
    const int loads = sessiontest::SceneLoads("PeopleDone");
    AliveDoctorBehaviour* first = Person(4);
    AliveDoctorBehaviour* second = Person(6);
    world.Step();
    // The first death starts the 3 s. Two seconds later the player and a second person die as
    // well.
    first->doctor->Death();
    world.Step(40);  // 2 s
    // The flag is set before the listeners are called, so whoever listens already finds a dead
    // player.
    player->isDead = true;
    game::Player::listenersDeath();
    second->doctor->Death();
    EXPECT_EQ(d->deadPerson.get(), first->doctor.get());
    // 40 + 21 steps are 3.05 s after the first death but 1.05 s after the later ones. A restarted
    // timer would not have loaded the scene yet, and a second timer must not load it twice.
    world.Step(21);  // 3.05 s after the first death
    EXPECT_EQ(sessiontest::SceneLoads("PeopleDone"), loads + 1);
}

TEST_F(SavingPeopleTest, APersonWhoDiesAfterThePlayerStartsNoZoom) {
    GameSavingPeople* d = Level();
    AliveDoctorBehaviour* person = Person(4);
    world.Step();
    // Here the order is turned round: the player is dead first, so the director takes no dead
    // person, the time scale stays at 1 and the HUD stays visible.
    player->isDead = true;
    game::Player::listenersDeath();
    person->doctor->Death();
    EXPECT_EQ(d->deadPerson.get(), nullptr);
    world.Step(10);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(engine::FindObjectOfType<engine::Canvas>(true)->enabled());
}

TEST_F(SavingPeopleTest, WithNobodySavedNoEndingRecordsAResult) {
    // The three endings are the player's death (0), a level with nothing left to release (1) and
    // leaving for the menu (2).
    for (int ending = 0; ending < 3; ++ending) {
        SettingsStartGame::gameMode = "people";
        // Ending 1 needs a spawner with no zombies to come; the other two keep the usual three, so
        // that completion does not get in first.
        Level(0, ending == 1 ? 0 : 3);
        if (ending == 0) game::Player::listenersDeath();
        if (ending == 1) world.StepSeconds(10.1f);  // nothing left: the completion
        if (ending == 2) game::GamePause::onExitToMenu.Invoke();
        // 3.1 s is just past the close of 3 s. The completion is given 8 s more after its first
        // 10.1 s.
        world.StepSeconds(ending == 1 ? 8 : 3.1f);
        // Ending a run sets the mode to NONE, as the next test shows, so an unchanged mode means
        // that the ending did not go through.
        EXPECT_EQ(SettingsStartGame::gameMode, "people") << "ending " << ending << ": the run was not ended";
        EXPECT_EQ(game::GameResult::Find("scores"), nullptr) << "ending " << ending;
        engine::Engine::Get().Reset();
        SetUp();
    }
}

TEST_F(SavingPeopleTest, TheSavedCountIsTheResultOfTheModeInTheResultTable) {
    SettingsStartGame::gameMode = "people";
    SettingsStartGame::idFormHigscores = "people";
    // The mode is started by hand because no start screen runs in this test; the result and its
    // score are read back from SendHighscores at the end.
    game::SendHighscores::StartGameMode("people");
    GameSavingPeople* d = Level();
    // Two saves are reported straight to the director, without any person in the scene. The score
    // must therefore be 2 while kills and corridor stay at 0.
    d->OnSavedPerson();
    d->OnSavedPerson();
    d->LoadScene();
    d->LoadScene();  // the title's end after the close timer: recorded once
    ASSERT_NE(game::GameResult::Find("scores"), nullptr);
    EXPECT_EQ(game::GameResult::Find("scores")->value, "2");
    ASSERT_NE(game::GameResult::Find("kills"), nullptr);
    EXPECT_EQ(game::GameResult::Find("kills")->value, "0");
    ASSERT_NE(game::GameResult::Find("corridor"), nullptr);
    EXPECT_EQ(game::GameResult::Find("corridor")->value, "0");
    ASSERT_NE(game::GameResult::Find("people"), nullptr);
    EXPECT_NE(game::GameResult::Find("timeLives"), nullptr);
    EXPECT_EQ(SettingsStartGame::gameMode, SettingsStartGame::NONE);
    EXPECT_TRUE(game::SendHighscores::HasResult());
    EXPECT_FLOAT_EQ(game::SendHighscores::scores(), 2);
}

TEST_F(SavingPeopleTest, ALostLifeReplaysFromTheStartScreenAndTheLastOneEndsTheRun) {
    const int again = sessiontest::SceneLoads("PeopleAgain"), done = sessiontest::SceneLoads("PeopleDone");
    SettingsStartGame::gameMode = "people";
    SettingsStartGame::playerHasLives = true;
    SettingsStartGame::numLives = 2;
    // With two lives the first pass goes from 2 to 1 and loads the replay scene; the second goes
    // from 1 to 0, loads the closing scene and ends the run.
    for (int life = 0; life < 2; ++life) {
        GameSavingPeople* d = Level();
        d->OnSavedPerson();
        d->LoadScene();
        // The load asked for by LoadScene is given a frame to happen before the reset throws the
        // scene away.
        world.Step();
        engine::Engine::Get().Reset();
        // SetUp is left out here on purpose, since the mode and the remaining lives must reach the
        // second pass. The director handle is cleared by hand instead.
        game::GameSavingPeople::scene = nullptr;
    }
    EXPECT_EQ(sessiontest::SceneLoads("PeopleAgain"), again + 1) << "the first death keeps the run";
    EXPECT_EQ(sessiontest::SceneLoads("PeopleDone"), done + 1) << "the last ends it";
    EXPECT_EQ(SettingsStartGame::numLives, 0);
    EXPECT_EQ(SettingsStartGame::gameMode, SettingsStartGame::NONE);
}

TEST_F(SavingPeopleTest, TheDirectorHandleGoesWithItsDirector) {
    engine::ObjectRef<GameSavingPeople> d(Level());
    EXPECT_EQ(GameSavingPeople::scene.get(), d.get());
    // The static handle must not keep a destroyed director reachable. The step lets the
    // destruction take effect before the handle is read.
    engine::Object::Destroy(d->gameObject());
    world.Step();
    EXPECT_EQ(GameSavingPeople::scene.get(), nullptr);
}

// Makes a new sprite at every call, so comparing pointers is enough to tell one variant from
// another.
engine::SpritePtr Pixel(const std::string& name) {
    auto tex = engine::Texture2D::Create(4, 4, engine::TextureFormat::RGBA32, false, name);
    auto s = engine::Sprite::Create(tex, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100, 0, engine::SpriteMeshType::FullRect);
    s->SetName(name);
    return s;
}

TEST_F(SavingPeopleTest, OneDrawDressesEveryPartAndAnEntryWithoutVariantsChangesNothing) {
    Level();
    std::vector<engine::SpritePtr> coats, legs;
    for (int i = 0; i < 3; ++i) coats.push_back(Pixel("coat" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) legs.push_back(Pixel("legs" + std::to_string(i)));
    const engine::SpritePtr shoe = Pixel("shoe");
    AliveDoctorBehaviour* b = nullptr;
    engine::SpriteRenderer *coat = nullptr, *leg = nullptr, *foot = nullptr;
    {
        // Keeps the person from waking until its three parts and the table of variants are in
        // place, because the draw happens when the person starts.
        engine::BuildScope scope;
        b = Person(30);
        auto part = [&](const engine::SpritePtr& s) {
            auto* r = engine::GameObject::Create("part", b->transform())->AddComponent<engine::SpriteRenderer>();
            r->SetSprite(s);
            return r;
        };
        coat = part(coats[0]);
        leg = part(legs[0]);
        foot = part(shoe);
        // An entry holds the sprite to look for and its variants. The shoe has none, so its
        // renderer must keep the sprite it has.
        b->randomSprites = {{coats[0], coats, 0}, {legs[0], legs, 0}, {shoe, {}, 0}};
    }
    world.Step();
    // The index of the drawn variant is found by comparing sprites, and -1 means that none
    // matched. Equal indices mean that coat1 comes with legs1 and never with legs2.
    int c = -1, l = -1;
    for (int i = 0; i < 3; ++i) {
        if (coat->sprite() == coats[static_cast<size_t>(i)]) c = i;
        if (leg->sprite() == legs[static_cast<size_t>(i)]) l = i;
    }
    EXPECT_NE(c, -1);
    EXPECT_EQ(c, l) << "one outfit";
    EXPECT_EQ(foot->sprite(), shoe);
    EXPECT_EQ(b->renders.size(), 3u);
}

TEST_F(SavingPeopleTest, TheMuzzleIsMeasuredOnceAndAPersonPastItCannotBeHit) {
    Level();
    // The weapon's sprite is 40 px wide with its pivot at 10 px: the muzzle 0.3 right of it.
    engine::GameObject* w = engine::GameObject::Create("rifle", player->transform());
    w->transform()->SetPosition({1, 1, 0});
    auto tex = engine::Texture2D::Create(40, 8, engine::TextureFormat::RGBA32, false, "rifle");
    w->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create(
        tex, engine::Rect(0, 0, 40, 8), {0.25f, 0.5f}, 100, 0, engine::SpriteMeshType::FullRect));
    // The weapon is in the player's hand before the person is built, so it is there to be measured
    // when the person starts.
    player->currentWeapon = w->AddComponent<game::WeaponHandBase>();
    AliveDoctorBehaviour* b = nullptr;
    {
        engine::BuildScope scope;
        b = Person(3);
        b->checkBoltDistance = 4;
        engine::GameObject* head = engine::GameObject::Create("head", b->transform());
        head->transform()->SetLocalPosition({0, 3, 0});
        // The head's trigger collider gives the person something that can be hit; without it the
        // list checked below would have no reason to be filled.
        head->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        b->GetComponent<ZombieInHome>()->head = head->transform();
    }
    world.Step(2);
    ZombieInHome* z = b->doctor.get();
    ASSERT_NE(z, nullptr);
    // The weapon stands at x 1 and 30 of its 40 px lie right of the pivot. At 100 px a unit that
    // is 0.3, so the muzzle is at 1.3.
    EXPECT_NEAR(b->boltPosition.x, 1.3f, 1e-4f);
    EXPECT_FALSE(z->triggerList.empty());
    // Measured again, the muzzle would now be at 5.3; the check for 1.3 shows that the first value
    // is kept.
    w->transform()->SetPosition({5, 1, 0});  // a weapon moved later changes nothing
    // The person moves from 3, right of the muzzle, to 1.2, which is 0.1 left of it. From there
    // both trigger lists are emptied and the check distance drops to 0.
    z->transform()->SetPosition({1.2f, 0, 0});
    world.Step();
    EXPECT_NEAR(b->boltPosition.x, 1.3f, 1e-4f);
    EXPECT_TRUE(z->triggerList.empty());
    EXPECT_TRUE(z->triggetHealth.empty());
    EXPECT_EQ(b->checkBoltDistance, 0);
}

TEST_F(SavingPeopleTest, APersonBodyRunsNoneOfTheStepsAndAPlainBodyWalksByItsStateUntilItFalls) {
    Level();
    engine::GameObject* g = nullptr;
    AliveDoctorBehaviour* still = nullptr;
    {
        engine::BuildScope scope;
        g = engine::GameObject::Create("Still");
        g->transform()->SetPosition({5, 0, 0});
        still = g->AddComponent<AliveDoctorBehaviour>();
        // This body carries an AlivePerson in place of a ZombieInHome. Its speed of -3 would move
        // it if the steps ran, so standing still at x 5 proves that they do not.
        g->AddComponent<game::AlivePerson>()->speedMove = -3;
    }
    AliveDoctorBehaviour* walker = Person(5);
    walker->GetComponent<ZombieInHome>()->speedMove = -3;
    world.Step(3);
    EXPECT_FLOAT_EQ(g->transform()->position().x, 5);
    // The distance keeps its value of 1000 although the player is 5 away: it is not worked out for
    // this body either.
    EXPECT_FLOAT_EQ(still->distPlayer.x, 1000);
    // Without an animator the state's speeds are 1: 3 units a second, the step capped at 0.05 s.
    EXPECT_NEAR(walker->transform()->position().x, 5 - 3 * 0.05f * 3, 1e-4f);
    // A body lying in its ragdoll is left to its physics parts.
    walker->GetComponent<ZombieInHome>()->isRagdoll = true;
    // Three more frames of walking would bring it from 4.55 to 4.10; in the ragdoll state it stays
    // at 4.55.
    world.Step(3);
    EXPECT_NEAR(walker->transform()->position().x, 5 - 3 * 0.05f * 3, 1e-4f);
}

}  // namespace
