/*
 * Converts numbers to text and back with to_chars and from_chars, which ignore the locale. The
 * public functions only choose the type for the two templates.
 */
#include "base/NumberText.h"

#include <charconv>
#include <system_error>

namespace NumberText {
namespace {

template <class T>
std::string FormatValue(T value) {
    // The longest results fit: an int64_t needs at most 20 characters and a shortest double 24. No
    // terminator is written, so the string is built up to end.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return {};
    return std::string(buffer, end);
}

template <class T>
std::optional<T> ParseValue(std::string_view text) {
    // from_chars takes no leading '+', which our own writer never emits.
    T value{};
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    // "12abc" and "1.5" read as int stop short of last, and 3000000000 is out of range for int;
    // each gives nothing.
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

std::string Format(float value) { return FormatValue(value); }
std::string Format(double value) { return FormatValue(value); }
std::string Format(int64_t value) { return FormatValue(value); }

std::optional<int> ParseInt(std::string_view text) { return ParseValue<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseValue<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseValue<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseValue<double>(text); }

}  // namespace NumberText
