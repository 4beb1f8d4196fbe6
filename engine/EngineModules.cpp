// Installs the frame hooks of every engine module. Each module adds one line here.
#include "engine/core/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"

namespace engine {

void InstallEngineModules(Engine& e) {
    (void)e;
    Input::Install(e);
    AudioMixer::Install(e);
}

}  // namespace engine
