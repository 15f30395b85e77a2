/*
 * Scales a target by the change in distance between the first two touches, frame by frame, while
 * the component is pressed. Each step is added to the local scale and then held within the limits.
 */
#include "toolkit/ZoomImage.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/time/Time.h"

void ZoomImage::Awake() {
    if (!targetToZoom) targetToZoom = transform();
}

// Repeats the fallback of Awake, so the scale queries also work while the reference is still
// empty.
engine::Transform* ZoomImage::Target() const {
    return targetToZoom ? targetToZoom.get() : transform();
}

void ZoomImage::OnPointerDown(engine::PointerEventData&) { pointerDown = true; }

void ZoomImage::OnPointerUp(engine::PointerEventData&) { pointerDown = false; }

void ZoomImage::Update() {
    // Two touches alone are not enough: this component must have been pressed. One flag serves all
    // pointers, so lifting either finger here ends the pinch until the next press.
    if (IsStopped || !pointerDown || engine::Input::touchCount() < 2) return;
    const engine::Touch& a = engine::Input::GetTouch(0);
    const engine::Touch& b = engine::Input::GetTouch(1);
    // The previous distance is rebuilt by taking each touch's movement off its position. Fingers
    // now at x 0 and 300 that moved by -10 and +10 were at 10 and 290, so d0 is 280, d1 is 300,
    // and 20 units of spread at 0.02 s and speed 0.15 add 0.06 to the scale.
    const float d0 = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float d1 = (a.position - b.position).magnitude();
    engine::Transform* target = Target();
    const float grow = (d1 - d0) * engine::Time::deltaTime() * zoomSpeed;
    target->SetLocalScale(target->localScale() + engine::Vector3(grow, grow, grow));
    // Only x is compared, but all three axes are set, so a target with unequal axes becomes
    // uniform at a limit.
    const float x = target->localScale().x;
    if (x > maxScale) {
        target->SetLocalScale({maxScale, maxScale, maxScale});
    } else if (x < minScale) {
        target->SetLocalScale({minScale, minScale, minScale});
    }
}

bool ZoomImage::IsScaleMax() const {
    return std::fabs(Target()->localScale().x - maxScale) < reachTargetThreshold;
}

bool ZoomImage::IsScaleMin() const {
    return std::fabs(Target()->localScale().x - minScale) < reachTargetThreshold;
}

void ZoomImage::StopScaling() { IsStopped = true; }

void ZoomImage::Register(engine::TypeRegistry& r) {
    r.Add<ZoomImage>("ZoomImage")
        .Field("zoomSpeed", &ZoomImage::zoomSpeed)
        .Field("minScale", &ZoomImage::minScale)
        .Field("maxScale", &ZoomImage::maxScale)
        .Field("targetToZoom", &ZoomImage::targetToZoom)
        .Field("reachTargetThreshold", &ZoomImage::reachTargetThreshold)
        .Method("StopScaling", &ZoomImage::StopScaling);
}
