#pragma once
// The hat puzzle: the hat turns with the finger and locks upside down; a piece dropped into the
// locked hat is caught; the hat carried onto the girl raises the win.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/data/BoundEvent.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class TypeRegistry;
}

class RotationalHat : public engine::Script,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler {
public:
    // Not used: the turning follows the finger.
    float rotationSpeed = 10;
    float minStopAngle = 0;
    float maxStopAngle = 0;
    engine::Vector3 firstTouchPosition;
    float firstAngleOffset = 0;
    float initileAngleOffset = 0;
    bool isStopped = false;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    bool IsRotationFinished() const { return isStopped; }

    static void Register(engine::TypeRegistry& r);

private:
    float AngleOf(engine::Vector3 world) const;
};

class HatTrigger : public engine::Script {
public:
    engine::Ref<engine::Transform> creamPosition;
    bool isWin = false;
    engine::Ref<RotationalHat> rotationalHat;

    void OnTriggerStay2D(engine::Collider2D* other) override { Catch(other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { Catch(other); }

    static void Register(engine::TypeRegistry& r);

private:
    void Catch(engine::Collider2D* other);
};

// A marker that BottomHatTrigger looks for.
class Girl : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);
};

class BottomHatTrigger : public engine::Script {
public:
    engine::BoundEvent winAction;
    bool isTriggered = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};
