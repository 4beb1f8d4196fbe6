// The executable: command-line flags, window or headless, and the main loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Flags.h"
#include "content/Content.h"
#include "content/scenes/HeadlessDemo.h"
#include "content/scenes/LoadingScene.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/io/Application.h"
#include "engine/math/Random.h"
#include "engine/platform/ServerSettings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/time/FrameTimes.h"
#include "engine/time/Time.h"

namespace {

// Which frames write which file.
struct ShotPlan {
    std::vector<std::pair<int, std::string>> fixed;  // frame, path
    std::string dir;
    int every = 0;
};

std::string DirFile(const std::string& dir, const std::string& scene, int frame) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "-%06d.png", frame);
    std::string d = dir;
    if (!d.empty() && d.back() != '/') d += '/';
    return d + scene + buf;
}

ShotPlan PlanShots(const app::Options& o, bool headless, int frames) {
    ShotPlan p;
    const int k = static_cast<int>(o.screenshots.size());
    for (int i = 0; i < k; ++i) {
        // Spread over the run, the last at its end; a window without a frame count shoots each second.
        int f = frames > 0 ? static_cast<int>(static_cast<long long>(frames) * (i + 1) / k) : 60 * (i + 1);
        p.fixed.push_back({f < 1 ? 1 : f, o.screenshots[i]});
    }
    if (!o.screenshotDir.empty()) {
        p.dir = o.screenshotDir;
        p.every = o.screenshotEvery > 0 ? o.screenshotEvery : 60;
    } else if (o.screenshotEvery > 0) {
        p.dir = "screenshots";
        p.every = o.screenshotEvery;
    }
    if (headless && p.fixed.empty() && p.dir.empty() && frames > 0) {
        // A few shots over the run, the last at its end.
        const std::string scene =
            engine::SceneManager::activeSceneName().empty() ? "shot" : engine::SceneManager::activeSceneName();
        int last = 0;
        for (int i = 1; i <= 4; ++i) {
            int f = std::max(1, static_cast<int>(static_cast<long long>(frames) * i / 4));
            if (f != last) p.fixed.push_back({f, DirFile("screenshots", scene, f)});
            last = f;
        }
    }
    return p;
}

bool WriteShot(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !engine::MakeDirs(parent.string())) {
        std::fprintf(stderr, "zshooter: cannot make the folder %s\n", parent.string().c_str());
        return false;
    }
    if (!engine::Graphics::SaveScreenshot(path)) {
        std::fprintf(stderr, "zshooter: cannot write the screenshot %s\n", path.c_str());
        return false;
    }
    std::printf("screenshot %s\n", path.c_str());
    return true;
}

// Every place a screenshot goes must take a file before the run starts, rather than the run
// failing at its end.
bool CheckShotTargets(const app::Options& o, bool defaultFolder) {
    std::string error;
    bool ok = true;
    for (const std::string& p : o.screenshots)
        if (!app::CanWriteFile(p, error)) {
            std::fprintf(stderr, "zshooter: cannot write the screenshot %s\n", error.c_str());
            ok = false;
        }
    const std::string dir = !o.screenshotDir.empty()                   ? o.screenshotDir
                            : (defaultFolder || o.screenshotEvery > 0) ? "screenshots"
                                                                       : "";
    if (!dir.empty() && !app::CanWriteInto(dir, error)) {
        std::fprintf(stderr, "zshooter: cannot write screenshots into %s\n", error.c_str());
        ok = false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParsedFlags flags = app::ParseFlags(argc, argv);
    if (flags.outcome == app::ParsedFlags::Outcome::Help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (flags.outcome == app::ParsedFlags::Outcome::Bad) {
        std::fprintf(stderr, "zshooter: %s\n", flags.error.c_str());
        return 2;
    }
    const app::Options& o = flags.options;
    if (!o.dataDir.empty()) engine::Application::SetDataPath(o.dataDir);
    if (!o.language.empty()) engine::Application::SetLanguageCode(o.language);
    engine::platform::ServerSettings::Load();
    if (std::string why; !o.server.empty() && !engine::platform::ServerSettings::SetServer(o.server, &why)) {
        std::fprintf(stderr, "zshooter: --server %s: %s\n", o.server.c_str(), why.c_str());
        return 2;
    }
    engine::Random::InitState(o.seed);
    engine::Screen::SetResolution(o.width, o.height);
    engine::Graphics::SetRenderThreads(o.renderThreads);
    content::RegisterAll();

    // Without a display and without a scene asked for, the scripted player plays a level.
    const bool demo = o.scene.empty() && (o.headless || !engine::platform::HasDisplay());
    std::string scene = o.scene.empty() ? content::FirstScene() : o.scene;
    if (demo) {
        // The demo starts like a game: the loading screen, the menu, the start screen, the level.
        content::HeadlessDemo::shotDir = o.screenshotDir.empty() ? "screenshots" : o.screenshotDir;
        content::HeadlessDemo::Reset();
        content::HeadlessDemo::active = true;
        content::HeadlessDemo::menuFlow = true;
    }
    if (!engine::SceneManager::Has(scene)) {
        std::fprintf(stderr, "zshooter: no scene named %s; scenes:", scene.c_str());
        for (auto& n : engine::SceneManager::Names()) std::fprintf(stderr, " %s", n.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }

    bool headless = o.headless || !engine::platform::HasDisplay();
    if (!CheckShotTargets(o, demo || (headless && o.screenshots.empty()))) return 1;
    engine::platform::Window window;
    if (!headless) {
        // The input module has installed itself as the window's event handler; SDL maps mouse
        // positions into framebuffer pixels (the renderer's logical size).
        if (!window.Open("zshooter", o.width, o.height)) {
            std::puts("zshooter: no window could be opened; running headless");
            headless = true;
        } else if (!engine::AudioMixer::OpenDevice()) {
            std::puts("zshooter: no sound device; playing silently");
        }
    }
    // Web addresses go to the desktop's browser while a window is open, else they are printed.
    engine::platform::SdlUrlOpener sdlOpener;
    if (!headless) engine::platform::SetUrlOpener(&sdlOpener);
    // The demo ends itself when its level ends; the cap only guards against a level that never does.
    const int frames = o.frames > 0 ? o.frames : (demo ? 60 * 900 : (headless ? 600 : -1));
    std::printf("zshooter %s: %s, scene %s, %s frames, %dx%d, seed %u, data in %s\n",
                engine::Application::version().c_str(), headless ? "headless" : "window", scene.c_str(),
                frames > 0 ? std::to_string(frames).c_str() : "unlimited", o.width, o.height, o.seed,
                engine::Application::persistentDataPath().c_str());
    std::fflush(stdout);

    engine::SceneManager::LoadSceneImmediate(scene);
    // The demo writes its own screenshots.
    const ShotPlan plan = demo ? ShotPlan{} : PlanShots(o, headless, frames);
    bool shotFailed = false;
    // With --frames the run ends with the spread of its frame times, whatever scene it is in.
    std::vector<double> frameMs;
    if (o.frames > 0) frameMs.reserve(static_cast<size_t>(o.frames));
    for (int f = 1; (frames < 0 || f <= frames) && !engine::Application::quitRequested; ++f) {
        float dt = 1.0f / 60.0f;
        if (!headless) {
            if (!window.PumpEvents()) break;
            const bool vsync = engine::Application::vSyncCount > 0;
            if (vsync != window.vsync()) window.SetVSync(vsync);
            // With vertical sync the presents set the pace.
            int fps = engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate : 60;
            if (window.vsync()) fps = 0;
            dt = static_cast<float>(window.WaitFrame(fps));
            if (f == 1) dt = 1.0f / fps;
        }
        const auto frameStart = std::chrono::steady_clock::now();
        engine::Engine::Get().Frame(dt);
        if (!headless) window.Present(engine::Graphics::framebuffer());
        if (o.frames > 0)
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());

        // The demo's level writes its own screenshots; the loading screen gets a few here.
        if (demo && engine::SceneManager::activeSceneName() == "Loading" && (f == 2 || f % 6 == 0) && f <= 30 &&
            !WriteShot(DirFile(content::HeadlessDemo::shotDir, "Loading", f)))
            shotFailed = true;
        for (auto& [when, path] : plan.fixed)
            if (when == f && !WriteShot(path)) shotFailed = true;
        if (plan.every > 0 && f % plan.every == 0 &&
            !WriteShot(DirFile(plan.dir, engine::SceneManager::activeSceneName(), f)))
            shotFailed = true;
        if (f % (headless ? 60 : 600) == 0) {
            std::printf("frame %d, time %.2f s, scene %s, objects %zu, draws %d\n", f, engine::Time::time,
                        engine::SceneManager::activeSceneName().c_str(), engine::Engine::Get().objects().size(),
                        engine::Graphics::lastDrawCount);
            std::fflush(stdout);
        }
    }
    engine::platform::SetUrlOpener(nullptr);
    engine::AudioMixer::Close();
    window.Close();
    if (o.frames > 0) std::printf("%s\n", engine::FrameTimeSummary(frameMs).c_str());
    // Screenshots are written off the frame loop: the run is done when they are on disk.
    if (!engine::Graphics::FinishScreenshots()) shotFailed = true;
    std::puts(shotFailed ? "done, but some screenshots failed" : "done");
    return shotFailed ? 1 : 0;
}
