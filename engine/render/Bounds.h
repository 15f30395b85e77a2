/*
 * Stores a box as centre and half size and derives its corners on demand.
 */
#pragma once
// An axis-aligned box in world units.

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Expects lo <= hi on each axis, else Contains finds nothing inside; 2 and 6 give centre 4,
    // extent 2.
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    // Points on the faces count as inside.
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
};

}  // namespace engine
