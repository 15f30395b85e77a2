/*
 * Checks the acceleration each frame until it reaches the threshold; the default threshold of 0 is
 * met at the first update.
 */
#include "toolkit/ShakeEvent.h"

#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"

namespace Common {

void ShakeEvent::Update() {
    if (isHappened) return;
    if (engine::Input::acceleration().magnitude() < triggerMignitude) return;
    // Set before the event runs, so the latch already holds inside its handlers.
    isHappened = true;
    evt.Invoke();
}

void ShakeEvent::Register(engine::TypeRegistry& r) {
    r.Add<ShakeEvent>("Common::ShakeEvent")
        .Field("triggerMignitude", &ShakeEvent::triggerMignitude)
        .Field("evt", &ShakeEvent::evt);
}

}  // namespace Common
