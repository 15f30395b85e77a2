/*
 * Connects listeners to event channels and runs their responses. On enable, a listener uses the
 * channel it already references or looks one up by name in the directory slot, then registers; on
 * disable it unregisters. The directory must therefore be set before a listener that relies on a
 * name is enabled.
 */
#include "base/GameEvent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

bool GameEvent::Contains(const EventListener* listener) const {
    return std::any_of(eventListeners.begin(), eventListeners.end(),
                       [&](const engine::Ref<EventListener>& e) { return e.get() == listener; });
}

void GameEvent::Register(EventListener* listener) {
    if (!engine::IsAlive(listener) || Contains(listener)) return;
    eventListeners.emplace_back(listener);
}

void GameEvent::Unregister(EventListener* listener) {
    if (!engine::IsAlive(listener)) return;
    std::erase_if(eventListeners,
                  [&](const engine::Ref<EventListener>& e) { return e.get() == listener; });
}

void GameEvent::NotifyAll() {
    const std::vector<engine::Ref<EventListener>> snapshot = eventListeners;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        EventListener* listener = it->get();
        // Membership is checked against the current list, not the copy. With A, B and C
        // registered, if C's response unregisters A, then B still runs and A is skipped.
        if (listener && Contains(listener)) listener->OnNotify();
    }
}

void EventListener::OnEnable() {
    // A channel found by name stays in gameEvent, so later enables skip this lookup.
    if (!gameEvent && !channel.empty()) {
        if (ChannelDirectory* directory = channels.get()) gameEvent = directory->Channel(channel);
        if (!gameEvent)
            engine::Debug::LogError("EventListener on " + gameObject()->name + ": no channel '" +
                                    channel + "' in this scene");
    }
    if (gameEvent) gameEvent->Register(this);
}

void EventListener::OnDisable() {
    if (gameEvent) gameEvent->Unregister(this);
}

void EventListener::OnNotify() { response.Invoke(); }

void EventListener::Register(engine::TypeRegistry& r) {
    r.Add<EventListener>("EventListener")
        .Field("channel", &EventListener::channel)
        .Field("response", &EventListener::response)
        .Method("OnNotify", &EventListener::OnNotify);
}
