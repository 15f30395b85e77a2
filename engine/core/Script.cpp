/*
 * Passes a script's routine and timer calls on to the current world, with the script itself as
 * owner, so that stopping or cancelling reaches that script's own entries.
 */
#include "engine/core/Script.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Coroutine Script::StartCoroutine(Routine routine) {
    // RefreshTree stops a script's routines when its object goes inactive, so a start on an
    // inactive object is refused too.
    if (!IsAlive() || !gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                          (gameObject() ? gameObject()->name : std::string()) + "' is inactive!");
        return {};
    }
    return World::Current().routines().Start(this, std::move(routine));
}

void Script::StopCoroutine(Coroutine c) { World::Current().routines().Stop(c); }

void Script::StopAllCoroutines() { World::Current().routines().StopAllFor(this); }

void Script::Invoke(std::string method, float time) {
    World::Current().Invoke(this, std::move(method), time);
}

// A repeatRate of 0 is logged as an error by World::Invoke and gives a single call.
void Script::InvokeRepeating(std::string method, float time, float repeatRate) {
    World::Current().Invoke(this, std::move(method), time, repeatRate);
}

void Script::CancelInvoke() { World::Current().CancelInvoke(this); }

void Script::CancelInvoke(std::string_view method) { World::Current().CancelInvoke(this, method); }

bool Script::IsInvoking() const { return World::Current().IsInvoking(this); }

bool Script::IsInvoking(std::string_view method) const {
    return World::Current().IsInvoking(this, method);
}

}  // namespace engine
