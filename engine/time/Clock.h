#pragma once

#include "engine/time/DateTime.h"

#include <atomic>
#include <memory>

namespace engine {

// The source of wall-clock time. Local time is UtcNow() + UtcOffset().
class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime UtcNow() = 0;
    virtual TimeSpan UtcOffset() = 0;
};

// The machine's clock and time zone.
class SystemClock final : public IClock {
public:
    DateTime UtcNow() override;
    TimeSpan UtcOffset() override;
};

// Stands still until told otherwise. Safe to read from several threads.
class FixedClock final : public IClock {
public:
    explicit FixedClock(DateTime utc = DateTime(2020, 1, 1, DateTimeKind::Utc),
                        TimeSpan offset = {});
    DateTime UtcNow() override;
    TimeSpan UtcOffset() override;
    void Set(DateTime utc);
    void SetOffset(TimeSpan offset);
    void Advance(TimeSpan by);  // stops at MinValue or MaxValue

private:
    std::atomic<int64_t> utcTicks_;
    std::atomic<int64_t> offsetTicks_;
};

// Returns start, start + step, start + 2 * step, ... on successive reads of UtcNow(), staying
// at MinValue or MaxValue once it reaches one.
class SteppingClock final : public IClock {
public:
    SteppingClock(DateTime start, TimeSpan step, TimeSpan offset = {});
    DateTime UtcNow() override;
    TimeSpan UtcOffset() override;

private:
    std::atomic<int64_t> nextTicks_;
    const int64_t stepTicks_;
    const int64_t offsetTicks_;
};

// The clock that DateTime::Now(), UtcNow() and Today() read.
struct Clock {
    static void Set(std::shared_ptr<IClock> clock);  // null means the system clock
    static std::shared_ptr<IClock> Get();
    static void Reset();
};

// Installs a clock for its lifetime, then puts the previous one back.
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<IClock> clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::shared_ptr<IClock> previous_;
};

// Seconds since process start on a clock that never jumps; for waits and gesture timing.
double MonotonicSeconds();

}  // namespace engine
