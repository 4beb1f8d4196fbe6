// The laser sight's beam: a thin straight line between two points in its object's space,
// drawn as one coloured quad in the sorted world pass.
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

namespace game {

class WeaponLaserLine : public engine::Renderer {
    ZS_COMPONENT(WeaponLaserLine)
public:
    engine::Vector3 start{};       // first point, local
    engine::Vector3 end{1, 0, 0};  // last point, local
    float width = 0.02f;           // world units
    engine::Color color{1, 0.1f, 0.1f, 0.6f};

    engine::Vector3 GetPosition(int index) const { return index == 0 ? start : end; }
    void SetPosition(int index, engine::Vector3 p) { (index == 0 ? start : end) = p; }

    engine::Bounds bounds() const override;
    engine::Bounds localBounds() const override;
    void Submit(engine::DrawList& list, const engine::Camera& camera) const override;
};

}  // namespace game
