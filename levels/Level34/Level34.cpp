/*
 * Drives two drag puzzles, mostly from trigger contacts. In the first, contacts of the girls
 * change a count kept on the man, which decides whether he can be tapped to win. In the second, a
 * contact is carried from the hand that was hit to its parent body, where the MovingObject and
 * Follower are looked up. A disabled MovingObject is the shared sign of a frozen body: it ignores
 * drags, spreads the freeze to a body linked with it and keeps a pilot from dropping.
 */
#include "levels/Level34/Level34.h"

#include <algorithm>

#include "base/TweenControl.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "toolkit/MoveTrigger.h"
#include "toolkit/PointerWorldHit.h"
#include "toolkit/TriggerElement.h"

namespace {

// The body a hand belongs to: its parent.
engine::GameObject* BodyOf(const engine::Component* hand) {
    engine::Transform* parent = hand ? hand->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

Level34::HandTrigger* HandOf(engine::Collider2D* other) {
    return other ? other->GetComponent<Level34::HandTrigger>() : nullptr;
}

// Both steps count: clearing canMove ends a drag in progress, and disabling the component makes
// OnDrag turn down later ones. No method here enables it again.
void Freeze(engine::GameObject* body) {
    if (!body) return;
    if (auto* moving = body->GetComponent<Level34::MovingObject>()) {
        moving->canMove = false;
        moving->SetEnabled(false);
    }
}

}  // namespace

namespace Level34 {

// The girls and the man ----------------------------------------------------------------------

void Girl::OnPointerDown(engine::PointerEventData&) {
    // A press rearms the drag that the last contact switched off, so a placed girl can be taken
    // away again.
    if (auto* drag = GetComponent<MoveTrigger>()) drag->isCanMove = true;
}

void Girl::OnTriggerEnter2D(engine::Collider2D*) {
    // The girl is counted at contact, before the short move to her place has finished. Dragging is
    // switched off so the finger doesn't pull against that move.
    MoveToPoint();
    if (auto* drag = GetComponent<MoveTrigger>()) drag->isCanMove = false;
}

void Girl::OnTriggerExit2D(engine::Collider2D*) {
    if (!men) return;
    men->countGirl -= 1;
    men->UpdateTappable();
}

void Girl::MoveToPoint() {
    if (point) {
        TweenControl::GetInstance()->MoveLocal(transform(), point->localPosition(), kPlaceSeconds,
                                               nullptr, EaseType::Linear);
    }
    if (!men) return;
    men->countGirl += 1;
    men->UpdateTappable();
}

void Girl::Register(engine::TypeRegistry& r) {
    r.Add<Girl>("Level34.Girl").Field("point", &Girl::point).Field("men", &Girl::men);
}

void Men::Start() { UpdateTappable(); }

void Men::UpdateTappable() {
    if (auto* image = GetComponent<engine::Image>()) image->SetRaycastTarget(countGirl >= 2);
}

void Men::OnPointerClick(engine::PointerEventData&) {
    if (countGirl != 2 || isOpened) return;
    isOpened = true;
    level_end::BlockInput();
    eventOpenDu.Invoke();
    level_end::ShowState(engine::Vector3::zero, true, nullptr, 0.5f, level_end::WinNow, 0);
}

void Men::Register(engine::TypeRegistry& r) {
    r.Add<Men>("Level34.Men")
        .Field("eventOpenDu", &Men::eventOpenDu)
        .Field("countGirl", &Men::countGirl);
}

// Hand in hand -------------------------------------------------------------------------------

void MovingObject::Start() { targetPosition = transform()->position(); }

void MovingObject::OnPointerDown(engine::PointerEventData& e) {
    // The offset keeps the body from jumping under the finger. Finger at x 5, body at x 3: the
    // offset is 2, and a drag to x 9 aims the body at 7.
    toStartTouchVector = PointerWorldHit(e) - transform()->position();
}

void MovingObject::OnDrag(engine::PointerEventData& e) {
    if (!enabled()) return;
    canMove = true;
    targetPosition = PointerWorldHit(e) - toStartTouchVector;
}

void MovingObject::OnEndDrag(engine::PointerEventData&) { canMove = false; }

void MovingObject::Update() {
    if (!canMove) return;
    const engine::Vector3 at = transform()->position();
    if (engine::Vector3::Distance(at, targetPosition) <= 0.01f) return;
    // Covers a share of the remaining distance, so the body slows near the target. At moveSpeed 20
    // a frame of 0.02 s covers 0.4 of it; one of 0.1 s would give 2, and the clamp to 1 prevents
    // overshooting.
    const float t = std::clamp(engine::Time::deltaTime() * moveSpeed, 0.0f, 1.0f);
    transform()->SetPosition(at + (targetPosition - at) * t);
}

void MovingObject::Register(engine::TypeRegistry& r) {
    r.Add<MovingObject>("Level34.MovingObject")
        .Field("moveSpeed", &MovingObject::moveSpeed)
        .Field("canMove", &MovingObject::canMove);
}

bool HandTrigger::Matches(const HandTrigger* other) const {
    // One-way test: this hand's kind must list the other's, and the reverse is not asked. A hand
    // without a kind matches nothing.
    return other && triggerElement && triggerElement->ReactsTo(other->GetTriggerElement());
}

void HandTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    HandTrigger* hand = HandOf(other);
    if (!Matches(hand)) return;
    engine::GameObject* body = BodyOf(hand);
    if (!body) return;
    // The gap between the hands is applied to the whole other body. Own hand at (5, 2), other hand
    // at (3, 1), its body at (2, 0): the body moves by (2, 1) to (4, 1), and the hands meet at (5,
    // 2).
    const engine::Vector3 by = transform()->position() - hand->transform()->position();
    body->transform()->SetPosition(body->transform()->position() + by);
    // A body pulled over stays where it was put, not where a finger was taking it.
    if (auto* moving = body->GetComponent<MovingObject>())
        moving->targetPosition = body->transform()->position();
    // A connected leader is shifted along to keep the offset; otherwise an active follower would
    // be drawn back to it in LateUpdate.
    if (auto* follower = body->GetComponent<Follower>()) follower->UpdateObjToFollowPosition();
}

void HandTrigger::Register(engine::TypeRegistry& r) {
    r.Add<HandTrigger>("Level34.HandTrigger").Field("triggerElement", &HandTrigger::triggerElement);
}

void LinkingObject::OnTriggerEnter2D(engine::Collider2D* other) {
    // Overwritten by each contact, also with null when the other collider is no hand, so
    // StopLinkedObject acts on the latest contact and not on the latest match.
    linkedObject = HandOf(other);
    const auto* mine = GetComponent<HandTrigger>();
    if (!linkedObject || !mine || !mine->Matches(linkedObject.get())) return;
    engine::GameObject* own = BodyOf(this);
    engine::GameObject* theirs = BodyOf(linkedObject.get());
    if (own)
        if (auto* f = own->GetComponent<Follower>()) f->ConnectWithOther();
    if (theirs)
        if (auto* f = theirs->GetComponent<Follower>()) f->ConnectWithOther();
    auto* moving = own ? own->GetComponent<MovingObject>() : nullptr;
    // Linking to a body that is already frozen freezes the other one too.
    if (moving && !moving->enabled()) StopLinkedObject();
}

void LinkingObject::StopLinkedObject() {
    if (linkedObject) Freeze(BodyOf(linkedObject.get()));
}

void LinkingObject::Register(engine::TypeRegistry& r) {
    r.Add<LinkingObject>("Level34.LinkingObject")
        .Method("StopLinkedObject", &LinkingObject::StopLinkedObject);
}

void StopOtherObject::OnTriggerEnter2D(engine::Collider2D* other) {
    HandTrigger* hand = HandOf(other);
    const auto* mine = GetComponent<HandTrigger>();
    if (!mine || !mine->Matches(hand)) return;
    Freeze(BodyOf(hand));
    if (linkingObject) linkingObject->StopLinkedObject();
}

void StopOtherObject::Register(engine::TypeRegistry& r) {
    r.Add<StopOtherObject>("Level34.StopOtherObject")
        .Field("linkingObject", &StopOtherObject::linkingObject);
}

void Pilot::Drop() {
    engine::GameObject* body = BodyOf(this);
    auto* moving = body ? body->GetComponent<MovingObject>() : nullptr;
    if (!moving) moving = GetComponent<MovingObject>();
    if (moving && moving->enabled()) isDropped = true;
}

void Pilot::Update() {
    if (!isDropped) return;
    transform()->SetPosition(transform()->position() -
                             transform()->up() * (engine::Time::deltaTime() * dropSpeed));
}

void Pilot::Register(engine::TypeRegistry& r) {
    r.Add<Pilot>("Level34.Pilot")
        .Field("dropSpeed", &Pilot::dropSpeed)
        .Field("isDropped", &Pilot::isDropped)
        .Method("Drop", &Pilot::Drop);
}

}  // namespace Level34

void Follower::ConnectWithOther() {
    isConnected = true;
    // The offset runs from this object to the leader and is taken at the connection. Self at x 1,
    // leader at x 4: the offset is 3; when the leader goes to 6, LateUpdate puts this object at 3.
    if (objToFollow) toFollowedObjectVector = objToFollow->position() - transform()->position();
}

void Follower::UpdateObjToFollowPosition() {
    if (!isConnected || !objToFollow) return;
    objToFollow->SetPosition(transform()->position() + toFollowedObjectVector);
}

void Follower::LateUpdate() {
    if (!canFollow || !isConnected || !objToFollow) return;
    transform()->SetPosition(objToFollow->position() - toFollowedObjectVector);
}

void Follower::Register(engine::TypeRegistry& r) {
    r.Add<Follower>("Follower")
        .Field("objToFollow", &Follower::objToFollow)
        .Field("canFollow", &Follower::canFollow)
        .Field("isConnected", &Follower::isConnected)
        .Method("ConnectWithOther", &Follower::ConnectWithOther)
        .Method("StartFollow", &Follower::StartFollow)
        .Method("StopFollow", &Follower::StopFollow)
        .Method("Unfollow", &Follower::Unfollow);
}

void RegisterLevel34Types(engine::TypeRegistry& r) {
    Level34::Girl::Register(r);
    Level34::Men::Register(r);
    Level34::MovingObject::Register(r);
    Level34::HandTrigger::Register(r);
    Level34::LinkingObject::Register(r);
    Level34::StopOtherObject::Register(r);
    Level34::Pilot::Register(r);
    Follower::Register(r);
}
