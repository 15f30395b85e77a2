/*
 * Turns command-line arguments into AppOptions, prints the matching help, and holds named startup
 * values for the rest of the program. Built-in options are matched first, then those the game
 * lists in its settings, whose values are checked by the game's own function. Parsing stops at the
 * first fault with a message. The startup values are a separate, mutex-guarded store: parsing does
 * not fill it, so SetStartupValues has to be called before StartupValue can find anything.
 */
#include "engine/app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <mutex>

#include "engine/app/AppSettings.h"
#include "engine/app/PlayScript.h"
#include "engine/time/DateTime.h"

namespace engine {

namespace {
// The whole text has to be the number: "12x" fails because reading stops before the end, and so do
// an empty text, a leading space or plus sign, and a value too large for the type. After a failure
// like "12x", `out` may already hold 12.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// One help line: the option and its value in a column of 21, then the help.
std::string HelpLine(const std::string& option, const std::string& help) {
    std::string line = "  " + option;
    // "--seed N" has 8 characters and gets 13 spaces; an option of 21 or more gets one, so it
    // never runs into its help.
    line.append(option.size() < 21 ? 21 - option.size() : 1, ' ');
    return line + help + "\n";
}

const GameOption* FindGameOption(const std::string& arg) {
    // Game options are listed without dashes, so the comparison starts after the first two
    // characters and has to match to the end.
    if (arg.rfind("--", 0) != 0) return nullptr;
    for (const GameOption& o : GetAppSettings().gameOptions)
        if (arg.compare(2, std::string::npos, o.name) == 0) return &o;
    return nullptr;
}

struct StartupState {
    std::mutex mutex;
    std::map<std::string, std::string> values;
};

// Built on the first call, which C++ makes thread-safe, so it does not depend on the order in
// which globals are initialized.
StartupState& Startup() {
    static StartupState state;
    return state;
}
}  // namespace

std::string AppUsage() {
    const AppSettings& app = GetAppSettings();
    std::string text;
    if (!app.title.empty()) text += app.title + "\n";
    const std::string program = app.program.empty() ? "program" : app.program;
    text += "usage: " + program + " [options]\n";
    text += HelpLine("--help", "show this text and exit");
    text += HelpLine("--headless", "run without a window or sound, at a fixed 1/60 s frame time");
    text += HelpLine("--data-dir DIR",
                     "stored settings and logs (headless default: a new temporary folder)");
    text += HelpLine("--seed N", "seed of the random generator");
    text += HelpLine("--clock TIME",
                     "device clock start, yyyy-MM-ddTHH:mm:ss (UTC); advances with game time");
    // An option without a value name is listed bare, yet the parser still takes a value for it.
    for (const GameOption& o : app.gameOptions)
        text += HelpLine("--" + o.name + (o.valueName.empty() ? "" : " " + o.valueName), o.help);
    text += HelpLine("--script FILE", "JSON lines of inputs and waits to play (headless)");
    text += HelpLine("--events FILE", "write JSON-lines events there ('-' for standard output)");
    text += HelpLine("--max-seconds T", "stop after T seconds of game time");
    text += HelpLine("--size WxH", "screen size in pixels, " + std::to_string(kMinWindowSide) +
                                       " to " + std::to_string(kMaxWindowSide) +
                                       " a side (default: a 540x960 window; 1080x1920 headless)");
    return text + "\n" + PlayScriptHelp();
}

// `args` must not include the program's name, which would be refused as an unknown option. On
// failure `out` keeps what was read before the fault, so use it only after true. A repeated option
// overwrites the earlier value.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves the loop past it: in "--script
        // --headless" the second word becomes the file name.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--seed") {
            uint32_t seed = 0;
            if (!value(v)) return false;
            // The comma in these returns sets the message first and then yields false.
            if (!ParseNumber(v, seed))
                return error = "--seed needs a whole number, not '" + v + "'", false;
            out.seed = seed;
        } else if (a == "--clock") {
            if (!value(out.clock)) return false;
            // Parsed only to refuse a bad time early; the text itself is what gets stored.
            DateTime parsed;
            if (!DateTime::TryParse(out.clock, parsed))
                return error = "--clock needs yyyy-MM-ddTHH:mm:ss, not '" + out.clock + "'", false;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--events") {
            if (!value(out.events)) return false;
        } else if (a == "--max-seconds") {
            if (!value(v)) return false;
            // from_chars takes "nan" and "inf" too: a limit must be a real number.
            if (!ParseNumber(v, out.maxSeconds) || !std::isfinite(out.maxSeconds) ||
                out.maxSeconds < 0)
                return error = "--max-seconds needs a number of seconds >= 0, not '" + v + "'",
                       false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // "540x960" splits at index 3 into 540 and 960. A second x, as in "540x960x2", fails
            // because the height has to be a number to its end.
            size_t x = v.find('x');
            auto side = [](int n) { return n >= kMinWindowSide && n <= kMaxWindowSide; };
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), out.width) ||
                !ParseNumber(v.substr(x + 1), out.height) || !side(out.width) || !side(out.height))
                return error = "--size needs WxH, each from " + std::to_string(kMinWindowSide) +
                               " to " + std::to_string(kMaxWindowSide) +
                               " pixels, for example 540x960; not '" + v + "'",
                       false;
            // Set only once both sides are in range, which tells a size that was asked for from
            // the default.
            out.sizeGiven = true;
        } else if (const GameOption* o = FindGameOption(a)) {
            if (!value(v)) return false;
            if (o->check) {
                // An empty answer accepts the value; anything else is the message to show.
                std::string refused = o->check(v);
                if (!refused.empty()) return error = refused, false;
            }
            // Stored under the name without dashes. Since built-in options are tested first, a
            // game option of the same name never gets here.
            out.gameValues[o->name] = v;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

void SetStartupValues(std::map<std::string, std::string> values) {
    StartupState& state = Startup();
    std::lock_guard lock(state.mutex);
    // Replaces the whole set; names missing from the new map are gone.
    state.values = std::move(values);
}

std::optional<std::string> StartupValue(std::string_view name) {
    StartupState& state = Startup();
    std::lock_guard lock(state.mutex);
    auto it = state.values.find(std::string(name));
    if (it == state.values.end()) return std::nullopt;
    // Returns a copy made under the lock, so a later SetStartupValues cannot change it in the
    // caller's hands. A value given as empty text is still a value, unlike the nullopt for an
    // unknown name.
    return it->second;
}

}  // namespace engine
