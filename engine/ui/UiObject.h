#pragma once
// Making interface objects: game objects whose transform is a RectTransform.

#include <string>

#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;

// A new live object with a rectangle transform, under `parent` when given (keeping its anchored
// placement), else a root of the active scene.
GameObject* CreateUiObject(std::string name, Transform* parent = nullptr);

// The object's rectangle transform, or null for objects with a plain transform.
RectTransform* RectOf(const GameObject* go);

}  // namespace engine
