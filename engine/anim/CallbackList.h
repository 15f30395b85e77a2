#pragma once
// Listeners added from code with +=, each called inside the callback guard.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Guard.h"

namespace engine {

template <class... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;

    CallbackList& operator+=(Fn fn) {
        _fns.push_back(std::move(fn));
        return *this;
    }
    void Clear() { _fns.clear(); }
    size_t size() const { return _fns.size(); }

    // Calls a snapshot, so a listener may add or clear listeners while it runs.
    void Invoke(const Object* context, std::string_view what, Args... args) const {
        std::vector<Fn> snapshot = _fns;
        for (const Fn& fn : snapshot)
            if (fn) Guarded(context, what, [&] { fn(args...); });
    }

private:
    std::vector<Fn> _fns;
};

}  // namespace engine
