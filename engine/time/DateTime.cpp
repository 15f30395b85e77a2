/*
 * Does calendar arithmetic, formatting and parsing on a single count of 100-nanosecond ticks since
 * 0001-01-01. Year, month and day become ticks through DateToTicks and come back through
 * SplitDate, both built on the same month tables. The plain Add methods throw when a result leaves
 * the years 1 to 9999, while the Clamped ones stop at the nearer end. ToString and TryParseExact
 * share one tokenizer, so they accept the same patterns. Now and the zone conversions take their
 * offset from the installed Clock.
 */
#include "engine/time/DateTime.h"

#include "engine/time/Clock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// Leap days make up the odd part of each cycle: 400 * 365 + 97 = 146097, 100 * 365 + 24 = 36524
// and 4 * 365 + 1 = 1461.
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;
constexpr int kDaysPerYear = 365;

// Entry m holds the days before month m + 1. The thirteenth entry closes December, so a month's
// length is the difference of two neighbours: 59 - 31 = 28 for February.
constexpr std::array<int, 13> kDaysToMonth365 = {0,   31,  59,  90,  120, 151, 181,
                                                 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0,   31,  60,  91,  121, 152, 182,
                                                 213, 244, 274, 305, 335, 366};

constexpr bool LeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Counts the days in the full years before this one, so year 1 gives 0. For 2001, y is 2000:
// 730000 + 500 - 20 + 5 = 730485.
constexpr int64_t DaysBeforeYear(int year) {
    const int64_t y = year - 1;
    return y * kDaysPerYear + y / 4 - y / 100 + y / 400;
}

// The last tick of 9999-12-31, one before the 3652059 days that precede year 10000 are over.
constexpr int64_t kMaxTicks = DaysBeforeYear(10000) * kTicksPerDay - 1;

// The order of the tests matters: DaysInMonth throws on a bad year or month, so both must have
// passed before it is called.
bool ValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

// Hour 24 and second 60 are refused, so a leap second cannot be expressed.
bool ValidTime(int hour, int minute, int second, int millisecond) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           millisecond >= 0 && millisecond < 1000;
}

// Needs a date that has passed ValidDate, since month - 1 indexes the table unchecked. For
// 2024-03-01 the day number is 738885 + 60 + 1 - 1 = 738945.
int64_t DateToTicks(int year, int month, int day) {
    const auto& toMonth = LeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return (DaysBeforeYear(year) + toMonth[month - 1] + day - 1) * kTicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

struct CivilDate {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year cycles from the day number.
CivilDate SplitDate(int64_t ticks) {
    // The day number starts at 0 and is at most 3652058, so it fits an int.
    int n = static_cast<int>(ticks / kTicksPerDay);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // Day 146096, 0400-12-31, shows both corrections. 146096 / 36524 is 4, cut to 3, which leaves
    // 36524. That holds 24 four-year cycles and leaves 1460, and 1460 / 365 is again 4, cut to 3.
    // The year is 300 + 96 + 3 + 1 = 400 and n is 365, its 366th day. Without the cuts the date
    // would spill into the next year.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    const int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / kDaysPerYear;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * kDaysPerYear;

    CivilDate date{};
    date.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    date.dayOfYear = n + 1;
    const auto& toMonth = LeapYear(date.year) ? kDaysToMonth366 : kDaysToMonth365;
    // The last table entry exceeds any n left here, so the search ends by month 12. In a common
    // year n = 59 passes 31 and 59 and stops at month 3, day 59 - 59 + 1 = 1.
    int month = 1;
    while (n >= toMonth[month]) ++month;
    date.month = month;
    date.day = n - toMonth[month - 1] + 1;
    return date;
}

// The ticks moved by whole months, the day cut to the new month's length; nullopt when the
// month falls outside the calendar.
std::optional<int64_t> ShiftMonths(int64_t ticks, int64_t months) {
    const CivilDate date = SplitDate(ticks);
    // Months are numbered from 0 at January of year 1. 2024-01-31 plus one month is 2023 * 12 + 0
    // + 1 = 24277, which splits back into 2024 and February, where the day is cut to 29. The
    // 64-bit sum leaves room for any int month count and for twelve times any int year count.
    const int64_t index = int64_t{date.year - 1} * 12 + (date.month - 1) + months;
    // Negative indexes must go before the division, which rounds toward zero and would map -1 to
    // year 1.
    if (index < 0 || index >= 9999 * 12) return std::nullopt;
    const int year = static_cast<int>(index / 12) + 1;
    const int month = static_cast<int>(index % 12) + 1;
    const int day = std::min(date.day, DateTime::DaysInMonth(year, month));
    // The time of day is carried over unchanged.
    return DateToTicks(year, month, day) + ticks % kTicksPerDay;
}

// Rounds to the nearest tick, halves away from zero. Gives nullopt for an amount that does not
// fit, and leaves it to the caller to throw or clamp.
std::optional<int64_t> ScaleToTicks(double value, int64_t ticksPerUnit) {
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // Casting such a value to int64_t would be undefined.
    if (!(ticks > -kLimit && ticks < kLimit)) {
        return std::nullopt;
    }
    return static_cast<int64_t>(ticks);
}

TimeSpan SpanOrThrow(double value, int64_t ticksPerUnit) {
    const auto ticks = ScaleToTicks(value, ticksPerUnit);
    if (!ticks) {
        throw std::overflow_error("TimeSpan out of range");
    }
    return TimeSpan{*ticks};
}

// Two separate limits apply: ScaleToTicks refuses an amount too large for 64 bits, and AddTicks
// refuses a sum outside the calendar. Both surface as out_of_range.
DateTime AddScaled(const DateTime& time, double value, int64_t ticksPerUnit) {
    const auto ticks = ScaleToTicks(value, ticksPerUnit);
    if (!ticks) {
        throw std::out_of_range("DateTime addition out of range");
    }
    return time.AddTicks(*ticks);
}

// The kind is passed in rather than copied from time because Now and the zone conversions change
// it along with the ticks.
DateTime ClampedAdd(const DateTime& time, int64_t delta, DateTimeKind kind) {
    int64_t ticks = 0;
    // After an overflow the wrapped sum says nothing about direction, so the end is picked by the
    // sign of delta.
    if (__builtin_add_overflow(time.Ticks(), delta, &ticks)) ticks = delta < 0 ? 0 : kMaxTicks;
    if (ticks < 0) return DateTime(int64_t{0}, kind);
    if (ticks > kMaxTicks) return DateTime(kMaxTicks, kind);
    return DateTime(ticks, kind);
}

DateTime AddScaledClamped(const DateTime& time, double value, int64_t ticksPerUnit) {
    // NaN has no direction to clamp towards, so the time is returned as it was. Infinity does have
    // one: it fails to scale, becomes beyond and ends at MinValue or MaxValue.
    if (std::isnan(value)) return time;
    // An amount beyond the tick range is beyond the calendar as well.
    const int64_t beyond =
        value < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return ClampedAdd(time, ScaleToTicks(value, ticksPerUnit).value_or(beyond), time.Kind());
}

// ---- format tokens -----------------------------------------------------------------------

enum class Field { Year, Month, Day, Hour24, Hour12, Minute, Second, Millis, AmPm, Literal };

struct Token {
    Field field;
    int width;         // 1 = one or two digits, otherwise exact digit count
    std::string text;  // for literals
};

// Must list the letters that PatternToken handles. A letter missing here, such as T, is copied as
// literal text, while one listed here but unknown there makes the whole format invalid.
bool IsPatternLetter(char c) {
    switch (c) {
        case 'y':
        case 'M':
        case 'd':
        case 'H':
        case 'h':
        case 'm':
        case 's':
        case 'f':
        case 't':
            return true;
        default:
            return false;
    }
}

// The length of the run picks the token: M and MM are accepted, MMM is not, and years,
// milliseconds and the AM/PM mark take just yyyy, fff and tt.
std::optional<Token> PatternToken(char letter, int run) {
    auto oneOrTwo = [run](Field field) -> std::optional<Token> {
        if (run == 1 || run == 2) return Token{field, run, {}};
        return std::nullopt;
    };
    switch (letter) {
        case 'y':
            if (run == 4) return Token{Field::Year, 4, {}};
            break;
        case 'M':
            return oneOrTwo(Field::Month);
        case 'd':
            return oneOrTwo(Field::Day);
        case 'H':
            return oneOrTwo(Field::Hour24);
        case 'h':
            return oneOrTwo(Field::Hour12);
        case 'm':
            return oneOrTwo(Field::Minute);
        case 's':
            return oneOrTwo(Field::Second);
        case 'f':
            if (run == 3) return Token{Field::Millis, 3, {}};
            break;
        case 't':
            if (run == 2) return Token{Field::AmPm, 2, {}};
            break;
        default:
            break;
    }
    return std::nullopt;
}

// Splits a format into tokens; nullopt when it holds an unsupported token or open quote.
std::optional<std::vector<Token>> Tokenize(std::string_view format) {
    std::vector<Token> tokens;
    // Neighbouring literal pieces are joined, so the comma and the space in "dd, MM" make one
    // token.
    auto addLiteral = [&tokens](std::string_view text) {
        if (!tokens.empty() && tokens.back().field == Field::Literal) {
            tokens.back().text += text;
        } else {
            tokens.push_back(Token{Field::Literal, 0, std::string(text)});
        }
    };
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            const size_t end = format.find(c, i + 1);
            // A quoted part ends at the next quote of the same kind. A backslash inside it is
            // plain text, so the other quote kind is the way to include a quote.
            if (end == std::string_view::npos) return std::nullopt;
            addLiteral(format.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '\\') {
            // A backslash makes the next character literal, pattern letter or not. With nothing
            // after it the format is invalid.
            if (i + 1 >= format.size()) return std::nullopt;
            addLiteral(format.substr(i + 1, 1));
            i += 2;
        } else if (IsPatternLetter(c)) {
            size_t run = 1;
            while (i + run < format.size() && format[i + run] == c) ++run;
            auto token = PatternToken(c, static_cast<int>(run));
            if (!token) return std::nullopt;
            tokens.push_back(std::move(*token));
            i += run;
        } else {
            addLiteral(format.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

// Pads with zeros but does not cut: 7 at two digits gives "07", and 12 at one digit stays "12".
void AppendNumber(std::string& out, int value, int minDigits) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `width` digits, or one-or-two when width is 1.
bool ReadNumber(std::string_view text, size_t& pos, int width, int& value) {
    // Width 1 takes a second digit when there is one: "1/15" yields 1 and stops at the slash,
    // "12/15" yields 12. Width 4 on "20245" takes 2024 and leaves the 5 for the next token.
    const size_t maxDigits = width == 1 ? 2 : static_cast<size_t>(width);
    const size_t minDigits = width == 1 ? 1 : static_cast<size_t>(width);
    size_t count = 0;
    int result = 0;
    while (count < maxDigits && pos + count < text.size() && IsDigit(text[pos + count])) {
        result = result * 10 + (text[pos + count] - '0');
        ++count;
    }
    // pos and value are written after this test, so a failed read leaves both as they were.
    if (count < minDigits) return false;
    pos += count;
    value = result;
    return true;
}

// Changes ASCII letters alone, whatever the locale.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// ---- TimeSpan ---------------------------------------------------------------------------

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return SpanOrThrow(value, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double value) { return SpanOrThrow(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return SpanOrThrow(value, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return SpanOrThrow(value, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return SpanOrThrow(value, TicksPerDay); }

// ---- DateTime ---------------------------------------------------------------------------

const DateTime DateTime::MinValue{int64_t{0}};
const DateTime DateTime::MaxValue{kMaxTicks};

// Range checks here and in the field constructor keep ticks_ between 0 and kMaxTicks. SplitDate
// and the divisions and remainders in the getters rely on it not being negative.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > kMaxTicks) {
        throw std::out_of_range("DateTime ticks out of range");
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // The checks come before DateToTicks, which would otherwise read outside its month table for a
    // month such as 0 or 14.
    if (!ValidDate(year, month, day)) {
        throw std::out_of_range("DateTime: no such date");
    }
    if (!ValidTime(hour, minute, second, millisecond)) {
        throw std::out_of_range("DateTime: no such time of day");
    }
    ticks_ = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond);
}

// Rewraps the ticks so that the result is marked Utc whatever kind the installed clock returned.
DateTime DateTime::UtcNow() { return DateTime(Clock::Get()->UtcNow().Ticks(), DateTimeKind::Utc); }

DateTime DateTime::Now() {
    // Time and offset are read through one pointer, so they belong to the same clock even if
    // another thread installs a new one in between. The sum is clamped, so a clock standing near
    // an end of the calendar does not make Now throw.
    auto clock = Clock::Get();
    return ClampedAdd(clock->UtcNow(), clock->UtcOffset().ticks, DateTimeKind::Local);
}

DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw std::out_of_range("IsLeapYear: year out of range");
    return LeapYear(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("DaysInMonth: month out of range");
    // IsLeapYear also checks the year and throws outside 1 to 9999. For February 2024 the result
    // is 60 - 31 = 29.
    const auto& toMonth = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return toMonth[month] - toMonth[month - 1];
}

// Each of these four getters repeats the full split, so code that needs several date parts at once
// does better with one SplitDate, as ToString does.
int DateTime::Year() const { return SplitDate(ticks_).year; }
int DateTime::Month() const { return SplitDate(ticks_).month; }
int DateTime::Day() const { return SplitDate(ticks_).day; }
int DateTime::DayOfYear() const { return SplitDate(ticks_).dayOfYear; }
// Whole units since year 1, reduced to their place in the day: 30 hours after the start gives 30 %
// 24 = 6.
int DateTime::Hour() const { return int(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return int(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return int(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return int(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }

// Day zero, 0001-01-01, was a Monday.
int DateTime::DayOfWeek() const { return int((ticks_ / kTicksPerDay + 1) % 7); }

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan{ticks_ % kTicksPerDay}; }

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t result = 0;
    // The overflow test must come first, because result is meaningful for the range tests only
    // when the sum did not wrap.
    if (__builtin_add_overflow(ticks_, ticks, &result) || result < 0 || result > kMaxTicks) {
        throw std::out_of_range("DateTime addition out of range");
    }
    return DateTime(result, kind_);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddScaled(*this, value, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddScaled(*this, value, TimeSpan::TicksPerSecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddScaled(*this, value, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddHours(double value) const {
    return AddScaled(*this, value, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddDays(double value) const { return AddScaled(*this, value, kTicksPerDay); }

// The day is cut to the target month's length, so adding a month and taking it off again may not
// return to the start: 2023-01-31 goes to 02-28 and then to 01-28.
DateTime DateTime::AddMonths(int months) const {
    const auto ticks = ShiftMonths(ticks_, months);
    if (!ticks) throw std::out_of_range("AddMonths out of range");
    return DateTime(*ticks, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // Keeps years * 12 within an int. A shift of 10000 years or more leaves the calendar from any
    // date, so no valid call is refused.
    if (years <= -10000 || years >= 10000) throw std::out_of_range("AddYears out of range");
    return AddMonths(years * 12);
}

DateTime DateTime::AddTicksClamped(int64_t ticks) const { return ClampedAdd(*this, ticks, kind_); }

DateTime DateTime::AddMillisecondsClamped(double value) const {
    return AddScaledClamped(*this, value, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSecondsClamped(double value) const {
    return AddScaledClamped(*this, value, TimeSpan::TicksPerSecond);
}
DateTime DateTime::AddMinutesClamped(double value) const {
    return AddScaledClamped(*this, value, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddHoursClamped(double value) const {
    return AddScaledClamped(*this, value, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddDaysClamped(double value) const {
    return AddScaledClamped(*this, value, kTicksPerDay);
}

DateTime DateTime::AddMonthsClamped(int months) const {
    if (const auto ticks = ShiftMonths(ticks_, months)) return DateTime(*ticks, kind_);
    // A shift of 0 months stays in the calendar, so months is not 0 here and its sign tells which
    // end was passed.
    return DateTime(months < 0 ? int64_t{0} : kMaxTicks, kind_);
}

DateTime DateTime::AddYearsClamped(int years) const {
    // Multiplied in 64 bits, so unlike AddYears this needs no limit on years first.
    if (const auto ticks = ShiftMonths(ticks_, int64_t{years} * 12)) return DateTime(*ticks, kind_);
    return DateTime(years < 0 ? int64_t{0} : kMaxTicks, kind_);
}

// Any kind other than Utc is treated as local time. At an offset of two hours, 14:00 becomes
// 12:00. The offset is the one the clock reports now, not one looked up for the date held.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return ClampedAdd(*this, -Clock::Get()->UtcOffset().ticks, DateTimeKind::Utc);
}

// Mirrors ToUniversalTime: any kind other than Local is read as UTC, so a value marked neither way
// is shifted by both conversions, in opposite directions.
DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return ClampedAdd(*this, Clock::Get()->UtcOffset().ticks, DateTimeKind::Local);
}

std::string DateTime::ToString(std::string_view format) const {
    const auto tokens = Tokenize(format);
    if (!tokens) {
        throw std::invalid_argument("DateTime::ToString: unsupported format");
    }
    const CivilDate date = SplitDate(ticks_);
    const int hour = Hour();
    std::string out;
    for (const Token& token : *tokens) {
        switch (token.field) {
            case Field::Year:
                AppendNumber(out, date.year, 4);
                break;
            case Field::Month:
                AppendNumber(out, date.month, token.width);
                break;
            case Field::Day:
                AppendNumber(out, date.day, token.width);
                break;
            case Field::Hour24:
                AppendNumber(out, hour, token.width);
                break;
            case Field::Hour12:
                // Midnight and noon both show as 12: hour 0 gives 12, 12 gives 12 and 13 gives 1.
                AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, token.width);
                break;
            case Field::Minute:
                AppendNumber(out, Minute(), token.width);
                break;
            case Field::Second:
                AppendNumber(out, Second(), token.width);
                break;
            case Field::Millis:
                AppendNumber(out, Millisecond(), 3);
                break;
            case Field::AmPm:
                out += hour < 12 ? "AM" : "PM";
                break;
            case Field::Literal:
                out += token.text;
                break;
        }
    }
    return out;
}

std::string DateTime::ToString() const { return ToString("MM/dd/yyyy HH:mm:ss"); }

// Walks the tokens and the text side by side and returns false on any mismatch. out is assigned at
// the very end, so a failed parse leaves the caller's value alone.
bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& out) {
    const auto tokens = Tokenize(format);
    if (!tokens) return false;

    // Fields the format does not mention keep these values: "08:30" read with "HH:mm" gives
    // 0001-01-01 08:30.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millis = 0;
    bool hour12 = false;
    // Empty means that no AM/PM mark was read, which the 24-hour check below must tell apart from
    // AM.
    std::optional<bool> pm;
    size_t pos = 0;
    for (const Token& token : *tokens) {
        // Stays null for the mark and for literals, which move pos themselves; the number fields
        // are read once, after the switch.
        int* target = nullptr;
        switch (token.field) {
            case Field::Year:
                target = &year;
                break;
            case Field::Month:
                target = &month;
                break;
            case Field::Day:
                target = &day;
                break;
            case Field::Hour24:
                target = &hour;
                break;
            case Field::Hour12:
                target = &hour;
                hour12 = true;
                break;
            case Field::Minute:
                target = &minute;
                break;
            case Field::Second:
                target = &second;
                break;
            case Field::Millis:
                target = &millis;
                break;
            case Field::AmPm: {
                if (pos + 2 > text.size() || Upper(text[pos + 1]) != 'M') return false;
                const char first = Upper(text[pos]);
                if (first != 'A' && first != 'P') return false;
                pm = first == 'P';
                pos += 2;
                break;
            }
            case Field::Literal:
                // pos does not pass the end of text, so substr cannot throw. Text that ends too
                // early gives a shorter piece, which compares unequal.
                if (text.substr(pos, token.text.size()) != token.text) return false;
                pos += token.text.size();
                break;
        }
        if (target != nullptr && !ReadNumber(text, pos, token.width, *target)) return false;
    }
    // Text left over after the last token is a failure.
    if (pos != text.size()) return false;

    if (hour12) {
        // Must run before the remainder below, which would turn an hour of 13 into a valid 1.
        if (hour < 1 || hour > 12) return false;
        // 12 counts as 0 before the half day is added: 12 AM gives 0, 12 PM gives 12 and 3 PM
        // gives 15. Without a mark the hour is taken as AM.
        hour = hour % 12 + (pm.value_or(false) ? 12 : 0);
    } else if (pm && *pm != (hour >= 12)) {
        return false;  // "09:00 PM" on a 24-hour clock contradicts itself
    }
    // The digits can still spell a date such as 2023-02-29. Testing here turns that into false and
    // keeps the month index valid for DateToTicks.
    if (!ValidDate(year, month, day) || !ValidTime(hour, minute, second, millis)) return false;

    out = DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millis));
    return true;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);

    // One-or-two-digit fields also take the zero-padded "MM/dd/yyyy HH:mm:ss".
    static constexpr std::array<std::string_view, 3> kFormats = {
        "M/d/yyyy H:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd'T'HH:mm:ss"};
    // The separator after the first number tells slash dates from dash dates, and the space or T
    // tells the dash formats apart, so at most one format fits. "1/5/2024 7:03:09" is January 5. A
    // date without a time fits none of them.
    for (std::string_view format : kFormats) {
        if (TryParseExact(text, format, out)) return true;
    }
    return false;
}

}  // namespace engine
