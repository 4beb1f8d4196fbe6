#include "content/Content.h"

#include "content/scenes/DebugBody.h"
#include "content/scenes/DemoScene.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SceneManager::Register("Demo", [] { BuildDemoScene(); });
    RegisterDebugBodyScene();
}

std::string FirstScene() { return "Demo"; }

}  // namespace content
