/*
 * Supplies the wall-clock time and zone offset behind DateTime, from one process-wide clock that
 * can be swapped at run time. Clock::Set and Clock::Get exchange a shared_ptr under a mutex, so a
 * caller holding the result keeps that clock alive through a later swap. ScopedClock uses the pair
 * to swap and restore. MonotonicSeconds stands apart and ignores the installed clock.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <utility>

namespace engine {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// Ticks from 0001-01-01 to the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621355968000000000;

const auto kProcessStart = std::chrono::steady_clock::now();

struct ClockState {
    std::mutex mutex;
    std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
};

// A function-local static is built on first use, so other globals can call Clock before this
// file's own are initialised.
ClockState& State() {
    static ClockState state;
    return state;
}

// Moves `ticks` on by `by`, stopping at the ends of the calendar; returns the value before.
int64_t AdvanceClamped(std::atomic<int64_t>& ticks, int64_t by) {
    int64_t before = ticks.load();
    // A failed exchange reloads before, so the target is worked out again from the newest value
    // and no concurrent step is lost.
    while (!ticks.compare_exchange_weak(before, DateTime(before).AddTicksClamped(by).Ticks())) {
    }
    return before;
}

}  // namespace

DateTime SystemClock::UtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<Ticks>(sinceEpoch).count();
    return DateTime(kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

TimeSpan SystemClock::UtcOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_gmtoff counts seconds east of UTC: two hours ahead gives 7200. If the conversion fails,
    // the offset is zero and local time equals UTC.
    if (localtime_r(&now, &local) == nullptr) {
        return {};
    }
    return TimeSpan{local.tm_gmtoff * TimeSpan::TicksPerSecond};
}

FixedClock::FixedClock(DateTime utc, TimeSpan offset)
    : utcTicks_(utc.Ticks()), offsetTicks_(offset.ticks) {}

DateTime FixedClock::UtcNow() { return DateTime(utcTicks_.load(), DateTimeKind::Utc); }
TimeSpan FixedClock::UtcOffset() { return TimeSpan{offsetTicks_.load()}; }
void FixedClock::Set(DateTime utc) { utcTicks_.store(utc.Ticks()); }
void FixedClock::SetOffset(TimeSpan offset) { offsetTicks_.store(offset.ticks); }
void FixedClock::Advance(TimeSpan by) { AdvanceClamped(utcTicks_, by.ticks); }

SteppingClock::SteppingClock(DateTime start, TimeSpan step, TimeSpan offset)
    : nextTicks_(start.Ticks()), stepTicks_(step.ticks), offsetTicks_(offset.ticks) {}

DateTime SteppingClock::UtcNow() {
    return DateTime(AdvanceClamped(nextTicks_, stepTicks_), DateTimeKind::Utc);
}

TimeSpan SteppingClock::UtcOffset() { return TimeSpan{offsetTicks_}; }

void Clock::Set(std::shared_ptr<IClock> clock) {
    if (!clock) clock = std::make_shared<SystemClock>();
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.clock = std::move(clock);
}

std::shared_ptr<IClock> Clock::Get() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return state.clock;
}

void Clock::Reset() { Set(nullptr); }

ScopedClock::ScopedClock(std::shared_ptr<IClock> clock) : previous_(Clock::Get()) {
    Clock::Set(std::move(clock));
}

// Scopes must end in reverse order of creation; otherwise a later one puts back a clock whose
// scope has already ended.
ScopedClock::~ScopedClock() { Clock::Set(std::move(previous_)); }

double MonotonicSeconds() {
    const auto elapsed = std::chrono::steady_clock::now() - kProcessStart;
    return std::chrono::duration<double>(elapsed).count();
}

}  // namespace engine
