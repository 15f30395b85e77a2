#pragma once
// Zentrix IQ as the engine shows it: its names, its data folder and variables, and the game's
// own command-line options. The program and the test harness both run under these.

#include <charconv>
#include <string>

#include "engine/app/AppSettings.h"

inline engine::AppSettings ZentrixSettings() {
    engine::AppSettings app;
    app.title = "Zentrix IQ";
    app.program = "zentrix";
    app.gpuVariable = "ZENTRIX_ACCELERATED";
    app.paths = {"zentrix", "ZENTRIX_DATA_DIR", "ZENTRIX_ROOT", "zentrix.log", "ZENTRIX_LOG_QUIET"};
    // The game reads these as it starts: game/GameMain.cpp and shell/LevelManager.cpp.
    app.gameOptions.push_back(
        {"level", "N", "store level N is the current and unlocked level at start",
         [](const std::string& v) {
             int level = 0;
             auto r = std::from_chars(v.data(), v.data() + v.size(), level);
             bool whole = r.ec == std::errc() && r.ptr == v.data() + v.size();
             return whole && level >= 1 ? std::string() : "--level needs a level number >= 1";
         }});
    app.gameOptions.push_back(
        {"level-object", "PATH",
         "play level object PATH, say LevelData/Level149, at the --level store level or 1",
         [](const std::string& v) {
             return v.empty() ? std::string("--level-object needs a resource path") : std::string();
         }});
    app.gameOptions.push_back(
        {"videos", "grant",
         "grant: every rewarded video asked for is there and watched at once (test runs)",
         [](const std::string& v) {
             return v == "grant" ? std::string() : std::string("--videos takes only 'grant'");
         }});
    return app;
}
