#pragma once
// Reading JSON text without exceptions: a syntax error comes back as a line and column.
//
// Nesting is limited to kMaxJsonDepth arrays and objects: nlohmann's copies, comparisons and
// dumps recurse once a level, so a deeper file would overflow the stack after it was read.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr size_t kMaxJsonDepth = 512;

struct JsonError {
    std::string pointer;  // where reading stopped on a nesting too deep; empty otherwise
    std::string message;  // "syntax error at line L, column C: ...", "nested deeper than ..."
    // The message, with " at POINTER" when there is one.
    std::string ToString() const;
};

// False with "syntax error at line L, column C: ..." in `error`; also for a NUL byte, and for
// nesting deeper than kMaxJsonDepth (with the JSON pointer where it stopped).
bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonError& error);
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);
// As above; also fails when the file cannot be read.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, JsonError& error);
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);
bool ReadTextFile(const std::filesystem::path& file, std::string& out);

// `file` relative to the resource root when it is under it, for error lines.
std::string DisplayPath(const std::filesystem::path& file);

}  // namespace engine
