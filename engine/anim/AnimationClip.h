// An animation clip: curves on named paths below an animator's object (local position, z
// rotation, scale, sprite renderer colour, enabled flag and sprite, object active, float fields
// of registered components) plus events that call a method by name at set times.
//
// Paths are as Transform::Find reads them: "" is the animator's own object, "Body/Head" a
// descendant. Clips are shared assets: build them once, hand out shared_ptr copies.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class AnimProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalRotationZ,  // degrees
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,            // the sprite renderer's colour
    RendererEnabled,   // the sprite renderer's enabled flag: on while the curve is >= 0.5
    GameObjectActive,  // the object's own active flag: on while the curve is >= 0.5
    ComponentFloat,    // a registered field (AnimatedFields), named by type and field
};

// On-or-off properties switch; they are not blended.
inline bool IsDiscrete(AnimProperty p) {
    return p == AnimProperty::RendererEnabled || p == AnimProperty::GameObjectActive;
}

struct FloatCurveBinding {
    std::string path;
    AnimProperty property = AnimProperty::LocalPositionX;
    std::string typeName;   // ComponentFloat only
    std::string fieldName;  // ComponentFloat only
    AnimationCurve curve;
};

struct SpriteKey {
    float time = 0;
    SpritePtr sprite;
};

// Sprite keys of one renderer: each key's sprite shows from its time until the next key.
struct SpriteCurveBinding {
    std::string path;
    std::vector<SpriteKey> keys;  // sorted by time
    const SpritePtr& Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    MethodArg parameter;  // none, float, int or string
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = "", float frameRate = 60.0f)
        : name(std::move(name)), frameRate(frameRate) {}

    std::string name;
    float frameRate = 60;
    // Looping clips wrap their time; others hold their last pose once time passes the end.
    bool loop = false;

    // Length in seconds: the one set, else the latest time of any key or event.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    // Curves on the same path and property (and field) are replaced.
    void SetCurve(const std::string& path, AnimProperty property, AnimationCurve curve);
    void SetFieldCurve(const std::string& path, const std::string& typeName, const std::string& fieldName,
                       AnimationCurve curve);
    void SetSpriteCurve(const std::string& path, std::vector<SpriteKey> keys);
    // Shorthands for a part's pose over time.
    void SetPositionCurves(const std::string& path, AnimationCurve x, AnimationCurve y);
    void SetRotationCurve(const std::string& path, AnimationCurve degrees) {
        SetCurve(path, AnimProperty::LocalRotationZ, std::move(degrees));
    }

    // Events are kept in time order (ties in the order added).
    void AddEvent(AnimationEvent e);
    void AddEvent(float time, const std::string& functionName, MethodArg parameter = {}) {
        AddEvent(AnimationEvent{time, functionName, std::move(parameter)});
    }
    void ClearEvents();

    const std::vector<FloatCurveBinding>& curves() const { return curves_; }
    const std::vector<SpriteCurveBinding>& spriteCurves() const { return spriteCurves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Changes whenever curves are added or replaced, so animators rebind.
    int revision() const { return revision_; }

private:
    std::vector<FloatCurveBinding> curves_;
    std::vector<SpriteCurveBinding> spriteCurves_;
    std::vector<AnimationEvent> events_;
    float length_ = -1;
    int revision_ = 0;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
