#pragma once
// Scripted play: JSON lines of inputs and waits that drive a run through the input source, as a
// player's fingers and the phone's sensors would.
//
//   {"wait": 1.5}                                  game seconds
//   {"until": "win", "timeout": 10}                until an event of that name
//   {"expect": "win", "timeout": 5}                the same, failing the run when it does not come
//   {"tap": SEL}  {"press": SEL}  {"release": SEL}
//   {"drag": SEL, "to": SEL, "duration": 0.5}
//   {"pinch": SEL, "scale": 2.0, "duration": 0.6}
//   {"swipe": SEL, "dir": "left", "distance": 300, "duration": 0.2}
//   {"hold": SEL, "duration": 3}
//   {"touches": [[x, y], [x, y]], "phase": "began|moved|ended"}
//   {"accel": [x, y, z]}   {"shake": 0.5}   {"key": "Escape"}   {"screenshot": "FILE.png"}
//
// A selector SEL is screen pixels [x, y] or a string the run's resolver understands. An until or
// expect sees the events raised since the last until or expect that was met (or the start).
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

    std::vector<ScriptStep> _steps;
    size_t _index = 0;                      // of the next step in _steps
    std::unique_ptr<std::istream> _script;  // or the steps come from here
    std::optional<PlayScriptReader> _reader;
    std::optional<ScriptStep> _step;  // the one playing
    InputSource& _input;
    SelectorResolver _resolve;
    int _listener = 0;
    std::set<std::string> _seen;  // names of the events since the last until or expect was met
    int _frame = 0;               // frames spent in the current step
    double _stepStart = 0;        // game time when the current step began
    Vector2 _from{}, _to{};
    Vector3 _accel{0, 0, -1};
    State _state = State::Running;
    ScriptError _failure;
};

}  // namespace engine
