#pragma once
// Box2D's headers for the physics sources only (public headers never include them), plus the
// conversions between its types and ours. Box2D works in radians, the game in degrees.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#pragma GCC diagnostic pop

#include "engine/core/Math.h"

namespace engine::physics {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

}  // namespace engine::physics

namespace engine::physics {

// Box2D's callback classes as lambdas.
template <class F>
void QueryAABB(b2World& world, const b2AABB& box, F&& fn) {
    struct Callback : b2QueryCallback {
        F* f;
        bool ReportFixture(b2Fixture* fixture) override { return (*f)(fixture); }
    } cb;
    cb.f = &fn;
    world.QueryAABB(&cb, box);
}

// fn(fixture, point, normal, fraction) returns the fraction to clip the ray to (1 keeps going).
template <class F>
void RayCast(b2World& world, b2Vec2 from, b2Vec2 to, F&& fn) {
    struct Callback : b2RayCastCallback {
        F* f;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            return (*f)(fixture, point, normal, fraction);
        }
    } cb;
    cb.f = &fn;
    world.RayCast(&cb, from, to);
}

}  // namespace engine::physics
