// The rooms mode as a player plays it: from its start screen into the gallery, through a door
// into a room, the room cleared by the scripted player, back through the exit to find that door
// locked, and on through the corridor's end; the dressing follows the seed; every scene of the
// mode runs on its own.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/RoomsData.h"
#include "content/scenes/HeadlessDemo.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/Scene/Door.h"
#include "game/Scene/InteractionArea.h"
#include "game/Scene/SpriteRoom.h"
#include "game/Scene/SpriteRoomOnce.h"
#include "game/Scene/SceneState.h"
#include "game/core/PrefsFile.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"
#include "game/session/ResultClearingRoom.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"

using namespace engine;

namespace {

class RoomsMode : public ::testing::Test {
protected:
    void SetUp() override {
        old = Application::persistentDataPath();
        dir = old + "/e2e-rooms";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetDataPath(dir);
        game::PrefsFile::Reload();
        PlayerPrefs::Reload();
        Reset();
        content::RegisterAll();
    }
    void TearDown() override {
        Engine::Get().Reset();
        Reset();
        Application::SetDataPath(old);
        game::PrefsFile::Reload();
        PlayerPrefs::Reload();
    }
    static void Reset() {
        game::SettingsStartGame::ResetRun();
        game::ResetSceneState();
        game::Door::ResetListBlocked();
        game::ResultClearingRoom::clearedRooms = 0;
    }
    std::string old, dir;
};

bool RunUntil(TestWorld& w, const std::string& scene, int cap) {
    for (int i = 0; i < cap && SceneManager::activeSceneName() != scene; ++i) w.Step();
    return SceneManager::activeSceneName() == scene;
}

game::Player* ThePlayer() { return game::Player::onStage.get(); }

// Walks the player to x and waits until the use area there owns the use button; then presses it.
bool WalkAndUse(TestWorld& w, float x, const std::string& areaName) {
    for (int i = 0; i < 60 * 40; ++i) {
        game::Player* p = ThePlayer();
        if (!p || p->isDead) return false;
        const float px = p->transform()->position().x;
        game::PlayerMove* m = p->mover();
        if (std::fabs(px - x) > 0.6f) {
            if (px < x) m->MoveRight();
            else m->MoveLeft();
        } else {
            m->MoveStop();
        }
        w.Step();
        game::InteractionArea* a = game::InteractionArea::activeArea.get();
        if (a && a->gameObject()->name() == areaName && p->buttonUse && p->buttonUse->gameObject()->activeInHierarchy()) {
            m->MoveStop();
            p->buttonUse->onClick.Invoke();
            return true;
        }
    }
    return false;
}

TEST_F(RoomsMode, ThroughADoorIntoARoomAndBackToTheCorridorsEnd) {
    TestWorld world(4);
    const content::RoomsMode& m = content::RoomsSetup();
    ASSERT_TRUE(world.LoadScene(m.corridor.startScene));
    world.Step(2);
    auto* start = FindObjectOfType<game::SettingsStartGame>(true);
    ASSERT_NE(start, nullptr);
    start->buttonStartGame->Press();
    ASSERT_TRUE(RunUntil(world, m.corridor.scene, 5));
    EXPECT_EQ(game::SettingsStartGame::gameMode, "rooms");

    const content::RoomDoor& door = m.doors[0];
    ASSERT_TRUE(WalkAndUse(world, door.x, door.name));
    ASSERT_TRUE(RunUntil(world, door.room, 600));

    // The scripted player clears the room; its exit opens once the last zombie is down.
    game::Player* p = ThePlayer();
    ASSERT_NE(p, nullptr);
    p->gameObject()->AddComponent<content::HeadlessDemoPlayer>();
    auto* director = FindObjectOfType<game::ResultClearingRoom>();
    ASSERT_NE(director, nullptr);
    world.Step();
    game::InteractionArea* exit = director->area.get();
    ASSERT_NE(exit, nullptr);
    int frames = 0;
    while (exit && !(exit->enabled() && exit->radius > 0) && frames < 60 * 240) {
        // The scripted player walks on when nothing is in sight; the room's spawners come from the right.
        world.Step();
        ++frames;
        ASSERT_FALSE(ThePlayer() && ThePlayer()->isDead) << "the player died in the room";
    }
    ASSERT_TRUE(exit->enabled()) << "the room was not cleared in " << frames / 60 << " s";
    Object::Destroy(p->gameObject()->GetComponent<content::HeadlessDemoPlayer>());
    ASSERT_TRUE(WalkAndUse(world, director->transform()->position().x, "Room"));
    EXPECT_EQ(game::ResultClearingRoom::clearedRooms, 1);
    ASSERT_TRUE(RunUntil(world, m.corridor.scene, 600));
    world.Step(3);
    ASSERT_NE(ThePlayer(), nullptr);

    // Back at the door he came through; the door is locked and shows its mark instead.
    EXPECT_NEAR(ThePlayer()->transform()->position().x, door.x, 0.01f);
    EXPECT_EQ(GameObject::Find(door.name), nullptr);
    EXPECT_NE(GameObject::Find(door.name + ".Cleared"), nullptr);
    EXPECT_TRUE(game::Door::ListHolds(game::Door::listBlocked, door.name));
    EXPECT_EQ(game::PrefsFile::GetString(game::Door::kBlockedKey, ""), door.name + ";");

    // The corridor's end forgets the doors and opens a new corridor with a new seed.
    const int seed = game::SpriteRoom::corridor;
    ASSERT_TRUE(WalkAndUse(world, m.corridorEndX, "CorridorEnd"));
    EXPECT_EQ(game::Door::listBlocked, "");
    EXPECT_NE(game::SpriteRoom::corridor, seed);
    EXPECT_EQ(PlayerPrefs::GetInt("SpriteRoom.corridor_rooms", 0), game::SpriteRoom::corridor);
    world.Step(60);
    EXPECT_EQ(SceneManager::activeSceneName(), m.corridor.scene);
    EXPECT_NE(GameObject::Find(door.name), nullptr) << "a new corridor has every door open";
}

// What the dressing of a freshly started corridor shows: each renderer's sprite, mirror and place.
std::vector<std::string> Dressing(uint32_t seed) {
    Engine::Get().Reset();
    game::ResetSceneState();
    PlayerPrefs::DeleteAll();
    TestWorld world(seed);
    EXPECT_TRUE(world.LoadScene(content::RoomsSetup().corridor.scene));
    world.Step(2);
    std::vector<std::string> out;
    for (auto* r : FindObjectsOfType<SpriteRenderer>()) {
        const std::string& n = r->gameObject()->name();
        if (n != "Picture" && n != "Poster" && n != "Stain" && n != "Window" && n != "Furniture" && n != "Lamp")
            continue;
        const Vector3 p = r->transform()->position();
        out.push_back(n + ":" + (r->sprite() ? r->sprite()->name() : "-") + (r->flipX() ? "/f" : "") + "@" +
                      std::to_string(static_cast<int>(p.x * 100)) + "," + std::to_string(static_cast<int>(p.y * 100)));
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(RoomsMode, TheDressingFollowsTheSeed) {
    // A first build makes the process's once-only draws (generated art, the player's skin), so
    // the runs compared start alike.
    Dressing(99);
    const auto a = Dressing(11), b = Dressing(11), c = Dressing(12);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(RoomsMode, EveryScenePlaysOnItsOwn) {
    const content::RoomsMode& m = content::RoomsSetup();
    std::vector<std::string> scenes = {m.corridor.startScene, m.corridor.scene};
    for (const auto& r : m.rooms) scenes.push_back(r.level.scene);
    for (const std::string& s : scenes) {
        Engine::Get().Reset();
        TestWorld world(2);
        ASSERT_TRUE(world.LoadScene(s)) << s;
        world.Step(600);
        EXPECT_FALSE(SceneManager::activeSceneName().empty()) << s;
    }
}

}  // namespace
