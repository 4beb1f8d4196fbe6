// A shared surface description for 2D colliders: friction and bounciness under a name. Game
// code compares materials by identity (the same object) or by name, so one material object is
// meant to be shared by every collider of one kind of surface.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class PhysicsMaterial2D : public Object {
public:
    explicit PhysicsMaterial2D(const std::string& name = "", float friction_ = 0.4f, float bounciness_ = 0.0f)
        : friction(friction_), bounciness(bounciness_) {
        SetName(name);
    }
    static std::shared_ptr<PhysicsMaterial2D> Create(const std::string& name, float friction = 0.4f,
                                                     float bounciness = 0.0f) {
        return std::make_shared<PhysicsMaterial2D>(name, friction, bounciness);
    }

    // Changes reach the colliders that share the material at the next physics step.
    float friction = 0.4f;
    float bounciness = 0.0f;
};

using PhysicsMaterial2DPtr = std::shared_ptr<PhysicsMaterial2D>;

}  // namespace engine
