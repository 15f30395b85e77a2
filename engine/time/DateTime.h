#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A signed duration in 100-nanosecond ticks.
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    // Rounded to the nearest tick; throws std::overflow_error when out of range.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    double TotalMilliseconds() const { return double(ticks) / TicksPerMillisecond; }
    double TotalSeconds() const { return double(ticks) / TicksPerSecond; }
    double TotalMinutes() const { return double(ticks) / TicksPerMinute; }
    double TotalHours() const { return double(ticks) / TicksPerHour; }
    double TotalDays() const { return double(ticks) / TicksPerDay; }

    // Components carry the span's sign: -90 minutes is Hours() -1, Minutes() -30.
    int Days() const { return int(ticks / TicksPerDay); }
    int Hours() const { return int(ticks / TicksPerHour % 24); }
    int Minutes() const { return int(ticks / TicksPerMinute % 60); }
    int Seconds() const { return int(ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return int(ticks / TicksPerMillisecond % 1000); }

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend TimeSpan operator-(TimeSpan a) { return {-a.ticks}; }
    TimeSpan& operator+=(TimeSpan other) {
        ticks += other.ticks;
        return *this;
    }
    TimeSpan& operator-=(TimeSpan other) {
        ticks -= other.ticks;
        return *this;
    }
    friend auto operator<=>(TimeSpan, TimeSpan) = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar instant: ticks since 0001-01-01 00:00:00 in the proleptic Gregorian calendar.
// Comparisons look at ticks only, not at the kind.
class DateTime {
public:
    constexpr DateTime() = default;
    // All constructors throw std::out_of_range on a date or time that does not exist.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static const DateTime MinValue;
    static const DateTime MaxValue;

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 = Sunday
    int DayOfYear() const;  // 1-based
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;
    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }

    // All throw std::out_of_range when the result leaves MinValue..MaxValue.
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;  // day clamps to the new month's length
    DateTime AddYears(int years) const;

    // The same, but a result beyond either end of the calendar stops at MinValue or MaxValue,
    // so a device clock set near the ends never throws out of a frame. Never throw; a NaN
    // amount leaves the time as it is.
    DateTime AddTicksClamped(int64_t ticks) const;
    DateTime AddMillisecondsClamped(double value) const;
    DateTime AddSecondsClamped(double value) const;
    DateTime AddMinutesClamped(double value) const;
    DateTime AddHoursClamped(double value) const;
    DateTime AddDaysClamped(double value) const;
    DateTime AddMonthsClamped(int months) const;
    DateTime AddYearsClamped(int years) const;

    // Unspecified counts as local, so both conversions move it. Offset comes from the clock.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // Tokens: yyyy MM M dd d HH H hh h mm m ss s fff tt; 'quoted' or \escaped text and any
    // other character are literal. Throws std::invalid_argument on an unsupported token.
    std::string ToString(std::string_view format) const;
    std::string ToString() const;  // "MM/dd/yyyy HH:mm:ss"

    // Never throw. Missing date fields default to 0001-01-01; the result is Unspecified.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& out);
    // Accepts "M/d/yyyy H:mm:ss" (and the two-digit forms), "yyyy-MM-dd HH:mm:ss" and
    // "yyyy-MM-ddTHH:mm:ss", ignoring surrounding whitespace.
    static bool TryParse(std::string_view text, DateTime& out);

    friend TimeSpan operator-(DateTime a, DateTime b) { return {a.ticks_ - b.ticks_}; }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.AddTicks(b.ticks); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.AddTicks(-b.ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
