#pragma once
// Callbacks that code adds and removes by owner and name, the way dialogs and their controller
// hook each other's open and close steps.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Object.h"

template <class... Args>
class OwnedCallbacks {
public:
    using Fn = std::function<void(Args...)>;

    // One callback per owner and name: adding again replaces the earlier one.
    void Add(const engine::Object* owner, std::string_view name, Fn fn) {
        const uint64_t id = owner ? owner->GetInstanceID() : 0;
        for (Entry& e : _entries)
            if (e.owner == id && e.name == name) return void(e.fn = std::move(fn));
        _entries.push_back({id, std::string(name), std::move(fn)});
    }
    void Remove(const engine::Object* owner, std::string_view name) {
        const uint64_t id = owner ? owner->GetInstanceID() : 0;
        std::erase_if(_entries, [&](const Entry& e) { return e.owner == id && e.name == name; });
    }
    bool Has(const engine::Object* owner, std::string_view name) const {
        const uint64_t id = owner ? owner->GetInstanceID() : 0;
        for (const Entry& e : _entries)
            if (e.owner == id && e.name == name) return true;
        return false;
    }
    bool empty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }

    // Calls a snapshot, each inside the guard, so a callback may add or remove callbacks; one
    // removed meanwhile is still called this time, as a delegate list would.
    void Invoke(const engine::Object* context, std::string_view what, Args... args) const {
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& e : snapshot)
            if (e.fn) engine::Guarded(context, what, [&] { e.fn(args...); });
    }

private:
    struct Entry {
        uint64_t owner;
        std::string name;
        Fn fn;
    };
    std::vector<Entry> _entries;
};
