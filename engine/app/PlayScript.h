#pragma once
// Scripted play: JSON lines of inputs and waits that drive a run through the input source, as a
// player's fingers and the phone's sensors would.
//
//   {"wait": 1.5}                                  game seconds
//   {"until": "win", "timeout": 10}                until an event of that name
//   {"expect": "win", "timeout": 5}                the same, failing the run when it does not come
//   {"tap": SEL}  {"press": SEL}  {"release": SEL or null}       "finger": 0..9 (default 0)
//   {"hold": SEL, "duration": 3}
//   {"drag": SEL, "to": SEL, "duration": 0.5}
//   {"stroke": [SEL, SEL, ...], "duration": 0.5}   one finger through the points, in one touch
//   {"swipe": SEL, "dir": "left", "distance": 300, "duration": 0.2}
//   {"pinch": SEL, "scale": 2.0, "duration": 0.6}  fingers 0 and 1
//   {"touches": [SEL, SEL], "phase": "began|moved|ended"}     fingers 0, 1, ...
//   {"touches": {"1": SEL or null}, "phase": "ended"}         fingers by number
//   {"accel": [x, y, z]}   {"shake": 0.5}   {"key": "Escape"}   {"screenshot": "FILE.png"}
//   {"background": 5}      the app is paused that long, then resumed
//   {"network": "offline"} the device's internet goes ("online" brings it back)
//
// A selector SEL is pixels [x, y] from the top-left corner (as a screenshot counts them), a
// string the run's resolver understands, or {"at": SEL, "offset": [dx, dy]} (pixels, dy down)
// with or instead of "world": [dx, dy] (world units through the main camera, dy up). Press,
// touches and the first frame of every gesture feed a frame of their own. A finger that is down
// cannot go down again, nor one that is up lift or move: the run fails at that line. An until or
// expect sees the events raised since the last until or expect that was met (or the start), and
// ends once the frame after its event's frame has run, so what that frame made (a level) has had
// its Start: a tap right after {"until": "level"} reaches the level. PlayScriptHelp() lists it all.
//
// Limits; a line past one is refused with its number:
// - a line is at most kMaxScriptLineBytes (64 KB) long, holds no NUL byte and nests at most
//   kMaxJsonDepth (512) arrays and objects;
// - seconds (wait, shake, timeout, duration) are at most kMaxScriptSeconds (3600), so every
//   frame count fits and no step waits for ever;
// - every number on a line is finite and within ±kMaxScriptNumber (1000000).
//
// Memory: a script is read a line at a time. The headless runner checks the whole file first,
// then reads it again step by step as it plays, so a long script costs no more than a short one.

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"

namespace engine {

inline constexpr size_t kMaxScriptLineBytes = 64 * 1024;
inline constexpr double kMaxScriptSeconds = 3600;
inline constexpr double kMaxScriptNumber = 1e6;
inline constexpr int kMaxScriptFingers = 10;  // fingers are numbered 0 to 9

struct ScriptStep {
    int line = 0;
    std::string verb;
    nlohmann::json args;
};

struct ScriptError {
    int line = 0;
    std::string reason;
};

// Reads a script one step at a time; blank lines and lines starting with '#' or "//" are
// skipped. Line numbers start at 1.
class PlayScriptReader {
public:
    explicit PlayScriptReader(std::istream& in) : _in(in) {}

    // The next step; none at the end of the text or at a bad line (then failed() is true).
    std::optional<ScriptStep> Next();
    bool failed() const { return _error.line > 0; }
    const ScriptError& error() const { return _error; }

private:
    std::istream& _in;
    int _line = 0;
    std::string _text;
    ScriptError _error;
};

// Reads a whole script. Returns false with the first problem.
bool ParsePlayScript(std::istream& in, std::vector<ScriptStep>& steps, ScriptError& error);

// Screen pixels (from the bottom-left, as the input source takes them) as a play script's pixels
// (from the top-left, as a screenshot counts them); the same turn brings them back.
Vector2 ToScriptPixels(Vector2 screenPoint);

// Every step and selector form with an example each, for --help.
std::string PlayScriptHelp();

// Turns a selector into a screen point, or explains why it cannot.
using SelectorResolver =
    std::function<std::optional<Vector2>(const nlohmann::json& selector, std::string& why)>;

class ScriptPlayer {
public:
    enum class State { Running, Finished, Failed };

    ScriptPlayer(std::vector<ScriptStep> steps, InputSource& input, SelectorResolver resolve);
    // Reads the steps from `script` as it plays them; a bad line fails the run there.
    ScriptPlayer(std::unique_ptr<std::istream> script, InputSource& input,
                 SelectorResolver resolve);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Saves a screenshot; returns false when it could not.
    std::function<bool(const std::string& file)> screenshot;
    // Whether an active object matches a selector (false with why); the `see` step asks it.
    std::function<bool(const std::string& selector, std::string& why)> see;

    // Feeds what the coming frame should see. Call once before each frame.
    void BeforeFrame();

    State state() const { return _state; }
    // Why the run failed (expectation or a selector that found nothing).
    const ScriptError& failure() const { return _failure; }
    int currentLine() const { return _step ? _step->line : 0; }

private:
    void Listen();
    bool NextStep();  // false when there is none: the script finished or failed
    bool Advance();   // true when the current step is finished
    void Fail(const std::string& reason);
    bool Resolve(const nlohmann::json& sel, Vector2& out);
    // False (the run failed, naming the finger) when the finger is not as the step needs it.
    bool FingerFree(int finger);
    bool FingerDown(int finger);
    void Down(int finger, Vector2 at);
    void Up(int finger);

    std::vector<ScriptStep> _steps;
    size_t _index = 0;                      // of the next step in _steps
    std::unique_ptr<std::istream> _script;  // or the steps come from here
    std::optional<PlayScriptReader> _reader;
    std::optional<ScriptStep> _step;  // the one playing
    InputSource& _input;
    SelectorResolver _resolve;
    int _listener = 0;
    // Names of the events since the last until or expect was met, with the frame of the first.
    std::map<std::string, int> _seen;
    int _frame = 0;         // frames spent in the current step
    double _stepStart = 0;  // game time when the current step began
    Vector2 _from{}, _to{};
    std::vector<Vector2> _path;    // a stroke's points
    std::vector<int> _pathFrames;  // the frame each point after the first is reached on
    std::set<int> _down;           // fingers this run holds on the screen
    Vector3 _accel{0, 0, -1};
    State _state = State::Running;
    ScriptError _failure;
};

}  // namespace engine
