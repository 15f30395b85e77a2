#pragma once
// Drags its content around inside a viewport, with inertia after release.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class RectTransform;
class TypeRegistry;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    // The visible area; this object's rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds an elastic overshoot takes to settle.
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of the speed kept after one second.
    float decelerationRate = 0.135f;

    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = Vector2::zero; }
    bool dragging() const { return _dragging; }

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    static void Register(TypeRegistry& r);

protected:
    void LateUpdate() override;

private:
    RectTransform* viewRect() const;
    // The content's rectangle in the viewport's space, widened to the view where smaller.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content moved by `delta` would have to move back to stay in view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchored);
    void SetNormalizedAxis(float value, int axis);
    bool LocalCursor(const PointerEventData& e, Vector2& out) const;

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
};

}  // namespace engine
