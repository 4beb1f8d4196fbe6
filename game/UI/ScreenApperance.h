// The full-screen fade overlay. One caller at a time, named by a string, gets a fade that
// covers (Exit: alpha rises) or uncovers (Enter: alpha falls) the screen and a callback at its
// end; a request by another caller while one is pending is refused silently. The fade runs on
// physics steps, so it stands still at time scale 0.
#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

class ScreenApperance : public engine::Component {
    ZS_COMPONENT(ScreenApperance)
public:
    enum class Action { None = 0, Enter = 1, Exit = 2 };
    using Listener = std::function<void(const std::string&)>;

    static inline engine::ObjectRef<ScreenApperance> main;
    static inline std::string nameObject;

    Action action = Action::Enter;
    float time = 1;
    engine::ObjectRef<engine::Image> image;
    Listener listenerOnScreenEnter, listenerOnScreenExit;

    void PlayExit(const std::string& gameObjName, Listener listener);
    void PlayEnter(const std::string& gameObjName, Listener listener);

    void Start() override;
    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override { image = map.Remap(image); }

private:
    bool Refused(const std::string& name) const { return !nameObject.empty() && nameObject != name; }
    void Step(float dt);
};

}  // namespace game
