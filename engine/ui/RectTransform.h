#pragma once
// A transform with a rectangle, placed against its parent rectangle by anchors, pivot, anchored
// position and size. Local position follows from those; moving the transform directly (a tween,
// a re-parent that keeps the world position) moves the anchored position with it.
//
// Layouts read rectangles, so a rectangle tells them when it changes: a new size, a new parent
// or a change of activity marks it and every rectangle above it dirty, a move or new anchors mark
// the ones above (whose layout placed it), and a settled layout rebuilds only once its own
// rectangle is dirty again.

#include <limits>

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

    // True when this rectangle or one below it changed since a layout here last settled.
    bool layoutDirty() const { return _layoutDirty; }
    void ClearLayoutDirty() { _layoutDirty = false; }
    // Marks this rectangle and the ones above it: something their layouts read has changed.
    void MarkLayoutDirty();

    static void Register(TypeRegistry& r);

protected:
    void OnLocalChanged() override;
    // Values loaded from a file take effect when the object wakes.
    void Awake() override { Apply(); }
    // Children that come or go change the layout of their parent; their own may have waited.
    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override { MarkLayoutDirty(); }
    void OnDestroy() override { MarkLayoutDirty(); }

private:
    // Parent-space point the anchored position is measured from.
    Vector2 AnchorReference() const;
    // Puts the local position where the rectangle values say, and lets the children follow.
    void Apply();
    // A layout above places this rectangle: a change of its placement is the parent's to redo.
    void MarkParentLayoutDirty() {
        if (RectTransform* p = parentRect()) p->MarkLayoutDirty();
    }
    // Takes note of a new parent: the layouts of the old and the new one change.
    void NoteParent();
    // Takes note of a new size: the layouts here and above change.
    void NoteSize();
    // Sets one placement value, telling the parent's layout when it changes.
    void Set(Vector2& field, Vector2 v);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};

    bool _applying = false;
    // What Apply last saw, to tell a re-parent that keeps the local position from a move.
    const Transform* _knownParent = nullptr;
    Vector3 _knownLocal{0, 0, 0};
    // The known parent as a rectangle, so that walking up does not cast at every step.
    RectTransform* _knownParentRect = nullptr;
    // The same parent as a handle, to tell it safely when this child leaves.
    Ref<RectTransform> _layoutParent;
    // The size as last applied; none yet, so the first one counts as a change.
    Vector2 _appliedSize{std::numeric_limits<float>::quiet_NaN(), 0};
    bool _layoutDirty = true;
};

}  // namespace engine
