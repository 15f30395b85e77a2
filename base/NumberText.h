#pragma once
// Numbers as stored text, always in the "C" form whatever the device locale: a comma decimal
// separator would make every stored fraction unreadable on the next start.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace NumberText {

// Shortest text that reads back bit for bit.
std::string Format(float value);
std::string Format(double value);
std::string Format(int64_t value);

// The whole text must be the number; anything else gives nothing.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace NumberText
