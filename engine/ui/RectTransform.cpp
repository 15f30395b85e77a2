/*
 * Keeps a rectangle's placement values and the transform's local position in step, in both
 * directions. Setters store values through Set and then call Apply, which moves the transform and
 * applies the children in turn; a move made on the transform itself arrives in OnLocalChanged,
 * which works the anchored position back out. The _applying flag separates the two, so that
 * Apply's own write is not taken for an outside move. Along the way, changes of parent, size or
 * placement mark the layouts concerned dirty.
 */
#include "engine/ui/RectTransform.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {
// Exact: a layout puts back even a change too small for Vector2's own equality.
bool Differs(Vector2 a, Vector2 b) { return a.x != b.x || a.y != b.y; }
}  // namespace

// Only the placement values are copied. The known parent, known position, applied size and dirty
// flag keep their defaults, so the copy's first Apply counts its parent and size as new.
RectTransform::RectTransform(const RectTransform& o)
    : Transform(o),
      _anchorMin(o._anchorMin),
      _anchorMax(o._anchorMax),
      _pivot(o._pivot),
      _anchoredPosition(o._anchoredPosition),
      _sizeDelta(o._sizeDelta) {}

RectTransform& RectTransform::operator=(const RectTransform& o) {
    // A local change reported during the base copy is ignored, because the anchors and pivot still
    // hold their old values; Apply places the rectangle once all are copied.
    _applying = true;
    Transform::operator=(o);
    _applying = false;
    _anchorMin = o._anchorMin;
    _anchorMax = o._anchorMax;
    _pivot = o._pivot;
    _anchoredPosition = o._anchoredPosition;
    _sizeDelta = o._sizeDelta;
    Apply();
    return *this;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = parent();
    // The cached cast holds only for the parent last noted; until NoteParent has seen a new one,
    // the cast is done here.
    return p == _knownParent ? _knownParentRect : dynamic_cast<RectTransform*>(parent());
}

void RectTransform::MarkLayoutDirty() {
    // The walk ends at the first parent that is a plain transform, so layouts above such a gap are
    // not marked.
    for (RectTransform* r = this; r; r = r->parentRect()) r->_layoutDirty = true;
}

void RectTransform::NoteParent() {
    if (parent() == _knownParent) return;
    // The old parent must be told before the fields below are overwritten. It is reached through
    // the handle, not the raw pointer, since it may be gone by now.
    if (RectTransform* old = _layoutParent.get()) old->MarkLayoutDirty();
    _knownParent = parent();
    _knownParentRect = dynamic_cast<RectTransform*>(parent());
    _layoutParent = _knownParentRect;
    if (_knownParentRect) _knownParentRect->MarkLayoutDirty();
}

void RectTransform::NoteSize() {
    Vector2 size = rect().size();
    if (!Differs(size, _appliedSize)) return;
    _appliedSize = size;
    MarkLayoutDirty();
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return Vector2::zero;
    Rect pr = p->rect();
    // The pivot picks the point between the anchors. With anchors at 0 and 0.5 and a pivot of 0.5
    // this gives 0.25, which in a parent spanning -100 to 100 is -50.
    Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return pr.min() + pr.size() * anchor;
}

Rect RectTransform::rect() const {
    const RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->rect().size() : Vector2::zero;
    // In a parent 200 wide, anchors 0 and 1 with a size delta of -20 give 180; a pivot of 0.5 then
    // puts the rectangle at -90 to 90.
    Vector2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    return Rect(-_pivot * size, size);
}

void RectTransform::GetLocalCorners(Vector3 c[4]) const {
    Rect r = rect();
    c[0] = {r.xMin(), r.yMin(), 0};
    c[1] = {r.xMin(), r.yMax(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
    GetLocalCorners(c);
    for (int i = 0; i < 4; ++i) c[i] = TransformPoint(c[i]);
}

void RectTransform::Apply() {
    NoteParent();
    Vector2 at = AnchorReference() + _anchoredPosition;
    Vector3 current = localPosition();
    // Compared exactly and written only on a difference; z is not part of the placement and is
    // kept.
    if (current.x != at.x || current.y != at.y) {
        _applying = true;
        SetLocalPosition({at.x, at.y, current.z});
        _applying = false;
    }
    _knownLocal = localPosition();
    NoteSize();
    // Children measure themselves against this rectangle.
    for (Transform* child : children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) r->Apply();
}

void RectTransform::OnLocalChanged() {
    if (_applying) return;
    bool reparented = parent() != _knownParent;
    Vector3 local = localPosition();
    // A turn or a new scale leaves the rectangle where it is.
    if (!reparented && local.x == _knownLocal.x && local.y == _knownLocal.y &&
        local.z == _knownLocal.z)
        return;
    // An unchanged local position under a new parent means the anchored values win; a changed one
    // means the position wins and the anchored values are recomputed below.
    if (reparented && localPosition() == _knownLocal) {
        // Put under a new parent as it was: keep the anchored placement.
        Apply();
        return;
    }
    NoteParent();
    // The reverse of Apply: with the reference at -50, a local x of -20 becomes an anchored x of
    // 30.
    Vector2 moved = Vector2(localPosition()) - AnchorReference();
    // Moved from outside (a tween, a drag): a layout above puts it back.
    if (Differs(moved, _anchoredPosition)) MarkParentLayoutDirty();
    _anchoredPosition = moved;
    _knownLocal = localPosition();
    // Stretched anchors can give a new size under a new parent, and the children depend on that
    // size. A plain move changes neither, so it skips this.
    if (reparented) {
        NoteSize();
        for (Transform* child : children())
            if (auto* r = dynamic_cast<RectTransform*>(child)) r->Apply();
    }
}

// The placement values are what a layout above writes: changing one is for it to redo. A new
// size is noted in Apply, for this rectangle's own layout too.
void RectTransform::Set(Vector2& field, Vector2 v) {
    // Only stores and marks; callers set all their values first and then call Apply once.
    if (Differs(field, v)) MarkParentLayoutDirty();
    field = v;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Set(_anchorMin, v);
    Apply();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Set(_anchorMax, v);
    Apply();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Set(_anchorMin, min);
    Set(_anchorMax, max);
    Apply();
}
void RectTransform::SetPivot(Vector2 v) {
    Set(_pivot, v);
    Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Set(_anchoredPosition, v);
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == _sizeDelta) return;
    Set(_sizeDelta, v);
    Apply();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place. With size 100, pivot
    // 0.5 and anchored position 0, going from -50 to -30 is a shift of 20: size 80, position 10,
    // upper corner still at 50.
    Vector2 shift = v - offsetMin();
    Set(_sizeDelta, _sizeDelta - shift);
    Set(_anchoredPosition, _anchoredPosition + shift * (Vector2::one - _pivot));
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    // The mirror case: growth goes to the upper-right, and the position follows by the pivot's
    // share so that the lower-left corner stays.
    Vector2 shift = v - offsetMax();
    Set(_sizeDelta, _sizeDelta + shift);
    Set(_anchoredPosition, _anchoredPosition + shift * _pivot);
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = parentRect() ? parentRect()->rect().size() : Vector2::zero;
    Vector2 sd = _sizeDelta;
    // Takes off what the anchors already span: for a size of 150 in a parent 200 wide with anchors
    // half the parent apart, the delta is 50. The other axis keeps its value.
    sd[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::Register(TypeRegistry& r) {
    // The fields are bound directly to the members, so values written this way pass by the setters
    // and need an Apply to take effect.
    r.Add<RectTransform>("RectTransform")
        .Base<Transform>()
        .Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::_sizeDelta);
}

}  // namespace engine
