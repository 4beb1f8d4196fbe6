// Installs the frame hooks of every engine module. Each module adds one line here.
#include "engine/core/Engine.h"

namespace engine {

void InstallEngineModules(Engine& e) {
    (void)e;
}

}  // namespace engine
