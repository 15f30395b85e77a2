#pragma once
// Fades, disables or lets the pointer through a whole subtree at once.

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class TypeRegistry;

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups above this one stop counting.
    bool ignoreParentGroups = false;

    void SetInteractable(bool on) { interactable = on; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

    // The groups at and above the object, as they apply to it.
    static bool BlocksRaycasts(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static float Alpha(const GameObject* go);

    static void Register(TypeRegistry& r);

private:
    float _alpha = 1;
};

}  // namespace engine
