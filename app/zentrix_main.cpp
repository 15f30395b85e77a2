// Zentrix IQ: the game binary. A window by default; --headless plays a script without one.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ZentrixSettings.h"
#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/SdlFrontEnd.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameMain.h"
#include "game/GameTypes.h"
#include "shell/LevelManager.h"

int main(int argc, char** argv) {
    // The game's own options, such as --level, travel inside these settings, so they are installed
    // before the command line is parsed.
    engine::SetAppSettings(ZentrixSettings());
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::AppOptions options;
    std::string error;
    if (!engine::ParseAppOptions(args, options, error)) {
        // A bad command line ends with code 2 and the usage on stderr; --help prints the same
        // usage to stdout and ends with 0.
        std::fprintf(stderr, "zentrix: %s\n%s", error.c_str(), engine::AppUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(engine::AppUsage().c_str(), stdout);
        return 0;
    }
    // --level and --level-object go on as startup values; StartGame reads them.
    std::filesystem::path scratch = engine::ApplyRunEnvironment(options);
    RegisterGameTypes(engine::TypeRegistry::Instance());

    // A script alone is enough to run without a window, even when --headless is not given.
    if (options.headless || !options.script.empty()) {
        int code = 0;
        {
            // The inner block destroys the world before the scratch folder goes, so no object
            // outlives the store and log it ran with.
            engine::World world;
            engine::HeadlessHooks hooks;
            hooks.start = [&world] { StartGame(world); };
            hooks.levelRoot = []() -> engine::GameObject* {
                return LevelManager::Instance ? LevelManager::Instance->levelGameObj.get()
                                              : nullptr;
            };
            code = engine::RunHeadless(world, options, hooks);
        }
        // A run without --data-dir leaves nothing behind.
        if (!scratch.empty()) {
            // The shared store is pointed away from the folder and the log file closed before the
            // delete. The error_code form of remove_all reports failure without throwing, so the
            // run's own code is still returned.
            engine::KeyValueStore::ResetShared(":memory:");
            engine::Debug::CloseFile();
            std::error_code ec;
            std::filesystem::remove_all(scratch, ec);
        }
        return code;
    }
    engine::World world;
    StartGame(world, /*window=*/true);
    return engine::RunWindow(world, options);
}
