#pragma once
// Queries and settings of the current world's 2D physics.
//
// Point picks, overlaps and zero-length rays list colliders front first: by the draw order hint
// (higher sorting layer, then higher sorting order, is in front), then newest collider first.
// The render layer installs the hint; without one every collider ties and creation order decides.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

struct DrawOrder {
    int sortingLayer = 0;
    int sortingOrder = 0;
};

class Physics2D {
public:
    static constexpr int kAllLayers = LayerMask::kEverything;
    static constexpr int kDefaultRaycastLayers = LayerMask::kDefaultRaycastLayers;
    // Casts with no distance given reach this far.
    static constexpr float kMaxCastDistance = 10000.0f;

    // A zero direction or distance picks the colliders under the origin instead.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = kMaxCastDistance,
                                int layerMask = kDefaultRaycastLayers);
    // Nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = kMaxCastDistance,
                                                int layerMask = kDefaultRaycastLayers);
    // A box of `size` turned by `angle` degrees, swept from origin along direction.
    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance = kMaxCastDistance,
                                int layerMask = kDefaultRaycastLayers);
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = kMaxCastDistance,
                                   int layerMask = kDefaultRaycastLayers);

    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                    int layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius,
                                     int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = kDefaultRaycastLayers);
    // Every collider under a world point, front first, on any layer; for pointer picks.
    static std::vector<RaycastHit2D> PickAll(Vector2 worldPoint, int layerMask = kAllLayers);

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Process-wide; null restores creation order.
    static void SetDrawOrder(std::function<DrawOrder(const Collider2D&)> hint);
    static DrawOrder DrawOrderOf(const Collider2D& c);
    // True when a is drawn in front of b.
    static bool InFront(const Collider2D& a, const Collider2D& b);
};

}  // namespace engine
