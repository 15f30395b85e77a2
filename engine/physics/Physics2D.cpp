/*
 * Answers point, overlap, ray and sweep queries against the current physics world. Each query
 * first syncs the world with the transforms, then lets Box2D gather candidate fixtures by bounding
 * box or ray, drops those the layer mask or trigger setting excludes, and folds the fixtures of
 * one collider into a single result. Overlaps and point picks come back front first, while casts
 * are sorted by distance with draw order breaking ties. The single-result calls run the full query
 * and take its first entry. Settings go straight to the world and need no sync.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

using physics::FromB2;
using physics::kDegToRad;
using physics::ToB2;

namespace {

// A function-local static is built on first use, so the hint can be installed during static
// initialisation without depending on file order.
std::function<DrawOrder(const Collider2D&)>& Hint() {
    static std::function<DrawOrder(const Collider2D&)> hint;
    return hint;
}

// Queries go through here so that a transform moved since the last step is already in its
// fixtures. Without the sync they would hit colliders at their old places.
PhysicsWorld2D& Ready() {
    PhysicsWorld2D& p = PhysicsWorld2D::Current();
    p.Sync();
    return p;
}

// Negative and NaN distances become 0, which casts treat as a test at the origin; infinity becomes
// kMaxCastDistance. The NaN test must be explicit, because NaN < 0 is false.
float Reach(float distance) {
    if (std::isnan(distance) || distance < 0) return 0;
    return std::min(distance, Physics2D::kMaxCastDistance);
}

// Each hit must hold a collider, since ties dereference it. The hits come out of a map keyed by
// pointer, so without the tie-break equal distances would follow memory addresses.
void SortHits(std::vector<RaycastHit2D>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return Physics2D::InFront(*a.collider.get(), *b.collider.get());
    });
}

// The tiny box only finds candidates; TestPoint then decides. Box2D edge shapes contain no points,
// so an edge collider is not found here, though CollidersInCircle can find it.
std::vector<Collider2D*> CollidersAt(PhysicsWorld2D& p, Vector2 point, int mask) {
    std::vector<Collider2D*> out;
    b2AABB box;
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    physics::QueryAABB(p.world(), box, [&](b2Fixture* f) {
        if (!p.Queryable(f, mask) || !f->TestPoint(ToB2(point))) return true;
        Collider2D* c = PhysicsWorld2D::ColliderOf(f);
        // A collider may own several fixtures that cover the point, but is listed once.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return true;
    });
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return Physics2D::InFront(*a, *b); });
    return out;
}

std::vector<Collider2D*> CollidersInCircle(PhysicsWorld2D& p, Vector2 center, float radius,
                                           int mask) {
    std::vector<Collider2D*> out;
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = std::max(radius, 0.0f);
    // The circle already carries its centre in m_p, so its own transform must stay the identity or
    // the centre would count twice.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    circle.ComputeAABB(&box, identity, 0);
    physics::QueryAABB(p.world(), box, [&](b2Fixture* f) {
        if (!p.Queryable(f, mask)) return true;
        Collider2D* c = PhysicsWorld2D::ColliderOf(f);
        if (std::find(out.begin(), out.end(), c) != out.end()) return true;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            out.push_back(c);
        return true;
    });
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return Physics2D::InFront(*a, *b); });
    return out;
}

// Hits at the origin itself, front first: what a ray without length picks.
std::vector<RaycastHit2D> PointHits(PhysicsWorld2D& p, Vector2 point, int mask) {
    std::vector<RaycastHit2D> hits;
    for (Collider2D* c : CollidersAt(p, point, mask)) {
        RaycastHit2D h;
        h.collider = c;
        h.point = h.centroid = point;
        hits.push_back(h);
    }
    return hits;
}

std::vector<RaycastHit2D> RayHits(Vector2 origin, Vector2 direction, float distance, int mask) {
    PhysicsWorld2D& p = Ready();
    float reach = Reach(distance);
    Vector2 d = direction.normalized();
    // PointHits is already in front-first order, so it needs no sorting.
    if (d == Vector2::zero || reach <= 0) return PointHits(p, origin, mask);
    // A ray that starts inside a collider hits it where it starts.
    std::map<Collider2D*, RaycastHit2D> nearest;
    // Box2D's ray test reports nothing for a circle or polygon that contains the ray's start, so
    // those colliders are entered beforehand. The normal points back along the ray, as there is no
    // surface to take it from.
    for (RaycastHit2D& h : PointHits(p, origin, mask)) {
        h.normal = -d;
        nearest[h.collider.get()] = h;
    }
    physics::RayCast(p.world(), ToB2(origin), ToB2(origin + d * reach),
                     [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
                         // Returning -1 makes Box2D skip this fixture, and 1 goes on with the ray
                         // at full length. Fixtures arrive in no set order, so the callback keeps
                         // the nearest per collider itself.
                         if (!p.Queryable(f, mask)) return -1.0f;
                         Collider2D* c = PhysicsWorld2D::ColliderOf(f);
                         // The fraction is of the whole ray: 0.25 of a reach of 20 is a distance
                         // of 5.
                         float dist = fraction * reach;
                         auto it = nearest.find(c);
                         if (it != nearest.end() && it->second.distance <= dist) return 1.0f;
                         RaycastHit2D h;
                         h.collider = c;
                         h.point = h.centroid = FromB2(point);
                         h.normal = FromB2(normal);
                         h.distance = dist;
                         h.fraction = fraction;
                         nearest[c] = h;
                         return 1.0f;
                     });
    std::vector<RaycastHit2D> hits;
    for (auto& [c, h] : nearest) hits.push_back(h);
    SortHits(hits);
    return hits;
}

// Sweeps `shape` placed at `start` along `translation`; the nearest hit per collider.
std::vector<RaycastHit2D> ShapeHits(const b2Shape& shape, const b2Transform& start,
                                    Vector2 direction, float distance, int mask) {
    PhysicsWorld2D& p = Ready();
    float reach = Reach(distance);
    Vector2 d = direction.normalized();
    b2Vec2 translation = ToB2(d * reach);
    b2AABB box, end;
    shape.ComputeAABB(&box, start, 0);
    b2Transform moved(start.p + translation, start.q);
    shape.ComputeAABB(&end, moved, 0);
    // The sweep does not turn the shape, so the box around its start and end covers all places
    // between. A circle of radius 0.5 swept from x = 0 to 10 gives -0.5 to 10.5.
    box.Combine(end);
    std::map<Collider2D*, RaycastHit2D> nearest;
    physics::QueryAABB(p.world(), box, [&](b2Fixture* f) {
        if (!p.Queryable(f, mask)) return true;
        Collider2D* c = PhysicsWorld2D::ColliderOf(f);
        const b2Transform& xf = f->GetBody()->GetTransform();
        RaycastHit2D h;
        h.collider = c;
        // A shape that overlaps at the start counts as hit there, with the normal against the
        // sweep. Only shapes apart at the start go on to the cast, and with no direction or reach
        // there is none.
        if (b2TestOverlap(f->GetShape(), 0, &shape, 0, xf, start)) {
            h.point = h.centroid = FromB2(start.p);
            h.normal = -d;
        } else {
            if (reach <= 0 || d == Vector2::zero) return true;
            b2ShapeCastInput in;
            in.proxyA.Set(f->GetShape(), 0);
            in.proxyB.Set(&shape, 0);
            in.transformA = xf;
            in.transformB = start;
            in.translationB = translation;
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) return true;
            h.point = FromB2(out.point);
            h.normal = FromB2(out.normal);
            h.fraction = out.lambda;
            // lambda is the part of the sweep done at first touch: 0.3 of a reach of 10 gives
            // distance 3, and the centroid lies 3 along the direction from the start.
            h.distance = out.lambda * reach;
            h.centroid = FromB2(start.p) + d * h.distance;
        }
        auto it = nearest.find(c);
        if (it == nearest.end() || h.distance < it->second.distance) nearest[c] = h;
        return true;
    });
    std::vector<RaycastHit2D> hits;
    for (auto& [c, h] : nearest) hits.push_back(h);
    SortHits(hits);
    return hits;
}

// A miss is a default-made hit, so callers can read the result without checking for an empty list.
RaycastHit2D First(const std::vector<RaycastHit2D>& hits) {
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return First(RayHits(origin, direction, distance, layerMask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    return RayHits(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance, int layerMask) {
    b2PolygonShape box;
    // SetAsBox takes half sizes. Negative sizes count by magnitude and a flat side is widened to
    // the slop, so a size of (2, 0) gives half sizes 1 and b2_linearSlop rather than a polygon
    // without area.
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, b2_linearSlop),
                 std::max(std::fabs(size.y) * 0.5f, b2_linearSlop));
    b2Transform start(ToB2(origin), b2Rot(angle * kDegToRad));
    return First(ShapeHits(box, start, direction, distance, layerMask));
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, b2_linearSlop);
    b2Transform start(ToB2(origin), b2Rot(0));
    return First(ShapeHits(circle, start, direction, distance, layerMask));
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = CollidersAt(Ready(), point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return CollidersAt(Ready(), point, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    auto all = CollidersInCircle(Ready(), center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    return CollidersInCircle(Ready(), center, radius, layerMask);
}

std::vector<RaycastHit2D> Physics2D::PickAll(Vector2 worldPoint, int layerMask) {
    return PointHits(Ready(), worldPoint, layerMask);
}

Vector2 Physics2D::gravity() { return FromB2(PhysicsWorld2D::Current().world().GetGravity()); }
void Physics2D::SetGravity(Vector2 g) { PhysicsWorld2D::Current().world().SetGravity(ToB2(g)); }
bool Physics2D::queriesHitTriggers() { return PhysicsWorld2D::Current().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool on) {
    PhysicsWorld2D::Current().queriesHitTriggers = on;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores which layers do collide, hence the negation here and in the getter. Layers
    // outside 0..31 change nothing and read back as not ignored.
    PhysicsWorld2D::Current().SetLayersCollide(layerA, layerB, !ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !PhysicsWorld2D::Current().LayersCollide(layerA, layerB);
}

void Physics2D::SetDrawOrder(std::function<DrawOrder(const Collider2D&)> hint) {
    Hint() = std::move(hint);
}

DrawOrder Physics2D::DrawOrderOf(const Collider2D& c) { return Hint() ? Hint()(c) : DrawOrder{}; }

// Sorting layer outweighs order: layer 1 with order 0 is in front of layer 0 with order 99. Used
// as a sort comparison, so the hint must give the same answer for a collider throughout one sort.
bool Physics2D::InFront(const Collider2D& a, const Collider2D& b) {
    DrawOrder da = DrawOrderOf(a), db = DrawOrderOf(b);
    if (da.sortingLayer != db.sortingLayer) return da.sortingLayer > db.sortingLayer;
    if (da.sortingOrder != db.sortingOrder) return da.sortingOrder > db.sortingOrder;
    return a.GetInstanceID() > b.GetInstanceID();
}

}  // namespace engine
