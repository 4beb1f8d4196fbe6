// A level frame of real play: the numbered level's scene (background, floor, HUD, player with
// its weapons, director and spawners) with zombies walking in and crowding the player.
//  - LevelFrame50Zombies: drawn at 1280x720 every frame; the spread of the frame times
//    (median, 90th and 99th percentile, worst) in milliseconds, and the heap allocations per
//    frame (AllocationCounter.h counts every one made inside the measured frames), over all
//    frames and over the steady ones (no objects made in them or in the frame before); the
//    label is the last frame's checksum. Drawn on one thread, and as "_AllCores" with the
//    frame's bands of rows shared out over every core of the machine (the same picture).
//  - LevelSimulation/N: the same level without drawing at 0, 50 and 200 zombies, spread over
//    the same stretch of the level whatever their number, so that each zombie meets the same
//    situation (as far from the player, walking or at the player as often); the summary at the
//    end prints the cost per zombie at 50 and at 200 and their ratio (1 when the simulation
//    grows linearly with the crowd), from the median frame's processor time of this thread,
//    which other programs on the machine do not add to ("median_ms" is the wall clock's).
//  - LevelFirstFrame: building the level scene and its first frame, each from a fresh world,
//    the first time right after the loading screen and the menu, as a run starts.
//  - Screenshot: a screenshot of the level frame; "stall_ms" is the time the frame loop waits
//    for it, "written_ms" the time until the file is on disk (encoding and writing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "content/Content.h"
#include "content/art/zombieKinds.h"
#include "content/data/LevelsData.h"
#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"
#include "engine/io/Application.h"
#include "engine/render/Graphics.h"
#include "game/player/Player.h"
#include "game/session/SettingsStartGame.h"
#include "game/zombies/ZombieInHome.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void Prepare() {
    const std::string dir = (std::filesystem::temp_directory_path() / "zshooter-bench-levels").string();
    std::filesystem::create_directories(dir);
    Application::SetDataPath(dir);
    Screen::SetResolution(1280, 720);
    Graphics::SetRenderThreads(1);
    content::RegisterAll();
    game::SettingsStartGame::ResetRun();
    game::Player::SetStartWeapons(content::kDefaultMainWeapon, content::kDefaultBackupWeapon, 1.0f, 1.0f);
}

// The level with `zombies` walking in from the right, `spacing` apart, run for a second so that
// every one is on its way and the frame is steady.
void StartLevel(TestWorld& world, int zombies, float spacing = 0.4f) {
    world.LoadScene(content::LevelsSetup().scene);
    world.Step();
    // The player outlasts the crowd, so the frame stays a level frame throughout.
    if (game::Player* p = game::Player::onStage.get()) {
        p->startHealth = 1e9f;
        p->SetHealth(1e9f);
    }
    for (int i = 0; i < zombies; ++i) {
        const auto kind = static_cast<content::ZombieKind>(i % static_cast<int>(content::ZombieKind::Count));
        content::ZombieKindPrefab(kind).Instantiate({4.0f + spacing * static_cast<float>(i), 0, 0}, Quaternion::identity());
    }
    world.Step(60);
}

// Runs first, so that its first round meets the level as a fresh start of the game does: after
// the loading screen and the menu, with nothing else made yet. "cold_ms" is that round
// (building the scene and its first frame), "warm_ms" the mean of the later rounds,
// "first_frame_ms" the first frame alone in them; "loading_s" is how long the loading screen
// took to reach the menu, at 60 frames a second of game time.
void BM_LevelFirstFrame(benchmark::State& state) {
    // A fresh data folder: a start that broke off while loading, left in the folder, would skip
    // the loading screen and leave the content to the menu's frames.
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "zshooter-bench-levels");
    Prepare();
    int loadingFrames = 0;
    {
        TestWorld world(3, 1.0f / 60.0f, true);
        world.LoadScene("Loading");
        while (SceneManager::activeSceneName() != "Menu" && loadingFrames < 6000) {
            world.Step();
            ++loadingFrames;
        }
        world.Step();
    }
    state.counters["loading_s"] = loadingFrames / 60.0;
    double coldMs = 0, warmMs = 0, firstMs = 0;
    int round = 0;
    for (auto _ : state) {
        TestWorld world(3, 1.0f / 60.0f, true);
        const auto t0 = Clock::now();
        world.LoadScene(content::LevelsSetup().scene);
        const auto t1 = Clock::now();
        world.Step();
        if (round++ == 0) {
            coldMs = MsSince(t0);
        } else {
            warmMs += MsSince(t0);
            firstMs += MsSince(t1);
        }
    }
    const double n = std::max(1, round - 1);
    state.counters["cold_ms"] = coldMs;
    state.counters["warm_ms"] = warmMs / n;
    state.counters["first_frame_ms"] = firstMs / n;
}
BENCHMARK(BM_LevelFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(6);

void LevelFrame50Zombies(benchmark::State& state, int threads) {
    Prepare();
    Graphics::SetRenderThreads(threads);
    TestWorld world(3, 1.0f / 60.0f, true);
    StartLevel(world, 50);

    std::vector<double> ms;
    ms.reserve(1024);
    int64_t allocations = 0;
    // A steady frame makes no objects, and neither did the frame before it (whose new objects
    // start in this one): frames where zombies come in or effects appear are counted apart.
    int64_t steadyAllocations = 0, steadyFrames = 0, allocatingSteadyFrames = 0;
    size_t objectsBefore = Engine::Get().objects().size();
    bool madeBefore = false;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        int64_t n = 0;
        {
            bench::CountAllocations count;
            world.Step();
            n = count.count();
        }
        ms.push_back(MsSince(t0));
        allocations += n;
        const size_t objects = Engine::Get().objects().size();
        const bool made = objects > objectsBefore;
        if (!made && !madeBefore) {
            ++steadyFrames;
            steadyAllocations += n;
            if (n > 0) ++allocatingSteadyFrames;
        }
        objectsBefore = objects;
        madeBefore = made;
    }
    std::sort(ms.begin(), ms.end());
    auto pct = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * (ms.size() - 1) + 0.5))]; };
    state.counters["median_ms"] = pct(0.5);
    state.counters["p90_ms"] = pct(0.9);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["max_ms"] = ms.back();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(ms.size());
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["steady_frames_allocating"] = static_cast<double>(allocatingSteadyFrames);
    state.counters["zombies_alive"] = game::ZombieInHome::numAlive();
    state.counters["threads"] = Graphics::renderThreads();
    // FNV-1a of the last frame, so that a change to the renderer shows whether it kept the picture.
    uint32_t h = 2166136261u;
    for (uint32_t p : Graphics::framebuffer().pixels())
        for (int k = 0; k < 4; ++k) h = (h ^ ((p >> (8 * k)) & 255u)) * 16777619u;
    char label[32];
    std::snprintf(label, sizeof label, "frame %08x", h);
    state.SetLabel(label);
}
void BM_LevelFrame50Zombies(benchmark::State& state) { LevelFrame50Zombies(state, 1); }
void BM_LevelFrame50Zombies_AllCores(benchmark::State& state) {
    LevelFrame50Zombies(state, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    Graphics::SetRenderThreads(1);
}
BENCHMARK(BM_LevelFrame50Zombies)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_LevelFrame50Zombies_AllCores)->Unit(benchmark::kMillisecond)->Iterations(600);

std::map<int, double> g_simulationMs;  // crowd size -> median frame's processor time

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The stretch the crowd is spread over: 200 zombies 0.4 m apart, as in the drawn level frame.
constexpr float kCrowdStretch = 80.0f;

void BM_LevelSimulation(benchmark::State& state) {
    Prepare();
    TestWorld world(3, 1.0f / 60.0f, false);
    const int zombies = static_cast<int>(state.range(0));
    StartLevel(world, zombies, zombies > 0 ? kCrowdStretch / static_cast<float>(zombies) : 0.0f);
    std::vector<double> ms, cpu;
    ms.reserve(1024);
    cpu.reserve(1024);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = ThreadMs();
        world.Step();
        cpu.push_back(ThreadMs() - c0);
        ms.push_back(MsSince(t0));
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    g_simulationMs[zombies] = cpu[cpu.size() / 2];
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
    state.counters["zombies_alive"] = game::ZombieInHome::numAlive();
    state.counters["threads"] = Graphics::renderThreads();
}
BENCHMARK(BM_LevelSimulation)->Arg(0)->Arg(50)->Arg(200)->ArgName("zombies")->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_Screenshot(benchmark::State& state) {
    Prepare();
    TestWorld world(3, 1.0f / 60.0f, true);
    StartLevel(world, 50);
    const std::string path = (std::filesystem::temp_directory_path() / "zshooter-bench-levels" / "shot.png").string();
    double stallMs = 0, writtenMs = 0;
    for (auto _ : state) {
        std::filesystem::remove(path);
        const auto t0 = Clock::now();
        Graphics::SaveScreenshot(path);
        stallMs += MsSince(t0);
        Graphics::FinishScreenshots();
        writtenMs += MsSince(t0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["stall_ms"] = stallMs / n;
    state.counters["written_ms"] = writtenMs / n;
    state.counters["png_kb"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_simulationMs.count(0) && g_simulationMs.count(50) && g_simulationMs.count(200)) {
        const double at50 = (g_simulationMs[50] - g_simulationMs[0]) / 50 * 1000;
        const double at200 = (g_simulationMs[200] - g_simulationMs[0]) / 200 * 1000;
        std::printf("simulation per zombie: %.1f us at 50, %.1f us at 200, ratio %.2f\n", at50, at200, at200 / at50);
    }
    return 0;
}
