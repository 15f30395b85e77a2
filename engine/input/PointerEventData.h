#pragma once
// One pointer (a finger) as the pointer-event module tracks it, handed to every handler.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// What a ray cast found under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector3 worldPosition;
    Vector2 screenPosition;
    // Along the camera's view; 0 for overlay canvases.
    float distance = 0;
    // The sorting layer's drawing order (not its id): higher is in front.
    int sortingLayer = 0;
    int sortingOrder = 0;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the last frame.
    Vector2 delta;

    // The object that took the press (its down handler, else its click handler).
    Ref<GameObject> pointerPress;
    // The object the finger actually landed on.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;
    // Objects the pointer is inside, innermost first.
    std::vector<Ref<GameObject>> hovered;

    bool dragging = false;
    // A potential-drag handler clears it to start dragging on the first movement.
    bool useDragThreshold = true;
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = -1e9;
    Ref<GameObject> lastPress;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // A handler sets this to stop the event going further up (for hierarchy-wide events).
    bool used = false;
    void Use() { used = true; }

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace engine
