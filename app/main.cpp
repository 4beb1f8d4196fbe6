// The executable: command-line flags, window or headless, and the main loop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/io/Application.h"
#include "engine/math/Random.h"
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
        "  --frames N            stop after N frames\n"
        "  --screenshot PATH     write a screenshot at the end (repeatable: spread over the run)\n"
        "  --screenshot-dir DIR  write screenshots into DIR ...\n"
        "  --screenshot-every N  ... every N frames\n"
        "  --scene NAME          start in the named scene\n"
        "  --seed N              seed of the random numbers\n"
        "  --data-dir DIR        folder of saves and preferences\n"
        "  --language CODE       language code (ru, en, ...)\n"
        "  --size WxH            framebuffer and window size\n"
        "  --help                this text");
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zshooter: %s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") { Usage(); std::exit(0); }
        else if (a == "--headless") o.headless = true;
        else if (a == "--frames") o.frames = std::atoi(next("--frames"));
        else if (a == "--screenshot") o.screenshots.push_back(next("--screenshot"));
        else if (a == "--screenshot-dir") o.screenshotDir = next("--screenshot-dir");
        else if (a == "--screenshot-every") o.screenshotEvery = std::atoi(next("--screenshot-every"));
        else if (a == "--scene") o.scene = next("--scene");
        else if (a == "--seed") o.seed = static_cast<unsigned>(std::strtoul(next("--seed"), nullptr, 10));
        else if (a == "--data-dir") o.dataDir = next("--data-dir");
        else if (a == "--language") o.language = next("--language");
        else if (a == "--size") {
            if (std::sscanf(next("--size"), "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) {
                std::fprintf(stderr, "zshooter: --size wants WxH\n");
                return false;
            }
        } else {
            std::fprintf(stderr, "zshooter: unknown option %s (see --help)\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return 2;
    if (!o.dataDir.empty()) engine::Application::SetDataPath(o.dataDir);
    if (!o.language.empty()) engine::Application::SetLanguageCode(o.language);
    engine::Random::InitState(o.seed);
    content::RegisterAll();

    std::string scene = o.scene.empty() ? content::FirstScene() : o.scene;
    if (!engine::SceneManager::Has(scene)) {
        std::fprintf(stderr, "zshooter: no scene named %s\n", scene.c_str());
        return 2;
    }
    const bool headless = true;  // a window comes with the renderer
    (void)o.headless;
    int frames = o.frames > 0 ? o.frames : 600;
    std::printf("zshooter %s: %s, scene %s, %d frames, data in %s\n", engine::Application::version().c_str(),
                headless ? "headless" : "window", scene.c_str(), frames,
                engine::Application::persistentDataPath().c_str());
    engine::SceneManager::LoadSceneImmediate(scene);
    for (int f = 1; f <= frames && !engine::Application::quitRequested; ++f) {
        engine::Engine::Get().Frame(1.0f / 60.0f);
        if (f % 60 == 0)
            std::printf("frame %d, time %.2f s, scene %s, objects %zu\n", f, engine::Time::time,
                        engine::SceneManager::activeSceneName().c_str(), engine::Engine::Get().objects().size());
    }
    std::puts("done");
    return 0;
}
