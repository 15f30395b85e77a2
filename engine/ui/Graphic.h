#pragma once
// Something an interface draws in its rectangle: it has a colour and can catch the pointer.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class TypeRegistry;

class Graphic : public Behaviour {
public:
    // Alpha may leave 0..1 while a tween overshoots; drawing clamps it.
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // Set by buttons and toggles for their states; multiplies the colour when drawn.
    Color tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }
    bool raycastTarget = true;
    void SetRaycastTarget(bool on) { raycastTarget = on; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Colour as drawn: colour, tint and the canvas groups' alpha.
    Color drawColor() const;

    // True when the screen point hits this graphic: it is on and a target, the point is inside
    // its rectangle and every mask above it, no canvas group lets the pointer through, and the
    // graphic's own test (pixel alpha) passes. `worldPoint` gets where the ray met it.
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera, Vector3& worldPoint) const;

    // The size layouts give it when they control it.
    virtual Vector2 preferredSize() const;

    static void Register(TypeRegistry& r);

protected:
    // The graphic's own hit test at a local point inside its rectangle.
    virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }

    Color _color = Color::white;
    Color _tint = Color::white;
};

}  // namespace engine
