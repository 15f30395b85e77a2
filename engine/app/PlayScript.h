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
// A selector SEL is screen pixels [x, y] or a string the run's resolver understands.

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"

namespace engine {

struct ScriptStep {
    int line = 0;
    std::string verb;
    nlohmann::json args;
};

struct ScriptError {
    int line = 0;
    std::string reason;
};

// Reads a whole script; blank lines and lines starting with '#' or "//" are skipped.
// Returns false with the first problem (line numbers start at 1).
bool ParsePlayScript(std::istream& in, std::vector<ScriptStep>& steps, ScriptError& error);

// Turns a selector into a screen point, or explains why it cannot.
using SelectorResolver =
    std::function<std::optional<Vector2>(const nlohmann::json& selector, std::string& why)>;

class ScriptPlayer {
public:
    enum class State { Running, Finished, Failed };

    ScriptPlayer(std::vector<ScriptStep> steps, InputSource& input, SelectorResolver resolve);

    // Saves a screenshot; returns false when it could not.
    std::function<bool(const std::string& file)> screenshot;

    // Feeds what the coming frame should see. Call once before each frame.
    void BeforeFrame();

    State state() const { return _state; }
    // Why the run failed (expectation or a selector that found nothing).
    const ScriptError& failure() const { return _failure; }
    int currentLine() const;

private:
    struct Active;
    bool Advance();  // true when the current step is finished
    void Fail(const std::string& reason);
    bool Resolve(const nlohmann::json& sel, Vector2& out);
    bool SawEventSince(const std::string& name) const;

    std::vector<ScriptStep> _steps;
    InputSource& _input;
    SelectorResolver _resolve;
    size_t _index = 0;
    int _frame = 0;         // frames spent in the current step
    double _stepStart = 0;  // game time when the current step began
    size_t _eventMark = 0;  // events seen before the current step
    Vector2 _from{}, _to{};
    Vector3 _accel{0, 0, -1};
    State _state = State::Running;
    ScriptError _failure;
};

}  // namespace engine
