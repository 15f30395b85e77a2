#pragma once
// Development probes kept with the game: they only write the pointer events they hear.

#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class TypeRegistry;
}

namespace Talvo {

class Bird : public engine::Script,
             public engine::IBeginDragHandler,
             public engine::IDragHandler,
             public engine::IEndDragHandler,
             public engine::IPointerClickHandler,
             public engine::IPointerDownHandler,
             public engine::IPointerEnterHandler,
             public engine::IPointerExitHandler,
             public engine::IPointerUpHandler {
public:
    void OnBeginDrag(engine::PointerEventData& e) override;
    // Present so that the drag reaches the probe; a drag step itself logs nothing.
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Talvo
