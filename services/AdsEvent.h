#pragma once
// A static ad event: callbacks with no arguments, each filed under the object that subscribed,
// so a scene controller that goes is never called again even if it forgot to unsubscribe.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

class AdsEvent {
public:
    using Handler = std::function<void()>;

    // One subscription per owner: subscribing again replaces the handler.
    void Subscribe(const engine::Object* owner, Handler handler);
    void Unsubscribe(const engine::Object* owner);
    // Calls every live subscriber in subscription order; handlers may unsubscribe meanwhile.
    void Invoke();
    int Count() const;
    void Clear() { _subscribers.clear(); }

private:
    struct Subscriber {
        const engine::Object* owner;
        std::shared_ptr<engine::ObjectLife> life;
        Handler handler;
    };
    std::vector<Subscriber> _subscribers;
};
