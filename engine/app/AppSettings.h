#pragma once
// Who the program is, wherever the engine shows it: the window title, the command name, the
// data folder and environment variables, and the options the game adds to the command line.
// The engine names no game; the program fills these once at start.
//
//   engine::AppSettings app;
//   app.title = "Puzzle Box";
//   app.program = "puzzlebox";
//   app.paths = {"puzzlebox", "PUZZLEBOX_DATA_DIR", "PUZZLEBOX_ROOT"};
//   app.gameOptions.push_back({"chapter", "N", "start at chapter N", nullptr});
//   engine::SetAppSettings(app);   // `puzzlebox --chapter 3` then hands {"chapter", "3"} on

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Paths.h"

namespace engine {

// An option of the game's own. It takes one value, which the engine keeps as text for the game
// (AppOptions::gameValues, StartupValue) without knowing what it means.
struct GameOption {
    std::string name;       // "chapter" for --chapter
    std::string valueName;  // "N" in the help line
    std::string help;
    // Why a value is refused, shown as the command-line error; "" takes it. None takes any.
    std::function<std::string(const std::string& value)> check;
};

struct AppSettings {
    std::string title;        // the window title and the first line of --help
    std::string program;      // the command: the usage line, error lines, temporary folders
    std::string gpuVariable;  // an environment variable that, set to 1, asks for the GPU renderer
    PathNames paths;
    std::vector<GameOption> gameOptions;  // listed in --help after the start-state options
};

// Also sets the path names (SetPathNames).
void SetAppSettings(const AppSettings& settings);
const AppSettings& GetAppSettings();

}  // namespace engine
