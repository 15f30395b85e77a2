#pragma once
// Command-line options of the game binary.

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool help = false;
    bool headless = false;
    std::string dataDir;       // empty: the default folder (a fresh temporary one when headless)
    std::optional<uint32_t> seed;
    std::string clock;         // start of the device clock, "yyyy-MM-ddTHH:mm:ss" (UTC)
    std::optional<int> level;  // store level to start at
    std::string script;
    std::string events;        // "-" for standard output
    double maxSeconds = 0;     // game-time limit; 0: none with a script, 10 s without
    int width = 540;
    int height = 960;
};

// Parses argv; on a bad option returns false with a message naming it.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);

// The text of --help.
std::string AppUsage();

}  // namespace engine
