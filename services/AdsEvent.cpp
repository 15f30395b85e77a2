/*
 * Keeps a list of callbacks filed by owner and calls them in order. Each entry holds its owner's
 * life record, so a dead owner can be recognised without touching its pointer.
 */
#include "services/AdsEvent.h"

#include <algorithm>

#include "engine/data/BoundEvent.h"

void AdsEvent::Subscribe(const engine::Object* owner, Handler handler) {
    // Subscribing again therefore moves the owner to the end of the calling order. Subscriptions
    // with a null owner share one slot and never count as dead.
    Unsubscribe(owner);
    _subscribers.push_back({owner, owner ? owner->Life() : nullptr, std::move(handler)});
}

void AdsEvent::Unsubscribe(const engine::Object* owner) {
    std::erase_if(_subscribers, [owner](const Subscriber& s) { return s.owner == owner; });
}

void AdsEvent::Invoke() {
    // Handlers may change the list, so the loop walks a copy: an owner removed meanwhile is
    // skipped, and one added waits for the next Invoke.
    auto copy = _subscribers;
    for (auto& s : copy) {
        if (s.life && !s.life->alive) continue;
        bool stillThere = std::any_of(_subscribers.begin(), _subscribers.end(),
                                      [&](const Subscriber& x) { return x.owner == s.owner; });
        if (stillThere && s.handler) engine::InvokeListenerGuarded(s.handler);
    }
    std::erase_if(_subscribers, [](const Subscriber& s) { return s.life && !s.life->alive; });
}

int AdsEvent::Count() const {
    return static_cast<int>(
        std::count_if(_subscribers.begin(), _subscribers.end(),
                      [](const Subscriber& s) { return !s.life || s.life->alive; }));
}
