// The executable: command-line flags, window or headless, and the main loop.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/HeadlessDemo.h"
#include "content/scenes/LoadingScene.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/io/Application.h"
#include "engine/math/Random.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/time/Time.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string scene;
    unsigned seed = 1;
    std::string dataDir;
    std::string language;
    int width = 1280, height = 720;
    std::vector<std::string> screenshots;
    std::string screenshotDir;
    int screenshotEvery = 0;
};

void Usage() {
    std::puts(
        "usage: zshooter [options]\n"
        "  --headless            run without a window (the default when no display exists)\n"
        "  --frames N            stop after N frames (headless default: 600)\n"
        "  --screenshot PATH     write a PNG screenshot; repeatable, the shots are spread evenly\n"
        "                        over the run with the last at the end; a PATH ending in '/'\n"
        "                        is a folder that gets a shot every --screenshot-every frames\n"
        "  --screenshot-dir DIR  write screenshots into DIR ...\n"
        "  --screenshot-every N  ... every N frames (default 60)\n"
        "                        Headless runs without any of these write a few shots into\n"
        "                        ./screenshots/.\n"
        "  --scene NAME          start in the named scene\n"
        "  --seed N              seed of the random numbers (default 1)\n"
        "  --data-dir DIR        folder of saves and preferences\n"
        "  --language CODE       language code (ru, en, ...)\n"
        "  --size WxH            framebuffer and window size (default 1280x720)\n"
        "  --help                this text");
}

bool ParseInt(const char* s, long lo, long hi, long& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// 0 = go on, else the exit code.
int Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* value = nullptr;
        auto next = [&]() -> bool {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zshooter: %s needs a value\n", a.c_str());
                return false;
            }
            value = argv[++i];
            return true;
        };
        long n = 0;
        if (a == "--help" || a == "-h") {
            Usage();
            return -1;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!next()) return 2;
            if (!ParseInt(value, 1, 100000000, n)) {
                std::fprintf(stderr, "zshooter: --frames wants a positive whole number, not %s\n", value);
                return 2;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!next()) return 2;
            std::string p = value;
            if (!p.empty() && (p.back() == '/' || std::filesystem::is_directory(p))) o.screenshotDir = p;
            else o.screenshots.push_back(p);
        } else if (a == "--screenshot-dir") {
            if (!next()) return 2;
            o.screenshotDir = value;
        } else if (a == "--screenshot-every") {
            if (!next()) return 2;
            if (!ParseInt(value, 1, 100000000, n)) {
                std::fprintf(stderr, "zshooter: --screenshot-every wants a positive whole number, not %s\n", value);
                return 2;
            }
            o.screenshotEvery = static_cast<int>(n);
        } else if (a == "--scene") {
            if (!next()) return 2;
            o.scene = value;
        } else if (a == "--seed") {
            if (!next()) return 2;
            if (!ParseInt(value, 0, 4294967295L, n)) {
                std::fprintf(stderr, "zshooter: --seed wants a whole number from 0 to 4294967295, not %s\n", value);
                return 2;
            }
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--data-dir") {
            if (!next()) return 2;
            o.dataDir = value;
        } else if (a == "--language") {
            if (!next()) return 2;
            o.language = value;
        } else if (a == "--size") {
            if (!next()) return 2;
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(value, "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
                std::fprintf(stderr, "zshooter: --size wants WxH between 16x16 and 8192x8192, not %s\n", value);
                return 2;
            }
            o.width = w;
            o.height = h;
        } else {
            std::fprintf(stderr, "zshooter: unknown option %s (see --help)\n", a.c_str());
            return 2;
        }
    }
    return 0;
}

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

ShotPlan PlanShots(const Options& o, bool headless, int frames) {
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
        const std::string scene = engine::SceneManager::activeSceneName().empty() ? "shot"
                                                                                  : engine::SceneManager::activeSceneName();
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

}  // namespace

int main(int argc, char** argv) {
    Options o;
    int rc = Parse(argc, argv, o);
    if (rc == -1) return 0;
    if (rc != 0) return rc;
    if (!o.dataDir.empty()) engine::Application::SetDataPath(o.dataDir);
    if (!o.language.empty()) engine::Application::SetLanguageCode(o.language);
    engine::Random::InitState(o.seed);
    engine::Screen::SetResolution(o.width, o.height);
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

    engine::platform::Window window;
    bool headless = o.headless || !engine::platform::HasDisplay();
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
        engine::Engine::Get().Frame(dt);
        if (!headless) window.Present(engine::Graphics::framebuffer());

        // The demo's level writes its own screenshots; the loading screen gets a few here.
        if (demo && engine::SceneManager::activeSceneName() == "Loading" && (f == 2 || f % 6 == 0) && f <= 30 &&
            !WriteShot(DirFile(content::HeadlessDemo::shotDir, "Loading", f)))
            shotFailed = true;
        for (auto& [when, path] : plan.fixed)
            if (when == f && !WriteShot(path)) shotFailed = true;
        if (plan.every > 0 && f % plan.every == 0 && !WriteShot(DirFile(plan.dir, engine::SceneManager::activeSceneName(), f)))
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
    std::puts(shotFailed ? "done, but some screenshots failed" : "done");
    return shotFailed ? 1 : 0;
}
