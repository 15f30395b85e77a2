#pragma once
// Reading JSON text without exceptions: a syntax error comes back as a line and column.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// False with "syntax error at line L, column C: ..." in `error`.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);
// As above; also fails when the file cannot be read.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);
bool ReadTextFile(const std::filesystem::path& file, std::string& out);

// `file` relative to the resource root when it is under it, for error lines.
std::string DisplayPath(const std::filesystem::path& file);

}  // namespace engine
