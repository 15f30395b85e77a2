#include "engine/ui/RectTransform.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

RectTransform::RectTransform(const RectTransform& o)
    : Transform(o),
      _anchorMin(o._anchorMin),
      _anchorMax(o._anchorMax),
      _pivot(o._pivot),
      _anchoredPosition(o._anchoredPosition),
      _sizeDelta(o._sizeDelta) {}

RectTransform& RectTransform::operator=(const RectTransform& o) {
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

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return Vector2::zero;
    Rect pr = p->rect();
    Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return pr.min() + pr.size() * anchor;
}

Rect RectTransform::rect() const {
    Vector2 parentSize = parentRect() ? parentRect()->rect().size() : Vector2::zero;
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
    Vector2 at = AnchorReference() + _anchoredPosition;
    Vector3 current = localPosition();
    if (current.x != at.x || current.y != at.y) {
        _applying = true;
        SetLocalPosition({at.x, at.y, current.z});
        _applying = false;
    }
    _knownParent = parent();
    _knownLocal = localPosition();
    // Children measure themselves against this rectangle.
    for (Transform* child : children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) r->Apply();
}

void RectTransform::OnLocalChanged() {
    if (_applying) return;
    bool reparented = parent() != _knownParent;
    if (reparented && localPosition() == _knownLocal) {
        // Put under a new parent as it was: keep the anchored placement.
        Apply();
        return;
    }
    _anchoredPosition = Vector2(localPosition()) - AnchorReference();
    _knownParent = parent();
    _knownLocal = localPosition();
    if (reparented)
        for (Transform* child : children())
            if (auto* r = dynamic_cast<RectTransform*>(child)) r->Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    _anchorMin = v;
    Apply();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    _anchorMax = v;
    Apply();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Apply();
}
void RectTransform::SetPivot(Vector2 v) {
    _pivot = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    _anchoredPosition = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    Apply();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 shift = v - offsetMin();
    _sizeDelta -= shift;
    _anchoredPosition += shift * (Vector2::one - _pivot);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 shift = v - offsetMax();
    _sizeDelta += shift;
    _anchoredPosition += shift * _pivot;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = parentRect() ? parentRect()->rect().size() : Vector2::zero;
    Vector2 sd = _sizeDelta;
    sd[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::Register(TypeRegistry& r) {
    r.Add<RectTransform>("RectTransform")
        .Base<Transform>()
        .Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::_sizeDelta);
}

}  // namespace engine
