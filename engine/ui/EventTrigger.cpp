#include "engine/ui/EventTrigger.h"

#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"

namespace engine {

void EventTrigger::Raise(EventTriggerType kind, PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    // While the down event runs the module has not yet recorded who took the press: it is us.
    Ref<GameObject> pressed = e.pointerPress ? e.pointerPress : Ref<GameObject>(gameObject());
    PointerEventData* outer = _current;
    _current = &e;
    // An entry's call may destroy this object; walk a copy.
    std::vector<EventTriggerEntry> entries = triggers;
    for (EventTriggerEntry& entry : entries)
        if (entry.eventID == kind) entry.callback.Invoke(pressed.get());
    _current = outer;
}

void EventTrigger::Register(TypeRegistry& r) {
    r.Enum<EventTriggerType>("EventTriggerType", {{"PointerEnter", 0},
                                                  {"PointerExit", 1},
                                                  {"PointerDown", 2},
                                                  {"PointerUp", 3},
                                                  {"PointerClick", 4}});
    r.Record<EventTriggerEntry>("EventTriggerEntry")
        .Field("eventID", &EventTriggerEntry::eventID)
        .Field("callback", &EventTriggerEntry::callback);
    r.Add<EventTrigger>("EventTrigger").Field("triggers", &EventTrigger::triggers);
}

}  // namespace engine
