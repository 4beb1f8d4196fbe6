// Base of every component. Lifecycle calls follow the rules atop Engine.h; methods that delayed
// calls and animation events may reach by name are dispatched through CallMethod.
//
// Every concrete component declares ZS_COMPONENT(ClassName) so that clones keep their type:
//
//     class Door : public engine::Component {
//         ZS_COMPONENT(Door)
//     public:
//         bool CallMethod(std::string_view n, const engine::MethodArg& a) override {
//             if (n == "Open") { Open(); return true; }
//             return Component::CallMethod(n, a);
//         }
//     };
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Maps objects of a cloned tree to their copies (for OnCloned).
class CloneMap {
public:
    Object* Find(const Object* original) const;
    template <class T> T* Remap(T* original) const {
        if (!original) return nullptr;
        Object* o = Find(original);
        return o ? static_cast<T*>(o) : original;  // outside the tree: keep the reference
    }
    template <class T> ObjectRef<T> Remap(const ObjectRef<T>& r) const { return ObjectRef<T>(Remap(r.get())); }
    std::vector<std::pair<const Object*, Object*>> pairs;
};

// Argument of a call by name: none, float, int or string (as animation events carry).
using MethodArg = std::variant<std::monostate, float, int, std::string>;

#define ZS_COMPONENT(ClassName)                                            \
public:                                                                    \
    std::unique_ptr<::engine::Component> CloneComponent() const override { \
        return std::make_unique<ClassName>(*this);                         \
    }                                                                      \
    const char* TypeName() const override { return #ClassName; }           \
                                                                           \
private:

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    virtual const char* TypeName() const = 0;
    // After a clone: map references to objects inside the cloned tree onto the clone.
    virtual void OnCloned(const CloneMap&) {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnPreRender() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}

    // Calls a method registered by name; false when this component has no such method.
    virtual bool CallMethod(std::string_view name, const MethodArg& arg);
    // Calls the method on every component of this object that has it (as SendMessage does).
    void SendMessage(std::string_view name, const MethodArg& arg = {});

    // Delayed calls by method name on scaled time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float period);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;

    // Timed sequences; they stop with their object (inactive or destroyed).
    CoroutineHandle StartCoroutine(Routine r);
    void StopCoroutine(const CoroutineHandle& h);
    void StopAllCoroutines();

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool startQueued_ = false;
};

}  // namespace engine

// Every component has a transform; having the type complete wherever components are used
// keeps references to it remappable in headers.
#include "engine/core/Transform.h"
