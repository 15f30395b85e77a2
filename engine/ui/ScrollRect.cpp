/*
 * Moves a content rectangle inside a viewport by changing its anchored position. A drag records
 * where pointer and content started, and each drag event places the content from those two points;
 * LateUpdate measures the speed meanwhile and, once the drag ends, uses it for the glide, the
 * elastic return or the clamp. Limits come from CalculateOffset, which compares content and view
 * bounds in the viewport's local space. The velocity is shared by the drag, the glide and the
 * normalized setters.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiObject.h"

namespace engine {

namespace {
// How far past the edge a drag of `overStretching` pulls the content: less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // Guards the division below; a view with no size gives no stretch.
    if (viewSize == 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // Approaches the view size but never reaches it: in a view of 200, a drag 100 past the edge
    // shows as about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : RectOf(gameObject());
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = viewRect();
    return v ? v->rect() : Rect::zero;
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* v = viewRect();
    if (!content || !v) return Rect::zero;
    Vector3 corners[4];
    // Going through world corners takes in any scale or turn between content and viewport; the box
    // around the four points is what gets compared.
    content->GetWorldCorners(corners);
    Vector2 min = Vector2::positiveInfinity, max = Vector2::negativeInfinity;
    for (const Vector3& c : corners) {
        Vector2 p = v->InverseTransformPoint(c);
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
    Rect view = ViewBounds();
    Vector2 size = max - min, center = (min + max) * 0.5f;
    // Content smaller than the view is treated as filling it, around the content's pivot.
    Vector2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        float excess = view.size()[a] - size[a];
        if (excess > 0) {
            // The pivot decides which edge stays put. Content of 100 in a view of 200 with pivot 0
            // has its center moved by 50, so the box keeps its lower edge and grows upward; pivot
            // 1 keeps the upper edge.
            center[a] -= excess * (pivot[a] - 0.5f);
            size[a] = view.size()[a];
        }
    }
    return Rect(center - size * 0.5f, size);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset = Vector2::zero;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect c = ContentBounds(), v = ViewBounds();
    Vector2 min = c.min() + delta, max = c.max() + delta;
    bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        // One gap at most needs closing, as the content box is at least as large as the view. If
        // the view starts at -100 and the moved content at -70, the offset is -30.
        if (min[a] > v.min()[a])
            offset[a] = v.min()[a] - min[a];
        else if (max[a] < v.max()[a])
            offset[a] = v.max()[a] - max[a];
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    if (!content) return;
    Vector2 current = content->anchoredPosition();
    // An axis that is switched off keeps its present position, whatever the caller worked out.
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    if (p != current) content->SetAnchoredPosition(p);
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect c = ContentBounds(), v = ViewBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float hidden = c.size()[a] - v.size()[a];
        // With nothing hidden there is no range to divide by, so the answer is just one end or the
        // other.
        if (hidden <= 0)
            out[a] = v.min()[a] > c.min()[a] ? 1.0f : 0.0f;
        else
            out[a] = (v.min()[a] - c.min()[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int a) {
    if (!content) return;
    Rect c = ContentBounds(), v = ViewBounds();
    float hidden = c.size()[a] - v.size()[a];
    // The inverse of normalizedPosition: for a view starting at -100 with 300 hidden, a value of
    // 0.5 wants the content to start at -250. The value is not limited to 0 to 1.
    float wantedMin = v.min()[a] - value * hidden;
    float shift = wantedMin - c.min()[a];
    if (std::fabs(shift) < 0.001f) return;
    Vector2 p = content->anchoredPosition();
    p[a] += shift;
    // Written directly rather than through SetContentPosition, so it also works on an axis closed
    // to dragging.
    content->SetAnchoredPosition(p);
    // Otherwise leftover speed would carry the content away from the position just set.
    _velocity[a] = 0;
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vector2& out) const {
    RectTransform* v = viewRect();
    return v && ScreenPointToLocalPointInRectangle(*v, e.position,
                                                   Canvas::EventCameraFor(gameObject()), out);
}

// Pressing on gliding content stops it, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = Vector2::zero; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // If the pointer cannot be mapped onto the viewport's plane, no drag starts and later drag
    // events are ignored.
    if (!isActiveAndEnabled() || !content || !LocalCursor(e, _pointerStart)) return;
    _contentStart = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !content || !isActiveAndEnabled()) return;
    Vector2 cursor;
    if (!LocalCursor(e, cursor)) return;
    // Measured from the start of the drag, not from the last event, so limits applied on the way
    // do not build up into a drift.
    Vector2 position = _contentStart + (cursor - _pointerStart);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly at the edge, which is where Clamped leaves it. Elastic then
    // lets it back out by the damped amount; the offset points inward, so subtracting goes
    // outward.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect v = ViewBounds();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], v.size()[a]);
    }
    SetContentPosition(position);
}

// The velocity is left alone, so LateUpdate can carry on from the speed of the drag.
void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero);
    // During a drag OnDrag alone places the content. A zero time step is skipped too, since
    // nothing would move.
    if (!_dragging && (offset != Vector2::zero || _velocity != Vector2::zero) && dt > 0) {
        Vector2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = _velocity[a];
                // The spring starts from the current speed and hands back the new one, so a glide
                // that runs over the edge turns around smoothly.
                position[a] = Mathf::SmoothDamp(position[a], position[a] + offset[a], speed,
                                                elasticity, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                _velocity[a] = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second, however many frames that took.
                _velocity[a] *= std::pow(decelerationRate, dt);
                // Slower than one unit per second counts as stopped; the decay alone would never
                // reach zero.
                if (std::fabs(_velocity[a]) < 1) _velocity[a] = 0;
                position[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checks the new position before it is written, so clamped content is not placed past
            // the edge, and the speed on an axis that hit it is dropped.
            Vector2 back = CalculateOffset(position - content->anchoredPosition());
            position += back;
            for (int a = 0; a < 2; ++a)
                if (back[a] != 0) _velocity[a] = 0;
        }
        SetContentPosition(position);
    }
    if (_dragging && inertia && dt > 0) {
        Vector2 fresh = (content->anchoredPosition() - _previousPosition) / dt;
        // Blends toward the newest speed to even out jerky pointer input: a frame of 0.02 seconds
        // moves it a fifth of the way.
        _velocity = Vector2::Lerp(_velocity, fresh, dt * 10);
    }
    // Kept up outside drags as well, so the first frame of a drag measures only that frame's
    // movement.
    _previousPosition = content->anchoredPosition();
}

void ScrollRect::Register(TypeRegistry& r) {
    // The numbers must match the order in which MovementType declares its values.
    r.Enum<MovementType>("MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    r.Add<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
