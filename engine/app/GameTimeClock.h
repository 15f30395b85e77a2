#pragma once
// The device clock of a scripted run: starts at a given instant and moves with game time, so a
// run reads the same dates every time.

#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"

namespace engine {

class GameTimeClock : public IClock {
public:
    explicit GameTimeClock(DateTime startUtc, TimeSpan offset = {})
        : _start(startUtc), _offset(offset) {}
    DateTime UtcNow() override {
        // A start near the calendar's end stays at MaxValue rather than throwing in every reader.
        return _start.AddSecondsClamped(Time::unscaledTimeAsDouble());
    }
    TimeSpan UtcOffset() override { return _offset; }

private:
    DateTime _start;
    TimeSpan _offset;
};

}  // namespace engine
