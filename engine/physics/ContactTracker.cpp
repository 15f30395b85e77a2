/*
 * Turns Box2D's contacts into enter, stay and exit callbacks on scripts. During the step
 * BeginContact notes approach velocities; afterwards Update marks the pairs that touch now,
 * compares them with what was reported before, and builds sorted event lists that Dispatch and
 * Send deliver. A pair covers two colliders however many fixtures they have, and its a side is the
 * one with the lower instance ID, which fixes the sign of stored velocities and normals. Callbacks
 * may change the pairs, so events are delivered after the loops over them have finished.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Script.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

using physics::FromB2;

namespace {

Vector2 VelocityOf(const b2Body* b) { return b ? FromB2(b->GetLinearVelocity()) : Vector2(); }

// One bit per callback number, so number 3 becomes 8; the byte has room for numbers 0 to 7.
constexpr uint8_t Bit(Script::ContactCallback c) { return static_cast<uint8_t>(1u << c); }
// Contact points are handed to the collision enter and stay callbacks.
constexpr uint8_t kTakesPoints = Bit(Script::kCollisionEnter) | Bit(Script::kCollisionStay);

// Relies on enter, stay and exit being numbered in a row for both families: kind 0 is enter and
// kind 1 is stay.
Script::ContactCallback CallbackOf(bool trigger, int kind) {
    return static_cast<Script::ContactCallback>(
        (trigger ? Script::kTriggerEnter : Script::kCollisionEnter) + kind);
}

}  // namespace

// The same key whichever way round the colliders come: IDs 7 and 3 give {3, 7} in both orders.
ContactTracker::Key ContactTracker::KeyOf(const Collider2D* x, const Collider2D* y) {
    uint64_t a = x->GetInstanceID(), b = y->GetInstanceID();
    return a < b ? Key{a, b} : Key{b, a};
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* ca = PhysicsWorld2D::ColliderOf(contact->GetFixtureA());
    Collider2D* cb = PhysicsWorld2D::ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    // Called before the solver runs, so these are the velocities of the approach.
    Vector2 va = VelocityOf(contact->GetFixtureA()->GetBody());
    Vector2 vb = VelocityOf(contact->GetFixtureB()->GetBody());
    bool flip = ca->GetInstanceID() > cb->GetInstanceID();
    // Stored as the higher ID's velocity minus the lower's. If several fixtures of the pair begin
    // touching, the last one's value stays.
    _approach[KeyOf(ca, cb)] = flip ? va - vb : vb - va;
}

// Gathers the scripts that hear about a collider: those on its own object and those on its body's
// object. The list is kept with the collider and checked in two stages, first against the global
// count of added components, then against the counts of the two objects concerned.
const ContactReceivers& ContactTracker::ReceiversOf(Collider2D* c) {
    // A collider keeps its body until it is built again, which forgets the list; so while no
    // component has been added anywhere, the list stands.
    if (c->_rt && c->_rt->receivers.known &&
        c->_rt->receivers.addedAnywhere == GameObject::componentsAddedAnywhere())
        return c->_rt->receivers;
    GameObject* own = c->gameObject();
    // A built collider knows its body; looking it up walks the parents.
    Rigidbody2D* rb = c->_rt && c->_rt->built ? c->_rt->carrier : c->attachedRigidbody();
    // Null when the body sits on the collider's own object, or its scripts would be listed and
    // called twice.
    GameObject* body = rb && rb->gameObject() != own ? rb->gameObject() : nullptr;
    const uint64_t bodyId = body ? body->GetInstanceID() : 0;
    // A collider without runtime state shares one spare list, which the next such collider
    // overwrites, so the returned reference must not be kept.
    ContactReceivers& r = c->_rt ? c->_rt->receivers : _loose;
    if (c->_rt && r.known && r.bodyObject == bodyId && r.ownAdded == own->componentsAdded() &&
        (!body || r.bodyAdded == body->componentsAdded())) {
        // Components were added, but elsewhere; noting the new global count lets the next call
        // take the short way out.
        r.addedAnywhere = GameObject::componentsAddedAnywhere();
        return r;
    }
    r.scripts.clear();
    r.listens = 0;
    for (GameObject* go : {own, body}) {
        if (!go) continue;
        for (Script* s : go->GetComponents<Script>()) {
            r.scripts.emplace_back(s);
            r.listens |= s->contactCallbacks();
        }
    }
    r.known = true;
    r.addedAnywhere = GameObject::componentsAddedAnywhere();
    r.bodyObject = bodyId;
    r.ownAdded = own->componentsAdded();
    r.bodyAdded = body ? body->componentsAdded() : 0;
    return r;
}

// Marks a pair as touching in this step. The first call in a step clears what the previous step
// gathered, and later calls for other fixtures add to it. The touch fields hold the current
// findings, while a, b and trigger keep what was last reported until Update has compared them.
ContactTracker::Pair& ContactTracker::Touch(Collider2D* x, Collider2D* y) {
    bool flip = x->GetInstanceID() > y->GetInstanceID();
    Pair& p = _pairs[KeyOf(x, y)];
    if (p.step != _step) {
        p.step = _step;
        p.touchA = flip ? y : x;
        p.touchB = flip ? x : y;
        p.touchTrigger = false;
        p.listens = ReceiversOf(x).listens | ReceiversOf(y).listens;
        p.points.clear();
    }
    return p;
}

void ContactTracker::GatherContacts() {
    for (b2Contact* k = _physics.world().GetContactList(); k; k = k->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so the shapes themselves
        // may still be apart.
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        Collider2D* ca = PhysicsWorld2D::ColliderOf(fa);
        Collider2D* cb = PhysicsWorld2D::ColliderOf(fb);
        if (!ca || !cb || ca == cb) continue;
        bool flip = ca->GetInstanceID() > cb->GetInstanceID();
        Pair& t = Touch(ca, cb);
        // One sensor fixture is enough to make the whole pair a trigger pair.
        t.touchTrigger = t.touchTrigger || fa->IsSensor() || fb->IsSensor();
        Vector2 va = VelocityOf(fa->GetBody()), vb = VelocityOf(fb->GetBody());
        t.touchVelocity = flip ? va - vb : vb - va;
        // Sensors have no contact points, and working out points that no script on either side
        // takes would be wasted.
        if (fa->IsSensor() || fb->IsSensor() || !(t.listens & kTakesPoints)) continue;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        const b2Manifold* m = k->GetManifold();
        // Box2D's normal runs from fixture A to fixture B; flipping makes it run from the lower ID
        // to the higher.
        Vector2 n = FromB2(wm.normal) * (flip ? -1.0f : 1.0f);
        for (int i = 0; i < m->pointCount; ++i)
            t.points.push_back({FromB2(wm.points[i]), n, wm.separations[i],
                                m->points[i].normalImpulse, m->points[i].tangentImpulse});
    }
}

void ContactTracker::GatherStillTriggers() {
    // Box2D pairs nothing unless one body is dynamic; triggers on kinematic or static
    // Rigidbody2Ds still report against everything, so those overlaps are tested here.
    for (Collider2D* s : _physics.colliders()) {
        const ColliderRuntime& rs = *s->_rt;
        if (!rs.built || !rs.carrier) continue;
        b2Body* bs = rs.body;
        // Pairs with a dynamic body were already gathered from Box2D. A disabled body has no
        // broad-phase proxies, so asking its fixtures for a box would fail.
        if (!bs->IsEnabled() || bs->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* f : rs.fixtures) {
            physics::QueryAABB(_physics.world(), f->GetAABB(0), [&](b2Fixture* g) {
                b2Body* bg = g->GetBody();
                if (bg == bs || bg->GetType() == b2_dynamicBody) return true;
                if (!f->IsSensor() && !g->IsSensor()) return true;
                Collider2D* cg = PhysicsWorld2D::ColliderOf(g);
                if (!cg || cg == s || !cg->_rt) return true;
                if (!_physics.LayersCollide(rs.layer, cg->_rt->layer)) return true;
                // Already marked in this step, by another fixture or from the other collider's
                // turn in the loop.
                if (auto it = _pairs.find(KeyOf(s, cg));
                    it != _pairs.end() && it->second.step == _step)
                    return true;
                // The query compares bounding boxes only; this tests the real shapes.
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, bs->GetTransform(),
                                   bg->GetTransform()))
                    return true;
                bool flip = s->GetInstanceID() > cg->GetInstanceID();
                Pair& t = Touch(s, cg);
                t.touchTrigger = true;
                Vector2 vs = VelocityOf(bs), vg = VelocityOf(bg);
                t.touchVelocity = flip ? vs - vg : vg - vs;
                return true;
            });
        }
    }
}

// Makes the callback order follow instance IDs instead of the order in which contacts were found.
void ContactTracker::SortByKey(std::vector<Event>& events) {
    std::sort(events.begin(), events.end(),
              [](const Event& x, const Event& y) { return x.key < y.key; });
}

// Carries along which sides were told of the enter, so that exits go to those sides alone. It must
// be built before the pair's reported fields are overwritten.
ContactTracker::Event ContactTracker::ExitOf(const Key& key, const Pair& p) {
    return {Kind::Exit, key, p.trigger, p.a, p.b, {}, p.relativeVelocity, p.reportedA, p.reportedB};
}

void ContactTracker::Update() {
    // From here on a pair counts as ended unless Touch stamps it with the new number.
    ++_step;
    GatherContacts();
    GatherStillTriggers();

    // Exits of pairs that turned between trigger and solid go first, then those that ended.
    // Borrowed, so a callback that reaches the tracker again finds lists of its own.
    std::vector<Event> turned = std::move(_turned), ended = std::move(_ended),
                       others = std::move(_others);
    turned.clear(), ended.clear(), others.clear();
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        Pair& p = it->second;
        if (p.step != _step) {
            if (!p.fresh) ended.push_back(ExitOf(it->first, p));
            // Erased before its exit is dispatched, so IsTouching is already false inside the exit
            // callback.
            it = _pairs.erase(it);
            continue;
        }
        // A pair that switches kind is ended and begun again: turning a touching solid into a
        // trigger sends OnCollisionExit2D and then OnTriggerEnter2D in the same update.
        bool continuing = !p.fresh && p.trigger == p.touchTrigger;
        if (!p.fresh && !continuing) turned.push_back(ExitOf(it->first, p));
        Vector2 rel = p.touchVelocity;
        if (!continuing) {
            // By now the solver has changed the velocities, so an enter reports the approach noted
            // in BeginContact if there is one.
            if (auto a = _approach.find(it->first); a != _approach.end()) rel = a->second;
            p.a = p.touchA;
            p.b = p.touchB;
            p.trigger = p.touchTrigger;
            // Dispatch sets these side by side as the enters go out.
            p.reportedA = p.reportedB = false;
            p.fresh = false;
        }
        p.relativeVelocity = rel;
        // A stay nobody hears is not sent; enters always are, since exits follow them.
        if (!continuing || (p.listens & Bit(CallbackOf(p.trigger, 1))))
            others.push_back({continuing ? Kind::Stay : Kind::Enter, it->first, p.trigger, p.a, p.b,
                              std::move(p.points), rel});
        p.points.clear();
        ++it;
    }
    _approach.clear();
    for (std::vector<Event>* list : {&turned, &ended, &others}) SortByKey(*list);

    for (const Event& e : turned) Dispatch(e);
    for (const Event& e : ended) Dispatch(e);
    for (const Event& e : others) Dispatch(e);
    // Hands the lists back so their storage can serve the next step.
    _turned = std::move(turned), _ended = std::move(ended), _others = std::move(others);
}

// Drops the pairs of a collider that is leaving and sends the exits still owed. The pairs are
// erased first and the callbacks run after the loop, since a callback may change the pairs and
// spoil the iterator.
void ContactTracker::Forget(const Collider2D* c) {
    std::vector<Event> exits;
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        const Pair& p = it->second;
        if (p.a.Raw() == c || p.b.Raw() == c) {
            if (p.reportedA || p.reportedB) exits.push_back(ExitOf(it->first, p));
            it = _pairs.erase(it);
        } else {
            ++it;
        }
    }
    SortByKey(exits);
    for (const Event& e : exits) Dispatch(e);
}

bool ContactTracker::Touching(const Collider2D* a, const Collider2D* b) const {
    return a != b && _pairs.count(KeyOf(a, b)) > 0;
}

// Looks through all pairs, so its cost grows with the number of touching pairs in the world.
bool ContactTracker::TouchingLayers(const Collider2D* c, int layerMask) const {
    for (auto& [key, p] : _pairs) {
        Collider2D* other = p.a.Raw() == c ? p.b.get() : p.b.Raw() == c ? p.a.get() : nullptr;
        if (other && LayerMask::Contains(layerMask, other->gameObject()->layer)) return true;
    }
    return false;
}

// Delivers one event to side a and then to side b. Exits rely on the flags stored in the event,
// because their pair has been erased or begun anew by now.
void ContactTracker::Dispatch(const Event& e) {
    for (bool sideA : {true, false}) {
        if (e.kind == Kind::Exit) {
            if (sideA ? e.toA : e.toB) Send(e, sideA);
            continue;
        }
        // An earlier callback may have ended the pair; then it owes nothing more.
        auto it = _pairs.find(e.key);
        if (it == _pairs.end()) return;
        // Set before sending: if this callback removes a collider, Forget owes an exit to this
        // side but none to a side that has not heard the enter.
        if (e.kind == Kind::Enter) (sideA ? it->second.reportedA : it->second.reportedB) = true;
        Send(e, sideA);
    }
}

// Calls the scripts of one side. Nothing is sent if either collider is gone or the receiving
// object is inactive.
void ContactTracker::Send(const Event& e, bool sideA) {
    const Ref<Collider2D>& self = sideA ? e.a : e.b;
    const Ref<Collider2D>& other = sideA ? e.b : e.a;
    Collider2D* s = self.get();
    if (!s || !other || !s->gameObject()->activeInHierarchy()) return;

    const Script::ContactCallback callback = CallbackOf(e.trigger, static_cast<int>(e.kind));
    const uint8_t bit = Bit(callback);
    const ContactReceivers& receivers = ReceiversOf(s);
    if (!(receivers.listens & bit)) return;
    // Copied: a callback may add components, which makes the collider's list again.
    const std::vector<Ref<Script>> targets = receivers.scripts;

    // Made for the first receiver only.
    Collision2D collision;
    // Trigger callbacks take just the other collider, so for them the collision counts as made and
    // is not filled in.
    bool made = e.trigger;
    auto make = [&] {
        made = true;
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        collision.otherRigidbody = s->attachedRigidbody();
        // Stored as b minus a, which is already other minus own for side a: with a at (1, 0) and b
        // at (-2, 0), a receives (-3, 0) and b receives (3, 0).
        collision.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
        collision.contacts = e.points;
        // Stored normals run from a to b; each side sees them coming out of the other.
        if (sideA)
            for (ContactPoint2D& p : collision.contacts) p.normal = -p.normal;
    };
    const char* what = e.trigger ? (e.kind == Kind::Enter  ? "OnTriggerEnter2D"
                                    : e.kind == Kind::Stay ? "OnTriggerStay2D"
                                                           : "OnTriggerExit2D")
                                 : (e.kind == Kind::Enter  ? "OnCollisionEnter2D"
                                    : e.kind == Kind::Stay ? "OnCollisionStay2D"
                                                           : "OnCollisionExit2D");
    for (const Ref<Script>& r : targets) {
        Script* target = r.get();
        // Checked again for every script, because an earlier callback may have destroyed or
        // deactivated this one, and the combined mask does not say which script listens.
        if (!target || !(target->contactCallbacks() & bit) ||
            !target->gameObject()->activeInHierarchy())
            continue;
        Collider2D* o = other.get();
        if (!o) return;  // gone mid-dispatch: there is nothing left to name
        if (!made) make();
        Guarded(target, what, [&] {
            if (e.trigger) {
                if (e.kind == Kind::Enter)
                    target->OnTriggerEnter2D(o);
                else if (e.kind == Kind::Stay)
                    target->OnTriggerStay2D(o);
                else
                    target->OnTriggerExit2D(o);
            } else {
                if (e.kind == Kind::Enter)
                    target->OnCollisionEnter2D(collision);
                else if (e.kind == Kind::Stay)
                    target->OnCollisionStay2D(collision);
                else
                    target->OnCollisionExit2D(collision);
            }
        });
    }
}

}  // namespace engine
