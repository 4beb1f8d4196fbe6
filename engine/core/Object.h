// Base of everything with an instance id (scene objects, components, assets), and the weak
// handle ObjectRef<T> that reads as none once its object is gone.
#pragma once
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    Object(const Object& other);             // a copy is a new object: new id, new handle
    Object& operator=(const Object& other);  // keeps this object's id and handle
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    virtual void SetName(const std::string& n) { name_ = n; }

    // Marks a scene object or component; it goes at the end of the frame (after rendering),
    // or after `delay` scaled seconds.
    static void Destroy(Object* obj, float delay = 0.0f);
    // Goes at once. Meant for tests and engine internals.
    static void DestroyImmediate(Object* obj);

    // True once Destroy was called on it (or on an ancestor).
    bool IsMarkedForDestroy() const { return markedForDestroy_; }

    // Shared token that reads null once the object is deleted.
    const std::shared_ptr<Object*>& LifeToken() const { return token_; }

protected:
    std::string name_;
    bool markedForDestroy_ = false;
    friend class Engine;

private:
    int instanceId_;
    std::shared_ptr<Object*> token_;
};

// Weak handle to an object that may die: get() returns nullptr after the object is deleted.
template <class T> class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> ObjectRef(const ObjectRef<U>& o) {
        Reset(o.get());
    }
    ObjectRef& operator=(T* p) {
        Reset(p);
        return *this;
    }
    ObjectRef& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* get() const { return (token_ && *token_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    void Reset(T* p) {
        ptr_ = p;
        if (p) token_ = static_cast<const Object*>(p)->LifeToken();
        else token_.reset();
    }
    std::shared_ptr<Object*> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
