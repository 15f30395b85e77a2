#pragma once
// Timed routines: C++20 coroutines owned by a script.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);
//       co_await NextFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await Other();          // runs Other to its end first
//   }
//   StartCoroutine(Blink());
//
// g++ 12 destroys a lambda made inside a co_await expression twice: a predicate that captures
// handles or shared pointers by value must be named before the wait
// (`auto done = [self] {...}; co_await WaitUntil(done);`).
//
// A routine runs to its first wait inside StartCoroutine and is resumed by the frame loop, never
// again inside the call that started it. It ends silently when its owner's object is deactivated
// or its owner destroyed.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t {
    None,  // ready at once
    NextFrame,
    Seconds,   // scaled time
    Realtime,  // unscaled, real seconds
    EndOfFrame,
    FixedStep,
    Until,    // predicate true
    While,    // predicate false
    Routine,  // another routine has ended
};

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;   // Seconds / Realtime deadline
    int64_t frame = 0;  // frame the wait began; frame waits resume on a later frame
    std::function<bool()> predicate;
    uint64_t routine = 0;  // routine id waited for
};

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// Handle of a started routine, for StopCoroutine and for waiting on it.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class RoutineRunner;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Awaiter {
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        RoutineRunner* scheduler = nullptr;
        uint64_t id = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitForEndOfFrame);
        Awaiter await_transform(WaitForFixedUpdate);
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(WaitWhile w);
        Awaiter await_transform(Coroutine c);
        Awaiter await_transform(Routine&& child);
        // `co_yield nullptr` waits one frame, like NextFrame.
        Awaiter yield_value(std::nullptr_t) { return await_transform(NextFrame{}); }
        template <class W>
        Awaiter yield_value(W&& w) {
            return await_transform(std::forward<W>(w));
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(_handle); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// What a waiting routine asks of the scheduler that runs it (the world's, in core/).
class RoutineRunner {
public:
    virtual bool IsRunning(Coroutine c) const = 0;
    // Runs `child` to its first wait on behalf of `parent`; true when the child ended there.
    virtual bool StartChild(Routine::promise_type& parent, Routine child) = 0;

protected:
    ~RoutineRunner() = default;
};

}  // namespace engine
