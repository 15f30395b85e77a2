#pragma once
// How a lower layer reaches a service that lives in a higher one: the lower side declares a small
// listener interface and holds one slot for it; the higher-layer object that serves it sets the
// slot when it wakes and clears it when it goes. An empty slot means the service is absent and
// the caller goes on without it.
//
//     struct AdsListener { virtual bool ShowInterstitial(const std::string&) = 0; ... };
//     CUtils::ads.Set(this, this);     // AdsController::Awake
//     CUtils::ads.Clear(this);         // AdsController::OnDestroy
//     if (AdsListener* ads = CUtils::ads.get()) ads->ShowInterstitial("next_level");

#include "engine/core/Object.h"

template <class L>
class ListenerSlot {
public:
    // `owner` is the engine object behind the listener: once it is destroyed the slot reads
    // empty even if nobody cleared it. A listener with static lifetime passes no owner.
    void Set(L* listener, const engine::Object* owner = nullptr) {
        _listener = listener;
        _owned = owner != nullptr;
        _owner = engine::Ref<engine::Object>(const_cast<engine::Object*>(owner));
    }
    // Only the listener that is set is cleared: a later owner keeps its slot.
    void Clear(const L* listener) {
        if (_listener == listener) Reset();
    }
    void Reset() {
        _listener = nullptr;
        _owned = false;
        _owner = {};
    }
    L* get() const {
        if (_owned && !_owner) return nullptr;
        return _listener;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    L* _listener = nullptr;
    bool _owned = false;
    engine::Ref<engine::Object> _owner;
};
