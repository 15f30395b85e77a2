#pragma once
// The game's deployment settings: keys, ids and the stored-settings salt.
//
// Read from config/settings.json under the resource root; a settings.json in the data folder
// overrides it key by key. Values are never written to the log: they include secrets.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class AppConfig {
public:
    // The value under `key`, or `defaultValue` when the key is absent or of another type.
    static int64_t GetInt(std::string_view key, int64_t defaultValue = 0);
    // Any JSON number; a finite value only.
    static double GetNumber(std::string_view key, double defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);

    // Reads the files again; the settings are otherwise read once per resource and data folder.
    static void Reload();

    // The shipped file and the per-install override.
    static std::filesystem::path ShippedPath();
    static std::filesystem::path OverridePath();

private:
    static const nlohmann::json& Current();
};
