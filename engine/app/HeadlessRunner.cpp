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

namespace {

// Where a run stands with the event stream: its listener, and events not kept in memory (a
// long run would keep every one). Both are undone on every way out of the run.
class RunEvents {
public:
    explicit RunEvents(std::ostream* out)
        : _kept(GameEvents::keeping()), _listener(GameEvents::AddListener([out](const auto& e) {
              if (out) *out << GameEvents::ToJsonLine(e) << std::endl;
          })) {
        GameEvents::SetKeeping(false);
    }
    ~RunEvents() {
        GameEvents::RemoveListener(_listener);
        GameEvents::SetKeeping(_kept);
    }
    RunEvents(const RunEvents&) = delete;
    RunEvents& operator=(const RunEvents&) = delete;

private:
    bool _kept;
    int _listener;
};

// A bad script: exit code 2, the reason on standard error and in the event stream.
int RefuseScript(const std::string& script, int line, const std::string& reason) {
    if (line > 0)
        std::fprintf(stderr, "%s%s line %d: %s\n", Said().c_str(), script.c_str(), line,
                     reason.c_str());
    else
        std::fprintf(stderr, "%s%s\n", Said().c_str(), reason.c_str());
    GameEvents::Emit("script_error", {{"line", line}, {"reason", reason}});
    return 2;
}

// Checks every line of the script before the run starts, and opens it again to be played a
// step at a time: a script of any length plays in the memory of one line.
std::unique_ptr<std::istream> OpenScript(const std::string& script, int& code) {
    code = 0;
    std::error_code ec;
    auto status = std::filesystem::status(script, ec);
    if (ec || !std::filesystem::exists(status)) {
        code = RefuseScript(script, 0, "cannot read script " + script);
        return nullptr;
    }
    // A folder reads as empty and a pipe or a device may never end.
    if (!std::filesystem::is_regular_file(status)) {
        code = RefuseScript(script, 0, "script " + script + " is not a regular file");
        return nullptr;
    }
    auto in = std::make_unique<std::ifstream>(script, std::ios::binary);
    if (!*in) {
        code = RefuseScript(script, 0, "cannot read script " + script);
        return nullptr;
    }
    PlayScriptReader check(*in);
    while (check.Next()) {
    }
    if (check.failed()) {
        code = RefuseScript(script, check.error().line, check.error().reason);
        return nullptr;
    }
    in->clear();
    in->seekg(0);
    if (!*in) {
        code = RefuseScript(script, 0, "cannot read script " + script);
        return nullptr;
    }
    return in;
}

// The screen of a run, and the one before it back when the run is over.
class RunScreen {
public:
    explicit RunScreen(const AppOptions& options)
        : _width(Screen::width()), _height(Screen::height()) {
        if (options.sizeGiven) Screen::SetResolution(options.width, options.height);
    }
    ~RunScreen() {
        if (Screen::width() != _width || Screen::height() != _height)
            Screen::SetResolution(_width, _height);
    }
    RunScreen(const RunScreen&) = delete;
    RunScreen& operator=(const RunScreen&) = delete;

private:
    int _width, _height;
};

}  // namespace

int RunHeadless(World& world, const AppOptions& options, const HeadlessHooks& hooks) {
    world.SetFixedFrameTime(1.0 / 60.0);
    RunScreen screen(options);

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
    // Events go out as they come, so a refused script is in the stream too.
    RunEvents events(out);

    std::unique_ptr<std::istream> script;
    if (!options.script.empty()) {
        int code = 0;
        script = OpenScript(options.script, code);
        if (!script) return code;
    }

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

    ScriptPlayer player(std::move(script), Input::source(), MakeSelectorResolver(hooks.levelRoot));
    player.see = MakeSelectorFinder(hooks.levelRoot);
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
    return code;
}

}  // namespace engine
