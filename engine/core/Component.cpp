/*
 * Most calls here pass on to the one Engine with `this` as the key, so delayed calls and sequences
 * are kept there and not in the component. A component without an object has a null gameObject_,
 * and the tag, message and active queries then give an empty, silent or false result. SetEnabled
 * changes the flag first and then lets the engine run the matching callbacks.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Of this class's own fields only the kind and the enabled flag carry over, so a copy starts
// unattached, not awoken and not started.
Component::Component(const Component& o) : Object(o), engineKind_(o.engineKind_), enabled_(o.enabled_) {}

Component::~Component() = default;

const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag : none;
}

bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->tag == t; }

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Done before the early return, so that the ready bit is right even while the object is
    // inactive.
    Engine::Get().NoteReady(this);
    if (!gameObject_ || !gameObject_->activeInHierarchy() || markedForDestroy_) return;
    if (e) Engine::Get().ActivateComponent(this);
    else Engine::Get().DeactivateComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

bool Component::CallMethod(std::string_view, const MethodArg&) { return false; }

void Component::SendMessage(std::string_view name, const MethodArg& arg) {
    if (gameObject_) gameObject_->SendMessage(name, arg);
}

void Component::Invoke(std::string_view method, float delay) {
    Engine::Get().ScheduleInvoke(this, method, delay, -1.0f);
}
void Component::InvokeRepeating(std::string_view method, float delay, float period) {
    // The engine reads a negative period as a single call, so it is raised to 0, which repeats
    // once per pass.
    Engine::Get().ScheduleInvoke(this, method, delay, period < 0 ? 0 : period);
}
void Component::CancelInvoke(std::string_view method) { Engine::Get().CancelInvoke(this, &method); }
void Component::CancelInvoke() { Engine::Get().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(std::string_view method) const { return Engine::Get().IsInvoking(this, &method); }
bool Component::IsInvoking() const { return Engine::Get().IsInvoking(this, nullptr); }

CoroutineHandle Component::StartCoroutine(Routine r) { return Engine::Get().StartCoroutine(this, std::move(r)); }
void Component::StopCoroutine(const CoroutineHandle& h) {
    if (h.state()) Engine::Get().StopCoroutine(h.state());
}
void Component::StopAllCoroutines() { Engine::Get().StopCoroutinesOf(this); }

}  // namespace engine
