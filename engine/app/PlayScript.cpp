/*
 * Reads a play script of one JSON step a line and plays it as touches, keys, sensor values and
 * device changes, a frame at a time. PlayScriptReader::Next passes each line through CheckStep
 * before handing it on, and Advance counts on that when it reads the arguments. ScriptPlayer takes
 * its steps from a list or straight from a stream; each BeforeFrame call runs Advance until a step
 * needs another frame. _frame, _stepStart and _down carry the step's progress and the fingers held
 * from one call to the next. The first failure stops the player.
 */
#include "engine/app/PlayScript.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string_view>

#include "engine/app/GameEvents.h"
#include "engine/app/GameTimeClock.h"
#include "engine/core/World.h"
#include "engine/data/JsonFile.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

using nlohmann::json;

// A line's step is the one key found in this set, so argument names such as "to" or "scale" must
// stay out of it. A new verb also needs a branch in CheckArgs and one in Advance, which otherwise
// both end in "unknown step".
const std::set<std::string> kVerbs = {"wait",       "until",      "expect",  "tap",   "press",
                                      "release",    "drag",       "stroke",  "pinch", "swipe",
                                      "hold",       "touches",    "accel",   "shake", "key",
                                      "screenshot", "background", "network", "clock", "see"};

// Seconds an until or expect step waits when it names no timeout.
constexpr double kDefaultTimeout = 10;
// Gesture lengths become frame counts with this value, while wait, hold, shake and background
// compare against elapsed game time.
constexpr double kFrameSeconds = 1.0 / 60.0;  // the headless runner's fixed frame time
constexpr float kPinchHalfSpan = 100;         // pixels from the centre to each finger at the start
// Swing in g along x; y gets half of it, 1.25.
constexpr float kShakeG = 2.5f;

const std::string kSecondsRange =
    "from 0 to " + std::to_string(static_cast<int>(kMaxScriptSeconds));
const std::string kNumberRange = std::to_string(static_cast<int>(kMaxScriptNumber));

// Only the shape is checked here; the size of the numbers is left to NumbersInRange.
bool IsPixels(const json& v) {
    return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
}

// Pixels [x, y], a selector string, or {"at": one of those, "offset": [dx, dy], "world":
// [dx, dy]}.
bool IsSelector(const json& v) {
    // Strings are not looked up here, so a selector that matches nothing passes the check and
    // fails only when its step is played.
    if (v.is_string()) return !v.get<std::string>().empty();
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "at" && it.key() != "offset" && it.key() != "world") return false;
        // "at" may not be an object itself, which keeps the recursion here and in
        // ScriptPlayer::Resolve one level deep.
        if (!v.contains("at") || v.at("at").is_object() || !IsSelector(v.at("at"))) return false;
        return (!v.contains("offset") || IsPixels(v.at("offset"))) &&
               (!v.contains("world") || IsPixels(v.at("world")));
    }
    return IsPixels(v);
}

const std::string kSelectorForms =
    "a selector: \"name:X\", \"tag:X\", \"type:T\", \"text:X\", a path, [x, y] or "
    "{\"at\": ..., \"offset\": [dx, dy], \"world\": [dx, dy]}";

const std::string kFingerRange = "from 0 to " + std::to_string(kMaxScriptFingers - 1);

// A number written 1.0 is a float to the JSON library and is refused, even though its value is
// whole.
bool IsFinger(const json& v) {
    return v.is_number_integer() && v.get<long long>() >= 0 &&
           v.get<long long>() < kMaxScriptFingers;
}

// A finger named by a key of a touches object: "0" to "9".
std::optional<int> FingerFromKey(const std::string& key) {
    // At most two digits get through, so std::stoi below cannot overflow or throw.
    if (key.empty() || key.size() > 2 || key.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    int n = std::stoi(key);
    // A leading zero is refused so that "1" and "01" cannot both name finger 1 in one object.
    if (n >= kMaxScriptFingers || (key.size() > 1 && key[0] == '0')) return std::nullopt;
    return n;
}

// Both ends count: 0 passes, and so does kMaxScriptSeconds itself.
bool IsSeconds(const json& v) {
    return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= kMaxScriptSeconds;
}

// Every number on the line, so none turns into an infinite float or an overflowing frame count.
bool NumbersInRange(const json& line) {
    // An explicit stack walks nested arrays and objects without recursion, so deep nesting costs
    // heap and not call stack. Keys that no step uses are checked too.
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
    // The key is there, because Next took the verb from this same object. An empty string returned
    // means that the step fits.
    const json& v = o.at(verb);
    // An optional key that is absent passes in both helpers; Advance then supplies the default.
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
    if (o.contains("finger")) {
        // Pinch and touches choose their own fingers, so a "finger" beside them is refused and not
        // silently dropped.
        static const std::set<std::string> fingered = {"tap",  "press", "release", "hold",
                                                       "drag", "swipe", "stroke"};
        if (!fingered.count(verb)) return verb + " takes no \"finger\"";
        if (!IsFinger(o.at("finger")))
            return "unknown finger " + o.at("finger").dump() + ": fingers are numbered " +
                   kFingerRange;
    }
    if (verb == "tap" || verb == "press")
        return IsSelector(v) ? "" : verb + " needs " + kSelectorForms;
    if (verb == "release")
        return v.is_null() || IsSelector(v)
                   ? ""
                   : "release needs null (where the finger is) or " + kSelectorForms;
    if (verb == "drag") {
        if (!IsSelector(v)) return "drag needs " + kSelectorForms;
        if (!o.contains("to") || !IsSelector(o.at("to")))
            return "drag needs \"to\": " + kSelectorForms;
        return seconds("duration", false);
    }
    if (verb == "stroke") {
        // [540, 960] is a list of two items but reads as one pixel point, so it is refused as a
        // stroke; [[540, 960], [540, 300]] passes.
        if (!v.is_array() || v.size() < 2 || IsPixels(v))
            return "stroke needs a list of at least two points";
        for (size_t i = 0; i < v.size(); ++i)
            if (!IsSelector(v[i]))
                return "stroke point " + std::to_string(i + 1) + " is not " + kSelectorForms;
        return seconds("duration", false);
    }
    if (verb == "pinch") {
        if (!IsSelector(v)) return "pinch needs " + kSelectorForms;
        // A scale of 0 would end with both fingers on the centre, and a negative one would make
        // them cross.
        if (!o.contains("scale") || !o.at("scale").is_number() || o.at("scale").get<double>() <= 0)
            return "pinch needs \"scale\" > 0";
        return seconds("duration", false);
    }
    if (verb == "swipe") {
        if (!IsSelector(v)) return "swipe needs " + kSelectorForms;
        static const std::set<std::string> dirs = {"left", "right", "up", "down"};
        if (!o.contains("dir") || !o.at("dir").is_string() ||
            !dirs.count(o.at("dir").get<std::string>()))
            return "swipe needs \"dir\": left, right, up or down";
        if (auto r = number("distance", false); !r.empty()) return r;
        return seconds("duration", false);
    }
    if (verb == "hold")
        return IsSelector(v) ? seconds("duration", true) : "hold needs " + kSelectorForms;
    if (verb == "touches") {
        static const std::set<std::string> phases = {"began", "moved", "ended"};
        if (!o.contains("phase") || !o.at("phase").is_string() ||
            !phases.count(o.at("phase").get<std::string>()))
            return "touches needs \"phase\": began, moved or ended";
        // Ended lifts the fingers where they are: their points may be null.
        const bool ended = o.at("phase") == "ended";
        auto point = [&](const json& p) { return (ended && p.is_null()) || IsSelector(p); };
        const std::string needs =
            "touches needs a list of points (fingers 0, 1, ...) or an object of fingers, "
            "{\"1\": point}";
        if (v.is_array()) {
            // A bare [x, y] is a single point without its list; taken as a list, it would be two
            // fingers with a number each.
            if (v.empty() || IsPixels(v)) return needs;
            if (v.size() > static_cast<size_t>(kMaxScriptFingers))
                return "touches has at most " + std::to_string(kMaxScriptFingers) + " fingers";
            for (auto& p : v)
                if (!point(p)) return needs + "; each point " + kSelectorForms;
            return "";
        }
        if (!v.is_object() || v.empty()) return needs;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!FingerFromKey(it.key()))
                return "unknown finger \"" + it.key() + "\": fingers are numbered " + kFingerRange;
            if (!point(it.value())) return needs + "; each point " + kSelectorForms;
        }
        return "";
    }
    if (verb == "accel") {
        if (!v.is_array() || v.size() != 3) return "accel needs [x, y, z]";
        for (auto& c : v)
            if (!c.is_number()) return "accel needs [x, y, z]";
        return "";
    }
    if (verb == "key") {
        // The name is looked up while reading, so a misspelt key is reported with its line before
        // the step is played.
        if (!v.is_string() || KeyFromName(v.get<std::string>()) == KeyCode::None)
            return "unknown key " + v.dump();
        return "";
    }
    if (verb == "screenshot")
        return v.is_string() && !v.get<std::string>().empty() ? "" : "screenshot needs a file name";
    if (verb == "background")
        return IsSeconds(v) ? "" : "background needs seconds " + kSecondsRange;
    if (verb == "network")
        return v == "offline" || v == "online" ? "" : "network needs \"offline\" or \"online\"";
    if (verb == "clock") {
        DateTime at;
        return v.is_string() && DateTime::TryParse(v.get<std::string>(), at)
                   ? ""
                   : "clock needs a local time yyyy-MM-ddTHH:mm:ss that is a real date";
    }
    if (verb == "see")
        return v.is_string() && !v.get<std::string>().empty()
                   ? ""
                   : "see needs a selector (a path, name:, tag:, type: or text:)";
    return "unknown step";
}

// Runs the verb's own check first, so its specific reason wins over the general one about number
// size. NumbersInRange covers what CheckArgs leaves open, such as a coordinate or an offset too
// large for a float.
std::string CheckStep(const std::string& verb, const json& o) {
    std::string why = CheckArgs(verb, o);
    if (why.empty() && !NumbersInRange(o))
        why = "numbers must be finite, from -" + kNumberRange + " to " + kNumberRange;
    return why;
}

// The y is passed on as written; callers flip it where it counts down.
Vector2 ToPoint(const json& v) { return {v[0].get<float>(), v[1].get<float>()}; }

// The fingers of a touches step with their points, in finger order.
std::vector<std::pair<int, const json*>> TouchList(const json& v) {
    // The pointers lead into v, so the list is valid only as long as v is.
    std::vector<std::pair<int, const json*>> out;
    if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) out.emplace_back(static_cast<int>(i), &v[i]);
    } else {
        // The dereference relies on CheckArgs, which refuses an object with a key that
        // FingerFromKey rejects.
        for (auto it = v.begin(); it != v.end(); ++it)
            out.emplace_back(*FingerFromKey(it.key()), &it.value());
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    return out;
}

// Seconds are at most kMaxScriptSeconds, so the count fits.
int FramesFor(double seconds) {
    // 0.5 s gives 30 frames. 0 s, or anything under half a frame, still gives 1, so callers can
    // divide by the count.
    return std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

// The frame on which a stroke reaches each of its points after the first: frames shared by
// length, at least one a segment, so the finger passes through every point exactly.
std::vector<int> StrokeFrames(const std::vector<Vector2>& path, int frames) {
    const size_t segments = path.size() - 1;
    float total = 0;
    for (size_t i = 0; i < segments; ++i) total += Vector2::Distance(path[i], path[i + 1]);
    // A stroke with more segments than frames is stretched: 5 segments asked to fit into 3 frames
    // take 5.
    frames = std::max(frames, static_cast<int>(segments));
    std::vector<int> ends(segments);
    float walked = 0;
    for (size_t i = 0; i < segments; ++i) {
        // Segments of 100 and 300 pixels in 40 frames have shares of 0.25 and 1, which gives the
        // ends {10, 40}. When all points coincide the total is 0, and the frames are split evenly
        // by index instead.
        walked += Vector2::Distance(path[i], path[i + 1]);
        const float share =
            total > 0 ? walked / total : static_cast<float>(i + 1) / static_cast<float>(segments);
        // Each end lies at least one frame after the one before, which Advance needs when it
        // divides by the length of a segment. Together with the room left below, earliest never
        // passes latest, as std::clamp requires.
        const int earliest = (i == 0 ? 0 : ends[i - 1]) + 1;
        // Room is left for one frame a segment still to come.
        const int latest = frames - static_cast<int>(segments - 1 - i);
        ends[i] = std::clamp(static_cast<int>(std::lround(share * static_cast<float>(frames))),
                             earliest, latest);
    }
    return ends;
}

// One line without its '\n' into `text`, of at most kMaxScriptLineBytes + 1 bytes (the rest of
// a longer line is skipped); false at the end of the text.
bool ReadLine(std::istream& in, std::string& text) {
    text.clear();
    std::streambuf* buf = in ? in.rdbuf() : nullptr;
    if (!buf) return false;
    // Tells a last line without '\n', which is still returned, from the end of the text, so a file
    // that ends in '\n' yields no extra empty line.
    bool any = false;
    for (;;) {
        int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        // The one byte kept past the limit is how Next sees that the line was too long, while the
        // memory used stays bounded.
        if (text.size() <= kMaxScriptLineBytes) text.push_back(static_cast<char>(c));
    }
}

}  // namespace

// Returns the next checked step, passing over blank lines and comments. Nothing comes back both at
// the end of the script and on an error, so a caller must ask failed() to tell them apart. An
// error stays set, and the loop condition then keeps later calls from reading on.
std::optional<ScriptStep> PlayScriptReader::Next() {
    while (!failed()) {
        // Stops before ++_line would overflow.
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
        // '\r' counts as blank, so an empty line in a file with CRLF endings is skipped and not
        // parsed as JSON.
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
        // The scan stops at the second verb. The keys come in sorted order and not as written, so
        // a line with "tap" and then "drag" is reported as "drag and tap".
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

// Reads the whole script ahead, so an error in the last line is known before anything is played.
// Steps are appended to the vector, and after a failure it still holds those read before the bad
// line.
bool ParsePlayScript(std::istream& in, std::vector<ScriptStep>& steps, ScriptError& error) {
    PlayScriptReader reader(in);
    while (std::optional<ScriptStep> step = reader.Next()) steps.push_back(std::move(*step));
    if (!reader.failed()) return true;
    error = reader.error();
    return false;
}

// Turns a y that counts down from the top into one that counts up from the bottom: on a screen
// 1920 high, (540, 100) becomes (540, 1820). Applying it twice gives the first point back.
Vector2 ToScriptPixels(Vector2 p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }

// The examples mirror what CheckArgs accepts and Advance does, so a change to either belongs here
// too.
std::string PlayScriptHelp() {
    // One example a line: the step, then what it does in a column of its own.
    auto line = [](const std::string& step, const std::string& what) {
        // Descriptions start after 46 characters: the wait example takes 15 with its indent and
        // gets 31 spaces. From 44 up, fewer than three spaces would be left, so the description
        // moves to a line of its own.
        std::string out = "  " + step;
        if (what.empty()) return out + "\n";
        if (out.size() >= 44) return out + "\n" + std::string(46, ' ') + what + "\n";
        return out + std::string(46 - out.size(), ' ') + what + "\n";
    };
    std::string t =
        "play script (--script FILE): one JSON object a line; lines starting with # "
        "or // are comments\n";
    t += line(R"({"wait": 1.5})", "game seconds");
    t += line(R"({"until": "level", "timeout": 10})",
              "until that event, and the whole frame after the one it came in");
    t +=
        line(R"({"expect": "win", "timeout": 5})", "the same; the run fails when it does not come");
    t += line(R"({"tap": "name:OK"})", "a finger down, up in the next frame");
    t += line(R"({"press": [540, 960], "finger": 1})", "a finger down, in a frame of its own");
    t += line(R"({"release": null, "finger": 1})",
              "it lifts where it is (a selector: moved there first)");
    t += line(R"({"hold": "tag:Bell", "duration": 3})", "down, up after the duration");
    t += line(R"({"drag": "Items/Key", "to": "name:Lock", "duration": 0.5})", "");
    t += line(
        R"({"stroke": ["name:A", {"at": "name:A", "offset": [200, 0]}, [540, 300]], "duration": 0.6})",
        "one finger down at the first point, through the rest, up at the last");
    t += line(R"({"swipe": "name:Card", "dir": "left", "distance": 300, "duration": 0.2})",
              "dir left, right, up or down");
    t += line(R"({"pinch": [540, 960], "scale": 2, "duration": 0.6})",
              "fingers 0 and 1 apart (scale > 1) or together");
    t += line(R"({"touches": [[300, 900], "name:B"], "phase": "began"})",
              "fingers 0, 1, ... began, moved or ended, in a frame of their own");
    t += line(R"({"touches": {"1": null}, "phase": "ended"})",
              "fingers by number: finger 1 lifts, finger 0 stays down");
    t += line(R"({"accel": [0.9, 0, -0.3]})", "tilt in g: x right, y up, z out of the screen");
    t += line(R"({"shake": 0.5})", "shakes the phone for that long");
    t += line(R"({"key": "Escape"})", "a key down and up (Escape is the back key)");
    t += line(R"({"screenshot": "shot.png"})", "the last frame as a PNG");
    t += line(R"({"background": 5})", "the app goes to the background and returns after that long");
    t += line(R"({"network": "offline"})", "the device loses (\"online\": regains) its internet");
    t += line(R"({"clock": "2026-12-28T23:59:58"})",
              "the device clock reads that local time now, and moves on with game time");
    t += line(R"({"see": "name:BtnRate"})", "fails unless an active object matches");
    t += "  \"finger\" (0 to 9, default 0) goes with tap, press, release, hold, drag, swipe and "
         "stroke;\n  a finger that is down cannot go down again, nor one that is up lift.\n";
    t += "selectors (tap, press, release, hold, drag and its \"to\", stroke, swipe, pinch, "
         "touches):\n";
    t += line(R"([540, 960])", "pixels from the top-left corner, as in a screenshot");
    t += line(R"("Foods/Apple")", "a path under the level (else from a scene root)");
    t += line(R"("name:Apple")", "the first active object of that name, the level's first");
    t += line(R"("tag:ObjWiner")", "the first active object with that tag");
    t +=
        line(R"("type:Level12.GamePlay")", "the first active object with a component of that type");
    t += line(R"("text:OK")", "the first active object whose text reads OK");
    t += line(R"({"at": "name:Apple", "offset": [0, -40]})",
              "40 pixels above the apple: offsets count down, as pixels do");
    t += line(R"({"at": "Cover/P1", "world": [0, -1.5]})",
              "1.5 world units below the point, through the main camera (y counts up)");
    return t;
}

// Plays steps that are already parsed; they must meet the rules of CheckStep, since Advance does
// not test them again. The first step is loaded here, but no input is sent before BeforeFrame. An
// empty list is Finished at once.
ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, InputSource& input,
                           SelectorResolver resolve)
    : _steps(std::move(steps)), _input(input), _resolve(std::move(resolve)) {
    Listen();
    NextStep();
}

// Reads each line only when its step is due, so a bad line fails the run after the steps before it
// have played. The player owns the stream because _reader goes on reading from it. A null stream
// leaves neither reader nor steps and ends as Finished.
ScriptPlayer::ScriptPlayer(std::unique_ptr<std::istream> script, InputSource& input,
                           SelectorResolver resolve)
    : _script(std::move(script)), _input(input), _resolve(std::move(resolve)) {
    if (_script) _reader.emplace(*_script);
    Listen();
    NextStep();
}

// The listener captured this, so it has to be removed before the player is gone.
ScriptPlayer::~ScriptPlayer() { GameEvents::RemoveListener(_listener); }

// The player keeps what it needs of the events itself: the run may keep none.
void ScriptPlayer::Listen() {
    // A name that is already recorded keeps its first frame number until an until or expect step
    // clears the record.
    _listener = GameEvents::AddListener(
        [this](const GameEventRecord& e) { _seen.emplace(e.name, Time::frameCount()); });
    // Fingers an earlier script left down count as down: a test may play a line at a time.
    for (int i = 0; i < Input::touchCount(); ++i)
        if (const Touch& t = Input::GetTouch(i); !t.ended()) _down.insert(t.fingerId);
}

// Loads the next step and returns false when there is none, with _state telling the end of the
// script from a failure. Setting _frame to 0 is what makes Advance take the opening branch of the
// new step.
bool ScriptPlayer::NextStep() {
    _step.reset();
    _frame = 0;
    if (_reader) {
        _step = _reader->Next();
        if (_reader->failed()) {
            // The reader's error is taken as it is, with the line it names, because _step is empty
            // at this point.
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

// Only records the failure: the caller still has to return, and BeforeFrame looks at _state before
// it uses the result of Advance.
void ScriptPlayer::Fail(const std::string& reason) {
    _state = State::Failed;
    _failure = {currentLine(), reason};
}

// Turns a selector into a screen point whose y counts up, or calls Fail and returns false. For an
// object the point of "at" is found first, then the pixel offset is added, then the world offset,
// whatever their order in the JSON. Gestures call it in their first frame only, so they do not
// follow a target that moves later.
bool ScriptPlayer::Resolve(const json& sel, Vector2& out) {
    if (sel.is_array()) {
        out = ToScriptPixels(ToPoint(sel));
        return true;
    }
    if (sel.is_object()) {
        if (!Resolve(sel.at("at"), out)) return false;
        if (sel.contains("offset")) {
            Vector2 d = ToPoint(sel.at("offset"));
            out += Vector2(d.x, -d.y);  // the offset's y goes down, as script pixels do
        }
        if (sel.contains("world")) {
            Camera* cam = Camera::main();
            if (!cam) {
                Fail("selector " + sel.dump() + ": a world offset needs a camera");
                return false;
            }
            const Vector2 d = ToPoint(sel.at("world"));
            // The shift is made in world space and projected back, so its length in pixels depends
            // on the camera. The depth from the first conversion is kept for the second.
            const Vector3 w = cam->ScreenToWorldPoint({out.x, out.y, 0});
            const Vector3 s = cam->WorldToScreenPoint({w.x + d.x, w.y + d.y, w.z});
            out = Vector2(s.x, s.y);
        }
        return true;
    }
    std::string why;
    // Without a resolver a string selector finds nothing and fails the run, while pixel points
    // still work.
    std::optional<Vector2> p = _resolve ? _resolve(sel, why) : std::nullopt;
    if (!p) {
        Fail("selector " + sel.dump() + " found nothing" + (why.empty() ? "" : ": " + why));
        return false;
    }
    out = *p;
    return true;
}

// Fails the run itself when the finger is held, so a caller only has to return.
bool ScriptPlayer::FingerFree(int finger) {
    if (!_down.count(finger)) return true;
    Fail("finger " + std::to_string(finger) + " is already down");
    return false;
}

// The opposite check, for steps that move or lift a finger which must have gone down earlier,
// perhaps in a previous step.
bool ScriptPlayer::FingerDown(int finger) {
    if (_down.count(finger)) return true;
    Fail("finger " + std::to_string(finger) + " is not down");
    return false;
}

// Down and Up are the only places that send a finger down or lift it, which keeps _down in step
// with what the input was told. A new gesture should go through them too; moves do not change
// _down.
void ScriptPlayer::Down(int finger, Vector2 at) {
    _down.insert(finger);
    _input.TouchDown(finger, at);
}

void ScriptPlayer::Up(int finger) {
    _down.erase(finger);
    _input.TouchUp(finger);
}

// Call it once a frame, before the frame reads its input. The cap of 1000 bounds the work of one
// call: a longer run of steps that finish at once goes on in the next call.
void ScriptPlayer::BeforeFrame() {
    // Steps that finish at once (sensor settings, a met expectation) let the next one start in
    // the same frame, so a script does not lose frames between steps.
    for (int guard = 0; guard < 1000 && _state == State::Running; ++guard) {
        // The step's clock starts when it first runs and not when it was loaded, which for the
        // first step happens in the constructor.
        if (_frame == 0) _stepStart = Time::timeAsDouble();
        bool finished = Advance();
        // This test comes before the result is used, because a failing step may return either true
        // or false.
        if (_state != State::Running) return;
        if (!finished) {
            ++_frame;
            return;
        }
        if (!NextStep()) return;
    }
}

// Does one frame's share of the current step and returns true once the step is over. _frame is 0
// on the first call and grows by one after each unfinished call. The next step starts in the same
// frame in which this one ends, so the lift of a tap and the first input of the step after it
// share a frame.
bool ScriptPlayer::Advance() {
    const ScriptStep& s = *_step;
    const json& o = s.args;
    const json& v = o.at(s.verb);
    const double elapsed = Time::timeAsDouble() - _stepStart;
    // An absent duration reads as 0, which the drag, swipe, stroke and pinch branches replace with
    // their own default.
    const double duration = o.value("duration", 0.0);
    const int finger = o.value("finger", 0);

    // The 1e-6 absorbs rounding in summed frame times, so that a wait of 0.5 s ends after 30
    // frames of 1/60 s and does not cost a 31st.
    if (s.verb == "wait") return elapsed >= v.get<double>() - 1e-6;

    if (s.verb == "until" || s.verb == "expect") {
        std::string name = v.get<std::string>();
        const double timeout = o.value("timeout", kDefaultTimeout);
        // Objects made in the event's frame (a level's, say) get their Start and first update
        // in the next one, before which a touch would aim at where they stood unplaced: the step
        // ends once that frame has run.
        if (auto it = _seen.find(name);
            it != _seen.end() && (Time::frameCount() > it->second || elapsed >= timeout)) {
            // Every recorded event is dropped, not just this one, so another step waiting for the
            // same name needs it to come again. Events that came during earlier steps, since the
            // last clearing, do count for this one.
            _seen.clear();
            return true;
        }
        if (elapsed >= timeout) {
            // Only expect fails when the event stays away; after an until the script simply goes
            // on.
            if (s.verb == "expect") Fail("expected event \"" + name + "\" did not come");
            return true;
        }
        return false;
    }

    if (s.verb == "tap") {
        if (_frame == 0) {
            // Whichever of the two checks returns false has already called Fail, so this return
            // ends the run and does not wait for another frame. Because they come first, a failure
            // leaves the finger up.
            if (!FingerFree(finger) || !Resolve(v, _from)) return false;
            Down(finger, _from);
            return false;
        }
        Up(finger);
        return true;
    }
    if (s.verb == "press") {
        // The finger goes down in a frame of its own: a move in the next step must not turn the
        // press into one that began where the move goes.
        if (_frame == 0) {
            if (!FingerFree(finger) || !Resolve(v, _from)) return false;
            Down(finger, _from);
            return false;
        }
        return true;
    }
    if (s.verb == "release") {
        if (_frame == 0) {
            if (!FingerDown(finger)) return false;
            if (!v.is_null()) {
                if (!Resolve(v, _to)) return false;
                // The move is sent a frame before the lift, so the two do not reach the input
                // together.
                _input.TouchMove(finger, _to);
            }
            return false;
        }
        Up(finger);
        return true;
    }
    if (s.verb == "drag" || s.verb == "swipe") {
        // A drag of the default 0.5 s has n = 30: down on frame 0, moves on frames 1 to 30, the
        // last of them at the full distance, and up on frame 31. An explicit duration of 0 also
        // gets the default.
        int n = FramesFor(duration > 0 ? duration : (s.verb == "drag" ? 0.5 : 0.2));
        if (_frame == 0) {
            if (!FingerFree(finger) || !Resolve(v, _from)) return false;
            if (s.verb == "drag") {
                // The far end is found before the finger goes down, so a failure here leaves no
                // finger held.
                if (!Resolve(o.at("to"), _to)) return false;
            } else {
                float d = o.value("distance", 300.0f);
                std::string dir = o.at("dir").get<std::string>();
                // Resolved points count y upwards, so "up" adds to y, unlike an offset written in
                // a script.
                Vector2 step = dir == "left"    ? Vector2(-d, 0)
                               : dir == "right" ? Vector2(d, 0)
                               : dir == "up"    ? Vector2(0, d)
                                                : Vector2(0, -d);
                _to = _from + step;
            }
            Down(finger, _from);
            return false;
        }
        if (_frame <= n) {
            _input.TouchMove(
                finger,
                Vector2::Lerp(_from, _to, static_cast<float>(_frame) / static_cast<float>(n)));
            return false;
        }
        Up(finger);
        return true;
    }
    if (s.verb == "stroke") {
        if (_frame == 0) {
            if (!FingerFree(finger)) return false;
            // Every point is found before the finger goes down: a point on the object being
            // moved must not run ahead of the finger.
            _path.clear();
            for (const json& p : v) {
                Vector2 at;
                if (!Resolve(p, at)) return false;
                _path.push_back(at);
            }
            // Computed once, while _frame is 0; the later frames only look up their segment in
            // this list.
            _pathFrames = StrokeFrames(_path, FramesFor(duration > 0 ? duration : 0.5));
            Down(finger, _path.front());
            return false;
        }
        if (_frame <= _pathFrames.back()) {
            // The segment this frame is on, and how far along it.
            size_t seg = 0;
            while (_pathFrames[seg] < _frame) ++seg;
            // With the ends {10, 40}, frame 25 lies in segment 1, which began at 10, so k = 15 /
            // 30 = 0.5. The search above stays in range because _frame is at most the last end,
            // and the divisor is at least 1 because the ends rise strictly.
            const int begin = seg == 0 ? 0 : _pathFrames[seg - 1];
            const float k =
                static_cast<float>(_frame - begin) / static_cast<float>(_pathFrames[seg] - begin);
            _input.TouchMove(finger, Vector2::Lerp(_path[seg], _path[seg + 1], k));
            return false;
        }
        Up(finger);
        return true;
    }
    if (s.verb == "pinch") {
        int n = FramesFor(duration > 0 ? duration : 0.6);
        float scale = o.at("scale").get<float>();
        if (_frame == 0) {
            // A pinch always uses fingers 0 and 1, so both must be up before it starts.
            if (!FingerFree(0) || !FingerFree(1) || !Resolve(v, _from)) return false;
            Down(0, _from - Vector2(kPinchHalfSpan, 0));
            Down(1, _from + Vector2(kPinchHalfSpan, 0));
            return false;
        }
        if (_frame <= n) {
            float k = static_cast<float>(_frame) / static_cast<float>(n);
            // With a scale of 2 each finger goes from 100 to 200 pixels off the centre and is at
            // 150 halfway. The gap between them ends at scale times its first width.
            float half = kPinchHalfSpan * Mathf::Lerp(1.0f, scale, k);
            _input.TouchMove(0, _from - Vector2(half, 0));
            _input.TouchMove(1, _from + Vector2(half, 0));
            return false;
        }
        Up(0);
        Up(1);
        return true;
    }
    if (s.verb == "hold") {
        if (_frame == 0) {
            if (!FingerFree(finger) || !Resolve(v, _from)) return false;
            Down(finger, _from);
            return false;
        }
        // Elapsed time is compared here and not a frame count, so the hold follows game time. Even
        // with a duration of 0 the lift comes one frame after the finger went down.
        if (elapsed < duration - 1e-6) return false;
        Up(finger);
        return true;
    }
    if (s.verb == "touches") {
        // Fed in a frame of its own, as a press is, so the next step's move cannot join it.
        if (_frame > 0) return true;
        const std::string phase = o.at("phase").get<std::string>();
        const auto fingers = TouchList(v);
        std::vector<Vector2> points(fingers.size());
        // The first pass checks every finger and finds every point, and only the second one sends
        // anything. A failure halfway through the list therefore leaves all fingers as they were.
        for (size_t i = 0; i < fingers.size(); ++i) {
            const int id = fingers[i].first;
            if (phase == "began" ? !FingerFree(id) : !FingerDown(id)) return false;
            if (phase != "ended" && !Resolve(*fingers[i].second, points[i])) return false;
        }
        for (size_t i = 0; i < fingers.size(); ++i) {
            const int id = fingers[i].first;
            if (phase == "began")
                Down(id, points[i]);
            else if (phase == "moved")
                _input.TouchMove(id, points[i]);
            else
                Up(id);
        }
        return false;
    }
    if (s.verb == "accel") {
        // Remembered so that a later shake can swing around this tilt and put it back afterwards.
        _accel = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        _input.SetAcceleration(_accel);
        return true;
    }
    if (s.verb == "shake") {
        if (elapsed >= v.get<double>() - 1e-6) {
            _input.SetAcceleration(_accel);
            return true;
        }
        // Even frames add 2.5 to x and 1.25 to y, odd frames subtract them, so the reading jumps
        // from one side to the other each frame.
        float side = (_frame % 2 == 0) ? kShakeG : -kShakeG;
        _input.SetAcceleration({_accel.x + side, _accel.y + side * 0.5f, _accel.z});
        return false;
    }
    if (s.verb == "key") {
        KeyCode key = KeyFromName(v.get<std::string>());
        // The key goes down in one frame and up in the next, so the two do not reach the input
        // together.
        if (_frame == 0) {
            _input.KeyDown(key);
            return false;
        }
        _input.KeyUp(key);
        return true;
    }
    if (s.verb == "screenshot") {
        // A run that has set no screenshot callback fails here just as one that could not write
        // the file.
        if (!screenshot || !screenshot(v.get<std::string>()))
            Fail("could not write screenshot " + v.dump());
        return true;
    }
    if (s.verb == "background") {
        // The app leaves for the given seconds and comes back, as the phone reports it.
        if (_frame == 0 && World::HasCurrent()) World::Current().SendApplicationPause(true);
        // With 0 seconds the pause and the return are both sent in this one call.
        if (elapsed < v.get<double>() - 1e-6) return false;
        // Asked again rather than remembered, since frames may have run since the pause was sent.
        if (World::HasCurrent()) World::Current().SendApplicationPause(false);
        return true;
    }
    if (s.verb == "network") {
        // CheckArgs lets only two words through, so anything but "offline" is "online" here.
        Input::state().SetInternetReachability(
            v == "offline" ? NetworkReachability::NotReachable
                           : NetworkReachability::ReachableViaLocalAreaNetwork);
        return true;
    }
    if (s.verb == "clock") {
        // The device's local time from now on, moving with game time as a run's clock does.
        DateTime local;
        // The result is not tested because CheckArgs has already parsed this same text.
        DateTime::TryParse(v.get<std::string>(), local);
        std::shared_ptr<IClock> current = Clock::Get();
        // The UTC offset of the clock in use is carried over to the new one; without a clock it is
        // zero.
        const TimeSpan offset = current ? current->UtcOffset() : TimeSpan{};
        const DateTime utc = local.AddSecondsClamped(-offset.TotalSeconds());
        // The game time already run is taken off the start, since the clock moves on with it. At
        // an offset of +2 h, a local 23:59:58 is 21:59:58 UTC; with 8 s of game time behind, the
        // start is 21:59:50, and adding those 8 s gives the time asked for.
        Clock::Set(std::make_shared<GameTimeClock>(
            utc.AddSecondsClamped(-Time::unscaledTimeAsDouble()), offset));
        return true;
    }
    if (s.verb == "see") {
        std::string why;
        // The check is made once, in the frame the step starts, with no waiting: an object that
        // appears later needs an until or a wait before this step.
        if (!see)
            Fail("see is not available in this run");
        else if (!see(v.get<std::string>(), why))
            Fail("nothing active matches " + v.dump() + (why.empty() ? "" : ": " + why));
        return true;
    }
    // Each verb in kVerbs has a branch above, so a step from PlayScriptReader does not get here; a
    // verb added to the set without its branch would.
    Fail("unknown step " + s.verb);
    return true;
}

}  // namespace engine
