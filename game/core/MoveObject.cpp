/*
 * Start settles which transform is driven and remembers its position, Update shifts it each frame,
 * and Reset returns it there.
 */
#include "game/core/MoveObject.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void MoveObject::Start() {
    if (!objectMove) objectMove = transform();
    startPosition = objectMove->position();
}

void MoveObject::Update() {
    engine::Transform* t = objectMove.get();
    if (!activation || !t) return;
    float dt = engine::Time::deltaTime;
    // The step is turned from the object's axes into world axes before it is added: rotated 90
    // degrees about z, speed (2, 0) over 0.5 s moves it 1 unit along world y.
    engine::Vector3 step = t->TransformDirection({speed.x * dt, speed.y * dt, 0});
    t->SetPosition(t->position() + step);
}

void MoveObject::Reset() {
    // A moving object stops at its start; a stopped one sets off again from there.
    activation = !activation;
    if (engine::Transform* t = objectMove.get()) t->SetPosition(startPosition);
}

bool MoveObject::CallMethod(std::string_view name, const engine::MethodArg& arg) {
    if (name == "Reset") {
        Reset();
        return true;
    }
    return Component::CallMethod(name, arg);
}

}  // namespace game
