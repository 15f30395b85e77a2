#pragma once
// Binds pointer events of its own object to bound events in the level file. Each entry names
// one pointer event kind and the calls it makes; a call receives the pressed object (the
// object this trigger is on when nothing else holds the press) and may read the full pointer
// event through `EventTrigger::current()` while it runs.
//
// It hears presses, releases, clicks, enter and exit only: it takes no drags, so it never
// steals a drag from a parent.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/BoundEvent.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class TypeRegistry;

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    BoundEventOf<GameObject*> callback;
};

class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    std::vector<EventTriggerEntry> triggers;

    void OnPointerDown(PointerEventData& e) override { Raise(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Raise(EventTriggerType::PointerClick, e); }
    void OnPointerEnter(PointerEventData& e) override { Raise(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Raise(EventTriggerType::PointerExit, e); }

    // The pointer event being delivered by a trigger; null outside its calls.
    static PointerEventData* current() { return _current; }

    static void Register(TypeRegistry& r);

private:
    void Raise(EventTriggerType kind, PointerEventData& e);

    static inline PointerEventData* _current = nullptr;
};

}  // namespace engine
