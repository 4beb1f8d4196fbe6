/*
 * Gives each object a fresh id and a life token, and hands destruction requests to the Engine.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {

static int g_nextInstanceId = 0;

Object::Object() : instanceId_(++g_nextInstanceId), token_(std::make_shared<Object*>(this)) {}

Object::Object(const Object& other)
    : name_(other.name_), instanceId_(++g_nextInstanceId), token_(std::make_shared<Object*>(this)) {}

Object& Object::operator=(const Object& other) {
    name_ = other.name_;
    return *this;
}

Object::~Object() {
    // Handles share this token and may outlive the object, so clearing it makes them read null.
    if (token_) *token_ = nullptr;
}

void Object::Destroy(Object* obj, float delay) {
    if (obj) Engine::Get().MarkDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (obj) Engine::Get().DestroyNow(obj);
}

}  // namespace engine
