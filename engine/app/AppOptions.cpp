#include "engine/app/AppOptions.h"

#include <charconv>

#include "engine/time/DateTime.h"

namespace engine {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
}  // namespace

std::string AppUsage() {
    return "Zentrix IQ\n"
           "usage: zentrix [options]\n"
           "  --help               show this text and exit\n"
           "  --headless           run without a window or sound, at a fixed 1/60 s frame time\n"
           "  --data-dir DIR       stored settings and logs (headless default: a new temporary folder)\n"
           "  --seed N             seed of the random generator\n"
           "  --clock TIME         device clock start, yyyy-MM-ddTHH:mm:ss (UTC); advances with game time\n"
           "  --level N            store level N is the current and unlocked level at start\n"
           "  --script FILE        JSON lines of inputs and waits to play (headless)\n"
           "  --events FILE        write JSON-lines events there ('-' for standard output)\n"
           "  --max-seconds T      stop after T seconds of game time\n"
           "  --size WxH           window size in pixels (default 540x960)\n";
}

bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            if (!ParseNumber(v, seed)) return error = "--seed needs a whole number, not '" + v + "'", false;
            out.seed = seed;
        } else if (a == "--clock") {
            if (!value(out.clock)) return false;
            DateTime parsed;
            if (!DateTime::TryParse(out.clock, parsed))
                return error = "--clock needs yyyy-MM-ddTHH:mm:ss, not '" + out.clock + "'", false;
        } else if (a == "--level") {
            int level = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, level) || level < 1) return error = "--level needs a level number >= 1", false;
            out.level = level;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--events") {
            if (!value(out.events)) return false;
        } else if (a == "--max-seconds") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.maxSeconds) || out.maxSeconds < 0)
                return error = "--max-seconds needs a number of seconds", false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), out.width) ||
                !ParseNumber(v.substr(x + 1), out.height) || out.width < 64 || out.height < 64)
                return error = "--size needs WxH, for example 540x960", false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace engine
