#pragma once
// Base of the controls (button, toggle, slider, input field): the interactable switch, canvas
// groups that can switch it off, and a colour tint for each state on the target graphic.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TypeRegistry;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Own switch and every canvas group above.
    bool IsInteractable() const;

    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    SelectionState currentState() const;
    // Tints the target graphic for the current state.
    void RefreshVisuals();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    static void Register(TypeRegistry& r);

protected:
    void Awake() override;
    void OnEnable() override { RefreshVisuals(); }
    void OnDisable() override;
    bool isPointerDown() const { return _pointerDown; }

private:
    bool _interactable = true;
    bool _pointerDown = false;
    bool _pointerInside = false;
};

}  // namespace engine
