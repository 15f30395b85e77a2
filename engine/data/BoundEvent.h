#pragma once
// Events that files wire up: a list of stored calls {target, method, constant argument} that
// are called by name through the type registry, plus listeners added from code.
//
// Copying a component copies its events: stored targets are handles, so inside a copied tree
// they point at the copies. Listeners are copied too (they are plain function copies): a
// listener that captured the original keeps talking to the original.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

struct PersistentCall {
    Ref<Object> target;  // a game object or one of its components
    std::string method;
    MessageArg argument;   // the constant; empty for methods without one
    bool dynamic = false;  // takes the value passed to Invoke instead of the constant
};

class BoundEventBase {
public:
    virtual ~BoundEventBase() = default;
    BoundEventBase() = default;
    BoundEventBase(const BoundEventBase&) = default;
    BoundEventBase& operator=(const BoundEventBase&) = default;

    void AddPersistentCall(Ref<Object> target, std::string method, MessageArg argument = {});
    const std::vector<PersistentCall>& persistentCalls() const { return _calls; }
    std::vector<PersistentCall>& persistentCalls() { return _calls; }
    void ClearPersistentCalls() { _calls.clear(); }

    // The argument kind Invoke passes to dynamic calls; None for BoundEvent.
    virtual MethodArg DynamicArgKind() const = 0;

protected:
    // Calls each stored call inside the guard; `dynamicArg` feeds the dynamic ones.
    void InvokePersistent(const MessageArg& dynamicArg);

private:
    std::vector<PersistentCall> _calls;
    std::vector<std::string> _reported;  // unknown methods already logged
};

// An event without an argument.
class BoundEvent : public BoundEventBase {
public:
    using Listener = std::function<void()>;
    void AddListener(Listener fn) { _listeners.push_back(std::move(fn)); }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }
    MethodArg DynamicArgKind() const override { return MethodArg::None; }

    void Invoke();

private:
    std::vector<Listener> _listeners;
};

void InvokeListenerGuarded(const std::function<void()>& call);

// An event that carries a bool, int, float, string or component pointer.
template <class A>
class BoundEventOf : public BoundEventBase {
public:
    using Listener = std::function<void(A)>;
    void AddListener(Listener fn) { _listeners.push_back(std::move(fn)); }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }
    MethodArg DynamicArgKind() const override { return detail::ArgKindOf<A>(); }

    // A stored call that receives the invoked value.
    void AddDynamicCall(Ref<Object> target, std::string method) {
        AddPersistentCall(std::move(target), std::move(method));
        persistentCalls().back().dynamic = true;
    }

    void Invoke(A value) {
        MessageArg arg;
        if constexpr (std::is_pointer_v<A>)
            arg = Ref<Object>(static_cast<Object*>(value));
        else
            arg = value;
        InvokePersistent(arg);
        auto listeners = _listeners;  // a listener may add or remove listeners
        for (auto& fn : listeners) InvokeListenerGuarded([&] { fn(value); });
    }

private:
    std::vector<Listener> _listeners;
};

}  // namespace engine
