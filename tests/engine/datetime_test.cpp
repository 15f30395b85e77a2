/*
 * Pins down calendar arithmetic, text conversion and the replaceable clock behind the current
 * time, mostly through tables of cases run in a loop with a trace naming the failing row. Dates
 * and spans are both counts of ticks, so many checks compare tick counts or rebuild a value from
 * its parts. Equality between dates ignores their kind, which is why kind is checked on its own
 * wherever it matters. The clock is shared by the whole process: tests that need a certain time
 * install one for a scope, and the previous clock must be back when they end.
 */
#include "engine/time/DateTime.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Distance between two neighbouring midnights, used as the step of the day by day walk.
constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;

TEST(DateTimeCalendar, TicksOfKnownDates) {
    struct Case {
        DateTime date;
        int64_t ticks;
    };
    // Ticks count from the first midnight of year 1, with 10,000,000 to a second. The two 2020
    // rows show it: 1.5 seconds apart, they differ by 15,000,000 ticks.
    const std::vector<Case> cases = {
        {DateTime(1, 1, 1), 0},
        {DateTime(1970, 1, 1), 621355968000000000},
        {DateTime(2020, 1, 1), 637134336000000000},
        {DateTime(2020, 1, 1, 0, 0, 1, 500), 637134336015000000},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), 3155378975999990000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.ToString("yyyy-MM-dd HH:mm:ss.fff"));
        EXPECT_EQ(c.date.Ticks(), c.ticks);
        EXPECT_EQ(DateTime(c.ticks).Ticks(), c.ticks);
    }
    EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
    // This is 9,999 ticks above the last row of the table: a millisecond holds 10,000 ticks, and
    // .999 names just the first of its own.
    EXPECT_EQ(DateTime::MaxValue.Ticks(), 3155378975999999999);
}

// Walks every day of the calendar: each is one day after the last and splits back into the
// same year, month, day and day of year.
TEST(DateTimeCalendar, EveryDayRoundTripsThroughItsComponents) {
    // Ticks of the midnight about to be checked. It moves on only after the check, so it starts at
    // 0 for the first day.
    int64_t expectedTicks = 0;
    for (int year = 1; year <= 9999; ++year) {
        int dayOfYear = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
                // Raised before the comparison because the day of the year counts from 1.
                ++dayOfYear;
                const DateTime date(year, month, day);
                // Folded into one flag so that about 3.65 million days cost one assertion apiece.
                // The assertion is fatal, since after one wrong day the running tick count would
                // make the following days fail as well.
                const bool same = date.Ticks() == expectedTicks && date.Year() == year &&
                                  date.Month() == month && date.Day() == day &&
                                  date.DayOfYear() == dayOfYear;
                ASSERT_TRUE(same) << year << '-' << month << '-' << day << " came back as "
                                  << date.ToString("yyyy-MM-dd") << " day " << date.DayOfYear()
                                  << " ticks " << date.Ticks();
                expectedTicks += kTicksPerDay;
            }
        }
        // Also catches a wrong month length that still agrees with itself, as the walk takes its
        // month lengths from the code under test.
        ASSERT_EQ(dayOfYear, DateTime::IsLeapYear(year) ? 366 : 365);
    }
    // The loop leaves the count at the midnight after the last day, so the final tick of the
    // calendar is one lower.
    EXPECT_EQ(expectedTicks - 1, DateTime::MaxValue.Ticks());
}

TEST(DateTimeCalendar, TimeOfDayComponents) {
    const DateTime t(2024, 2, 29, 23, 59, 58, 999, DateTimeKind::Utc);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.Millisecond(), 999);
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    // Cutting off the time must keep the kind, and this comparison cannot see a lost kind, hence
    // the separate check that follows.
    EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(t.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.TimeOfDay(), t - t.Date());
}

TEST(DateTimeCalendar, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
    };
    // The century years test the full Gregorian rule: 1900 and 2100 divide by 100 but not by 400
    // and are common years, while 2000 and 2400 divide by 400 and are leap years.
    for (const Case& c : std::vector<Case>{{1900, false},
                                           {2000, true},
                                           {2020, true},
                                           {2021, false},
                                           {2100, false},
                                           {2400, true},
                                           {1, false},
                                           {4, true}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap);
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28);
    }
    EXPECT_EQ(DateTime::DaysInMonth(2021, 1), 31);
    EXPECT_EQ(DateTime::DaysInMonth(2021, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2021, 12), 31);
    // Month 13 and year 0 lie just outside the valid ranges and must throw rather than give a
    // made-up length.
    EXPECT_THROW(DateTime::DaysInMonth(2021, 13), std::out_of_range);
    EXPECT_THROW(DateTime::IsLeapYear(0), std::out_of_range);
}

TEST(DateTimeCalendar, DayOfWeekOfKnownDates) {
    struct Case {
        DateTime date;
        int weekday;  // 0 = Sunday
    };
    // The calendar starts on a Monday, so a weekday is the number of days since the start plus 1,
    // modulo 7: day 0 gives 1. The 2021 row sits one second before midnight to show that the time
    // of day does not shift the result.
    const std::vector<Case> cases = {
        {DateTime(1, 1, 1), 1},      {DateTime(1969, 7, 20), 0},
        {DateTime(2000, 1, 1), 6},   {DateTime(2020, 1, 1), 3},
        {DateTime(2024, 2, 29), 4},  {DateTime(2021, 12, 25, 23, 59, 59), 6},
        {DateTime(9999, 12, 31), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.ToString());
        EXPECT_EQ(c.date.DayOfWeek(), c.weekday);
    }
}

TEST(DateTimeCalendar, ConstructorRejectsDatesAndTimesThatDoNotExist) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
    };
    // A row breaks a single field while the rest stay valid, so a check left out for one field
    // shows up as its own failure. The values sit right next to the limits, such as day 30 in a
    // leap February, hour 24 and millisecond 1000.
    const std::vector<Case> cases = {
        {2021, 2, 29, 0, 0, 0, 0}, {2020, 2, 30, 0, 0, 0, 0}, {2020, 4, 31, 0, 0, 0, 0},
        {2020, 13, 1, 0, 0, 0, 0}, {2020, 0, 1, 0, 0, 0, 0},  {2020, 1, 0, 0, 0, 0, 0},
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2020, 1, 1, 24, 0, 0, 0},
        {2020, 1, 1, 0, 60, 0, 0}, {2020, 1, 1, 0, 0, 60, 0}, {2020, 1, 1, 0, 0, 0, 1000},
        {2020, 1, 1, -1, 0, 0, 0}, {2020, 1, 1, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':' << c.minute
                     << ':' << c.second << '.' << c.millisecond);
        EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond),
                     std::out_of_range);
    }
    // Valid tick counts run from 0 to MaxValue inclusive. These two are the nearest values
    // outside, and int64_t makes the argument a tick count.
    EXPECT_THROW(DateTime(int64_t{-1}), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxValue.Ticks() + 1), std::out_of_range);
}

TEST(DateTimeArithmetic, AddMonthsAndYearsClampTheDay) {
    struct Case {
        DateTime start;
        int months;
        DateTime expected;
    };
    // The month moves first and the day is then cut to the length of the new month: January 31
    // plus one month is February 28 in 2021 and February 29 in 2020. Going back 25 months from
    // March 2021 is two years and one month, so February 2019. The time of day passes through
    // unchanged.
    const std::vector<Case> cases = {
        {DateTime(2021, 1, 31), 1, DateTime(2021, 2, 28)},
        {DateTime(2020, 1, 31), 1, DateTime(2020, 2, 29)},
        {DateTime(2020, 3, 31), -1, DateTime(2020, 2, 29)},
        {DateTime(2020, 5, 31), 1, DateTime(2020, 6, 30)},
        {DateTime(2020, 12, 15), 1, DateTime(2021, 1, 15)},
        {DateTime(2021, 1, 15), -1, DateTime(2020, 12, 15)},
        {DateTime(2021, 3, 10), -25, DateTime(2019, 2, 10)},
        {DateTime(2020, 2, 29), 12, DateTime(2021, 2, 28)},
        {DateTime(2020, 2, 29), 48, DateTime(2024, 2, 29)},
        {DateTime(2021, 1, 31, 13, 14, 15, 16), 1, DateTime(2021, 2, 28, 13, 14, 15, 16)},
        {DateTime(2021, 6, 1), 0, DateTime(2021, 6, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.ToString() + " + " + std::to_string(c.months) + " months");
        EXPECT_EQ(c.start.AddMonths(c.months), c.expected);
        // Rows of whole years run through AddYears too, the zero row included, so both methods
        // must agree on cutting a leap day: 2020-02-29 plus 12 months or one year is 2021-02-28.
        if (c.months % 12 == 0) {
            EXPECT_EQ(c.start.AddYears(c.months / 12), c.expected);
        }
    }
    EXPECT_EQ(DateTime(2020, 1, 1, DateTimeKind::Local).AddMonths(1).Kind(), DateTimeKind::Local);
}

TEST(DateTimeArithmetic, AddsOfEachUnitAndSpanOperators) {
    const DateTime start(2020, 12, 31, 23, 0, 0);
    EXPECT_EQ(start.AddHours(1), DateTime(2021, 1, 1));
    EXPECT_EQ(start.AddMinutes(-90), DateTime(2020, 12, 31, 21, 30, 0));
    // Fractions have to survive: 3600.5 seconds is one hour, which reaches midnight, plus 500
    // milliseconds.
    EXPECT_EQ(start.AddSeconds(3600.5), DateTime(2021, 1, 1, 0, 0, 0, 500));
    EXPECT_EQ(start.AddMilliseconds(1), DateTime(2020, 12, 31, 23, 0, 0, 1));
    // 23:00 on December 31 plus 24 hours is 23:00 on January 1, and the remaining half day leads
    // to 11:00 on January 2.
    EXPECT_EQ(start.AddDays(1.5), DateTime(2021, 1, 2, 11, 0, 0));
    EXPECT_EQ(start.AddTicks(TimeSpan::TicksPerHour), DateTime(2021, 1, 1));

    const DateTime later(2021, 3, 1);
    const TimeSpan gap = later - start;
    // One hour is left of December 31, then January and February 2021 add 31 + 28 = 59 days.
    EXPECT_EQ(gap, TimeSpan::FromDays(59) + TimeSpan::FromHours(1));
    EXPECT_EQ(start + gap, later);
    EXPECT_EQ(later - gap, start);
    EXPECT_EQ((start - later).ticks, -gap.ticks);
    EXPECT_LT(start, later);
    EXPECT_GT(later, start);
    // Kind is not part of identity.
    EXPECT_EQ(DateTime(2020, 1, 1, DateTimeKind::Utc), DateTime(2020, 1, 1, DateTimeKind::Local));
}

TEST(DateTimeArithmetic, LeavingTheCalendarThrows) {
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddDays(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue + TimeSpan::FromSeconds(1), std::out_of_range);
    // The target month would be January of year 10000. Cutting the day cannot bring it back, so
    // the call throws.
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 31).AddMonths(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddYears(10000), std::out_of_range);
    // Month 1 plus the largest int does not fit an int, so the sum needs a wider type or an
    // earlier range check. A wrapped result could pass for a valid month.
    EXPECT_THROW(DateTime::MinValue.AddMonths(std::numeric_limits<int>::max()), std::out_of_range);
    // Starting at tick 0 the sum still fits 64 bits, so this tests the calendar limit and not
    // integer overflow.
    EXPECT_THROW(DateTime::MinValue.AddTicks(std::numeric_limits<int64_t>::max()),
                 std::out_of_range);
    // NaN compares false with every bound, so a check written as below the minimum or above the
    // maximum would let it through.
    EXPECT_THROW(DateTime::MinValue.AddDays(std::nan("")), std::out_of_range);
    // Far outside int64_t, where converting the double is undefined behaviour, so the range has to
    // be tested before the conversion.
    EXPECT_THROW(DateTime::MinValue.AddDays(1e300), std::out_of_range);
}

// The clamped twins give the throwing forms' result inside the calendar and stop at its ends
// outside it, so a device clock near either end never throws into the game.
TEST(DateTimeArithmetic, ClampedAddsStopAtTheCalendarEnds) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr int64_t kMaxTicks = std::numeric_limits<int64_t>::max();
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    constexpr int kMinInt = std::numeric_limits<int>::min();
    // One second less one tick remains after this moment: adding half a second stays inside the
    // calendar, adding a whole one does not.
    const DateTime lastSecond(9999, 12, 31, 23, 59, 59);
    const DateTime min = DateTime::MinValue;
    const DateTime max = DateTime::MaxValue;
    struct Case {
        const char* name;
        DateTime result;
        DateTime expected;
    };
    // The calls run while the table is being built, so a clamped form that throws fails the test
    // before the loop and without a case name. Two kinds of clamping meet here: a day too large
    // for its month is cut within that month, but a month outside the calendar gives the very last
    // or first tick, so 0001-01-31 less one month is MinValue. Infinity has a direction and goes
    // to that end. NaN has none and leaves the time as it was.
    const std::vector<Case> cases = {
        {"a tick past the end", max.AddTicksClamped(1), max},
        {"a tick before the start", min.AddTicksClamped(-1), min},
        {"a tick back from the end stays inside", max.AddTicksClamped(-1),
         DateTime(max.Ticks() - 1)},
        {"tick overflow", max.AddTicksClamped(kMaxTicks), max},
        {"tick underflow", min.AddTicksClamped(-kMaxTicks - 1), min},
        {"the last second plus one", lastSecond.AddSecondsClamped(1), max},
        {"the last second plus a half", lastSecond.AddSecondsClamped(0.5),
         DateTime(9999, 12, 31, 23, 59, 59, 500)},
        {"a millisecond before the start", min.AddMillisecondsClamped(-1), min},
        {"minutes far beyond the tick range", min.AddMinutesClamped(-1e300), min},
        {"infinite hours", min.AddHoursClamped(kInf), max},
        {"minus infinite days", max.AddDaysClamped(-kInf), min},
        {"a day inside", min.AddDaysClamped(1), DateTime(1, 1, 2)},
        {"the last day's midnight plus a day", max.Date().AddHoursClamped(24), max},
        {"a month past the last", DateTime(9999, 12, 1).AddMonthsClamped(1), max},
        {"a month into the last", DateTime(9999, 11, 30).AddMonthsClamped(1),
         DateTime(9999, 12, 30)},
        {"a month before the first", DateTime(1, 1, 31).AddMonthsClamped(-1), min},
        {"the most months", min.AddMonthsClamped(kMaxInt), max},
        {"the fewest months", max.AddMonthsClamped(kMinInt), min},
        {"a year past the last", DateTime(9999, 1, 1).AddYearsClamped(1), max},
        {"a year before the first", DateTime(1, 6, 1).AddYearsClamped(-1), min},
        {"a year inside cuts the leap day", DateTime(2020, 2, 29).AddYearsClamped(1),
         DateTime(2021, 2, 28)},
        {"the most years", max.AddYearsClamped(kMaxInt), max},
        {"the fewest years", min.AddYearsClamped(kMinInt), min},
        {"NaN leaves the time alone", DateTime(2020, 1, 1).AddSecondsClamped(std::nan("")),
         DateTime(2020, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as ticks so that a failure prints two plain numbers, and a result one tick off
        // an end is easy to tell.
        EXPECT_EQ(c.result.Ticks(), c.expected.Ticks());
    }

    // Two hours from here pass the end of the calendar. A clamped result must still carry the kind
    // of the date it was called on, not the kind of the constant it stopped at.
    const DateTime local(9999, 12, 31, 23, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.AddHoursClamped(2).Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.AddMonthsClamped(1).Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime(1, 1, 1, DateTimeKind::Utc).AddYearsClamped(-1).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeSpan, ComponentsKeepTheSign) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
    };
    const TimeSpan mixed = TimeSpan::FromDays(1) + TimeSpan::FromHours(2) +
                           TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4) +
                           TimeSpan::FromMilliseconds(5);
    // Parts are cut toward zero, so they share the sign of the span: -90 minutes is -1 hour and
    // -30 minutes, where rounding down would give -2 hours and +30 minutes. Larger units are taken
    // out first, so 49 hours reads as 2 days and 1 hour.
    const std::vector<Case> cases = {
        {mixed, 1, 2, 3, 4, 5},
        {-mixed, -1, -2, -3, -4, -5},
        {TimeSpan::FromMinutes(-90), 0, -1, -30, 0, 0},
        {TimeSpan::FromSeconds(-0.25), 0, 0, 0, 0, -250},
        {TimeSpan::FromHours(49), 2, 1, 0, 0, 0},
        {TimeSpan{}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span.ticks);
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    }
}

TEST(DateTimeSpan, FactoriesAndTotals) {
    // Exact comparison of doubles is fine in these lines because the expected halves and whole
    // numbers have exact binary forms.
    EXPECT_EQ(TimeSpan::FromHours(1.5).TotalMinutes(), 90.0);
    EXPECT_EQ(TimeSpan::FromDays(-0.5).TotalHours(), -12.0);
    EXPECT_EQ(TimeSpan::FromMinutes(2).TotalSeconds(), 120.0);
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).TotalMilliseconds(), 1500.0);
    EXPECT_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    // A tick is 0.0001 milliseconds, so this is 0.4 of a tick and goes to 0, while the 0.6 on the
    // next line goes to 1. Plain truncation would give 0 for both.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).ticks, 0);  // rounds to the nearest tick
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00006).ticks, 1);
    EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan{});
    // A span that does not fit its tick count throws overflow_error, unlike a date leaving the
    // calendar, which throws out_of_range. Callers that catch one will not catch the other.
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::overflow_error);
}

TEST(DateTimeFormat, TokensRenderInvariantText) {
    struct Case {
        DateTime time;
        const char* format;
        const char* expected;
    };
    const DateTime morning(2021, 3, 7, 9, 5, 4, 32);
    const DateTime evening(2021, 11, 23, 21, 45, 59, 7);
    // The length of a letter run chooses the padding: MM gives 03 and M gives 3. On the 12-hour
    // clock both hour 0 and hour 12 print as 12, told apart by AM and PM. T, quoted text and a
    // character after a backslash are copied as they stand, and an empty format gives empty text
    // instead of falling back to the default.
    const std::vector<Case> cases = {
        {morning, "yyyy-MM-dd HH:mm:ss", "2021-03-07 09:05:04"},
        {morning, "M/d/yyyy H:m:s", "3/7/2021 9:5:4"},
        {evening, "M/d/yyyy H:m:s", "11/23/2021 21:45:59"},
        {morning, "MM/dd/yyyy hh:mm:ss tt", "03/07/2021 09:05:04 AM"},
        {evening, "h:mm tt", "9:45 PM"},
        {DateTime(2021, 1, 1, 0, 30, 0), "h:mm tt", "12:30 AM"},
        {DateTime(2021, 1, 1, 12, 30, 0), "hh:mm tt", "12:30 PM"},
        {morning, "HH:mm:ss.fff", "09:05:04.032"},
        {evening, "ss.fff", "59.007"},
        {morning, "yyyy|MM|dd", "2021|03|07"},
        {DateTime(5, 6, 7), "yyyy-M-d", "0005-6-7"},
        {morning, "yyyy-MM-ddTHH:mm:ss", "2021-03-07T09:05:04"},
        {morning, "'Day' d\\, yyyy", "Day 7, 2021"},
        {morning, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.time.ToString(c.format), c.expected);
    }
    // The default form has no milliseconds: the 7 in this value is dropped without an error.
    EXPECT_EQ(evening.ToString(), "11/23/2021 21:45:59");
}

TEST(DateTimeFormat, UnsupportedTokensAreRefused) {
    const DateTime date(2021, 3, 7);
    // Mostly known letters in a run of unsupported length, plus a quote that is never closed.
    // Writing treats such a format as a mistake in the program and throws, while parsing reports
    // an ordinary failure.
    for (const char* format : {"yy", "yyyyy", "MMM", "ddd", "HHH", "f", "ffff", "t", "'open"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(date.ToString(format), std::invalid_argument);
        DateTime out;
        EXPECT_FALSE(DateTime::TryParseExact("2021", format, out));
    }
}

TEST(DateTimeParse, ExactRoundTripsForEachTokenSet) {
    // These formats write the date and the time down to the millisecond, and those with a 12-hour
    // token also have tt. Leaving either out would lose part of the value, and the parsed time
    // could not equal the original.
    const std::vector<const char*> formats = {
        "yyyy-MM-dd HH:mm:ss.fff", "M/d/yyyy h:mm:ss.fff tt", "dd.MM.yyyy|H:m:s.fff",
        "yyyy-MM-ddTHH:mm:ss.fff", "d-M-yyyy hh:m:s.fff tt",
    };
    // Chosen for the edges: midnight and noon, which are both written as 12 with tt, a leap day,
    // one-digit and two-digit fields, and years at both ends of the calendar.
    const std::vector<DateTime> times = {
        DateTime(1, 1, 1),
        DateTime(2020, 2, 29, 12, 0, 0, 0),
        DateTime(2021, 7, 4, 0, 0, 0, 1),
        DateTime(1999, 12, 31, 23, 59, 59, 999),
        DateTime(2021, 10, 10, 10, 10, 10, 100),
        DateTime(9999, 12, 31, 11, 59, 59, 999),
    };
    for (const char* format : formats) {
        for (const DateTime& time : times) {
            const std::string text = time.ToString(format);
            SCOPED_TRACE(std::string(format) + " <- " + text);
            DateTime parsed;
            ASSERT_TRUE(DateTime::TryParseExact(text, format, parsed));
            EXPECT_EQ(parsed, time);
            // The text says nothing about a time zone, so the parser must not claim UTC or local
            // time.
            EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);
        }
    }
}

TEST(DateTimeParse, TwelveHourClock) {
    struct Case {
        const char* text;
        const char* format;
        int hour;  // -1 = rejected
    };
    // With h or hh the hour must be 1 to 12; 12 AM becomes 0 and PM adds 12 to the others, so 1 PM
    // is 13. With HH the hour is already complete and the marker has to agree with it: 21 PM
    // passes unshifted, while 09 PM and 15 AM are refused. Case does not matter, but a marker cut
    // short fails.
    const std::vector<Case> cases = {
        {"12:00 AM", "hh:mm tt", 0},  {"12:30 PM", "hh:mm tt", 12}, {"1:00 PM", "h:mm tt", 13},
        {"11:00 pm", "h:mm tt", 23},  {"07:00 am", "hh:mm tt", 7},  {"13:00 PM", "hh:mm tt", -1},
        {"0:00 AM", "h:mm tt", -1},   {"9:00 XM", "h:mm tt", -1},   {"9:00 A", "h:mm tt", -1},
        {"21:00 PM", "HH:mm tt", 21}, {"09:00 PM", "HH:mm tt", -1}, {"15:00 AM", "HH:mm tt", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime parsed;
        const bool ok = DateTime::TryParseExact(c.text, c.format, parsed);
        EXPECT_EQ(ok, c.hour >= 0);
        if (ok) {
            EXPECT_EQ(parsed.Hour(), c.hour);
        }
    }
}

TEST(DateTimeParse, TryParseAcceptsTheGameFormats) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // The slash form puts the month first and takes one or two digits for month, day and hour. The
    // dash form allows a space or a T before the time. White space around the text is ignored,
    // line ends included.
    const std::vector<Case> cases = {
        {"01/15/2020 13:45:30", DateTime(2020, 1, 15, 13, 45, 30)},
        {"1/5/2020 3:04:05", DateTime(2020, 1, 5, 3, 4, 5)},
        {"12/31/9999 23:59:59", DateTime(9999, 12, 31, 23, 59, 59)},
        {"2020-01-15 13:45:30", DateTime(2020, 1, 15, 13, 45, 30)},
        {"2020-01-15T13:45:30", DateTime(2020, 1, 15, 13, 45, 30)},
        {"2024-02-29 00:00:00", DateTime(2024, 2, 29)},
        {"  2020-01-15 13:45:30\r\n", DateTime(2020, 1, 15, 13, 45, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParse(c.text, parsed));
        EXPECT_EQ(parsed, c.expected);
    }
    // What the game writes, it reads back.
    const DateTime saved(2021, 8, 9, 7, 6, 5);
    DateTime loaded;
    ASSERT_TRUE(DateTime::TryParse(saved.ToString(), loaded));
    EXPECT_EQ(loaded, saved);
}

TEST(DateTimeParse, BadTextFailsAndLeavesTheOutputAlone) {
    // Besides impossible dates and times, the list covers text that is nearly right: something
    // left over at the end, a time zone letter, seconds left out, a two-digit year, and too many
    // or too few digits in a field. The parser may not accept a valid beginning and ignore the
    // rest.
    const std::vector<const char*> texts = {
        "13/01/2020 00:00:00",
        "02/30/2021 10:00:00",
        "02/29/2021 10:00:00",
        "",
        "garbage",
        "   ",
        "2020-01-01 24:00:00",
        "2020-01-01 00:60:00",
        "2020-01-01 00:00:60",
        "2020-01-01 00:00:00 x",
        "2020-01-01",
        "2020-1-01 00:00:00",
        "0000-01-01 00:00:00",
        "20200-01-01 00:00:00",
        "2020-01-01 00:00",
        "01/01/20 00:00:00",
        "2020/01/01 00:00:00",
        "-1/01/2020 00:00:00",
        "2020-01-01T00:00:00Z",
        "1/1/2020 123:00:00",
        "001/05/2020 00:00:00",
    };
    // No text in the list spells this date, so a parser that writes its output before it has
    // checked everything gives itself away.
    const DateTime sentinel(1999, 9, 9);
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        DateTime out = sentinel;
        EXPECT_FALSE(DateTime::TryParse(text, out));
        EXPECT_EQ(out, sentinel);
        EXPECT_FALSE(DateTime::TryParseExact(text, "MM/dd/yyyy HH:mm:ss", out));
        EXPECT_EQ(out, sentinel);
    }
}

// ---- clocks ------------------------------------------------------------------------------

TEST(ClockFixed, DrivesNowUtcNowAndToday) {
    const DateTime utc(2020, 6, 1, 22, 30, 0, DateTimeKind::Utc);
    // The test keeps its own pointer because it moves the clock after handing it to the scope.
    auto clock = std::make_shared<FixedClock>(utc, TimeSpan::FromHours(2));
    ScopedClock scoped(clock);

    EXPECT_EQ(DateTime::UtcNow(), utc);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    // 22:30 UTC plus the offset of two hours is 00:30 on the following day, so the UTC date and
    // the local date differ here.
    EXPECT_EQ(DateTime::Now(), DateTime(2020, 6, 2, 0, 30, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2020, 6, 2));  // the local date, not the UTC one

    clock->Advance(TimeSpan::FromMinutes(45));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2020, 6, 1, 23, 15, 0));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2020, 6, 1, 23, 15, 0));  // reading does not move it

    // The clock is set in UTC and the offset is applied when local time is read: 12:00 less 5
    // hours is 07:00.
    clock->Set(DateTime(2021, 1, 1, 12, 0, 0));
    clock->SetOffset(TimeSpan::FromHours(-5));
    EXPECT_EQ(DateTime::Now(), DateTime(2021, 1, 1, 7, 0, 0));
}

TEST(ClockFixed, LocalAndUniversalConversions) {
    // Conversions take just the offset from the clock. Its date has no influence on the results
    // below.
    ScopedClock scoped(std::make_shared<FixedClock>(DateTime(2020, 1, 1), TimeSpan::FromHours(-3)));
    struct Case {
        DateTime input;
        DateTime universal;
        DateTime local;
    };
    const DateTime noon(2020, 5, 5, 12, 0, 0);
    const std::vector<Case> cases = {
        {DateTime(2020, 5, 5, 12, 0, 0, DateTimeKind::Utc), noon, noon.AddHours(-3)},
        {DateTime(2020, 5, 5, 12, 0, 0, DateTimeKind::Local), noon.AddHours(3), noon},
        // Unspecified is taken as local time on the way out and as UTC on the way in.
        {DateTime(2020, 5, 5, 12, 0, 0), noon.AddHours(3), noon.AddHours(-3)},
        // Near the calendar's ends the result sticks to the edge instead of throwing.
        {DateTime(1, 1, 1, 1, 0, 0, DateTimeKind::Utc), DateTime(1, 1, 1, 1, 0, 0),
         DateTime::MinValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.ToString());
        EXPECT_EQ(c.input.ToUniversalTime(), c.universal);
        EXPECT_EQ(c.input.ToUniversalTime().Kind(), DateTimeKind::Utc);
        EXPECT_EQ(c.input.ToLocalTime(), c.local);
        EXPECT_EQ(c.input.ToLocalTime().Kind(), DateTimeKind::Local);
    }
    // Taken as local time three hours behind UTC, this would convert to a moment past the end, so
    // it stays at the end.
    EXPECT_EQ(DateTime::MaxValue.ToUniversalTime(), DateTime::MaxValue);
}

TEST(ClockStepping, EachReadAdvancesByTheStep) {
    const DateTime start(2022, 12, 31, 23, 59, 58, DateTimeKind::Utc);
    ScopedClock scoped(std::make_shared<SteppingClock>(start, TimeSpan::FromSeconds(1)));
    // A read returns the current time and then moves the clock, so the first one gives the start
    // itself. The later expectations depend on the number of reads before them: an extra read
    // added in between shifts them all by a second.
    EXPECT_EQ(DateTime::UtcNow(), start);
    EXPECT_EQ(DateTime::UtcNow(), start.AddSeconds(1));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2023, 1, 1));
    // The fourth read, at 00:00:01, so the date is still the same.
    EXPECT_EQ(DateTime::Today(), DateTime(2023, 1, 1));  // Today reads the clock too
}

// A test clock wound past either end of the calendar stays there, and reading it never throws.
TEST(ClockFixed, TestClocksStopAtTheCalendarEnds) {
    const DateTime lastSecond(9999, 12, 31, 23, 59, 59, DateTimeKind::Utc);
    auto fixed = std::make_shared<FixedClock>(lastSecond);
    ScopedClock scoped(fixed);
    fixed->Advance(TimeSpan::FromDays(2));
    EXPECT_EQ(DateTime::UtcNow(), DateTime::MaxValue);
    EXPECT_EQ(DateTime::Now(), DateTime::MaxValue);
    // The time beyond the end is forgotten, not remembered: one second back counts from MaxValue
    // and not from two days after it.
    fixed->Advance(TimeSpan::FromSeconds(-1));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(DateTime::MaxValue.Ticks() - TimeSpan::TicksPerSecond));
    fixed->Set(DateTime::MinValue);
    // The smallest int64_t has no positive counterpart, so an implementation that negates the span
    // to step backwards would overflow here.
    fixed->Advance(TimeSpan{std::numeric_limits<int64_t>::min()});
    EXPECT_EQ(DateTime::UtcNow(), DateTime::MinValue);

    // Installed on top of the fixed clock, which is still in scope. The two are destroyed in
    // reverse order, so the clocks come back in the right order.
    ScopedClock stepping(std::make_shared<SteppingClock>(lastSecond, TimeSpan::FromHours(1)));
    EXPECT_EQ(DateTime::UtcNow(), lastSecond);
    // The hour added after the first read goes past the end and stops there, and further steps
    // leave it there.
    EXPECT_EQ(DateTime::UtcNow(), DateTime::MaxValue);
    EXPECT_EQ(DateTime::UtcNow(), DateTime::MaxValue);
}

TEST(ClockService, ScopedClocksNestAndRestore) {
    // Kept because the end of this test changes the clock without a scope and has to put it back
    // by hand.
    const auto before = Clock::Get();
    auto outer = std::make_shared<FixedClock>(DateTime(2000, 1, 1));
    {
        ScopedClock a(outer);
        EXPECT_EQ(Clock::Get(), outer);
        {
            ScopedClock b(std::make_shared<FixedClock>(DateTime(2010, 1, 1)));
            EXPECT_EQ(DateTime::UtcNow().Year(), 2010);
        }
        EXPECT_EQ(Clock::Get(), outer);
    }
    EXPECT_EQ(Clock::Get(), before);

    Clock::Set(outer);
    // Reset goes to a system clock and not to whatever was installed before Set, which the cast
    // confirms by type.
    Clock::Reset();
    EXPECT_NE(std::dynamic_pointer_cast<SystemClock>(Clock::Get()), nullptr);
    Clock::Set(before);
}

TEST(ClockService, SystemClockReportsAPlausibleUtcInstant) {
    SystemClock system;
    const DateTime now = system.UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GE(now.Year(), 2024);
    // Real offsets from UTC run from -12 to +14 hours and are whole minutes, so a larger value or
    // stray seconds points to a mistake in working out the offset.
    EXPECT_LE(std::abs(system.UtcOffset().TotalHours()), 14.0);
    EXPECT_EQ(system.UtcOffset().ticks % TimeSpan::TicksPerMinute, 0);

    const double first = MonotonicSeconds();
    EXPECT_GE(first, 0.0);
    // Not strictly greater, as two reads close together may return the same value.
    EXPECT_GE(MonotonicSeconds(), first);
}

}  // namespace
}  // namespace engine
