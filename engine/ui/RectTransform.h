#pragma once
// A transform with a rectangle, placed against its parent rectangle by anchors, pivot, anchored
// position and size. Local position follows from those; moving the transform directly (a tween,
// a re-parent that keeps the world position) moves the anchored position with it.

#include "engine/core/Transform.h"

namespace engine {

class TypeRegistry;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform& o);
    RectTransform& operator=(const RectTransform& o);

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    // Pivot's offset from the anchor reference point.
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    // Size beyond the part of the parent that the anchors span.
    Vector2 sizeDelta() const { return _sizeDelta; }
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    Vector2 offsetMax() const { return _anchoredPosition + _sizeDelta * (Vector2::one - _pivot); }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space: the pivot is at the origin.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    // The parent's rectangle transform, null when the parent is a plain transform or absent.
    RectTransform* parentRect() const;

    static void Register(TypeRegistry& r);

protected:
    void OnLocalChanged() override;
    // Values loaded from a file take effect when the object wakes.
    void Awake() override { Apply(); }

private:
    // Parent-space point the anchored position is measured from.
    Vector2 AnchorReference() const;
    // Puts the local position where the rectangle values say, and lets the children follow.
    void Apply();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};

    bool _applying = false;
    // What Apply last saw, to tell a re-parent that keeps the local position from a move.
    const Transform* _knownParent = nullptr;
    Vector3 _knownLocal{0, 0, 0};
};

}  // namespace engine
