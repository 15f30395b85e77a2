#pragma once
// A camera looking down its forward axis (+z by default) at the 2D world. Screen points are in
// pixels from the bottom-left; their z is the distance in front of the camera.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TypeRegistry;

class Camera : public Behaviour {
public:
    bool orthographic = true;
    // Half the view height in world units.
    float orthographicSize = 5;
    // Vertical field of view in degrees, for perspective cameras.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Cameras draw in increasing depth; the highest one draws last, on top.
    float depth = 0;
    // Layers this camera sees, one bit per game-object layer.
    uint32_t cullingMask = 0xFFFFFFFFu;

    // Width over height: the screen's unless set.
    float aspect() const;
    void SetAspect(float a) { _aspect = a; }
    void ResetAspect() { _aspect = 0; }
    int pixelWidth() const;
    int pixelHeight() const;
    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u;
    }

    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // Start and direction of the ray through a screen point (the start lies on the camera plane).
    void ScreenPointToRay(const Vector2& screen, Vector3& origin, Vector3& direction) const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();
    // Enabled cameras in the current world, in hierarchy order.
    static std::vector<Camera*> allCameras();

    static void Register(TypeRegistry& r);

private:
    // Half extents of the view at distance `z` in front of the camera.
    Vector2 HalfExtentsAt(float z) const;

    float _aspect = 0;
};

}  // namespace engine
