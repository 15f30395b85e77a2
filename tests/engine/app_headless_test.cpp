// The headless runner: scripts, selectors, events and exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/app/GameEvents.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/PlayScript.h"
#include "engine/core/Paths.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "support/GameHarness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Raises "pressed" with the touch position when a finger goes down, and "released" on its way up.
class TouchReporter : public Script {
protected:
    // Touch positions go out just as the input source gives them, with y counted from the bottom
    // of the screen, while scripts count from the top. Tests that compare "y" must flip it: a
    // press at script y 200 on a 1920-pixel screen is reported as 1720.
    void Update() override {
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch& t = Input::GetTouch(i);
            if (t.phase == TouchPhase::Began)
                GameEvents::Emit(
                    "pressed", {{"x", t.position.x}, {"y", t.position.y}, {"finger", t.fingerId}});
            if (t.phase == TouchPhase::Ended)
                GameEvents::Emit("released", {{"finger", t.fingerId}});
        }
        // The flag is set before anything else can raise the event again, so a device held at x =
        // 0.9 for many frames gives one "tilted" and not one a frame. The exact event lists in the
        // tests depend on that.
        if (Input::acceleration().x > 0.8f && !_tilted) {
            _tilted = true;
            GameEvents::Emit("tilted");
        }
    }

private:
    // Nothing sets it back, so one reporter raises "tilted" at most once in its life.
    bool _tilted = false;
};

struct RunResult {
    // Stays -1 until the runner returns, a value the tests never expect as an exit code.
    int code = -1;
    std::vector<std::string> events;  // names in order, as written to the events file
    // The raw text, one JSON object a line. ScriptErrorOf and EventsNamed parse it again when a
    // test needs the fields and not just the names, and it still holds the "log" lines that the
    // list of names leaves out.
    std::string eventsFile;
};

// The process id keeps test programs that run side by side out of each other's files. Within one
// process the folder is shared and the file names repeat, so a run overwrites what the one before
// it wrote. Calling this again is harmless, as create_directories accepts a folder that exists.
fs::path TempDir() {
    fs::path d = fs::temp_directory_path() / ("zentrix-headless-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

std::vector<std::string> EventNames(const std::string& jsonLines) {
    std::vector<std::string> names;
    std::istringstream lines(jsonLines);
    for (std::string line; std::getline(lines, line);) {
        // A line that is not JSON, or has no "event" string, throws here and fails the test, so
        // reading the names also checks the form of the file.
        std::string name = nlohmann::json::parse(line)["event"];
        // Log lines are dropped because tests compare the whole list for equality, and a log
        // message would otherwise change it.
        if (name != "log") names.push_back(name);
    }
    return names;
}

// Plays the script file (or none) through the runner, as the program does.
RunResult RunScriptFile(const std::string& script, double maxSeconds = 30,
                        std::function<void()> more = {}) {
    fs::path eventsFile = TempDir() / "events.jsonl";
    // GameEvents is shared by the whole process, so what an earlier test raised has to go before
    // this run starts.
    GameEvents::Clear();
    World world;
    AppOptions options;
    options.headless = true;
    options.script = script;
    options.events = eventsFile.string();
    options.maxSeconds = maxSeconds;
    HeadlessHooks hooks;
    // The hook builds the fixture that the tests share: a camera tagged as the main one, so
    // objects in the world can be turned into screen points, a reporter that makes touches visible
    // as events, and a target to aim at. It holds its own copy of the caller's function.
    hooks.start = [more] {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        GameObject::Create("Reporter")->AddComponent<TouchReporter>();
        GameObject* target = GameObject::Create("Target");
        // Off the centre in both axes, so that a tap aimed at the target can be told from one that
        // fell on the middle of the screen.
        target->transform()->SetPosition({1, 2, 0});
        // Calling an empty std::function throws, so the default argument has to be tested for
        // first. The extra objects come last and can count on the camera, reporter and target
        // being there.
        if (more) more();
    };
    RunResult run;
    run.code = RunHeadless(world, options, hooks);
    // The file is read only once the runner has returned, when the run's last events, a
    // script_error among them, have been raised.
    std::ifstream in(eventsFile);
    std::stringstream ss;
    ss << in.rdbuf();
    run.eventsFile = ss.str();
    run.events = EventNames(run.eventsFile);
    return run;
}

RunResult RunScript(const std::string& script) {
    fs::path scriptFile = TempDir() / "play.jsonl";
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the runner opens it. Binary mode keeps the bytes as the test
    // wrote them.
    std::ofstream(scriptFile, std::ios::binary) << script;
    return RunScriptFile(scriptFile.string());
}

// Raises an event every frame, as a long run's log lines do.
class Ticker : public Script {
protected:
    void Update() override { GameEvents::Emit("tick", {{"frame", Time::frameCount()}}); }
};

// Where finger 0 is on each frame it is down, and how many times it went down.
struct FingerTrace {
    // Static because the tracer component lives in a World that is local to RunScriptFile, while
    // the test looks at the points after that call. They outlast the test too, so whoever uses
    // them must clear both fields first.
    static inline std::vector<Vector2> points;
    static inline int downs = 0;
};

class FingerTracer : public Script {
protected:
    void Update() override {
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch& t = Input::GetTouch(i);
            // Other fingers are left out, so the points form the path of a single finger.
            if (t.fingerId != 0) continue;
            if (t.phase == TouchPhase::Began) ++FingerTrace::downs;
            // Added whatever the phase is, so the first point is where the finger went down and
            // the last is where it was last reported.
            FingerTrace::points.push_back(t.position);
        }
    }
};

// An overlay canvas with a button that raises "clicked NAME" at an anchored position.
GameObject* AddButton(const std::string& name, Vector2 anchored) {
    // The canvas is looked up by name and made on first use, so a second button in the same world
    // joins the first one's canvas.
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) {
        canvas = CreateUiObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    GameObject* button = CreateUiObject(name, canvas->transform());
    // Positions count from the centre of the screen with y up: {0, 600} on a 1080x1920 screen puts
    // the centre at x 540 and 960 + 600 = 1560 from the bottom. The size of 200 then reaches 100
    // pixels to each side.
    RectOf(button)->SetAnchoredPosition(anchored);
    RectOf(button)->SetSizeDelta({200, 200});
    button->AddComponent<Image>();
    // The name is captured by value, since the click comes long after this function's argument is
    // gone.
    button->AddComponent<Button>()->onClick.AddListener([name] {
        GameEvents::Emit("clicked", {{"name", name}});
    });
    return button;
}

// Places its button in Start, as a level deals its pieces out on its first frame.
class PlacesItselfOnStart : public Script {
protected:
    void Start() override { RectOf(gameObject())->SetAnchoredPosition({300, -500}); }
};

// Three frames in, makes the "level" (a button that moves in its Start) and says so in that
// same frame, as the game's level manager does.
class LevelMaker : public Script {
protected:
    void Update() override {
        // The count goes up on each call and equals 3 once, so one level is made however long the
        // run goes on.
        if (++_frames != 3) return;
        // The order matters: when the event goes out the button already exists and can be found by
        // name, but its Start has not run and it still sits at {0, 0}. A script that aimed at once
        // would use that old place.
        AddButton("Piece", {0, 0})->AddComponent<PlacesItselfOnStart>();
        GameEvents::Emit("level");
    }

private:
    int _frames = 0;
};

// The reason of the run's script_error event, "" when there was none.
std::string ScriptErrorOf(const RunResult& run, int* line = nullptr) {
    std::istringstream lines(run.eventsFile);
    for (std::string text; std::getline(lines, text);) {
        auto e = nlohmann::json::parse(text);
        if (e["event"] != "script_error") continue;
        // Written only when an error is found, so the caller's starting value shows that there was
        // none.
        if (line) *line = e["line"];
        return e["reason"];
    }
    return "";
}

// The fields of the run's events of one name, in order.
std::vector<nlohmann::json> EventsNamed(const RunResult& run, const std::string& name) {
    std::vector<nlohmann::json> out;
    std::istringstream lines(run.eventsFile);
    for (std::string text; std::getline(lines, text);)
        if (auto e = nlohmann::json::parse(text); e["event"] == name) out.push_back(e);
    return out;
}

// Like RunScript, with objects of the test's own added to the shared fixture; the function runs
// inside the start hook, after the standard objects are made.
RunResult RunScriptWith(const std::string& script, std::function<void()> more) {
    fs::path scriptFile = TempDir() / "play.jsonl";
    std::ofstream(scriptFile, std::ios::binary) << script;
    return RunScriptFile(scriptFile.string(), 30, std::move(more));
}

}  // namespace

// Each script is parsed without being played. The parse must fail, name the line at fault and give
// a reason that contains the expected words.
TEST(AppScript, BadLinesAreRefusedWithTheirLineNumber) {
    using namespace std::string_literals;
    struct Case {
        // A std::string and not a char pointer, because two of the scripts hold a NUL byte in the
        // middle, which would cut a C string short. Those literals carry the s suffix to keep
        // their full length.
        std::string script;
        int line;
        // A part of the message is enough, so a case can name just the words that matter to it.
        const char* reason;
    };
    // 600 levels of brackets go past the limit of 512, while the 500 levels in
    // LinesAtTheLimitsAreSteps stay under it.
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    // Large numbers fail at different places. 1e400 does not fit a double, so the JSON parser
    // itself refuses it; 1e300 does fit and is caught by the range check on seconds or
    // coordinates; 1e39 is a fine double but beyond the largest float, about 3.4e38, which an
    // acceleration has to fit.
    std::vector<Case> cases = {
        {"{\"wait\": 1}\nnot json\n", 2, "not a JSON object"},
        {"\n# comment\n{\"jump\": 3}\n", 3, "no known step"},
        {"{\"wait\": -1}\n", 1, "seconds"},
        {"{\"tap\": \"a\", \"wait\": 1}\n", 1, "two steps"},
        {"{\"drag\": \"a\"}\n", 1, "\"to\""},
        {"{\"swipe\": \"a\", \"dir\": \"sideways\"}\n", 1, "dir"},
        {"{\"key\": \"NoSuchKey\"}\n", 1, "unknown key"},
        {"{\"accel\": [1, 2]}\n", 1, "[x, y, z]"},
        {"{\"touches\": [[1, 2]], \"phase\": \"hover\"}\n", 1, "phase"},
        {"{\"pinch\": \"a\", \"scale\": 0}\n", 1, "scale"},
        // Fingers are numbered 0 to 9, and only the finger verbs take one.
        {"{\"tap\": \"a\", \"finger\": 10}\n", 1,
         "unknown finger 10: fingers are numbered from 0 to 9"},
        {"{\"press\": \"a\", \"finger\": -1}\n", 1, "unknown finger -1"},
        {"{\"release\": null, \"finger\": 1.5}\n", 1, "unknown finger 1.5"},
        {"{\"touches\": {\"x\": [1, 2]}, \"phase\": \"began\"}\n", 1, "unknown finger \"x\""},
        {"{\"touches\": {\"12\": [1, 2]}, \"phase\": \"began\"}\n", 1, "unknown finger \"12\""},
        {"{\"touches\": {\"01\": [1, 2]}, \"phase\": \"began\"}\n", 1, "unknown finger \"01\""},
        {"{\"key\": \"Escape\", \"finger\": 1}\n", 1, "key takes no \"finger\""},
        // Strokes go through two points at least.
        {"{\"stroke\": [[1, 2]]}\n", 1, "stroke needs a list of at least two points"},
        {"{\"stroke\": [1, 2]}\n", 1, "at least two points"},
        {"{\"stroke\": \"name:A\"}\n", 1, "at least two points"},
        {"{\"stroke\": [\"name:A\", 5]}\n", 1, "stroke point 2 is not a selector"},
        // Selectors: pixels, a string, or a selector with an offset.
        {"{\"tap\": {\"at\": \"a\", \"offset\": [1]}}\n", 1, "tap needs a selector"},
        {"{\"tap\": {\"offset\": [1, 2]}}\n", 1, "tap needs a selector"},
        {"{\"tap\": {\"at\": {\"at\": \"a\"}}}\n", 1, "tap needs a selector"},
        {"{\"tap\": {\"at\": \"a\", \"by\": [1, 2]}}\n", 1, "tap needs a selector"},
        {"{\"tap\": \"\"}\n", 1, "tap needs a selector"},
        {"{\"drag\": \"a\", \"to\": [1, 2, 3]}\n", 1, "drag needs \"to\": a selector"},
        {"{\"release\": 5}\n", 1, "release needs null"},
        {"{\"touches\": [[1, 2], null], \"phase\": \"began\"}\n", 1, "each point a selector"},
        {"{\"touches\": [1, 2], \"phase\": \"began\"}\n", 1, "touches needs a list of points"},
        {"{\"touches\": {}, \"phase\": \"moved\"}\n", 1, "touches needs a list of points"},
        // What nlohmann reads as the end of the text must not hide the rest of the line.
        {"{\"wait\": 1}\n{\"wait\": 1}\0{\"tap\": 5}\n"s, 2, "NUL byte in line"},
        {"# a comment\0\n"s, 1, "NUL byte in line"},
        // Seconds past the maximum (an overflowing frame count once) and numbers out of range.
        {"{\"drag\": [1, 2], \"to\": [3, 4], \"duration\": 1e300}\n", 1,
         "\"duration\" must be seconds from 0 to 3600"},
        {"{\"swipe\": \"a\", \"dir\": \"up\", \"duration\": 3600.5}\n", 1, "\"duration\""},
        {"{\"pinch\": \"a\", \"scale\": 2, \"duration\": 1e400}\n", 1,
         "not a JSON object: syntax error at column 44: number overflow parsing '1e400'"},
        {"{\"hold\": \"a\", \"duration\": 86400}\n", 1, "\"duration\""},
        {"{\"until\": \"win\", \"timeout\": 1e9}\n", 1, "\"timeout\" must be seconds"},
        {"{\"wait\": 7200}\n", 1, "wait needs seconds from 0 to 3600"},
        {"{\"shake\": 1e300}\n", 1, "shake needs seconds"},
        {"{\"tap\": [1e300, 0]}\n", 1, "numbers must be finite"},
        {"{\"touches\": [[0, -2e6]], \"phase\": \"began\"}\n", 1, "numbers must be finite"},
        {"{\"accel\": [1e39, 0, -1]}\n", 1, "numbers must be finite"},
        {"{\"swipe\": \"a\", \"dir\": \"up\", \"distance\": 1e7}\n", 1, "numbers must be finite"},
        {"{\"pinch\": \"a\", \"scale\": 1e30}\n", 1, "numbers must be finite"},
        // Lines whose reading would cost the stack or the memory.
        {"{\"wait\": 1}\n{\"wait\": 1, \"note\": " + deep + "}\n", 2, "nested deeper than 512"},
        {"{\"wait\": 1, \"note\": \"" + std::string(70000, 'a') + "\"}\n", 1,
         "line longer than 64 KB"},
    };
    for (auto& c : cases) {
        std::istringstream in(c.script);
        // Steps and error are made anew for each case, so nothing left by one script can satisfy
        // the next.
        std::vector<ScriptStep> steps;
        ScriptError error;
        EXPECT_FALSE(ParsePlayScript(in, steps, error)) << c.script;
        EXPECT_EQ(error.line, c.line) << c.script;
        EXPECT_NE(error.reason.find(c.reason), std::string::npos)
            << c.script << " -> " << error.reason;
    }
}

// The counterpart of the refusals: forms close to the refused ones that must be read, such as
// finger 9 as the highest number, null for a finger that lifts where it is, and a stroke that
// mixes selectors, offsets and pixels.
TEST(AppScript, EveryFormOfEveryStepReads) {
    const std::string script =
        "{\"tap\": {\"at\": \"name:A\", \"offset\": [0, -40]}, \"finger\": 9}\n"
        "{\"tap\": {\"at\": [10, 20]}}\n"
        "{\"press\": \"tag:T\", \"finger\": 1}\n"
        "{\"release\": null, \"finger\": 1}\n"
        "{\"release\": \"text:OK\"}\n"
        "{\"stroke\": [\"name:A\", {\"at\": \"name:A\", \"offset\": [100, 0]}, [5, 5]]}\n"
        "{\"touches\": {\"0\": [1, 2], \"9\": \"name:B\"}, \"phase\": \"began\"}\n"
        "{\"touches\": {\"9\": null}, \"phase\": \"ended\"}\n"
        "{\"touches\": [null], \"phase\": \"ended\"}\n";
    std::istringstream in(script);
    std::vector<ScriptStep> steps;
    ScriptError error;
    ASSERT_TRUE(ParsePlayScript(in, steps, error)) << error.line << ": " << error.reason;
    // One step for each line, so no line was skipped or split in two.
    EXPECT_EQ(steps.size(), 9u);
}

// The help shows every step and selector with an example, and every example reads.
TEST(AppScript, HelpHasAReadableExampleOfEveryStepAndSelector) {
    const std::string help = AppUsage();
    std::set<std::string> verbs;
    // Starts at the play script part, so the command line options listed above it are not taken
    // for examples. If those words were missing, substr would throw and the test would fail.
    std::istringstream lines(help.substr(help.find("play script")));
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 tests whether the line begins with the two-space indent that
        // examples have. Headings and empty lines fall out here.
        if (line.rfind("  ", 0) != 0 || line.size() < 3) continue;
        // The example is the text up to the column of what it does.
        std::string example = line.substr(2, line.find("   ", 2) - 2);
        // With exceptions turned off, text that is not JSON gives a discarded value, which lets
        // the indented lines of prose be passed over.
        nlohmann::json step = nlohmann::json::parse(example, nullptr, false);
        if (step.is_discarded()) continue;
        // An example of a selector is not a step by itself, so it is put into a tap: [540, 960]
        // becomes {"tap": [540, 960]}. An object with "at" is a selector as well, which is why
        // being an object does not settle it.
        if (!step.is_object() || step.contains("at")) step = {{"tap", step}};
        std::istringstream one(step.dump());
        std::vector<ScriptStep> read;
        ScriptError error;
        EXPECT_TRUE(ParsePlayScript(one, read, error)) << example << ": " << error.reason;
        if (!read.empty()) verbs.insert(read[0].verb);
    }
    // Compared as a whole set, so a step missing from the help and one that is in the help but not
    // here both fail. A new step has to be added to this list together with its example.
    const std::set<std::string> all = {"wait",       "until",      "expect",  "tap",    "press",
                                       "release",    "hold",       "drag",    "stroke", "swipe",
                                       "pinch",      "touches",    "accel",   "shake",  "key",
                                       "screenshot", "background", "network", "clock",  "see"};
    EXPECT_EQ(verbs, all);
    // Reading the examples above cannot show that a selector form is absent, so each is looked for
    // at the start of a help line. Some are cut off after the prefix, which leaves the help free
    // to choose the name that follows.
    for (const char* form :
         {"[540, 960]", "\"Foods/Apple\"", "\"name:", "\"tag:", "\"type:", "\"text:", "{\"at\":"})
        EXPECT_NE(help.find("\n  " + std::string(form)), std::string::npos) << form;
}

// These values sit on the accepted side of the limits: coordinates of a million either way, 3600
// seconds, a wait of 0, 500 nested brackets and a line of some 60,000 bytes, below the 64 KB at
// which lines are refused.
TEST(AppScript, LinesAtTheLimitsAreSteps) {
    const std::string script =
        "{\"drag\": [-1000000, 1000000], \"to\": [0, 0], \"duration\": 3600}\n"
        "{\"wait\": 0}\n{\"until\": \"win\", \"timeout\": 3600}\n"
        "{\"wait\": 1, \"note\": " +
        std::string(500, '[') + std::string(500, ']') + "}\n" + "{\"wait\": 1, \"note\": \"" +
        std::string(60000, 'a') + "\"}";  // no final newline
    std::istringstream in(script);
    std::vector<ScriptStep> steps;
    ScriptError error;
    ASSERT_TRUE(ParsePlayScript(in, steps, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].verb, "drag");
    // The last line has no newline after it and must still be read and numbered.
    EXPECT_EQ(steps[4].line, 5);
}

// Covers the three results of a run: 0 when the script played through, 1 when a step failed during
// play, and 2 when the script was refused before playing. The event names must match in full, so
// an extra event fails a case as much as a missing one.
TEST(AppHeadless, ExitCodesAndEvents) {
    struct Case {
        const char* name;
        std::string script;
        int code;
        std::vector<std::string> events;
    };
    // An expect looks at what was raised since the last expect that was met. So a "pressed" from
    // before a half-second wait satisfies a timeout of 0, yet once one expect has used it, a
    // second finds nothing, waits its 0.5 seconds and ends the run with code 1.
    std::vector<Case> cases = {
        {"a tap at pixels presses and releases",
         "{\"tap\": [540, 960]}\n{\"expect\": \"released\", \"timeout\": 1}\n",
         0,
         {"pressed", "released"}},
        {"a tap on an object by name",
         "{\"tap\": \"name:Target\"}\n{\"expect\": \"pressed\"}\n",
         0,
         {"pressed", "released"}},
        {"a tilt is seen",
         "{\"accel\": [0.9, 0, -0.3]}\n{\"expect\": \"tilted\", \"timeout\": 0.5}\n",
         0,
         {"tilted"}},
        {"a missing event fails the run",
         "{\"expect\": \"win\", \"timeout\": 0.5}\n",
         1,
         {"script_error"}},
        {"an unknown object fails the run", "{\"tap\": \"name:Nobody\"}\n", 1, {"script_error"}},
        {"a bad line is exit 2", "{\"wait\": 0.1}\n{\"tap\": 5}\n", 2, {"script_error"}},
        {"a bad line after good ones is refused before any is played",
         "{\"tap\": [540, 960]}\n{\"wait\": 0.1}\n{\"drag\": [1, 2], \"to\": [3, 4], "
         "\"duration\": 1e300}\n",
         2,
         {"script_error"}},
        {"an event before its expect still counts",
         "{\"tap\": [540, 960]}\n{\"wait\": 0.5}\n{\"expect\": \"pressed\", \"timeout\": 0}\n",
         0,
         {"pressed", "released"}},
        {"an expect that was met uses up what came before it",
         "{\"tap\": [540, 960]}\n{\"expect\": \"pressed\"}\n"
         "{\"expect\": \"pressed\", \"timeout\": 0.5}\n",
         1,
         {"pressed", "released", "script_error"}},
        {"an empty script is a run of one frame", "", 0, {}},
    };
    for (auto& c : cases) {
        RunResult run = RunScript(c.script);
        EXPECT_EQ(run.code, c.code) << c.name;
        EXPECT_EQ(run.events, c.events) << c.name;
    }
}

TEST(AppHeadless, TapOnAnObjectLandsOnItsScreenPoint) {
    RunResult run = RunScript("{\"tap\": \"Target\"}\n");
    ASSERT_EQ(run.code, 0);
    // The camera looks at the origin: (1, 2) in the world is right of and above the centre.
    auto first = run.eventsFile.substr(0, run.eventsFile.find('\n'));
    // The very first line must be the press, as nothing else in the fixture raises an event before
    // it.
    auto line = nlohmann::json::parse(first);
    EXPECT_EQ(line["event"], "pressed");
    // Plain comparisons with the centre of the 1080x1920 screen are enough to show the direction;
    // y is greater because the reported value counts upwards.
    EXPECT_GT(line["x"].get<float>(), 540.0f);
    EXPECT_GT(line["y"].get<float>(), 960.0f);
    EXPECT_TRUE(line.contains("t"));
}

// If the press and the move fell into one frame, the reporter would see the finger begin at the
// moved position and report x 300. Getting 100 shows that the press had a frame to itself.
TEST(AppHeadless, APressLandsInAFrameOfItsOwnBeforeTheNextStepMoves) {
    RunResult run = RunScript(
        "{\"press\": [100, 200]}\n{\"touches\": [[300, 400]], \"phase\": \"moved\"}\n"
        "{\"release\": [300, 400]}\n");
    ASSERT_EQ(run.code, 0);
    ASSERT_EQ(run.events, (std::vector<std::string>{"pressed", "released"}));
    auto line = nlohmann::json::parse(run.eventsFile.substr(0, run.eventsFile.find('\n')));
    EXPECT_FLOAT_EQ(line["x"].get<float>(), 100.0f);
    EXPECT_FLOAT_EQ(line["y"].get<float>(), 1920 - 200.0f);  // the input source counts up
}

TEST(AppHeadless, PinchUsesTwoFingers) {
    RunResult run = RunScript("{\"pinch\": [540, 960], \"scale\": 2, \"duration\": 0.2}\n");
    ASSERT_EQ(run.code, 0);
    // Both presses come before either release, which shows that the two fingers were down together
    // and not one after the other.
    EXPECT_EQ(run.events, (std::vector<std::string>{"pressed", "pressed", "released", "released"}));
}

TEST(AppHeadless, PixelsCountFromTheTopLeftAsInAScreenshot) {
    // Two buttons, one high and one low on the 1080x1920 screen: a pixel near the top of the
    // screen, as a screenshot shows it, lands on the high one.
    auto buttons = [] {
        AddButton("High", {0, 600});
        AddButton("Low", {0, -600});
    };
    struct Case {
        const char* step;
        const char* clicked;
        float inputY;  // where the input source saw the finger: from the bottom
    };
    // The two centres are 360 and 1560 pixels from the top. An offset adds downwards: 360 + 1200 =
    // 1560 reaches the low button, and 1500 - 1140 = 360 the high one. A world offset goes the
    // other way: 3.125 units at 192 pixels are 600 pixels up, from 960 to 360.
    const std::vector<Case> cases = {
        {"{\"tap\": [540, 360]}", "High", 1560},
        {"{\"tap\": [540, 1560]}", "Low", 360},
        {"{\"tap\": {\"at\": \"name:High\", \"offset\": [0, 1200]}}", "Low", 360},
        {"{\"tap\": {\"at\": [540, 1500], \"offset\": [0, -1140]}}", "High", 1560},
        // World offsets go through the main camera (size 5: 192 pixels a unit) and count up.
        {"{\"tap\": {\"at\": [540, 960], \"world\": [0, 3.125]}}", "High", 1560},
        {"{\"tap\": {\"at\": \"name:High\", \"world\": [0, -6.25]}}", "Low", 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        RunResult run = RunScriptWith(std::string(c.step) + "\n", buttons);
        ASSERT_EQ(run.code, 0) << ScriptErrorOf(run);
        auto clicks = EventsNamed(run, "clicked");
        // Exactly one click, so the tap did not also reach the other button.
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0]["name"], c.clicked);
        auto presses = EventsNamed(run, "pressed");
        ASSERT_EQ(presses.size(), 1u);
        EXPECT_FLOAT_EQ(presses[0]["y"].get<float>(), c.inputY);
    }
    // The conversion flips y on the current screen height, 1920 - 1560 = 360, and leaves x alone.
    // Applying it twice gives the start value back, so it serves in both directions.
    EXPECT_EQ(ToScriptPixels({540, 1560}), Vector2(540, 360));
    EXPECT_EQ(ToScriptPixels(ToScriptPixels({12, 34})), Vector2(12, 34));
}

TEST(AppHeadless, FingersAreNamedSoOneLiftsWhileAnotherStays) {
    // The same gesture written in two ways, once with "touches" and its finger numbers as keys,
    // once with "press" and "release" and a "finger" field. Both must give the same order of
    // events.
    const std::vector<std::string> scripts = {
        "{\"touches\": [[100, 100], [300, 300]], \"phase\": \"began\"}\n"
        "{\"touches\": {\"1\": null}, \"phase\": \"ended\"}\n"
        "{\"wait\": 0.2}\n"
        "{\"touches\": {\"0\": [120, 100]}, \"phase\": \"moved\"}\n"
        "{\"touches\": [null], \"phase\": \"ended\"}\n",
        "{\"press\": [100, 100]}\n"
        "{\"press\": \"name:Target\", \"finger\": 1}\n"
        "{\"release\": null, \"finger\": 1}\n"
        "{\"wait\": 0.2}\n"
        "{\"release\": [120, 100]}\n",
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        RunResult run = RunScript(script);
        ASSERT_EQ(run.code, 0) << ScriptErrorOf(run);
        auto pressed = EventsNamed(run, "pressed");
        auto released = EventsNamed(run, "released");
        ASSERT_EQ(pressed.size(), 2u);
        ASSERT_EQ(released.size(), 2u);
        EXPECT_EQ(released[0]["finger"], 1);
        EXPECT_EQ(released[1]["finger"], 0);
        // The script waits 0.2 seconds between the two lifts; asking for more than 0.15 leaves
        // room for rounding to whole frames.
        EXPECT_GT(released[1]["t"].get<double>(), released[0]["t"].get<double>() + 0.15)
            << "finger 0 stayed down after finger 1 lifted";
        EXPECT_FLOAT_EQ(pressed[0]["y"].get<float>(), 1820);  // 100 from the top
    }
}

TEST(AppHeadless, AStrokeIsOneTouchThroughEveryPoint) {
    // The trace is static and would otherwise still hold the points of an earlier run in this
    // process.
    FingerTrace::points.clear();
    FingerTrace::downs = 0;
    RunResult run = RunScriptWith(
        "{\"stroke\": [[100, 100], [100, 500], {\"at\": \"name:Spot\", \"offset\": [0, 50]}], "
        "\"duration\": 0.5}\n"
        "{\"expect\": \"released\", \"timeout\": 0.1}\n",
        [] {
            GameObject::Create("Tracer")->AddComponent<FingerTracer>();
            AddButton("Spot", {200, 0});
        });
    ASSERT_EQ(run.code, 0) << ScriptErrorOf(run);
    // A single press shows that the finger was not lifted and put down again at the middle point.
    EXPECT_EQ(FingerTrace::downs, 1);
    EXPECT_EQ(EventsNamed(run, "released").size(), 1u);
    // Half a second is about 30 frames at 60 a second, so more than 20 points means the finger
    // really travelled and did not jump from point to point.
    ASSERT_GT(FingerTrace::points.size(), 20u) << "it moves over frames";
    EXPECT_EQ(FingerTrace::points.front(), Vector2(100, 1820));
    // Looks for an exact match, so a frame has to land on the middle point itself: script y 500 is
    // 1920 - 500 = 1420 from the bottom. A finger that cut the corner between two frames would
    // fail.
    const bool throughTheMiddle = std::find(FingerTrace::points.begin(), FingerTrace::points.end(),
                                            Vector2(100, 1420)) != FingerTrace::points.end();
    EXPECT_TRUE(throughTheMiddle) << "the finger passes through every point";
    // The spot's centre, 50 pixels lower: an offset's y counts down.
    EXPECT_EQ(FingerTrace::points.back(), Vector2(740, 910));
}

// These scripts are well formed and pass the parser; what is wrong shows only against the fingers
// and objects present at that moment. That is why the code is 1 here and not 2.
TEST(AppHeadless, FingersThatAreNotAsTheStepNeedsFailTheRunAtTheirLine) {
    struct Case {
        std::string script;
        int line;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"{\"release\": null, \"finger\": 1}\n", 1, "finger 1 is not down"},
        {"{\"press\": [1, 2]}\n{\"release\": null}\n{\"release\": [3, 4]}\n", 3,
         "finger 0 is not down"},
        {"{\"press\": [1, 2]}\n{\"tap\": [3, 4]}\n", 2, "finger 0 is already down"},
        {"{\"press\": [1, 2], \"finger\": 1}\n{\"pinch\": [500, 500], \"scale\": 2}\n", 2,
         "finger 1 is already down"},
        {"{\"touches\": {\"1\": null}, \"phase\": \"ended\"}\n", 1, "finger 1 is not down"},
        {"{\"touches\": [[1, 2]], \"phase\": \"moved\"}\n", 1, "finger 0 is not down"},
        {"{\"touches\": [[1, 2]], \"phase\": \"began\"}\n{\"touches\": {\"0\": [1, 2]}, "
         "\"phase\": \"began\"}\n",
         2, "finger 0 is already down"},
        {"{\"stroke\": [[1, 2], \"name:Nobody\"]}\n", 1, "selector \"name:Nobody\" found nothing"},
        {"{\"touches\": [[1, 2], {\"at\": \"tag:None\"}], \"phase\": \"began\"}\n", 1,
         "found nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RunResult run = RunScript(c.script);
        EXPECT_EQ(run.code, 1);
        // Starts at 0, which no case expects, so a run without a script_error fails the comparison
        // below.
        int line = 0;
        std::string reason = ScriptErrorOf(run, &line);
        EXPECT_EQ(line, c.line);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

TEST(AppHeadless, ATapRightAfterTheLevelEventReachesTheLevel) {
    // The level's piece moves in its Start, the frame after the event: the tap must aim at where
    // it went, and press and release on it.
    RunResult run = RunScriptWith(
        "{\"until\": \"level\", \"timeout\": 2}\n{\"tap\": \"name:Piece\"}\n"
        "{\"expect\": \"clicked\", \"timeout\": 0.5}\n",
        [] { GameObject::Create("Maker")->AddComponent<LevelMaker>(); });
    EXPECT_EQ(run.code, 0) << ScriptErrorOf(run);
    auto pressed = EventsNamed(run, "pressed");
    ASSERT_EQ(pressed.size(), 1u);
    // The piece is made at the centre, x 540, and its Start moves it 300 to the right. A press at
    // 840 shows that the aim was taken after the move.
    EXPECT_FLOAT_EQ(pressed[0]["x"].get<float>(), 540 + 300);
}

TEST(AppHeadless, SizeSetsTheScreenOfTheRunAndTheScreenComesBackAfterIt) {
    AppOptions options;
    std::string error;
    ASSERT_TRUE(ParseAppOptions({"--headless", "--size", "600x800"}, options, error)) << error;
    ASSERT_TRUE(options.sizeGiven);
    fs::path dir = TempDir();
    std::ofstream(dir / "corner.play") << "{\"tap\": [10, 20]}\n";
    options.script = (dir / "corner.play").string();
    options.events = (dir / "corner.jsonl").string();
    GameEvents::Clear();
    // Filled in by the hook while the run is on, because the size has to be seen then; after the
    // run the screen has its default size again.
    int width = 0, height = 0;
    {
        World world;
        HeadlessHooks hooks;
        // No camera is made, since the script taps at plain pixels and no object in the world has
        // to be projected.
        hooks.start = [&] {
            width = Screen::width();
            height = Screen::height();
            GameObject::Create("Reporter")->AddComponent<TouchReporter>();
        };
        EXPECT_EQ(RunHeadless(world, options, hooks), 0);
    }
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 800);
    std::ifstream in(options.events);
    std::stringstream text;
    text << in.rdbuf();
    // Only the text is filled in, which is all that EventsNamed reads.
    RunResult run;
    run.eventsFile = text.str();
    auto pressed = EventsNamed(run, "pressed");
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_FLOAT_EQ(pressed[0]["y"].get<float>(), 780) << "20 from the top of an 800-pixel screen";
    // Screen is shared by the process, so a size left behind would shift the expected pixels of
    // the tests that follow.
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
}

TEST(AppHarness, PlaysAFixtureThroughFingersAndSensors) {
    testing_support::GameHarness::Options options;
    options.start = [](World&) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        GameObject::Create("Reporter")->AddComponent<TouchReporter>();
        // Left of the centre, so the press must come out below x 540; the tap is then known to
        // have followed the target.
        GameObject::Create("Target")->transform()->SetPosition({-1, 0, 0});
    };
    testing_support::GameHarness game(options);
    EXPECT_TRUE(game.Tap("name:Target"));
    EXPECT_EQ(game.Count("pressed"), 1);
    EXPECT_LT(game.events().front().fields["x"].get<float>(), 540.0f);
    // A selector that finds nothing makes Tap return false and leaves the reason in failure(), so
    // the test can go on and read it.
    EXPECT_FALSE(game.Tap("name:Missing"));
    EXPECT_NE(game.failure().find("found nothing"), std::string::npos);
    game.TiltRight();
    // The event may already have been raised by the time TiltRight returns, so what has been seen
    // is asked first, and only if that fails is more time played.
    EXPECT_TRUE(game.Saw("tilted") || game.WaitFor("tilted", 0.5));
    EXPECT_EQ(engine::DataFolder(), game.dataFolder());
}

TEST(AppHeadless, ScreenshotStepWritesAPng) {
    fs::path png = TempDir() / "shot.png";
    // A picture left by an earlier pass in the same process would let the checks below succeed
    // without anything being written. Removing a file that is not there is no error.
    fs::remove(png);
    RunResult run = RunScript("{\"wait\": 0.1}\n{\"screenshot\": \"" + png.string() + "\"}\n");
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(fs::exists(png));
    EXPECT_GT(fs::file_size(png), 100u);
}

// The path itself is under test, so the cases go to RunScriptFile directly. An empty regular file
// counts as a script with no steps and ends with 0, while a folder, a device and a missing file
// each end with 2.
TEST(AppHeadless, ScriptsThatAreNotRegularFilesAreRefused) {
    fs::path dir = TempDir();
    fs::path empty = dir / "empty.play";
    std::ofstream(empty).close();
    struct Case {
        std::string script;
        int code;
        const char* reason;  // of the script_error event, "" for none
    };
    const std::vector<Case> cases = {
        {dir.string(), 2, "is not a regular file"},
        {"/dev/null", 2, "is not a regular file"},
        {(dir / "missing.play").string(), 2, "cannot read script"},
        {empty.string(), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RunResult run = RunScriptFile(c.script);
        EXPECT_EQ(run.code, c.code);
        // An empty reason marks the case that must succeed, where not a single event may be
        // written.
        if (*c.reason) {
            ASSERT_EQ(run.events, (std::vector<std::string>{"script_error"}));
            std::string reason = nlohmann::json::parse(run.eventsFile)["reason"];
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
            // The message has to name the path, so that someone reading the events can tell which
            // script was meant.
            EXPECT_NE(reason.find(c.script), std::string::npos) << reason;
        } else {
            EXPECT_EQ(run.events, std::vector<std::string>{});
        }
    }
}

TEST(AppHeadless, ARunStreamsItsEventsWithoutKeepingThem) {
    // A minute of game time raising an event every frame, as a long run does.
    RunResult run =
        RunScriptFile("", 60, [] { GameObject::Create("Ticker")->AddComponent<Ticker>(); });
    EXPECT_EQ(run.code, 0);
    // With no script the run lasts until its limit: 60 seconds at 60 frames each make 3600 ticks,
    // and a frame more at the ends does no harm.
    EXPECT_GE(std::count(run.events.begin(), run.events.end(), "tick"), 3600);
    EXPECT_TRUE(GameEvents::All().empty()) << "nothing of the run is kept in memory";
    EXPECT_TRUE(GameEvents::keeping()) << "in-process readers keep theirs after the run";
    // Raising one event after the run tests the keeping in practice and not just through its flag:
    // exactly this one is held, and none of the run's ticks.
    GameEvents::Emit("after");
    EXPECT_EQ(GameEvents::All().size(), 1u);
    // Leaves the shared store empty for the next test.
    GameEvents::Clear();
}

TEST(AppHeadless, SceneLoadsAreReported) {
    fs::path dir = TempDir();
    std::ofstream(dir / "wait.jsonl") << "{\"wait\": 0.2}\n";
    GameEvents::Clear();
    World world;
    AppOptions options;
    options.headless = true;
    options.script = (dir / "wait.jsonl").string();
    options.events = (dir / "scenes.jsonl").string();
    HeadlessHooks hooks;
    // One scene is loaded at once by its index and the next is asked for by name. The script's
    // wait of 0.2 seconds keeps frames coming after the hook, so a load that is carried out later
    // is still part of the run.
    hooks.start = [&world] {
        world.SetBuildList({{"First", [] { GameObject::Create("A"); }},
                            {"Second", [] { GameObject::Create("B"); }}});
        world.LoadSceneNow(0);
        world.LoadScene("Second");
    };
    EXPECT_EQ(RunHeadless(world, options, hooks), 0);
    std::vector<std::string> scenes;
    std::ifstream in(options.events);
    for (std::string line; std::getline(in, line);)
        if (auto e = nlohmann::json::parse(line); e["event"] == "scene")
            scenes.push_back(e["name"].get<std::string>());
    // Both the names and their order count, and a scene reported twice would fail as well.
    EXPECT_EQ(scenes, (std::vector<std::string>{"First", "Second"}));
}

TEST(AppHarness, TapsAButtonAndFindsObjectsByText) {
    testing_support::GameHarness::Options options;
    options.start = [](World&) {
        GameObject* canvas = CreateUiObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* ok = CreateUiObject("OK", canvas->transform());
        RectOf(ok)->SetAnchoredPosition({200, -300});  // off centre, so a wrong point misses
        ok->AddComponent<Image>();
        ok->AddComponent<Button>()->onClick.AddListener([] { GameEvents::Emit("clicked"); });
        GameObject* label = CreateUiObject("Label", ok->transform());
        label->AddComponent<Text>()->SetText("Ready");
    };
    testing_support::GameHarness game(options);
    EXPECT_TRUE(game.Tap("name:OK"));
    // The harness counts from its start and not from the last tap, so the expected number grows
    // from 1 to 2 and then stays at 2 for the tap that misses.
    EXPECT_EQ(game.Count("clicked"), 1);
    EXPECT_TRUE(game.Tap("text:Ready"));  // the label sits on the button
    EXPECT_EQ(game.Count("clicked"), 2);
    // Tapping plain pixels needs no object, so the tap itself succeeds even though it hits
    // nothing; the unchanged count below is what shows the miss.
    EXPECT_TRUE(game.Tap(nlohmann::json::array({100, 100})));  // a corner far from the button
    EXPECT_EQ(game.Count("clicked"), 2);
}

TEST(AppOptions, BadEngineValuesAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // in the message; "" when the line parses
    };
    // The sizes test both ends of the range: 64 and 16384 are accepted, 63 and 16385 are not. A
    // number with eleven digits no longer fits 32 bits and must be refused and not wrap round to a
    // small one. For seconds, "nan" needs a case of its own because it compares false with any
    // bound.
    const std::vector<Case> cases = {
        {{"--max-seconds", "nan"}, "--max-seconds needs a number of seconds >= 0, not 'nan'"},
        {{"--max-seconds", "inf"}, "not 'inf'"},
        {{"--max-seconds", "-infinity"}, "not '-infinity'"},
        {{"--max-seconds", "-1"}, "not '-1'"},
        {{"--max-seconds", "1e400"}, "not '1e400'"},
        {{"--max-seconds", "7200"}, ""},
        {{"--size", "99999999x99999999"}, "each from 64 to 16384 pixels"},
        {{"--size", "16385x960"}, "not '16385x960'"},
        {{"--size", "540x63"}, "each from 64 to 16384"},
        {{"--size", "99999999999x960"}, "each from 64 to 16384"},
        {{"--size", "16384x16384"}, ""},
        {{"--size", "64x64"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        AppOptions options;
        std::string error;
        // An empty expected message stands for success, so the parser must return true exactly
        // then.
        EXPECT_EQ(ParseAppOptions(c.args, options, error), !*c.error);
        // Searching for an empty string succeeds at position 0, so this check also holds for the
        // lines that parse.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
