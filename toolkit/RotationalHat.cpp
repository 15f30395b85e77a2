/*
 * Runs a puzzle in three steps. RotationalHat turns with the finger until its angle enters the
 * stop range, then locks at 180 degrees. HatTrigger waits for that lock, takes the piece touching
 * it into the hat and lets the hat itself move again. BottomHatTrigger raises the win action when
 * it meets an object carrying Girl. Each step is latched by its own flag, which nothing here
 * resets.
 */
#include "toolkit/RotationalHat.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "toolkit/MObject.h"
#include "toolkit/PointerWorldHit.h"

float RotationalHat::AngleOf(engine::Vector3 world) const {
    const engine::Vector3 c = transform()->position();
    // The angle is in radians, from -pi to pi, around the hat's position.
    return std::atan2(world.y - c.y, world.x - c.x);
}

void RotationalHat::OnBeginDrag(engine::PointerEventData& e) {
    firstTouchPosition = PointerWorldHit(e);
    firstAngleOffset = AngleOf(firstTouchPosition);
    initileAngleOffset = transform()->eulerAngles().z;
}

void RotationalHat::OnDrag(engine::PointerEventData& e) {
    if (isStopped) return;
    // The turn is measured from the grab, not the previous event, so errors do not add up. The
    // factor turns radians into degrees: a quarter circle from a start of 30 gives 120.
    const float turn = (AngleOf(PointerWorldHit(e)) - firstAngleOffset) * 57.29578f;
    transform()->SetEulerAngles({0, 0, initileAngleOffset + turn});
    const engine::Vector3 now = transform()->eulerAngles();
    float z = std::fmod(now.z, 360.0f);
    // fmod keeps the sign, so -170 becomes 190 before the range test.
    if (z < 0) z += 360;
    // Both ends are excluded, so equal angles, as in the defaults, never lock the hat.
    if (z > minStopAngle && z < maxStopAngle) {
        transform()->SetEulerAngles({now.x, now.y, 180});
        isStopped = true;
    }
}

void RotationalHat::Register(engine::TypeRegistry& r) {
    r.Add<RotationalHat>("RotationalHat")
        .Field("rotationSpeed", &RotationalHat::rotationSpeed)
        .Field("minStopAngle", &RotationalHat::minStopAngle)
        .Field("maxStopAngle", &RotationalHat::maxStopAngle);
}

void HatTrigger::Catch(engine::Collider2D* other) {
    if (isWin || !other) return;
    if (!rotationalHat) {
        engine::Debug::LogWarning("HatTrigger " + name() + ": no hat");
        return;
    }
    // Stay events repeat, so a piece already waiting inside is caught once the hat locks.
    if (!rotationalHat->isStopped) return;
    MObject* piece = other->GetComponent<MObject>();
    if (!piece) {
        engine::Debug::LogWarning("HatTrigger " + name() + ": " + other->name() +
                                  " has no MObject");
        return;
    }
    isWin = true;
    piece->StopMoving();
    engine::Transform* hat = transform()->parent();
    other->transform()->SetParent(hat, true);
    // The local position is copied after the new parent is set, so it is read relative to the hat;
    // this fits a `creamPosition` that is also the hat's child.
    if (creamPosition) other->transform()->SetLocalPosition(creamPosition->localPosition());
    MObject* hatDrag = hat ? hat->GetComponent<MObject>() : nullptr;
    if (hatDrag) {
        hatDrag->ContinueMoving();
    } else {
        engine::Debug::LogWarning("HatTrigger " + name() + ": the hat has no MObject");
    }
}

void HatTrigger::Register(engine::TypeRegistry& r) {
    r.Add<HatTrigger>("HatTrigger")
        .Field("creamPosition", &HatTrigger::creamPosition)
        .Field("rotationalHat", &HatTrigger::rotationalHat);
}

void Girl::Register(engine::TypeRegistry& r) { r.Add<Girl>("Girl"); }

void BottomHatTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (isTriggered || !other || !other->GetComponent<Girl>()) return;
    // Set before the action runs, so a second contact raised by the action cannot invoke it again.
    isTriggered = true;
    winAction.Invoke();
}

void BottomHatTrigger::Register(engine::TypeRegistry& r) {
    r.Add<BottomHatTrigger>("BottomHatTrigger").Field("winAction", &BottomHatTrigger::winAction);
}
