// Float fields of components that clips may animate, registered by (component type name,
// field name). A game component registers its fields once, next to its class:
//
//     static const bool kFields = engine::AnimatedFields::Register<Lamp>("Lamp", "intensity",
//                                                                       &Lamp::intensity);
//
// Clips name the type and field as text; an animator binds them when it binds its clips,
// to the first component of the target object that is of the registered type (or derived
// from it). Names no one registered animate nothing.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimatedField {
    std::string typeName;
    std::string fieldName;
    // The component as the registered type, or nullptr when it is not of that type.
    std::function<void*(Component*)> cast;
    std::function<float(const void*)> get;
    std::function<void(void*, float)> set;
};

class AnimatedFields {
public:
    // Registers (or replaces) a field. Returns true so it can initialise a static.
    static bool Register(AnimatedField f);

    template <class T> static bool Register(std::string typeName, std::string fieldName, float T::*member) {
        return Register(AnimatedField{std::move(typeName), std::move(fieldName),
                                      [](Component* c) -> void* { return dynamic_cast<T*>(c); },
                                      [member](const void* p) { return static_cast<const T*>(p)->*member; },
                                      [member](void* p, float v) { static_cast<T*>(p)->*member = v; }});
    }
    template <class T>
    static bool Register(std::string typeName, std::string fieldName, std::function<float(const T&)> get,
                         std::function<void(T&, float)> set) {
        return Register(AnimatedField{std::move(typeName), std::move(fieldName),
                                      [](Component* c) -> void* { return dynamic_cast<T*>(c); },
                                      [get](const void* p) { return get(*static_cast<const T*>(p)); },
                                      [set](void* p, float v) { set(*static_cast<T*>(p), v); }});
    }

    // nullptr when nothing is registered under these names.
    static const AnimatedField* Find(std::string_view typeName, std::string_view fieldName);

private:
    static std::vector<std::unique_ptr<AnimatedField>>& Table();
};

}  // namespace engine
