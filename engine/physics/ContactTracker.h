#pragma once
// Which collider pairs touch, step to step, and the enter / stay / exit callbacks that follow.
//
// A pair reports only when at least one side has a Rigidbody2D. Collisions need a dynamic body
// (Box2D makes those contacts); trigger pairs between bodies that are not dynamic (kinematic or
// static Rigidbody2D against anything) are found here with shape overlap tests. Events are
// collected first and dispatched through handles, so a callback may destroy, disable or add
// colliders freely.

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Box2D.h"
#include "engine/physics/Collision2D.h"

namespace engine {

class Collider2D;
class PhysicsWorld2D;
class Script;

// The scripts that hear one collider's contacts: those on its object, then those on its body's
// object when that is another one. Kept with the collider and made again once a component is
// added to either object or the collider moves to another body; scripts that go are skipped
// through their handles.
struct ContactReceivers {
    std::vector<Ref<Script>> scripts;
    uint8_t listens = 0;  // the contact callbacks any of them has (Script::ContactCallback bits)
    bool known = false;
    uint64_t addedAnywhere = 0;  // GameObject::componentsAddedAnywhere() when last checked
    uint64_t bodyObject = 0;     // instance id of the body's object, 0 when it is the collider's
    uint32_t ownAdded = 0, bodyAdded = 0;
};

class ContactTracker : public b2ContactListener {
public:
    explicit ContactTracker(PhysicsWorld2D& physics) : _physics(physics) {}

    // After a step: finds the touching pairs and sends enter, stay and exit.
    void Update();
    // The collider leaves the simulation: exits for its reported pairs go out now, to each side
    // whose object is still alive and active.
    void Forget(const Collider2D* c);
    bool Touching(const Collider2D* a, const Collider2D* b) const;
    bool TouchingLayers(const Collider2D* c, int layerMask) const;

private:
    struct Key {
        uint64_t lo = 0;  // instance ids, lower first: sides are named "a" (lo) and "b" (hi)
        uint64_t hi = 0;
        auto operator<=>(const Key&) const = default;
    };
    // Kept across steps and updated in place; `step` marks the pairs touching in this one.
    struct Pair {
        Ref<Collider2D> a, b;
        bool trigger = false;
        // Each side that was sent the enter is owed an exit.
        bool reportedA = false;
        bool reportedB = false;
        Vector2 relativeVelocity;
        bool fresh = true;  // not yet through an update: there is no earlier touch to end
        // This step's touch; contact points have the normal from side a towards side b.
        uint64_t step = 0;
        Collider2D* touchA = nullptr;
        Collider2D* touchB = nullptr;
        bool touchTrigger = false;
        Vector2 touchVelocity;  // b's velocity minus a's
        uint8_t listens = 0;    // contact callbacks the scripts of either side have, this step
        std::vector<ContactPoint2D> points;
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Key key;
        bool trigger;
        Ref<Collider2D> a, b;
        std::vector<ContactPoint2D> points;
        Vector2 relativeVelocity;
        bool toA = true;
        bool toB = true;
    };

    static Key KeyOf(const Collider2D* x, const Collider2D* y);
    // The collider's receivers, brought up to date first.
    const ContactReceivers& ReceiversOf(Collider2D* c);
    void BeginContact(b2Contact* contact) override;
    // The pair's entry, cleared for this step's touch when it is the first this step.
    Pair& Touch(Collider2D* x, Collider2D* y);
    void GatherContacts();
    void GatherStillTriggers();
    static Event ExitOf(const Key& key, const Pair& p);
    // Pairs are kept unordered; events go out in the order of their keys.
    static void SortByKey(std::vector<Event>& events);
    void Dispatch(const Event& e);
    void Send(const Event& e, bool sideA);

    PhysicsWorld2D& _physics;
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept {
            return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi);
        }
    };
    // Looked up for every touching pair every step; events are put in key order before they go.
    std::unordered_map<Key, Pair, KeyHash> _pairs;
    std::map<Key, Vector2> _approach;  // relative velocity as contacts began, this step
    uint64_t _step = 0;
    // A step's events; kept so their room is reused, and lent out while they are dispatched.
    std::vector<Event> _turned, _ended, _others;
    ContactReceivers _loose;  // for a collider already out of the simulation
};

}  // namespace engine
