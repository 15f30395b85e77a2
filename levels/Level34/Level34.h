#pragma once
// Two scenes, each in a level object of its own.
//
// The girls and the man: it is about to rain and the man has the only umbrella. Both girls
// brought to their places beside him make him tappable, and a tap opens the umbrella over the
// three of them.
//
// Hand in hand: bodies are dragged about; a hand that touches a hand it matches pulls the other
// body over so that the hands meet, and linked bodies can follow each other. Some hands freeze
// the body they touch, and a pilot can be let fall. How it ends is up to the level object.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"
#include "engine/input/PointerHandlers.h"

class TriggerElement;

namespace engine {
class Collider2D;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Level34 {

class Men;

// A girl, dragged by her MoveTrigger; any contact that begins on her is the man's zone (nothing
// else in the scene has a body), and she takes her place there.
class Girl : public engine::Script, public engine::IPointerDownHandler {
public:
    static constexpr float kPlaceSeconds = 0.1f;

    engine::Ref<engine::Transform> point;
    engine::Ref<Men> men;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void MoveToPoint();

    static void Register(engine::TypeRegistry& r);
};

// The man: tappable once two girls stand by him; the tap opens the umbrella and wins.
class Men : public engine::Script,
            public engine::IPointerDownHandler,
            public engine::IPointerClickHandler {
public:
    engine::BoundEvent eventOpenDu;
    int countGirl = 0;
    // The umbrella opens once.
    bool isOpened = false;

    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData& e) override;
    // The man takes taps from the second girl on.
    void UpdateTappable();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// A dragged body: follows the finger, keeping the offset of the press, and stops at the lift.
class MovingObject : public engine::Script,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    float moveSpeed = 20;
    engine::Vector3 toStartTouchVector;
    engine::Vector3 targetPosition;
    bool canMove = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    bool CanMove() const { return canMove; }

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;
};

// A hand, child of its body, of the kind `triggerElement`.
class HandTrigger : public engine::Script {
public:
    engine::Ref<TriggerElement> triggerElement;

    TriggerElement* GetTriggerElement() const { return triggerElement.get(); }
    // This hand reacts to `other`: its kind is listed in this hand's kind.
    bool Matches(const HandTrigger* other) const;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

// Links the followers of the two bodies when this hand meets a hand it matches.
class LinkingObject : public engine::Script {
public:
    engine::Ref<HandTrigger> linkedObject;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // The body of the linked hand stops taking drags.
    void StopLinkedObject();

    static void Register(engine::TypeRegistry& r);
};

// A hand that freezes the body of a matching hand it meets.
class StopOtherObject : public engine::Script {
public:
    engine::Ref<LinkingObject> linkingObject;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

class Pilot : public engine::Script {
public:
    float dropSpeed = 10;
    bool isDropped = false;

    // Lets go, while the body still moves.
    void Drop();
    bool IsDropped() const { return isDropped; }

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;
};

}  // namespace Level34

// Keeps its object at the offset it had from `objToFollow` when the two were connected.
class Follower : public engine::Script {
public:
    engine::Ref<engine::Transform> objToFollow;
    engine::Vector3 toFollowedObjectVector;
    bool canFollow = false;
    bool isConnected = false;

    void ConnectWithOther();
    // The leader is put back at the offset from this object.
    void UpdateObjToFollowPosition();
    void StartFollow() { canFollow = true; }
    void StopFollow() { canFollow = false; }
    void Unfollow() { objToFollow = nullptr; }

    static void Register(engine::TypeRegistry& r);

protected:
    void LateUpdate() override;
};
