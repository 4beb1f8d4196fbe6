#include "content/Content.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace content {

void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    // Placeholder until the demo scene exists: an empty scene so the loop has something to run.
    engine::SceneManager::Register("Empty", [] { engine::GameObject::Create("Root"); });
}

std::string FirstScene() { return "Empty"; }

}  // namespace content
