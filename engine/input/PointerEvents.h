#pragma once
// The pointer-event module, one per world: every frame's touches become press, click, drag,
// drop, enter and exit events for interface elements and collider objects, and the first
// finger's collider events reach scripts (OnMouseDown and the rest).

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/input/PhysicsPicker.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class InputState;

class PointerEvents {
public:
    // The current world's module.
    static PointerEvents& current();

    // Squared pixels moved from the press point before a drag begins is this, squared.
    int pixelDragThreshold = 10;

    void SetPicker(std::shared_ptr<PhysicsPicker> picker) { _picker = std::move(picker); }
    PhysicsPicker* picker() const { return _picker.get(); }

    // Everything under the screen point, front to back: overlay canvases first, then camera
    // and world canvases and colliders by sorting layer, order and distance.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

    // True when the finger (any finger for -1) is over an object that a ray cast hits.
    bool IsPointerOverGameObject(int fingerId = -1) const;
    const PointerEventData* FindPointer(int fingerId) const;

    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    void SetSelectedGameObject(GameObject* go);

    // One frame: the input phase calls it after the input state has advanced.
    void Process(const InputState& input);

    // The nearest object at or above `go` with an active handler of type H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go);
    // Calls `call(handler)` on every active H of the object, each inside the guard.
    template <class H, class F>
    static int Execute(GameObject* go, std::string_view what, F&& call);
    // Executes on the nearest object up the hierarchy that has an H; returns that object.
    template <class H, class F>
    static Ref<GameObject> ExecuteHierarchy(GameObject* go, std::string_view what, F&& call);

private:
    void ProcessTouch(PointerEventData& p, const struct Touch& touch);
    void Press(PointerEventData& p, GameObject* over);
    void Drag(PointerEventData& p);
    void Release(PointerEventData& p, GameObject* over, bool canceled);
    void EnterAndExit(PointerEventData& p, GameObject* over);
    void ExitAll(PointerEventData& p);
    void ProcessMouseScripts(const InputState& input);

    std::shared_ptr<PhysicsPicker> _picker;
    // Stable addresses: handlers hold the data by reference across calls.
    std::map<int, std::unique_ptr<PointerEventData>> _pointers;
    Ref<GameObject> _selected;
    Ref<GameObject> _mouseOver;
    Ref<GameObject> _mouseTarget;
};

template <class H>
GameObject* PointerEvents::GetEventHandler(GameObject* go) {
    if (!IsAlive(go)) return nullptr;
    for (Transform* t = go->transform(); t; t = t->parent())
        for (Component* c : t->gameObject()->Components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return t->gameObject();
    return nullptr;
}

template <class H, class F>
int PointerEvents::Execute(GameObject* go, std::string_view what, F&& call) {
    if (!IsAlive(go)) return 0;
    std::vector<Ref<Component>> targets;
    for (Component* c : go->Components())
        if (dynamic_cast<H*>(c)) targets.emplace_back(c);
    int count = 0;
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        ++count;
        Guarded(c, what, [&] {
            if (ref) call(*dynamic_cast<H*>(ref.get()));
        });
    }
    return count;
}

template <class H, class F>
Ref<GameObject> PointerEvents::ExecuteHierarchy(GameObject* go, std::string_view what, F&& call) {
    Ref<GameObject> target(GetEventHandler<H>(go));
    if (target) Execute<H>(target.get(), what, call);
    return target;
}

}  // namespace engine
