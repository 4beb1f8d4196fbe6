// 2D physics queries and settings: named layers (0..31) with a collision matrix, world gravity,
// ray casts and point/circle overlap tests. Queries see the colliders that are in the world
// (enabled, on active objects, on simulated bodies), hit triggers unless told not to, report a
// ray that starts inside a collider at distance 0, and return all-hits results nearest first
// with one hit per collider.
#pragma once
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;
class Engine;

// Layer names and masks. Layers 0..31; the object's `gameObject()->layer` is the layer of its
// colliders.
struct LayerMask {
    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    static constexpr int kLayerCount = 32;
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or one out of range.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a layer (project settings); out-of-range layers are ignored.
    static void SetLayerName(int layer, const std::string& name);
};

// Whether a query hits trigger colliders.
enum class QueryTriggers { UseGlobal, Collide, Ignore };

// One ray meeting one collider. Handles are weak: a hit kept after its collider is destroyed
// reads as no collider.
struct RaycastHit2D {
    ObjectRef<Collider2D> collider;
    Vector2 point;   // world point where the ray meets the collider (the origin when inside)
    Vector2 normal;  // surface normal there (the reversed ray direction when inside)
    float distance = 0;
    float fraction = 0;  // distance / the ray's length
    // The hit body's transform when the collider belongs to a rigid body, else the collider's.
    ObjectRef<Transform> transform;
    ObjectRef<Rigidbody2D> rigidbody;  // none for a collider without a body
    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kUILayer = 5;  // where UI objects are made
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    // Default for queries given QueryTriggers::UseGlobal.
    static inline bool queriesHitTriggers = true;

    // The nearest hit of a ray (no collider when nothing is hit).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider the ray meets, nearest first (equal distances in the order the colliders
    // entered the world).
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = kDefaultRaycastLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The same into `out` (replacing what it held), for callers that keep the list.
    static void RaycastAllNonAlloc(std::vector<RaycastHit2D>& out, Vector2 origin, Vector2 direction,
                                   float distance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                   QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Colliders containing a point / overlapping a circle. The single forms answer the first
    // collider in world order (nullptr when none); the All forms every one, in world order.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kDefaultRaycastLayers,
                                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The same into `out` (replacing what it held), for callers that keep the list.
    static void OverlapPointAllNonAlloc(std::vector<Collider2D*>& out, Vector2 point, int layerMask = kDefaultRaycastLayers,
                                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = kDefaultRaycastLayers,
                                                     QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Collision matrix (symmetric). Bodies on layers that ignore each other pass through.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that `layer` collides with, as a mask.
    static int GetLayerCollisionMask(int layer);
    // Back to the project's matrix and gravity (tests that change them restore with this).
    static void ResetSettings();
};

// Installs the physics step on Phase::PhysicsStep and the transform hook (EngineModules.cpp).
void InstallPhysics2D(Engine& e);

}  // namespace engine
