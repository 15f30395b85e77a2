/*
 * Works out world placement on demand by walking up the parents, with no cached result: points
 * pass through scale, rotation and offset at each level, and the inverse undoes them from the root
 * down. Setters store local values and then take a stamp from one shared counter, so a reader can
 * tell by comparing numbers whether anything above has moved. The tree methods keep the parent
 * pointer, the parent's child list and the world's root list in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
Vector3 Mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Divides per component; where the divisor is zero the component is left as it is.
Vector3 SafeDiv(const Vector3& a, const Vector3& b) {
    // For example, (4, 6, 5) divided by a scale of (2, 2, 0) gives (2, 3, 5).
    auto d = [](float n, float s) { return std::fabs(s) < 1e-12f ? n : n / s; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

// The stamp is not copied: its default initialiser gives the copy a new one, with no parent and no
// children.
Transform::Transform(const Transform& o)
    : Component(o),
      _localPosition(o._localPosition),
      _localRotation(o._localRotation),
      _localScale(o._localScale) {}

namespace {
using TransformPool = BlockPool<sizeof(Transform)>;
}  // namespace

void* Transform::operator new(std::size_t size) {
    return size == sizeof(Transform) ? TransformPool::Shared().Take() : ::operator new(size);
}

void Transform::operator delete(void* p, std::size_t size) noexcept {
    // This must be the same size test as in operator new, or a block would go back to the wrong
    // allocator.
    if (size == sizeof(Transform))
        TransformPool::Shared().Give(p);
    else
        ::operator delete(p);
}

uint64_t Transform::NextStamp() {
    static uint64_t s_stamps = 0;  // game logic runs on one thread
    return ++s_stamps;
}

void Transform::Changed() {
    _stamp = NextStamp();
    OnLocalChanged();
}

// Every new stamp is larger than all earlier ones, so any change in the chain raises the maximum.
// With stamps 5 here, 9 on the parent and 3 on the root the result is 9; moving the root next
// makes it at least 10.
uint64_t Transform::worldChangeStamp() const {
    uint64_t m = _stamp;
    for (const Transform* t = _parent; t; t = t->_parent) m = std::max(m, t->_stamp);
    return m;
}

Transform& Transform::operator=(const Transform& o) {
    Component::operator=(o);
    _localPosition = o._localPosition;
    _localRotation = o._localRotation;
    _localScale = o._localScale;
    Changed();
    return *this;
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalizing on each write keeps rounding errors from building up over repeated Rotate calls.
    _localRotation = q.normalized();
    Changed();
}

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    Changed();
}

Vector3 Transform::LocalToParent(const Vector3& p) const {
    // The order is scale, rotate, then offset. With scale 2, no rotation and position x 1, a point
    // at x 3 lands at 7; ParentToLocal takes it back as (7 - 1) / 2 = 3.
    return _localRotation * Mul(_localScale, p) + _localPosition;
}

Vector3 Transform::ParentToLocal(const Vector3& p) const {
    return SafeDiv(Quaternion::Inverse(_localRotation) * (p - _localPosition), _localScale);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 q = LocalToParent(p);
    return _parent ? _parent->TransformPoint(q) : q;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 q = _parent ? _parent->InverseTransformPoint(p) : p;
    return ParentToLocal(q);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    // A vector is scaled and rotated but gets no offset, while TransformDirection only rotates.
    Vector3 q = _localRotation * Mul(_localScale, v);
    return _parent ? _parent->TransformVector(q) : q;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 q = _parent ? _parent->InverseTransformVector(v) : v;
    return SafeDiv(Quaternion::Inverse(_localRotation) * q, _localScale);
}

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // Taking the parent's rotation off the left makes parent rotation times local rotation equal q
    // again.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    return _parent ? Mul(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::Translate(const Vector3& delta, Space space) {
    // In Self space the delta is turned by the world rotation but not scaled, so its length stays
    // in world units.
    if (space == Space::Self)
        SetPosition(position() + TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the object's own axes; multiplying the world rotation
    // on the left turns about the world axes.
    if (space == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // A transform cannot go under itself or its own descendants.
    for (Transform* t = newParent; t; t = t->_parent)
        if (t == this) return;

    // These must be read before the links change, since each of them walks up _parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    World* world = World::HasCurrent() ? &World::Current() : nullptr;
    GameObject* go = gameObject();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (world) {
        world->RemoveRoot(go);
    }
    _parent = newParent;
    if (_parent)
        _parent->_children.push_back(this);
    else if (world)
        world->AddRoot(go);

    if (worldPositionStays) {
        if (_parent) {
            _localPosition = _parent->InverseTransformPoint(worldPos);
            _localRotation = (Quaternion::Inverse(_parent->rotation()) * worldRot).normalized();
            Vector3 ps = _parent->lossyScale();
            // Where the new parent's scale is zero no local value can give the old world scale, so
            // the present one is kept. World scale (4, 4, 1) under a parent scale of (2, 2, 0)
            // becomes (2, 2, old z).
            auto d = [](float n, float s, float keep) {
                return std::fabs(s) < 1e-12f ? keep : n / s;
            };
            _localScale = {d(worldScale.x, ps.x, _localScale.x),
                           d(worldScale.y, ps.y, _localScale.y),
                           d(worldScale.z, ps.z, _localScale.z)};
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    // The fields were written directly, so one stamp covers the whole move. It is needed even if
    // they did not change: leaving a parent with a high stamp could otherwise lower
    // worldChangeStamp.
    Changed();
    if (world) {
        // The scene is set before RefreshActive because whether an object is active depends on its
        // scene.
        if (_parent && go->scene() != _parent->gameObject()->scene())
            world->ApplySceneToTree(go, _parent->gameObject()->scene());
        ForEachInTree(go, [](GameObject* g) {
            for (Component* c : g->Components()) c->OnTransformParentChanged();
        });
        world->RefreshActive(go);
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("Transform child out of bounds: " + std::to_string(index));
    return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        // "a/b" looks for "a" among the children, then for "b" under it. The first child with a
        // matching name is taken, with no return to a later one of the same name.
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->_children)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        auto& s = _parent->_children;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    if (!World::HasCurrent()) return 0;
    auto roots = World::Current().RootsOf(gameObject()->scene());
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent) {
        auto& s = _parent->_children;
        // The index refers to the list without this child: in A B C, moving A to 1 gives B A C.
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
        index = std::clamp(index, 0, static_cast<int>(s.size()));
        s.insert(s.begin() + index, this);
        return;
    }
    if (!World::HasCurrent()) return;
    World& w = World::Current();
    auto& roots = w._roots;
    GameObject* go = gameObject();
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    // Index counts roots of this object's scene only.
    int seen = 0;
    auto it = roots.begin();
    // When the index is past the last root of the scene, the loop runs to the end and the object
    // is appended.
    for (; it != roots.end(); ++it) {
        if ((*it)->scene() != go->scene()) continue;
        if (seen == index) break;
        ++seen;
    }
    roots.insert(it, go);
}

// The large index is clamped among siblings and runs off the end among roots, so both cases give
// the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    // SetParent erases from _children, so the loop needs its own copy.
    auto copy = _children;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace engine
