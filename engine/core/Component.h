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
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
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

// The frame phases a component class takes part in; the engine calls only those (the rest are
// the base's empty calls). A class derived from one that declared this without declaring it
// itself takes part in every phase.
enum : unsigned char {
    kPhaseUpdate = 1,
    kPhaseLateUpdate = 2,
    kPhaseFixedUpdate = 4,
    kPhasePreRender = 8,
    kPhasesAll = 15,
    // Not a phase: set in the engine's list while the component has started and is enabled, so
    // the frame loops pass over the others without reading them.
    kComponentReady = 0x80,
};
// The class that declares the no-argument member a pointer points to (overloads taking
// arguments are passed over).
template <class C> C* DeclaringClass(void (C::*)());
template <class U, class L, class F, class P> constexpr unsigned char PhaseBits() {
    return static_cast<unsigned char>(
        (std::is_same_v<U, Component*> ? 0 : kPhaseUpdate) | (std::is_same_v<L, Component*> ? 0 : kPhaseLateUpdate) |
        (std::is_same_v<F, Component*> ? 0 : kPhaseFixedUpdate) | (std::is_same_v<P, Component*> ? 0 : kPhasePreRender));
}

#define ZS_COMPONENT(ClassName)                                                               \
public:                                                                                       \
    std::unique_ptr<::engine::Component> CloneComponent() const override {                    \
        return std::make_unique<ClassName>(*this);                                            \
    }                                                                                         \
    const char* TypeName() const override { return #ClassName; }                              \
    unsigned char PhaseMask() const override {                                                \
        using ::engine::DeclaringClass;                                                       \
        return typeid(*this) == typeid(ClassName)                                             \
                   ? ::engine::PhaseBits<decltype(DeclaringClass(&ClassName::Update)),        \
                                         decltype(DeclaringClass(&ClassName::LateUpdate)),    \
                                         decltype(DeclaringClass(&ClassName::FixedUpdate)),   \
                                         decltype(DeclaringClass(&ClassName::OnPreRender))>() \
                   : static_cast<unsigned char>(::engine::kPhasesAll);                        \
    }                                                                                         \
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
    virtual unsigned char PhaseMask() const { return kPhasesAll; }
    // After a clone: map references to objects inside the cloned tree onto the clone.
    virtual void OnCloned(const CloneMap&) {}

    GameObject* gameObject() const { return gameObject_; }
    // Kept beside the object pointer: hot loops ask for it far more often than for the object.
    Transform* transform() const { return transform_; }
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
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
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

    // Kinds the engine's own hot loops tell apart without a dynamic_cast (set by those classes).
    enum class EngineKind : unsigned char { Other, Rigidbody2D, Collider2D };
    EngineKind engineKind() const { return engineKind_; }

protected:
    EngineKind engineKind_ = EngineKind::Other;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool startQueued_ = false;
    size_t registryIndex_ = 0;  // slot in the engine's component list
};

}  // namespace engine

// Every component has a transform; having the type complete wherever components are used
// keeps references to it remappable in headers.
#include "engine/core/Transform.h"
