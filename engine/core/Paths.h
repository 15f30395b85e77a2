#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The names a program gives its stored data: the folder under $XDG_DATA_HOME (or
// ~/.local/share) and the environment variables that name the data folder and the resource
// root outright. The program sets them once at start; an empty variable name is not looked up.
struct PathNames {
    std::string dataFolder;       // "game": $XDG_DATA_HOME/game
    std::string dataDirVariable;  // "GAME_DATA_DIR"
    std::string rootVariable;     // "GAME_ROOT"
    std::string logFile;          // "game.log" in the data folder; "engine.log" when empty
    // "GAME_LOG_QUIET": when it is 1 the log writes nothing to standard error.
    std::string logQuietVariable;
};

void SetPathNames(const PathNames& names);
// The log file's name inside the data folder.
std::string LogFileName();

// Where saves, caches and the log file live: the SetDataFolder override, else the data-folder
// variable, else $XDG_DATA_HOME/<dataFolder>, else $HOME/.local/share/<dataFolder>. A program
// that named no folder keeps its data in ./data. Created on first use.
std::filesystem::path DataFolder();
// The app's temporary cache: "cache" inside the data folder, created on first use. What lies
// there may be removed at any time between runs.
std::filesystem::path TemporaryCacheFolder();
// An empty path drops the override.
void SetDataFolder(const std::filesystem::path& folder);

// Folder holding resources/, scenes/ and assets/: the SetResourceRoot override, else the
// root variable, else the source tree the engine was built from.
std::filesystem::path ResourceRoot();
// An empty path drops the override.
void SetResourceRoot(const std::filesystem::path& root);

}  // namespace engine
