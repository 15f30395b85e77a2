#pragma once
// Command-line options of the game binary: the engine's own, and the game's own declared in
// AppSettings::gameOptions.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 16384;  // pixels; a bigger surface is gigabytes

struct AppOptions {
    bool help = false;
    bool headless = false;
    std::string dataDir;  // empty: the default folder (a fresh temporary one when headless)
    std::optional<uint32_t> seed;
    std::string clock;  // start of the device clock, "yyyy-MM-ddTHH:mm:ss" (UTC)
    std::string script;
    std::string events;     // "-" for standard output
    double maxSeconds = 0;  // game-time limit; 0: none with a script, 10 s without
    int width = 540;        // kMinWindowSide to kMaxWindowSide, as --size is
    int height = 960;
    bool sizeGiven = false;  // headless runs keep the phone's 1080x1920 screen without --size
    // The game's options that were given, by name: "--chapter 3" gives {"chapter", "3"}.
    std::map<std::string, std::string> gameValues;
};

// Parses argv against the engine's options and the game's (GetAppSettings); on a bad option
// returns false with a message naming it.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);

// The text of --help.
std::string AppUsage();

// The game's option values of this run, read by the game as it starts. ApplyRunEnvironment sets
// them from the command line; a test harness may set them itself. Setting replaces them all.
void SetStartupValues(std::map<std::string, std::string> values);
std::optional<std::string> StartupValue(std::string_view name);

}  // namespace engine
