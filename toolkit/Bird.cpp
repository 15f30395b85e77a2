/*
 * Writes a fixed log line for each pointer event except the drag step and changes no state. The
 * handlers ignore the event data, so the log shows which events came and in what order, not where.
 */
#include "toolkit/Bird.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace Talvo {

void Bird::OnBeginDrag(engine::PointerEventData&) { engine::Debug::Log("begin drag"); }
void Bird::OnEndDrag(engine::PointerEventData&) { engine::Debug::Log("End drag"); }
void Bird::OnPointerClick(engine::PointerEventData&) { engine::Debug::Log("on click"); }
void Bird::OnPointerDown(engine::PointerEventData&) { engine::Debug::Log("Poitner down"); }
void Bird::OnPointerEnter(engine::PointerEventData&) { engine::Debug::Log("Pointer enter"); }
void Bird::OnPointerExit(engine::PointerEventData&) { engine::Debug::Log("Pointer exit"); }
void Bird::OnPointerUp(engine::PointerEventData&) { engine::Debug::Log("Pointer up"); }

// The registered name includes the namespace.
void Bird::Register(engine::TypeRegistry& r) { r.Add<Bird>("Talvo::Bird"); }

}  // namespace Talvo
