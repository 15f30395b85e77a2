#include "engine/app/PlayScript.h"

#include <cmath>
#include <limits>
#include <set>
#include <string_view>

#include "engine/app/GameEvents.h"
#include "engine/data/JsonFile.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

using nlohmann::json;

const std::set<std::string> kVerbs = {"wait",    "until", "expect", "tap",   "press",
                                      "release", "drag",  "pinch",  "swipe", "hold",
                                      "touches", "accel", "shake",  "key",   "screenshot"};

constexpr double kDefaultTimeout = 10;
constexpr double kFrameSeconds = 1.0 / 60.0;  // the headless runner's fixed frame time
constexpr float kPinchHalfSpan = 100;         // pixels from the centre to each finger at the start
constexpr float kShakeG = 2.5f;

const std::string kSecondsRange =
    "from 0 to " + std::to_string(static_cast<int>(kMaxScriptSeconds));
const std::string kNumberRange = std::to_string(static_cast<int>(kMaxScriptNumber));

bool IsSelector(const json& v) {
    if (v.is_string()) return !v.get<std::string>().empty();
    return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
}

bool IsSeconds(const json& v) {
    return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= kMaxScriptSeconds;
}

// Every number on the line, so none turns into an infinite float or an overflowing frame count.
bool NumbersInRange(const json& line) {
    std::vector<const json*> open = {&line};
    while (!open.empty()) {
        const json* v = open.back();
        open.pop_back();
        if (v->is_number()) {
            double d = v->get<double>();
            if (!std::isfinite(d) || std::fabs(d) > kMaxScriptNumber) return false;
        } else if (v->is_structured()) {
            for (const json& item : *v) open.push_back(&item);
        }
    }
    return true;
}

// Checks one step's arguments; returns the reason when they do not fit.
std::string CheckArgs(const std::string& verb, const json& o) {
    const json& v = o.at(verb);
    auto number = [&](const char* key, bool required) -> std::string {
        if (!o.contains(key)) return required ? std::string("missing \"") + key + "\"" : "";
        return o.at(key).is_number() && o.at(key).get<double>() >= 0
                   ? ""
                   : std::string("\"") + key + "\" must be a number >= 0";
    };
    auto seconds = [&](const char* key, bool required) -> std::string {
        if (!o.contains(key)) return required ? std::string("missing \"") + key + "\"" : "";
        return IsSeconds(o.at(key))
                   ? ""
                   : std::string("\"") + key + "\" must be seconds " + kSecondsRange;
    };
    if (verb == "wait" || verb == "shake")
        return IsSeconds(v) ? "" : verb + " needs seconds " + kSecondsRange;
    if (verb == "until" || verb == "expect") {
        if (!v.is_string() || v.get<std::string>().empty()) return verb + " needs an event name";
        return seconds("timeout", false);
    }
    if (verb == "tap" || verb == "press" || verb == "release")
        return IsSelector(v) ? "" : verb + " needs a selector: a string or [x, y]";
    if (verb == "drag") {
        if (!IsSelector(v)) return "drag needs a selector";
        if (!o.contains("to") || !IsSelector(o.at("to"))) return "drag needs \"to\": a selector";
        return seconds("duration", false);
    }
    if (verb == "pinch") {
        if (!IsSelector(v)) return "pinch needs a selector";
        if (!o.contains("scale") || !o.at("scale").is_number() || o.at("scale").get<double>() <= 0)
            return "pinch needs \"scale\" > 0";
        return seconds("duration", false);
    }
    if (verb == "swipe") {
        if (!IsSelector(v)) return "swipe needs a selector";
        static const std::set<std::string> dirs = {"left", "right", "up", "down"};
        if (!o.contains("dir") || !o.at("dir").is_string() ||
            !dirs.count(o.at("dir").get<std::string>()))
            return "swipe needs \"dir\": left, right, up or down";
        if (auto r = number("distance", false); !r.empty()) return r;
        return seconds("duration", false);
    }
    if (verb == "hold") return IsSelector(v) ? seconds("duration", true) : "hold needs a selector";
    if (verb == "touches") {
        if (!v.is_array() || v.empty()) return "touches needs a list of [x, y]";
        for (auto& p : v)
            if (!IsSelector(p) || p.is_string()) return "touches needs a list of [x, y]";
        static const std::set<std::string> phases = {"began", "moved", "ended"};
        if (!o.contains("phase") || !o.at("phase").is_string() ||
            !phases.count(o.at("phase").get<std::string>()))
            return "touches needs \"phase\": began, moved or ended";
        return "";
    }
    if (verb == "accel") {
        if (!v.is_array() || v.size() != 3) return "accel needs [x, y, z]";
        for (auto& c : v)
            if (!c.is_number()) return "accel needs [x, y, z]";
        return "";
    }
    if (verb == "key") {
        if (!v.is_string() || KeyFromName(v.get<std::string>()) == KeyCode::None)
            return "unknown key " + v.dump();
        return "";
    }
    if (verb == "screenshot")
        return v.is_string() && !v.get<std::string>().empty() ? "" : "screenshot needs a file name";
    return "unknown step";
}

std::string CheckStep(const std::string& verb, const json& o) {
    std::string why = CheckArgs(verb, o);
    if (why.empty() && !NumbersInRange(o))
        why = "numbers must be finite, from -" + kNumberRange + " to " + kNumberRange;
    return why;
}

Vector2 ToPoint(const json& v) { return {v[0].get<float>(), v[1].get<float>()}; }

// Seconds are at most kMaxScriptSeconds, so the count fits.
int FramesFor(double seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

// One line without its '\n' into `text`, of at most kMaxScriptLineBytes + 1 bytes (the rest of
// a longer line is skipped); false at the end of the text.
bool ReadLine(std::istream& in, std::string& text) {
    text.clear();
    std::streambuf* buf = in ? in.rdbuf() : nullptr;
    if (!buf) return false;
    bool any = false;
    for (;;) {
        int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        if (text.size() <= kMaxScriptLineBytes) text.push_back(static_cast<char>(c));
    }
}

}  // namespace

std::optional<ScriptStep> PlayScriptReader::Next() {
    while (!failed()) {
        if (_line == std::numeric_limits<int>::max()) {
            _error = {_line, "a script has at most " + std::to_string(_line) + " lines"};
            break;
        }
        if (!ReadLine(_in, _text)) break;
        const int line = ++_line;
        if (_text.size() > kMaxScriptLineBytes) {
            _error = {line,
                      "line longer than " + std::to_string(kMaxScriptLineBytes / 1024) + " KB"};
            break;
        }
        // JSON text ends at a NUL: what follows would be dropped unseen.
        if (_text.find('\0') != std::string::npos) {
            _error = {line, "NUL byte in line"};
            break;
        }
        size_t first = _text.find_first_not_of(" \t\r");
        if (first == std::string::npos || _text[first] == '#' || _text.compare(first, 2, "//") == 0)
            continue;
        json o;
        JsonError bad;
        if (!ParseJsonText(_text, o, bad)) {
            // The text is a single line: its column says where.
            const std::string_view firstLine = "at line 1, ";
            std::string why = bad.ToString();
            if (size_t at = why.find(firstLine); at != std::string::npos)
                why.replace(at, firstLine.size(), "at ");
            _error = {line, bad.pointer.empty() ? "not a JSON object: " + why : why};
            break;
        }
        if (!o.is_object()) {
            _error = {line, "not a JSON object"};
            break;
        }
        std::string verb, second;
        for (auto it = o.begin(); it != o.end() && second.empty(); ++it)
            if (kVerbs.count(it.key())) (verb.empty() ? verb : second) = it.key();
        if (!second.empty()) {
            _error = {line, "two steps on one line: " + verb + " and " + second};
            break;
        }
        if (verb.empty()) {
            _error = {line, "no known step in " + _text.substr(first)};
            break;
        }
        if (std::string why = CheckStep(verb, o); !why.empty()) {
            _error = {line, why};
            break;
        }
        return ScriptStep{line, verb, std::move(o)};
    }
    return std::nullopt;
}

bool ParsePlayScript(std::istream& in, std::vector<ScriptStep>& steps, ScriptError& error) {
    PlayScriptReader reader(in);
    while (std::optional<ScriptStep> step = reader.Next()) steps.push_back(std::move(*step));
    if (!reader.failed()) return true;
    error = reader.error();
    return false;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, InputSource& input,
                           SelectorResolver resolve)
    : _steps(std::move(steps)), _input(input), _resolve(std::move(resolve)) {
    Listen();
    NextStep();
}

ScriptPlayer::ScriptPlayer(std::unique_ptr<std::istream> script, InputSource& input,
                           SelectorResolver resolve)
    : _script(std::move(script)), _input(input), _resolve(std::move(resolve)) {
    if (_script) _reader.emplace(*_script);
    Listen();
    NextStep();
}

ScriptPlayer::~ScriptPlayer() { GameEvents::RemoveListener(_listener); }

// The player keeps what it needs of the events itself: the run may keep none.
void ScriptPlayer::Listen() {
    _listener = GameEvents::AddListener([this](const GameEventRecord& e) { _seen.insert(e.name); });
}

bool ScriptPlayer::NextStep() {
    _step.reset();
    _frame = 0;
    if (_reader) {
        _step = _reader->Next();
        if (_reader->failed()) {
            _state = State::Failed;
            _failure = _reader->error();
            return false;
        }
    } else if (_index < _steps.size()) {
        _step = std::move(_steps[_index++]);
    }
    if (!_step) _state = State::Finished;
    return _step.has_value();
}

void ScriptPlayer::Fail(const std::string& reason) {
    _state = State::Failed;
    _failure = {currentLine(), reason};
}

bool ScriptPlayer::Resolve(const json& sel, Vector2& out) {
    if (sel.is_array()) {
        out = ToPoint(sel);
        return true;
    }
    std::string why;
    std::optional<Vector2> p = _resolve ? _resolve(sel, why) : std::nullopt;
    if (!p) {
        Fail("selector " + sel.dump() + " found nothing" + (why.empty() ? "" : ": " + why));
        return false;
    }
    out = *p;
    return true;
}

void ScriptPlayer::BeforeFrame() {
    // Steps that finish at once (sensor settings, a met expectation) let the next one start in
    // the same frame, so a script does not lose frames between steps.
    for (int guard = 0; guard < 1000 && _state == State::Running; ++guard) {
        if (_frame == 0) _stepStart = Time::timeAsDouble();
        bool finished = Advance();
        if (_state != State::Running) return;
        if (!finished) {
            ++_frame;
            return;
        }
        if (!NextStep()) return;
    }
}

bool ScriptPlayer::Advance() {
    const ScriptStep& s = *_step;
    const json& o = s.args;
    const json& v = o.at(s.verb);
    const double elapsed = Time::timeAsDouble() - _stepStart;
    const double duration = o.value("duration", 0.0);

    if (s.verb == "wait") return elapsed >= v.get<double>() - 1e-6;

    if (s.verb == "until" || s.verb == "expect") {
        std::string name = v.get<std::string>();
        if (_seen.count(name)) {
            _seen.clear();
            return true;
        }
        if (elapsed >= o.value("timeout", kDefaultTimeout)) {
            if (s.verb == "expect") Fail("expected event \"" + name + "\" did not come");
            return true;
        }
        return false;
    }

    if (s.verb == "tap") {
        if (_frame == 0) {
            if (!Resolve(v, _from)) return false;
            _input.TouchDown(0, _from);
            return false;
        }
        _input.TouchUp(0);
        return true;
    }
    if (s.verb == "press") {
        // The finger goes down in a frame of its own: a move in the next step must not turn the
        // press into one that began where the move goes.
        if (_frame == 0) {
            if (!Resolve(v, _from)) return false;
            _input.TouchDown(0, _from);
            return false;
        }
        return true;
    }
    if (s.verb == "release") {
        if (_frame == 0) {
            if (!Resolve(v, _to)) return false;
            _input.TouchMove(0, _to);
            return false;
        }
        _input.TouchUp(0);
        return true;
    }
    if (s.verb == "drag" || s.verb == "swipe") {
        int n = FramesFor(duration > 0 ? duration : (s.verb == "drag" ? 0.5 : 0.2));
        if (_frame == 0) {
            if (!Resolve(v, _from)) return false;
            if (s.verb == "drag") {
                if (!Resolve(o.at("to"), _to)) return false;
            } else {
                float d = o.value("distance", 300.0f);
                std::string dir = o.at("dir").get<std::string>();
                Vector2 step = dir == "left"    ? Vector2(-d, 0)
                               : dir == "right" ? Vector2(d, 0)
                               : dir == "up"    ? Vector2(0, d)
                                                : Vector2(0, -d);
                _to = _from + step;
            }
            _input.TouchDown(0, _from);
            return false;
        }
        if (_frame <= n) {
            _input.TouchMove(
                0, Vector2::Lerp(_from, _to, static_cast<float>(_frame) / static_cast<float>(n)));
            return false;
        }
        _input.TouchUp(0);
        return true;
    }
    if (s.verb == "pinch") {
        int n = FramesFor(duration > 0 ? duration : 0.6);
        float scale = o.at("scale").get<float>();
        if (_frame == 0) {
            if (!Resolve(v, _from)) return false;
            _input.TouchDown(0, _from - Vector2(kPinchHalfSpan, 0));
            _input.TouchDown(1, _from + Vector2(kPinchHalfSpan, 0));
            return false;
        }
        if (_frame <= n) {
            float k = static_cast<float>(_frame) / static_cast<float>(n);
            float half = kPinchHalfSpan * Mathf::Lerp(1.0f, scale, k);
            _input.TouchMove(0, _from - Vector2(half, 0));
            _input.TouchMove(1, _from + Vector2(half, 0));
            return false;
        }
        _input.TouchUp(0);
        _input.TouchUp(1);
        return true;
    }
    if (s.verb == "hold") {
        if (_frame == 0) {
            if (!Resolve(v, _from)) return false;
            _input.TouchDown(0, _from);
            return false;
        }
        if (elapsed < duration - 1e-6) return false;
        _input.TouchUp(0);
        return true;
    }
    if (s.verb == "touches") {
        std::string phase = o.at("phase").get<std::string>();
        for (size_t i = 0; i < v.size(); ++i) {
            int id = static_cast<int>(i);
            if (phase == "began")
                _input.TouchDown(id, ToPoint(v[i]));
            else if (phase == "moved")
                _input.TouchMove(id, ToPoint(v[i]));
            else
                _input.TouchUp(id);
        }
        return true;
    }
    if (s.verb == "accel") {
        _accel = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        _input.SetAcceleration(_accel);
        return true;
    }
    if (s.verb == "shake") {
        if (elapsed >= v.get<double>() - 1e-6) {
            _input.SetAcceleration(_accel);
            return true;
        }
        float side = (_frame % 2 == 0) ? kShakeG : -kShakeG;
        _input.SetAcceleration({_accel.x + side, _accel.y + side * 0.5f, _accel.z});
        return false;
    }
    if (s.verb == "key") {
        KeyCode key = KeyFromName(v.get<std::string>());
        if (_frame == 0) {
            _input.KeyDown(key);
            return false;
        }
        _input.KeyUp(key);
        return true;
    }
    if (s.verb == "screenshot") {
        if (!screenshot || !screenshot(v.get<std::string>()))
            Fail("could not write screenshot " + v.dump());
        return true;
    }
    Fail("unknown step " + s.verb);
    return true;
}

}  // namespace engine
