#pragma once
// Every call from the engine into game code runs inside this guard: an exception is logged as an
// error naming the component and its object, and the frame goes on.

#include <exception>
#include <string_view>

namespace engine {

class Object;

void ReportCallbackError(const Object* context, std::string_view what, std::exception_ptr error);

template <class F>
void Guarded(const Object* context, std::string_view what, F&& f) {
    try {
        f();
    } catch (...) {
        ReportCallbackError(context, what, std::current_exception());
    }
}

}  // namespace engine
