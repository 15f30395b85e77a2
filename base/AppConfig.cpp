/*
 * Serves settings from one cached JSON object, made by reading the shipped file and laying the
 * data folder's file over it. The typed getters and HasKey go through Current(), which reads on
 * first use, after Reload(), and whenever the resource or data folder has changed. Each getter
 * then checks the stored type and falls back to the caller's default.
 */
#include "base/AppConfig.h"

#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace {

namespace fs = std::filesystem;

// root and data are the folders that values was read from; comparing them with the present ones
// tells whether the cache still holds.
struct ConfigState {
    std::mutex mutex;
    nlohmann::json values = nlohmann::json::object();
    fs::path root;
    fs::path data;
    bool loaded = false;
};

ConfigState& State() {
    static ConfigState state;
    return state;
}

// An object from the file, or nothing; the reason goes to the log without any value.
nlohmann::json ReadObject(const fs::path& path, bool required) {
    // With an error_code, a failed check counts as a missing file instead of throwing.
    std::error_code error;
    if (!fs::exists(path, error)) {
        if (required) engine::Debug::LogError("Config", "settings file missing: " + path.string());
        return nlohmann::json::object();
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns a syntax error into a discarded value, so a damaged file gives an
    // empty object below rather than an exception.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError("Config", "settings file is not a JSON object: " + path.string());
        return nlohmann::json::object();
    }
    return j;
}

}  // namespace

fs::path AppConfig::ShippedPath() { return engine::ResourceRoot() / "config" / "settings.json"; }

fs::path AppConfig::OverridePath() { return engine::DataFolder() / "settings.json"; }

const nlohmann::json& AppConfig::Current() {
    ConfigState& s = State();
    fs::path root = engine::ResourceRoot();
    fs::path data = engine::DataFolder();
    std::lock_guard lock(s.mutex);
    if (s.loaded && s.root == root && s.data == data) return s.values;
    nlohmann::json values = ReadObject(root / "config" / "settings.json", true);
    nlohmann::json overrides = ReadObject(data / "settings.json", false);
    // The overlay works on top-level keys only. An override {"a":{"x":5}} replaces a shipped
    // {"a":{"x":1,"y":2}} whole, and y is gone.
    for (auto& [key, value] : overrides.items()) values[key] = value;
    s.values = std::move(values);
    s.root = std::move(root);
    s.data = std::move(data);
    s.loaded = true;
    return s.values;
}

void AppConfig::Reload() {
    ConfigState& s = State();
    std::lock_guard lock(s.mutex);
    // Only the flag drops here; the files are read at the next lookup.
    s.loaded = false;
}

bool AppConfig::HasKey(std::string_view key) { return Current().contains(key); }

int64_t AppConfig::GetInt(std::string_view key, int64_t defaultValue) {
    const nlohmann::json& values = Current();
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // A value written as 3.0 parses as floating point and is refused here, while 3 passes.
    if (!it->is_number_integer()) {
        engine::Debug::LogError("Config", "setting is not an integer: " + std::string(key));
        return defaultValue;
    }
    return it->get<int64_t>();
}

double AppConfig::GetNumber(std::string_view key, double defaultValue) {
    const nlohmann::json& values = Current();
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // Integers count as numbers too and are widened to double.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        engine::Debug::LogError("Config", "setting is not a number: " + std::string(key));
        return defaultValue;
    }
    return it->get<double>();
}

std::string AppConfig::GetString(std::string_view key, std::string_view defaultValue) {
    const nlohmann::json& values = Current();
    auto it = values.find(key);
    if (it == values.end()) return std::string(defaultValue);
    if (!it->is_string()) {
        engine::Debug::LogError("Config", "setting is not a text: " + std::string(key));
        return std::string(defaultValue);
    }
    return it->get<std::string>();
}
