/*
 * Tracks whether the pointer is down on or inside a control and shows the result as a tint on its
 * target graphic. Pointer events, enabling, disabling and SetInteractable all end in
 * RefreshVisuals, which derives the state afresh from the flags and the canvas groups; the state
 * itself is not stored.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Awake() {
    // A graphic assigned beforehand is kept; the object's own is only the fallback.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Cleared so that a control disabled in mid-press does not come back looking pressed or
    // highlighted.
    _pointerDown = _pointerInside = false;
    RefreshVisuals();
}

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    RefreshVisuals();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

SelectionState Selectable::currentState() const {
    // The order sets the priority: disabled beats pressed, and pressed beats highlighted, so a
    // held control keeps its pressed look after the pointer slides off.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshVisuals() {
    Graphic* g = targetGraphic.get();
    // Without a graphic the states still work; there is just nothing to tint.
    if (!g) return;
    Color tint = colors.normalColor;
    switch (currentState()) {
        case SelectionState::Normal:
            tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    g->SetTint(tint * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    _pointerDown = true;
    RefreshVisuals();
}
void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    RefreshVisuals();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    RefreshVisuals();
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    RefreshVisuals();
}

void Selectable::Register(TypeRegistry& r) {
    // The switch is bound to the member itself, so a value written this way shows only at the next
    // refresh, such as the one in OnEnable.
    r.Add<Selectable>("Selectable")
        .Field("interactable", &Selectable::_interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine
