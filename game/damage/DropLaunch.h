// The staggered launch shared by blood and meat sprays. A spray makes its drop copies on its
// first hit; each hit then waits (a random part of four intervals when other sprays are near,
// else to the end of the frame) and sends the drops off one per interval, from the last down to
// the crowd count, each faster by its place in the row, from the hit point carried along by the
// body. The launch stops when the body is gone.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Vector.h"

namespace game {

// Makes `count` inactive copies of `original` under `parent`, named "<id>-<label>-<i>", each
// passed to `setup` before it joins `drops`.
template <class Drop, class Setup>
void MakeDropCopies(std::vector<engine::ObjectRef<Drop>>& drops, Drop* original, engine::Transform* parent, int count,
                    int ownerId, const char* label, Setup setup) {
    const int n = std::abs(ownerId % 1000);
    for (int i = 0; i < count; ++i) {
        Drop* c = engine::Instantiate(original, parent);
        if (!c) continue;
        c->transform()->SetLocalPosition({0, 0, 0});
        c->transform()->SetLocalEulerAngles({0, 0, 0});
        c->gameObject()->SetName(std::to_string(n) + "-" + label + "-" + std::to_string(i));
        setup(c);
        c->gameObject()->SetActive(false);
        drops.emplace_back(c);
    }
}

// `owner` has `drops`, `dropsSpeed`, `dropsTimeDelay`, `dropsAngle` and `bloodInRadius`, read
// as the launch goes. `prepare()` runs first (it makes the copies when there are none);
// `launch(drop, body, at, velocity, maxDropsSpeed)` sends one drop off.
template <class Owner, class Prepare, class Launch>
engine::Routine LaunchDropsStaggered(Owner& owner, engine::Transform* bodyIn, engine::Vector3 globalHitPosition,
                                     float normalDegAngle, float maxDropsSpeed, Prepare prepare, Launch launch) {
    using engine::Mathf;
    using engine::Random;
    using engine::Vector3;
    engine::ObjectRef<engine::Transform> body(bodyIn);
    const bool hadBody = bodyIn != nullptr;
    prepare();
    maxDropsSpeed = std::max({maxDropsSpeed, owner.dropsSpeed, 1.0f});
    const int count = static_cast<int>(owner.drops.size());
    if (count == 0) co_return;
    const float interval = owner.dropsTimeDelay / static_cast<float>(count);
    const Vector3 local = hadBody ? bodyIn->InverseTransformPoint(globalHitPosition) : globalHitPosition;

    if (owner.bloodInRadius != 0 && interval != 0.0f)
        co_await engine::WaitForSeconds{Random::Range(0.0f, interval * 4.0f)};
    else co_await engine::WaitForEndOfFrame{};

    const int last = Mathf::Clamp(owner.bloodInRadius, 0, count / 2);
    for (int k = count - 1; k >= last; --k) {
        if (interval != 0.0f) co_await engine::WaitForSeconds{interval};
        if (hadBody && !body) co_return;
        const float dir =
            Random::Range(normalDegAngle - owner.dropsAngle, normalDegAngle + owner.dropsAngle) * Mathf::Deg2Rad;
        const float speed = static_cast<float>(k + 1) / static_cast<float>(count) * maxDropsSpeed;
        const Vector3 at = hadBody ? body->TransformPoint(local) : local;
        if (auto* d = owner.drops[static_cast<size_t>(k)].get())
            launch(d, body.get(), at, Vector3(std::cos(dir), std::sin(dir), 0) * speed, maxDropsSpeed);
    }
}

}  // namespace game
