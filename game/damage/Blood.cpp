/*
 * Flies blood drops from a hit to their floor line and turns them into stains there. OnHitBullet
 * and OnGetDrops launch a primary with RunDrop, then start RunOneDrop, which sends out its child
 * copies through RunDrop as well. Update moves a drop until Land stops it and disables the
 * component, so the same object can be launched again. Drops find each other through the shared
 * dropsScene list, which Awake fills; merging, the crowd boost and the stain rules all walk it.
 * SplatterBlood bypasses the launch and lets copies from a ring fall from rest.
 */
#include "game/damage/Blood.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/damage/DropLaunch.h"
#include "game/damage/GoreCounters.h"

namespace game {

using engine::Mathf;
using engine::Random;
using engine::Vector2;
using engine::Vector3;

namespace {

float Dist2D(const engine::Transform* a, Vector2 b) {
    Vector3 p = a->position();
    return Vector2::Distance({p.x, p.y}, b);
}

}  // namespace

// Keeps the authored frame rate and sorting, because flight and landing overwrite them and RunDrop
// has to start each launch from the same values.
void Blood::Awake() {
    animator = GetComponent<AnimatorSprite>();
    render = GetComponent<engine::SpriteRenderer>();
    if (animator) {
        startFrameRate = animator->speed;
        animator->loop = false;
    }
    if (render) {
        startIdSortLayer = render->sortingLayerID();
        startOrderSortLayer = render->sortingOrder();
    }
    if (renderOnFloor) renderOnFloor->gameObject()->SetActive(false);
    dropsScene.emplace_back(this);
}

void Blood::OnDestroy() {
    // Every scene starts with empty lists.
    dropsScene.clear();
    listDrops.clear();
}

void Blood::OnCloned(const engine::CloneMap& map) {
    renderOnFloor = map.Remap(renderOnFloor);
    animator = map.Remap(animator);
    render = map.Remap(render);
    // Child drops are the private pool of the drop that made them.
    drops.clear();
}

// The equal addSpeedInPoint serves as the test for "same kind". The radius is this drop's own, so
// the relation need not hold the other way round. The drop itself can pass, at distance 0; callers
// that must not meet themselves test for it.
bool Blood::InReach(const Blood& d) const {
    if (!d.enabled() || d.addSpeedInPoint != addSpeedInPoint) return false;
    if (!d.animator || d.animator->currentFrame() > 9) return false;
    const Vector3 p = transform()->position();
    return Dist2D(d.transform(), {p.x, p.y}) <= fluidForceRadius;
}

// Restarts a drop that may have landed, merged or been hidden before, so whatever those states
// changed is set again here before the merging passes run.
void Blood::RunDrop(Vector3 globalPosition, Vector3 lineSpeed, float maxDropsSpeed, float ground) {
    ++GoreCounters::bloodDrops;
    transform()->SetPosition(globalPosition);
    SetEnabled(true);
    gameObject()->SetActive(true);
    AnimatorSprite* anim = animator.get();
    engine::SpriteRenderer* rend = render.get();
    if (anim) {
        anim->SetEnabled(true);
        // The frame rate grows with launch speed: from 15 with a maximum of 45, a speed of 5 out
        // of 10 gives 15 + 0.5 * 30 = 30. The lower bound of 1 keeps a zero maxDropsSpeed from
        // dividing by zero.
        anim->speed = Mathf::Round(startFrameRate + lineSpeed.magnitude() / Mathf::Max(maxDropsSpeed, 1.0f) *
                                                        (static_cast<float>(dropsFrameRateMax) - startFrameRate));
        // A drop that joined a stream wears fluidSkin; its own skins were saved at that moment and
        // come back here.
        if (!startSkinList.empty()) anim->animations = startSkinList;
        anim->SwitchRandomAnimation();
        anim->GotoAndPlay(Random::Range(1, 5));
    }
    if (rend) {
        rend->SetEnabled(true);
        if (anim) rend->gameObject()->SetName(anim->currentAnimation.name);
        rend->SetFlipX(Random::value() > 0.5f);
        rend->SetFlipY(Random::value() > 0.5f);
        // Land may have moved this renderer to the floor's sorting layer.
        rend->SetSortingLayerID(startIdSortLayer);
        rend->SetSortingOrder(startOrderSortLayer);
    }
    if (renderOnFloor) renderOnFloor->gameObject()->SetActive(false);

    move = {lineSpeed.x, lineSpeed.y};
    floor = ground;
    if (Random::value() < 0.2f) floor += Random::Range(-randomGround, randomGround);

    transform()->SetEulerAngles({0, 0, static_cast<float>(Random::Range(-180, 180))});
    // angleMove packs the turn to rest: z is the starting angle, x the nearest multiple of 180, y
    // the time left and w the whole flight time. A start at 130 rests at 180.
    angleMove.z = transform()->eulerAngles().z;
    angleMove.x = Mathf::Round(angleMove.z / 180.0f) * 180.0f;

    // Flight time to the floor line; without gravity the drop never turns to rest.
    const float g = gravity.y;
    float T = 0;
    if (g != 0.0f) {
        // h is the height of the rise above the start. With gravity -10, an upward speed of 5 and
        // a floor 3.75 below, h is 1.25, the fall of 5 takes 1 s and the rise 0.5 s, so T is 1.5.
        const float h = g < move.y ? move.y * move.y / std::fabs(2.0f * g) : 0.0f;
        const float y = transform()->position().y;
        T = std::floor(100.0f * (std::sqrt(std::fabs(2.0f * (h + std::fabs(y - floor)) / g)) - move.y / g)) / 100.0f;
    }
    angleMove.w = angleMove.y = T;

    if (dropsScale) {
        // One draw drives both axes, so a wide drop is a short one: the scale runs from 0.75 by
        // 1.5 to 1.5 by 0.75.
        const float v = Mathf::Clamp01(Random::value()) * 75.0f;
        transform()->SetLocalScale({std::floor(75.0f + v) / 100.0f, std::floor(150.0f - v) / 100.0f, 0});
    }
    renderRadius = 0;
    if (anim && !anim->currentAnimation.frames.empty() && anim->currentAnimation.frames[0]) {
        const engine::Sprite& s = *anim->currentAnimation.frames[0];
        // A quarter of the frame's height in world units: 64 pixels at 100 per unit give 0.16.
        // Update lands the drop this far above the floor line.
        renderRadius = s.rect().height * 0.25f / s.pixelsPerUnit();
    }
    isParentDrop = false;

    if (fluidForceRadius == 0.0f || fluidMaxDrop == 0) return;
    // Pass A: a primary counts the launches of its kind near it.
    if (source == 0) {
        // The launched drop normally counts itself too. The count is copied to the children
        // because they skip this pass, yet must reach fluidSourceMin in their own RunDrop.
        for (auto& ref : dropsScene) {
            Blood* d = ref.get();
            if (!d || d->source != 0 || !InReach(*d)) continue;
            d->sourceCount += 1;
            for (auto& c : d->drops)
                if (c) c->sourceCount = d->sourceCount;
        }
    }
    if (sourceCount < fluidSourceMin) return;
    // Pass B: neighbours share the deepest stream count.
    for (auto& ref : dropsScene) {
        Blood* d = ref.get();
        if (!d || !InReach(*d) || !d->gameObject()->activeInHierarchy()) continue;
        const int m = std::max(d->fluidCount, fluidCount);
        d->fluidCount = m;
        fluidCount = m;
    }
    if (source == 0) return;
    // Pass C: a child drop joins a child of another primary flying alongside.
    for (auto& ref : dropsScene) {
        Blood* d = ref.get();
        if (!d || d == this || !InReach(*d) || !d->gameObject()->activeInHierarchy()) continue;
        // The partner must be a stream's leader, not a drop that has joined one, and must come
        // from a different primary.
        if (d->isParentDrop || d->source == 0 || d->source == source) continue;
        if (d->fluidCount > fluidNumReplace) continue;
        if (d->transform()->parent() != transform()->parent()) continue;
        const float a = d->move.magnitude(), b = move.magnitude();
        const float top = std::max(a, b);
        // Speeds may differ by at most a quarter of the faster one: 10 and 8 can join, 10 and 7
        // cannot. Two drops at rest skip the division.
        if (top > 0.0f && std::fabs(a - b) / top > 0.25f) continue;
        if (d->childCount < fluidMaxDrop) {
            isParentDrop = true;
            fluidCount += 1;
            if (anim) {
                // The drop's own skins were put back earlier in this call, so fluidSkin is not
                // what gets saved.
                startSkinList = anim->animations;
                anim->speed = std::floor(anim->speed + (static_cast<float>(dropsFrameRateMax) - anim->speed) * 0.5f);
                if (!fluidSkin.empty()) {
                    anim->animations = fluidSkin;
                    anim->SwitchRandomAnimation();
                    anim->GotoAndPlay(Random::Range(0, 4));
                }
                if (rend) rend->gameObject()->SetName(anim->currentAnimation.name);
            }
            d->childCount += 1;
            // The leader takes over the faster velocity and the joining drop follows at 80 percent
            // of it: with a leader at 8 and this drop at 10, they go on at 10 and 8.
            if (move.magnitude() > d->move.magnitude()) d->move = move;
            move = d->move * 0.8f;
            gravity = d->gravity;
            return;
        }
        // The leader is full. With fluidHide the surplus drop vanishes but is still counted, so
        // childCount can exceed fluidMaxDrop; without it the search goes on to the next candidate.
        if (fluidHide) {
            gameObject()->SetActive(false);
            SetEnabled(false);
            d->childCount += 1;
            return;
        }
    }
}

engine::Routine Blood::RunOneDrop(engine::Transform* bodyIn, Vector3 globalHitPosition, float normalDegAngle,
                                  float maxDropsSpeed, float ground) {
    auto prepare = [this] {
        // Copies are made once, on a primary's first launch, and reused afterwards. Each gets
        // dropsNum 0 and its maker's id as source, so a child never makes children of its own.
        if (!drops.empty() || source != 0 || dropsNum <= 0) return;
        MakeDropCopies(drops, this, transform()->parent(), dropsNum, GetInstanceID(), "Blood", [this](Blood* c) {
            c->dropsNum = 0;
            c->source = GetInstanceID();
        });
    };
    auto launch = [ground](Blood* d, engine::Transform*, Vector3 at, Vector3 velocity, float maxSpeed) {
        d->RunDrop(at, velocity, maxSpeed, ground);
    };
    return LaunchDropsStaggered(*this, bodyIn, globalHitPosition, normalDegAngle, maxDropsSpeed, prepare, launch);
}

// Fires the drop between the surface normal and angleHit, faster when other primaries of its kind
// are active near the hit point.
void Blood::OnHitBullet(HitBullet hit) {
    bloodInRadius = 0;
    float sum = 0;
    const Vector3 point = HitPoint(hit);
    for (auto& ref : dropsScene) {
        Blood* d = ref.get();
        if (!d || d == this || !d->enabled() || d->addSpeedInPoint != addSpeedInPoint || d->source != 0) continue;
        bloodInRadius = std::max(bloodInRadius, d->bloodInRadius + 1);
        // A crowd radius of 0 counts the crowd but gives no boost.
        if (maxDistSpeed > 0.0f)
            sum += std::max(maxDistSpeed - Dist2D(d->transform(), {point.x, point.y}), 0.0f) / maxDistSpeed;
    }
    const float r = Mathf::Clamp01(Random::value());
    // The crowd sum is capped at 80 to 120 percent of maxScaleSpeed. With addSpeedInPoint 0.5, an
    // uncapped sum of 1 and dropsSpeed 10 the boost is 5: the primary gains half of it, the
    // children's maximum all of it.
    const float boost = addSpeedInPoint * std::min(sum, maxScaleSpeed * (0.8f + 0.4f * r)) * dropsSpeed;
    const float a = HalfwayToward(NormalAngle(hit), static_cast<float>(angleHit));
    const float dir = Random::Range(a - dropsAngle / 2.0f, a + dropsAngle / 2.0f) * Mathf::Deg2Rad;
    const float speed = boost * 0.5f + static_cast<float>(speedHit);
    move = Vector2(std::cos(dir), std::sin(dir)) * speed;
    const float ground = HitGround(hit);
    RunDrop(point, Vector3(move), dropsSpeed + boost, ground);
    // Ends a fan still running from an earlier launch; it must come before the new start, which it
    // would otherwise stop as well.
    StopAllCoroutines();
    StartCoroutine(RunOneDrop(hit.raycastHit.transform.get(), point, a, dropsSpeed + boost, ground));
}

// Launch without a bullet: the primary keeps lineSpeed as given, and only the children's fan is
// turned halfway toward angleHit.
void Blood::OnGetDrops(engine::Transform* body, Vector3 globalHitPosition, Vector3 lineSpeed, float ground) {
    const float a = Direction(Vector2(lineSpeed));
    RunDrop(globalHitPosition, lineSpeed, dropsSpeed, ground);
    StopAllCoroutines();
    StartCoroutine(RunOneDrop(body, globalHitPosition, HalfwayToward(a, static_cast<float>(angleHit)), dropsSpeed, ground));
}

void Blood::Update() {
    const float t = engine::Time::deltaTime;
    if (AnimatorSprite* anim = animator.get())
        anim->speed =
            Mathf::Clamp(anim->speed + frameRateGravity * t, startFrameRate, static_cast<float>(dropsFrameRateMax));
    move += gravity * t;
    transform()->SetPosition(transform()->position() + Vector3(move.x * t, move.y * t, 0));
    if (angleMove.w != 0.0f) {
        angleMove.y -= t;
        // The offset from the resting angle, taken the shorter way, shrinks with the time left.
        // From 130 to 180 it is -50, so halfway through the flight the angle is 155. Once the time
        // is up it stays at the resting angle.
        float e = Mathf::Clamp(Mathf::Repeat(angleMove.z - angleMove.x, 360.0f), 0.0f, 360.0f);
        if (e > 180.0f) e -= 360.0f;
        transform()->SetEulerAngles({0, 0, angleMove.x + e * Mathf::Clamp01(angleMove.y / angleMove.w)});
    }
    if (transform()->position().y < floor + renderRadius) Land();
}

void Blood::ShowFloorSprite(engine::SpriteRenderer* target) {
    AnimatorSprite* anim = animator.get();
    if (!anim || !target) return;
    for (const AnimationSprite& fs : floorSprites) {
        if (fs.name != anim->currentAnimation.name || fs.frames.empty()) continue;
        // Frame 1 picks the first floor sprite, and a frame past the end picks the last. Without
        // an entry of the animation's name the target keeps its sprite.
        const int i = Mathf::Clamp(anim->currentFrame() - 1, 0, static_cast<int>(fs.frames.size()) - 1);
        target->SetSprite(fs.frames[static_cast<size_t>(i)]);
    }
}

// Ends the flight and leaves a stain, either on the separate renderOnFloor or, when there is none,
// with the drop's own renderer.
void Blood::Land() {
    if (AnimatorSprite* anim = animator.get()) {
        anim->NextFrame();
        anim->Stop();
        anim->SetEnabled(false);
    }
    if (render) render->SetEnabled(false);
    isParentDrop = false;
    childCount = fluidCount = sourceCount = 0;
    SetEnabled(false);
    bloodInRadius = 0;
    move = {0, 0};

    if (engine::SpriteRenderer* stain = renderOnFloor.get()) {
        transform()->SetLocalScale({1, 1, 1});
        transform()->SetPosition(transform()->position() - Vector3(0, renderRadius, 0));
        transform()->SetEulerAngles({0, 0, 0});
        stain->SetFlipX(Random::value() > 0.5f);
        stain->SetFlipY(Random::value() > 0.5f);
        stain->gameObject()->SetActive(true);
        stain->transform()->SetLocalScale({1, 1, 1});
        if (!sprites.empty())
            stain->SetSprite(sprites[static_cast<size_t>(Random::Range(0, static_cast<int>(sprites.size())))]);
        else if (render) stain->SetSprite(render->sprite());
        // Comes after the general choice above so that a floor sprite matching the animation
        // replaces it.
        ShowFloorSprite(stain);
        const Vector3 here = stain->transform()->position();
        for (auto& ref : dropsScene) {
            Blood* d = ref.get();
            if (!d || d == this || !d->enabled() || d->addSpeedInPoint != addSpeedInPoint || !d->renderOnFloor)
                continue;
            engine::Transform* st = d->renderOnFloor->transform();
            if (Vector3::Distance(st->position(), here) >= maxDistSpeed) continue;
            Vector3 s = st->localScale();
            st->SetLocalScale({std::min(s.x + 0.1f, 1.7f), std::min(s.y + 0.1f, 1.7f), std::min(s.z, 1.0f)});
        }
        return;
    }
    if (floorSprites.empty()) return;  // the landed drop stays hidden
    int crowd = 0;
    const Vector3 here = transform()->position();
    for (auto& ref : dropsScene) {
        Blood* d = ref.get();
        if (!d || d == this) continue;
        for (auto& cref : d->drops) {
            Blood* c = cref.get();
            if (!c || !c->enabled() || c->floorSprites.size() != floorSprites.size()) continue;
            if (Vector3::Distance(c->transform()->position(), here) < 1.0f) ++crowd;
        }
    }
    // With maxSpriteGround 50, fifty neighbours still allow a stain and the fifty-first hides this
    // drop.
    if (crowd > maxSpriteGround) {
        gameObject()->SetActive(false);
        return;
    }
    transform()->Rotate(static_cast<float>(Random::Range(-20, 20)));
    if (engine::SpriteRenderer* rend = render.get()) {
        rend->SetEnabled(true);
        rend->SetSortingLayerName(sortingLayerName);
        rend->SetSortingOrder(sortingOrder);
    }
    ShowFloorSprite(render.get());
}

// ---------------------------------------------------------------- SplatterBlood

void SplatterBlood::Awake() { main = this; }

void SplatterBlood::Start() {
    // A negative max gives an empty ring, for which Add returns null.
    listDrops.assign(static_cast<size_t>(std::max(max, 0)), nullptr);
    if (drops) drops->gameObject()->SetActive(false);
}

Blood* SplatterBlood::Add(Vector2 position, float floorY, float, float) {
    if (listDrops.empty() || !drops) return nullptr;
    // The ring wraps: with five slots the sixth call reuses the first copy, even if it is still
    // falling.
    if (current >= static_cast<int>(listDrops.size())) current = 0;
    auto& slot = listDrops[static_cast<size_t>(current)];
    if (!slot) {
        engine::GameObject* copy = engine::Instantiate(drops->gameObject(), drops->transform()->parent());
        slot = copy;
    }
    engine::GameObject* g = slot.get();
    g->SetActive(true);
    g->transform()->SetPosition({position.x, position.y, 0});
    Blood* b = g->GetComponent<Blood>();
    if (b) {
        // RunDrop is not called, so floor and speed are set by hand; enabling is needed because
        // Land switches the component off.
        b->floor = floorY;
        b->move = {0, 0};
        b->SetEnabled(true);
    }
    blood = b;
    ++current;
    return b;
}

}  // namespace game
