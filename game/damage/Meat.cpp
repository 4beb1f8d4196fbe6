/*
 * Runs the flight, landing and slide of meat chunks, and the blasts that throw them. A hit on a
 * Meat picks a random velocity and goes through OnGetDrops, which resets and enables the chunk;
 * Update then carries it to its floor line, lays the stain, slides it and disables the component.
 * A MeatBlast turns a hit or a passed-on drop into RunDrop, which starts a coroutine that launches
 * its chunks through the same OnGetDrops. Chunks share the launch counter currentSprite, so skins
 * and flips vary between launches.
 */
#include "game/damage/Meat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/damage/DropLaunch.h"

namespace game {

using engine::Mathf;
using engine::Random;
using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------- Meat

void Meat::OnHitBullet(HitBullet hit) {
    const float a = Random::Range(static_cast<float>(angle) - angleScatter, static_cast<float>(angle) + angleScatter) *
                    Mathf::Deg2Rad;
    move = Vector2(std::cos(a), std::sin(a)) * startSpeed;
    OnGetDrops(hit.raycastHit.transform.get(), HitPoint(hit), Vector3(move), HitGround(hit));
}

void Meat::OnGetDrops(engine::Transform*, Vector3 position, Vector3 speed, float ground) {
    transform()->SetPosition(position);
    move = {speed.x, speed.y};
    // Chunks land at different heights around ground: with ground 2, a random value of 0.1 puts
    // floor near 2.5 and one of 0.9 near 1.7.
    floor = std::floor((0.6f - Random::value() + ground) * 1000.0f) / 1000.0f;
    SetEnabled(true);
    gameObject()->SetActive(true);
    // Layer and order are read along with the renderer, before a landing can overwrite them in
    // Update; the restore below depends on that.
    if (!render) {
        render = GetComponent<engine::SpriteRenderer>();
        if (render) {
            startLayer = render->sortingLayerID();
            startOrder = render->sortingOrder();
        }
    }
    engine::SpriteRenderer* r = render.get();
    const int n = static_cast<int>(skin.size());
    if (r && n > 0) r->SetSprite(skin[static_cast<size_t>(currentSprite % n)]);
    transform()->Rotate(static_cast<float>(Random::Range(0, 360)));
    if (randomScale) {
        const float r1 = Mathf::Clamp01(Random::value()), r2 = Mathf::Clamp01(Random::value());
        transform()->SetLocalScale({std::floor(80.0f + 50.0f * r1) / 100.0f, std::floor(80.0f + 50.0f * r2) / 100.0f, 0});
    }
    if (r) {
        r->SetEnabled(true);
        r->SetSortingLayerID(startLayer);
        r->SetSortingOrder(startOrder);
    }
    // An inactive stain marks a launch that has not landed yet; Update tests for it.
    if (renderOnFloor) renderOnFloor->gameObject()->SetActive(false);
    // An empty skin list has no passes; the flips then follow the launch count alone.
    const int c = n > 0 ? currentSprite / n : currentSprite;
    // The flips change once per pass through the skins. With 3 skins, launches 0 to 2 get both
    // flips, 3 to 5 none, 6 to 8 only X and 9 to 11 only Y.
    if (r) {
        r->SetFlipX(c % 2 == 0);
        r->SetFlipY(c % 3 == 0);
    }
    speedRotate = static_cast<float>(Random::Range(speedRotateMax / 2, speedRotateMax));
    timeSlideOnFloor = TIME_SLIDE;
    ++currentSprite;
}

void Meat::Update() {
    if (engine::Time::timeScale == 0.0f) return;
    const float s = engine::Time::FrameTimeUnscaled() * engine::Time::timeScale;
    scaleDeltaTime = s;
    Vector3 p = transform()->position();
    if (p.y > floor) {
        move += gravity * s;
        transform()->SetPosition({p.x + move.x * s, p.y + move.y * s, p.z});
        transform()->Rotate(s * speedRotate);
        return;
    }
    engine::SpriteRenderer* stain = renderOnFloor.get();
    // Runs once per launch, because activating the stain fails this test until OnGetDrops hides it
    // again. Without a stain object the chunk keeps its full move.x for the slide.
    if (stain && !stain->gameObject()->activeSelf()) {
        stain->SetFlipX(Random::value() > 0.5f);
        stain->SetFlipY(Random::value() > 0.5f);
        if (!bloodSkin.empty()) stain->SetSprite(bloodSkin[static_cast<size_t>(currentSprite) % bloodSkin.size()]);
        stain->gameObject()->SetActive(true);
        // As a sibling of the chunk, the stain stays put while the chunk slides on.
        stain->transform()->SetParent(transform()->parent());
        stain->transform()->SetEulerAngles({0, 0, 0});
        stain->transform()->SetPosition(p);
        stain->transform()->SetLocalScale(transform()->localScale());
        float h = 0;
        if (render && render->sprite()) h = render->sprite()->rect().height / render->sprite()->pixelsPerUnit();
        stain->transform()->SetPosition(p + Vector3(s * move.x * 2.0f, -(std::floor(h * 1000.0f) / 1000.0f) * 0.5f, 0));
        if (render) {
            render->SetSortingLayerID(stain->sortingLayerID());
            render->SetSortingOrder(stain->sortingOrder() + 1);
        }
        move.x *= 0.25f;
    }
    p = transform()->position();
    // The factor timeSlideOnFloor * 2 falls from 1 to 0, so the slide fades out after about a
    // quarter of move.x: 4 units per second give 1 unit.
    transform()->SetPosition({p.x + s * move.x * (timeSlideOnFloor * 2.0f), p.y, p.z});
    timeSlideOnFloor -= s;
    if (timeSlideOnFloor <= 0.0f) SetEnabled(false);
}

// ---------------------------------------------------------------- MeatBlast

void MeatBlast::OnHitBullet(HitBullet hit) {
    bloodInRadius = 0;
    float sum = 0;
    const Vector3 point = HitPoint(hit);
    for (auto& ref : dropsScene) {
        MeatBlast* d = ref.get();
        if (!d || d == this || !d->enabled() || d->addSpeedInPoint != addSpeedInPoint) continue;
        bloodInRadius = std::max(bloodInRadius, d->bloodInRadius + 1);
        if (maxDistSpeed > 0.0f) {
            const Vector3 q = d->transform()->position();
            // Closeness falls linearly from 1 at the same point to 0 at maxDistSpeed: distance 0.5
            // with maxDistSpeed 2 adds 0.75.
            sum += std::max(maxDistSpeed - Vector2::Distance({q.x, q.y}, {point.x, point.y}), 0.0f) / maxDistSpeed;
        }
    }
    const float r = Mathf::Clamp01(Random::value());
    // The random factor moves the cap between 0.8 and 1.2 of maxScaleSpeed. With dropsSpeed 10,
    // addSpeedInPoint 0.5, sum 0.75 and maxScaleSpeed 1 the speed is 13.75.
    const float speed = dropsSpeed * (1.0f + addSpeedInPoint * std::min(sum, maxScaleSpeed * (0.8f + 0.4f * r)));
    RunDrop(hit.raycastHit.transform.get(), point, HalfwayToward(NormalAngle(hit), static_cast<float>(angleHit)), speed,
            HitGround(hit));
}

void MeatBlast::OnGetDrops(engine::Transform* body, Vector3 position, Vector3 lineMove, float ground) {
    RunDrop(body, position, HalfwayToward(Direction(Vector2(lineMove)), static_cast<float>(angleHit)), dropsSpeed, ground);
}

// The object is enabled and active before its coroutine starts, and a launch still running is
// stopped first, so a reused blast does not throw two fans at once.
void MeatBlast::RunDrop(engine::Transform* body, Vector3 point, float normalDegAngle, float maxDropsSpeed, float ground) {
    transform()->SetPosition(point);
    SetEnabled(true);
    gameObject()->SetActive(true);
    StopAllCoroutines();
    StartCoroutine(RunOneDrop(body, point, normalDegAngle, maxDropsSpeed, ground));
}

engine::Routine MeatBlast::RunOneDrop(engine::Transform* bodyIn, Vector3 globalHitPosition, float normalDegAngle,
                                      float maxDropsSpeed, float ground) {
    // The copies are made on the first launch and reused by later ones; without a prototype or a
    // positive dropsNum none are made.
    auto prepare = [this] {
        if (!drops.empty() || dropsNum <= 0 || !meat) return;
        MakeDropCopies(drops, meat.get(), transform()->parent(), dropsNum, GetInstanceID(), "MeatBlast", [](Meat*) {});
    };
    auto launch = [ground](Meat* m, engine::Transform* body, Vector3 at, Vector3 velocity, float) {
        m->OnGetDrops(body, at, velocity, ground);
    };
    return LaunchDropsStaggered(*this, bodyIn, globalHitPosition, normalDegAngle, maxDropsSpeed, prepare, launch);
}

}  // namespace game
