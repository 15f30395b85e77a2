/*
 * Converts points between pixels, viewport fractions and world space, and finds the cameras of the
 * current world. Screen conversions pass through the viewport, and both viewport-to-world
 * directions size the view with HalfExtentsAt, so they undo each other. The z value carries the
 * distance along the camera's forward axis through each step.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Screen.h"

namespace engine {

float Camera::aspect() const {
    // Zero, the default, means no override, so the screen's current shape is used.
    if (_aspect > 0) return _aspect;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

// An orthographic view has the same size at any z; a perspective one grows with it: 60 degrees at
// z 10 gives a half height of about 5.77.
Vector2 Camera::HalfExtentsAt(float z) const {
    float halfHeight =
        orthographic ? orthographicSize : z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    Vector2 half = HalfExtentsAt(v.z);
    // Maps 0..1 to -1..1 around the view's centre: with orthographic size 5, a viewport y of 0.75
    // lies 2.5 above the axis.
    Vector3 local{(v.x * 2 - 1) * half.x, (v.y * 2 - 1) * half.y, v.z};
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

// Behind a perspective camera z and the half extents are both negative, which mirrors x and y, so
// callers should look at z before using them.
Vector3 Camera::WorldToViewportPoint(const Vector3& w) const {
    const Transform* t = transform();
    Vector3 local = Quaternion::Inverse(t->rotation()) * (w - t->position());
    Vector2 half = HalfExtentsAt(local.z);
    // A perspective view shrinks to a point at z 0; the centre is returned instead of dividing by
    // zero.
    if (half.x == 0 || half.y == 0) return {0.5f, 0.5f, local.z};
    return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}

void Camera::ScreenPointToRay(const Vector2& s, Vector3& origin, Vector3& direction) const {
    // Orthographic rays are parallel, so only the origin depends on the screen point.
    if (orthographic) {
        origin = ScreenToWorldPoint(Vector3(s.x, s.y, 0));
        direction = transform()->forward();
        return;
    }
    origin = transform()->position();
    // Any positive distance would do, but at 0 the point would coincide with the origin and leave
    // no direction.
    direction = (ScreenToWorldPoint(Vector3(s.x, s.y, 1)) - origin).normalized();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (!World::HasCurrent()) return out;
    for (Camera* c : World::Current().FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

Camera* Camera::main() {
    auto all = allCameras();
    for (Camera* c : all)
        if (c->CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

void Camera::Register(TypeRegistry& r) {
    r.Add<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

}  // namespace engine
