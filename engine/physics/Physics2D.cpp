/*
 * Gives static access to the one PhysicsWorld for queries, gravity and layer collisions, and keeps
 * the table of layer names. Queries resolve the trigger option to a bool and pass the rest on; the
 * single-result forms return the front of a result list, or an empty result. InstallPhysics2D
 * resets the settings and then connects the world to transform moves and the physics phase. The
 * name table, the matrix and queriesHitTriggers are shared by all callers.
 */
#include "engine/physics/Physics2D.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Slots not set here, such as 3, stay empty and count as unnamed. Slots 2 and 5 must agree with
// kIgnoreRaycastLayer and kUILayer.
std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

// The engine's own names; the project names the rest through `LayerMask::SetLayerName`.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    // A function-local static is built on first use, so the names are ready even for a call made
    // during static initialization.
    static std::array<std::string, LayerMask::kLayerCount> names = DefaultNames();
    return names;
}

bool HitTriggers(QueryTriggers t) {
    return t == QueryTriggers::UseGlobal ? Physics2D::queriesHitTriggers : t == QueryTriggers::Collide;
}

bool ValidLayer(int l) { return l >= 0 && l < LayerMask::kLayerCount; }

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // unnamed slot. When two layers share a name, the lowest one is returned.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return ValidLayer(layer) ? Names()[layer] : std::string(); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view s : names) {
        int l = NameToLayer(s);
        // Unknown names give -1, which must not reach the shift. "Water" and "UI" give 16 | 32 =
        // 48.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (ValidLayer(layer)) Names()[layer] = name;
}

Vector2 Physics2D::gravity() { return FromB2(PhysicsWorld::Get().world().GetGravity()); }
void Physics2D::SetGravity(Vector2 g) { PhysicsWorld::Get().world().SetGravity(ToB2(g)); }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, QueryTriggers t) {
    // Kept from call to call (queries run on the main thread), so that a ray allocates nothing.
    static std::vector<RaycastHit2D> hits;
    PhysicsWorld::Get().RaycastInto(hits, origin, direction, distance, layerMask, HitTriggers(t), true);
    // The hit is returned by value, so a later call that refills the static list does not disturb
    // it.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                                QueryTriggers t) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, distance, layerMask, HitTriggers(t), false);
}

void Physics2D::RaycastAllNonAlloc(std::vector<RaycastHit2D>& out, Vector2 origin, Vector2 direction, float distance,
                                   int layerMask, QueryTriggers t) {
    PhysicsWorld::Get().RaycastInto(out, origin, direction, distance, layerMask, HitTriggers(t), false);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask, QueryTriggers t) {
    static std::vector<Collider2D*> found;  // kept: a query allocates nothing
    // Collects every match and keeps the first, so the answer follows the order in which the world
    // fills the list.
    PhysicsWorld::Get().OverlapPointAllInto(point, layerMask, HitTriggers(t), found);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask, QueryTriggers t) {
    return PhysicsWorld::Get().OverlapPointAll(point, layerMask, HitTriggers(t), false);
}

void Physics2D::OverlapPointAllNonAlloc(std::vector<Collider2D*>& out, Vector2 point, int layerMask, QueryTriggers t) {
    PhysicsWorld::Get().OverlapPointAllInto(point, layerMask, HitTriggers(t), out);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask, QueryTriggers t) {
    auto v = PhysicsWorld::Get().OverlapCircleAll(center, radius, layerMask, HitTriggers(t), true);
    return v.empty() ? nullptr : v.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask, QueryTriggers t) {
    return PhysicsWorld::Get().OverlapCircleAll(center, radius, layerMask, HitTriggers(t), false);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    auto& w = PhysicsWorld::Get();
    // Both rows are written together to keep the matrix symmetric, so comparing row a alone shows
    // whether anything changed. Ignoring layers 4 and 5 clears bit 5 in row 4 and bit 4 in row 5;
    // repeating the call skips the refilter.
    int before = w.collisionMatrix[a];
    if (ignore) {
        w.collisionMatrix[a] &= ~(1 << b);
        w.collisionMatrix[b] &= ~(1 << a);
    } else {
        w.collisionMatrix[a] |= 1 << b;
        w.collisionMatrix[b] |= 1 << a;
    }
    if (w.collisionMatrix[a] != before) w.RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    // A set bit means the layers collide, so a clear bit is reported as ignored. Layers out of
    // range read as not ignored here, yet GetLayerCollisionMask gives them an empty mask.
    return ((PhysicsWorld::Get().collisionMatrix[a] >> b) & 1) == 0;
}

int Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? PhysicsWorld::Get().collisionMatrix[layer] : 0;
}

// The order matters: built-in defaults go in first, with every layer colliding, then
// ProjectSettings::Apply runs on top of them, since running it earlier would let the defaults
// overwrite what it sets. Refiltering comes last so that it sees the final matrix. Layer names set
// at run time are dropped too.
void Physics2D::ResetSettings() {
    auto& w = PhysicsWorld::Get();
    for (int& m : w.collisionMatrix) m = ~0;
    w.world().SetGravity(b2Vec2(0.0f, -9.81f));
    queriesHitTriggers = true;
    Names() = DefaultNames();
    ProjectSettings::Apply();
    w.RefilterAll();
}

void InstallPhysics2D(Engine& e) {
    Physics2D::ResetSettings();
    // onMoved is assigned, not added to, so this replaces any handler set before.
    Transform::onMoved = [](Transform* t) { PhysicsWorld::Get().OnTransformMoved(t); };
    // The step length is read on every run, so a change to Time::fixedDeltaTime takes effect at
    // the next step.
    e.AddHook(Phase::PhysicsStep, [] { PhysicsWorld::Get().Step(Time::fixedDeltaTime); });
}

}  // namespace engine
