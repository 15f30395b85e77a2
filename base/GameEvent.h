#pragma once
// An event channel shared by the scenes and level objects that reference it, and the listener
// component that answers it with its editor-set response.

#include <string>
#include <vector>

#include "base/Listener.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"

class EventListener;
class GameEvent;

// Where a listener named in a file finds its channel by name ("HintUsed", ...): the play-scene
// controller, which sets itself in `EventListener::channels` when it wakes.
struct ChannelDirectory {
    virtual GameEvent* Channel(const std::string& name) const = 0;

protected:
    ~ChannelDirectory() = default;
};

class GameEvent : public engine::Object {
public:
    // Destroyed listeners stay listed and are skipped when notified.
    std::vector<engine::Ref<EventListener>> eventListeners;

    void Register(EventListener* listener);
    void Unregister(EventListener* listener);
    // Last registered first. Walks a copy, so responses may register and unregister freely:
    // nobody is notified twice, and a listener unregistered meanwhile is not notified.
    void NotifyAll();

private:
    bool Contains(const EventListener* listener) const;
};

class EventListener : public engine::Script {
public:
    engine::Ref<GameEvent> gameEvent;
    // In files: the play scene's channel to hear when `gameEvent` is not set from code
    // ("HintUsed", "ReloadUsed", "DialogOpened").
    std::string channel;
    engine::BoundEvent response;

    static inline ListenerSlot<ChannelDirectory> channels;

    void OnNotify();

    static void Register(engine::TypeRegistry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
