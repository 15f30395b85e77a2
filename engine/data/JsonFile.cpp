#include "engine/data/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Paths.h"

namespace engine {

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        size_t line = 1, column = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n')
                ++line, column = 1;
            else
                ++column;
        }
        std::string what = e.what();
        // nlohmann's own text repeats the position; keep only its reason.
        if (size_t colon = what.find(": "); colon != std::string::npos)
            what = what.substr(colon + 2);
        error = "syntax error at line " + std::to_string(line) + ", column " +
                std::to_string(column) + ": " + what;
    } catch (const std::exception& e) {
        error = e.what();
    }
    return false;
}

bool ReadTextFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::string text;
    if (!ReadTextFile(file, text)) {
        error = "cannot read the file";
        return false;
    }
    return ParseJsonText(text, out, error);
}

std::string DisplayPath(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path rel = std::filesystem::relative(file, ResourceRoot(), ec);
    if (ec || rel.empty() || rel.native().starts_with("..")) return file.generic_string();
    return rel.generic_string();
}

}  // namespace engine
