#pragma once
// Position, rotation and scale in a parent's space, and the object tree.
//
// World placement is the product of the local translate-rotate-scale steps up the parents. The
// inverse divides by each scale component separately and leaves a component alone where the scale
// is zero, so flat objects (a z scale of 0, common on interface elements) keep exact x and y.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    // Copies take the local placement only; the copier rebuilds the tree.
    Transform(const Transform& o);
    Transform& operator=(const Transform& o);

    // Plain transforms live side by side in a pool (tweens and the physics sync walk thousands
    // of them a frame); subclasses, being of another size, come from the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // Local placement.
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);

    // World placement.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    // World scale as the product of the local scales (no skew).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 forward() const { return rotation() * Vector3::forward; }

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& euler, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space space = Space::Self);

    // Local to world and back.
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    // Tree.
    Transform* parent() const { return _parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    // Child by name, or by a path of names "a/b/c"; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    const std::vector<Transform*>& children() const { return _children; }

    // Grows whenever the local placement or the parent of this transform or of one above it
    // changes: the same stamp as when last read means the world placement is untouched.
    uint64_t worldChangeStamp() const;

protected:
    // Hook for rectangles: called whenever the local placement changes.
    virtual void OnLocalChanged() {}

private:
    friend class World;
    // Takes a new stamp, then tells the subclass.
    void Changed();
    Vector3 LocalToParent(const Vector3& p) const;
    Vector3 ParentToLocal(const Vector3& p) const;

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation = Quaternion::identity;
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint64_t _stamp = NextStamp();

    static uint64_t NextStamp();
};

}  // namespace engine
