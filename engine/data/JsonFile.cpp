#include "engine/data/JsonFile.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Paths.h"

namespace engine {

namespace {

using nlohmann::json;

// "line L, column C" of a byte offset, both from 1.
std::string Where(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the tree through nlohmann's own builder and stops at the first container nested
// deeper than kMaxJsonDepth, remembering the JSON pointer of that container.
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(json& out) : _dom(out, false) {}

    bool null() { return Element() && _dom.null(); }
    bool boolean(bool v) { return Element() && _dom.boolean(v); }
    bool number_integer(json::number_integer_t v) { return Element() && _dom.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Element() && _dom.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return Element() && _dom.number_float(v, s);
    }
    bool string(json::string_t& v) { return Element() && _dom.string(v); }
    bool binary(json::binary_t& v) { return Element() && _dom.binary(v); }
    bool start_object(size_t n) { return Open(false) && _dom.start_object(n); }
    bool key(json::string_t& k) {
        _open.back().key = k;
        return _dom.key(k);
    }
    bool end_object() {
        _open.pop_back();
        return _dom.end_object();
    }
    bool start_array(size_t n) { return Open(true) && _dom.start_array(n); }
    bool end_array() {
        _open.pop_back();
        return _dom.end_array();
    }
    bool parse_error(size_t byte, const std::string&, const nlohmann::detail::exception& e) {
        syntaxByte = byte;
        syntax = e.what();
        return false;
    }

    bool tooDeep = false;
    std::string pointer;    // of the container that was one level too deep
    size_t syntaxByte = 0;  // nlohmann's offset, which counts the bad character itself
    std::string syntax;     // nlohmann's message

private:
    struct Level {
        bool array = false;
        size_t index = 0;  // of the element being read, in an array
        size_t count = 0;  // elements begun, in an array
        std::string key;   // of the member being read, in an object
    };

    // Every value is an element of the container it stands in.
    bool Element() {
        if (!_open.empty() && _open.back().array) _open.back().index = _open.back().count++;
        return true;
    }

    bool Open(bool array) {
        Element();
        if (_open.size() >= kMaxJsonDepth) {
            tooDeep = true;
            for (const Level& l : _open) {
                pointer += '/';
                if (l.array) {
                    pointer += std::to_string(l.index);
                    continue;
                }
                for (char c : l.key) {
                    if (c == '~')
                        pointer += "~0";
                    else if (c == '/')
                        pointer += "~1";
                    else
                        pointer += c;
                }
            }
            return false;
        }
        _open.push_back({array, 0, 0, {}});
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> _dom;
    std::vector<Level> _open;
};

}  // namespace

std::string JsonError::ToString() const {
    return pointer.empty() ? message : message + " at " + pointer;
}

bool ParseJsonText(std::string_view text, json& out, JsonError& error) {
    error = {};
    // nlohmann's reader takes a NUL for the end of the text and would drop what follows.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error.message = "NUL byte at " + Where(text, nul);
        return false;
    }
    json built;
    DepthLimitedBuilder builder(built);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        error.message = e.what();
        return false;
    }
    if (ok) {
        out = std::move(built);
        return true;
    }
    if (builder.tooDeep) {
        error.pointer = builder.pointer;
        error.message = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    // nlohmann's own text names its exception and repeats the position; keep only its reason.
    std::string what = builder.syntax;
    if (size_t tag = what.find("] "); what.starts_with("[") && tag != std::string::npos)
        what = what.substr(tag + 2);
    if (size_t colon = what.find(": ");
        what.starts_with("parse error") && colon != std::string::npos)
        what = what.substr(colon + 2);
    size_t bad = builder.syntaxByte > 0 ? builder.syntaxByte - 1 : 0;
    error.message = "syntax error at " + Where(text, bad) + ": " + what;
    return false;
}

bool ParseJsonText(std::string_view text, json& out, std::string& error) {
    JsonError e;
    if (ParseJsonText(text, out, e)) return true;
    error = e.ToString();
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

bool ReadJsonFile(const std::filesystem::path& file, json& out, JsonError& error) {
    std::string text;
    if (!ReadTextFile(file, text)) {
        error = {"", "cannot read the file"};
        return false;
    }
    return ParseJsonText(text, out, error);
}

bool ReadJsonFile(const std::filesystem::path& file, json& out, std::string& error) {
    JsonError e;
    if (ReadJsonFile(file, out, e)) return true;
    error = e.ToString();
    return false;
}

std::string DisplayPath(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path rel = std::filesystem::relative(file, ResourceRoot(), ec);
    if (ec || rel.empty() || rel.native().starts_with("..")) return file.generic_string();
    return rel.generic_string();
}

}  // namespace engine
