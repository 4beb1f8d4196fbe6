// Installs the frame hooks of every engine module. Each module adds one line here.
#include "engine/core/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/Input.h"
#include "engine/net/HttpRequest.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Advertising.h"
#include "engine/time/Time.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UIModule.h"

namespace engine {

void InstallEngineModules(Engine& e) {
    (void)e;
    Input::Install(e);
    AudioMixer::Install(e);
    ParticleSystem::Install(e);
    Graphics::Install(e);
    Animator::Install(e);
    InstallPhysics2D(e);
    ui::Install(e);                                 // pointer events run after Input::Install's hook
    e.AddHook(Phase::Input, [] { Http::Poll(); });  // exchanges advance once a frame, never waiting
    // The local advertising service's timers run on real time; callbacks come from here.
    e.AddHook(Phase::FrameEnd, [] { platform::LocalAdvertisingService().Update(Time::unscaledDeltaTime); });
}

}  // namespace engine
