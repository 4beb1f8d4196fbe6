// Installs the frame hooks of every engine module. Each module adds one line here.
#include "engine/core/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Graphics.h"

namespace engine {

void InstallEngineModules(Engine& e) {
    (void)e;
    Input::Install(e);
    AudioMixer::Install(e);
    ParticleSystem::Install(e);
    Graphics::Install(e);
}

}  // namespace engine
