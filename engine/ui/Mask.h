#pragma once
// Clips the children to this object's rectangle, for drawing and for the pointer.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class GameObject;
class RectTransform;
class TypeRegistry;

class Mask : public Behaviour {
public:
    // Off: the mask's own graphic clips but is not drawn.
    bool showMaskGraphic = true;

    // The enabled masks' rectangles above the object (not its own), nearest first.
    static std::vector<RectTransform*> ClipRects(const GameObject* go);
    // True when the screen point lies inside every clip rectangle of the object.
    static bool PassesClip(const GameObject* go, Vector2 screenPoint, const Camera* eventCamera);

    static void Register(TypeRegistry& r);
};

}  // namespace engine
