/*
 * Changes one part of a transform's position or scale, or of a graphic's colour, by reading the
 * whole value, replacing that part and setting the whole back. The local move helpers all end in
 * MoveLocalXYZ, and both LookAt2D forms share one calculation. Nothing is kept between calls, and
 * the pointers are dereferenced directly, so callers pass live objects.
 */
#include "shell/PluginExtension.h"

#include <cmath>

#include "engine/core/Random.h"

using engine::Transform;
using engine::Vector3;

void PluginExtension::SetX(Transform* transform, float value) {
    Vector3 p = transform->position();
    transform->SetPosition({value, p.y, p.z});
}

void PluginExtension::SetY(Transform* transform, float value) {
    Vector3 p = transform->position();
    transform->SetPosition({p.x, value, p.z});
}

void PluginExtension::SetZ(Transform* transform, float value) {
    Vector3 p = transform->position();
    transform->SetPosition({p.x, p.y, value});
}

void PluginExtension::SetPosition2D(Transform* transform, Vector3 target) {
    // target.z takes no part, so a 2D point with any z will do.
    transform->SetPosition({target.x, target.y, transform->position().z});
}

void PluginExtension::SetLocalX(Transform* transform, float value) {
    Vector3 p = transform->localPosition();
    transform->SetLocalPosition({value, p.y, p.z});
}

void PluginExtension::SetLocalY(Transform* transform, float value) {
    Vector3 p = transform->localPosition();
    transform->SetLocalPosition({p.x, value, p.z});
}

void PluginExtension::SetLocalZ(Transform* transform, float value) {
    Vector3 p = transform->localPosition();
    transform->SetLocalPosition({p.x, p.y, value});
}

void PluginExtension::MoveLocalX(Transform* transform, float delta) {
    MoveLocalXYZ(transform, delta, 0, 0);
}

void PluginExtension::MoveLocalY(Transform* transform, float delta) {
    MoveLocalXYZ(transform, 0, delta, 0);
}

void PluginExtension::MoveLocalZ(Transform* transform, float delta) {
    MoveLocalXYZ(transform, 0, 0, delta);
}

void PluginExtension::MoveLocalXYZ(Transform* transform, float deltaX, float deltaY, float deltaZ) {
    // The step runs along the parent's axes, and repeated calls add up: from (1, 2, 0), a delta of
    // (0, 3, 0) gives (1, 5, 0).
    transform->SetLocalPosition(transform->localPosition() + Vector3(deltaX, deltaY, deltaZ));
}

void PluginExtension::SetLocalScaleX(Transform* transform, float value) {
    Vector3 s = transform->localScale();
    transform->SetLocalScale({value, s.y, s.z});
}

void PluginExtension::SetLocalScaleY(Transform* transform, float value) {
    Vector3 s = transform->localScale();
    transform->SetLocalScale({s.x, value, s.z});
}

void PluginExtension::SetLocalScaleZ(Transform* transform, float value) {
    Vector3 s = transform->localScale();
    transform->SetLocalScale({s.x, s.y, value});
}

void PluginExtension::Times(int count, const std::function<void()>& action) {
    // A zero or negative count runs nothing.
    for (int i = 0; i < count; ++i) action();
}

void PluginExtension::SetColorAlpha(engine::Graphic* graphic, float a) {
    engine::Color c = graphic->color();
    c.a = a;
    graphic->SetColor(c);
}

void PluginExtension::LookAt2D(Transform* transform, Vector3 target, float angle) {
    Vector3 p = transform->position();
    float degrees = std::atan2(target.y - p.y, target.x - p.x) * 57.29578f;
    // atan2 measures from the x axis but up is the y axis, hence the minus 90: from the origin to
    // a target at (1, 0) it gives 0, so z becomes -90 and up points right. Any earlier tilt about
    // x or y is replaced by 0.
    transform->SetRotation(engine::Quaternion::Euler(0, 0, degrees - 90 + angle));
}

void PluginExtension::LookAt2D(Transform* transform, const Transform* target, float angle) {
    LookAt2D(transform, target->position(), angle);
}

float PluginExtension::Delta(float number, float delta) {
    return number + engine::Random::Range(-delta, delta);
}

float PluginExtension::DeltaPercent(float number, float percent) {
    // percent is a fraction: 200 with 0.1 draws from -20 to 20 and returns 180 to 220. The spread
    // grows with the number, so 0 stays 0.
    return number + engine::Random::Range(-number * percent, number * percent);
}
