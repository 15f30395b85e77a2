#pragma once
// A multicast callback that owners set (replacing every handler), add to or remove from.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Object.h"

template <class Arg>
class ItemEvent {
public:
    using Fn = std::function<void(Arg)>;
    using Handle = int;

    // Replaces every handler; an empty function leaves the event empty.
    Handle Set(Fn fn) {
        _handlers.clear();
        return fn ? Add(std::move(fn)) : 0;
    }
    Handle Add(Fn fn) {
        _handlers.push_back({++_next, std::move(fn)});
        return _next;
    }
    void Remove(Handle h) {
        std::erase_if(_handlers, [h](const Entry& e) { return e.handle == h; });
    }
    void Clear() { _handlers.clear(); }
    bool empty() const { return _handlers.empty(); }

    // Calls a snapshot in order, each in the guard, so a handler may change the list.
    void Invoke(const engine::Object* context, std::string_view what, Arg arg) const {
        const std::vector<Entry> snapshot = _handlers;
        for (const Entry& e : snapshot)
            if (e.fn) engine::Guarded(context, what, [&] { e.fn(arg); });
    }

private:
    struct Entry {
        Handle handle;
        Fn fn;
    };
    std::vector<Entry> _handlers;
    Handle _next = 0;
};
