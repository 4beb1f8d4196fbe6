// A level frame of real play: the numbered level's scene (background, floor, HUD, player with
// its weapons, director and spawners) with 50 zombies walking in and crowding the player, drawn
// at 1280x720 every frame. Reports the mean frame time and the spread of the frame times
// (median, 90th and 99th percentile, worst) as counters in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "content/Content.h"
#include "content/art/zombieKinds.h"
#include "content/data/LevelsData.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/render/Graphics.h"
#include "game/player/Player.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"

using namespace engine;

namespace {

void BM_LevelFrame50Zombies(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "zshooter-bench-levels").string();
    std::filesystem::create_directories(dir);
    Application::SetDataPath(dir);
    Screen::SetResolution(1280, 720);
    content::RegisterAll();
    TestWorld world(3, 1.0f / 60.0f, true);
    game::SettingsStartGame::ResetRun();
    game::Player::SetStartWeapons(content::kDefaultMainWeapon, content::kDefaultBackupWeapon, 1.0f, 1.0f);
    world.LoadScene(content::LevelsSetup().scene);
    world.Step();
    // The player outlasts the crowd, so the frame stays a level frame throughout.
    if (game::Player* p = game::Player::onStage.get()) {
        p->startHealth = 1e9f;
        p->SetHealth(1e9f);
    }
    for (int i = 0; i < 50; ++i) {
        const auto kind = static_cast<content::ZombieKind>(i % static_cast<int>(content::ZombieKind::Count));
        content::ZombieKindPrefab(kind).Instantiate({4.0f + 0.4f * static_cast<float>(i), 0, 0}, Quaternion::identity());
    }
    world.Step(60);

    std::vector<double> ms;
    ms.reserve(1024);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        world.Step();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    auto pct = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * (ms.size() - 1) + 0.5))]; };
    state.counters["median_ms"] = pct(0.5);
    state.counters["p90_ms"] = pct(0.9);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["max_ms"] = ms.back();
    state.counters["zombies_alive"] = game::ZombieInHome::numAlive();
}
BENCHMARK(BM_LevelFrame50Zombies)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
