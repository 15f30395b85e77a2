#include "engine/app/HeadlessRunner.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/app/AppSettings.h"
#include "engine/app/GameEvents.h"
#include "engine/app/GameTimeClock.h"
#include "engine/app/OffscreenRenderer.h"
#include "engine/app/ScreenCapture.h"
#include "engine/app/Selectors.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Messages to standard error start with the command's name, as a shell tool's do.
std::string Said() {
    const std::string& program = GetAppSettings().program;
    return program.empty() ? std::string() : program + ": ";
}

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        default:
            return "info";
    }
}

}  // namespace

void ReportSceneLoads(World& world) {
    world.OnSceneLoaded(nullptr, [](SceneInfo s) {
        GameEvents::Emit("scene", {{"index", s.buildIndex}, {"name", s.name}});
    });
}

std::filesystem::path ApplyRunEnvironment(const AppOptions& options) {
    namespace fs = std::filesystem;
    fs::path made;
    if (!options.dataDir.empty()) {
        SetDataFolder(options.dataDir);
    } else if (options.headless) {
        std::error_code ec;
        const std::string& program = GetAppSettings().program;
        const std::string prefix = program.empty() ? "run-" : program + "-run-";
        made = fs::temp_directory_path(ec) / (prefix + std::to_string(::getpid()));
        fs::create_directories(made, ec);
        SetDataFolder(made);
    }
    SetStartupValues(options.gameValues);
    if (options.seed) Random::InitState(*options.seed);
    if (!options.clock.empty()) {
        DateTime start;
        if (DateTime::TryParse(options.clock, start))
            Clock::Set(std::make_shared<GameTimeClock>(start));
    }
    return made;
}

int RunHeadless(World& world, const AppOptions& options, const HeadlessHooks& hooks) {
    world.SetFixedFrameTime(1.0 / 60.0);

    std::vector<ScriptStep> steps;
    ScriptError bad;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            std::fprintf(stderr, "%scannot read script %s\n", Said().c_str(),
                         options.script.c_str());
            return 2;
        }
        if (!ParsePlayScript(in, steps, bad)) {
            std::fprintf(stderr, "%s%s line %d: %s\n", Said().c_str(), options.script.c_str(),
                         bad.line, bad.reason.c_str());
            GameEvents::Emit("script_error", {{"line", bad.line}, {"reason", bad.reason}});
            if (options.events == "-")
                std::cout << GameEvents::ToJsonLine(GameEvents::All().back()) << "\n";
            return 2;
        }
    }

    std::unique_ptr<std::ofstream> file;
    std::ostream* out = nullptr;
    if (options.events == "-") {
        out = &std::cout;
    } else if (!options.events.empty()) {
        file = std::make_unique<std::ofstream>(options.events, std::ios::trunc);
        if (!*file) {
            std::fprintf(stderr, "%scannot write events to %s\n", Said().c_str(),
                         options.events.c_str());
            return 2;
        }
        out = file.get();
    }
    int listener = GameEvents::AddListener([out](const GameEventRecord& e) {
        if (out) *out << GameEvents::ToJsonLine(e) << std::endl;
    });

    // Log lines become events too; they are gathered after each frame.
    LogCapture log;
    auto drainLog = [&] {
        auto lines = log.lines();
        log.Clear();
        for (auto& l : lines)
            GameEvents::Emit("log", {{"level", LevelName(l.level)}, {"text", l.text}});
    };

    ReportSceneLoads(world);
    if (hooks.start) hooks.start();
    drainLog();

    ScriptPlayer player(std::move(steps), Input::source(), MakeSelectorResolver(hooks.levelRoot));
    // Without a window, a capture draws the world into an off-screen surface of the screen's size.
    std::unique_ptr<OffscreenRenderer> offscreen;
    auto capture = [&](const std::string& path) {
        if (!offscreen)
            offscreen = std::make_unique<OffscreenRenderer>(Screen::width(), Screen::height());
        if (!offscreen->ok()) return false;
        offscreen->Draw(world);
        return offscreen->SavePng(path);
    };
    ScreenCapture::SetWriter(capture);
    player.screenshot = hooks.screenshot ? hooks.screenshot : [](const std::string& file) {
        return ScreenCapture::CaptureScreenshot(file);
    };

    const bool scripted = !options.script.empty();
    const double limit = options.maxSeconds > 0 ? options.maxSeconds : (scripted ? 0 : 10);
    int code = 0;
    for (;;) {
        player.BeforeFrame();
        if (player.state() == ScriptPlayer::State::Failed) {
            const ScriptError& f = player.failure();
            GameEvents::Emit("script_error", {{"line", f.line}, {"reason", f.reason}});
            std::fprintf(stderr, "%s%s line %d: %s\n", Said().c_str(), options.script.c_str(),
                         f.line, f.reason.c_str());
            code = 1;
            break;
        }
        // The frame after the last step still runs, so its input (a release, say) lands.
        bool last = scripted && player.state() == ScriptPlayer::State::Finished;
        world.Step();
        drainLog();
        if (last) break;
        if (world.quitRequested()) break;
        if (limit > 0 && Time::timeAsDouble() >= limit) {
            if (scripted) {
                GameEvents::Emit("script_error", {{"line", player.currentLine()},
                                                  {"reason", "game-time limit reached"}});
                code = 1;
            }
            break;
        }
    }
    world.SendApplicationQuit();
    drainLog();
    ScreenCapture::SetWriter(nullptr);
    GameEvents::RemoveListener(listener);
    return code;
}

}  // namespace engine
