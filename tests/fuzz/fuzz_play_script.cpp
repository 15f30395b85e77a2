// Bytes as a play script (tests/playthrough/scripts/*.play, `zentrix --script FILE`).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<engine::ScriptStep> steps;
    engine::ScriptError error;
    if (!engine::ParsePlayScript(in, steps, error)) {
        // A refused script names the line (from 1) and the reason.
        if (error.line < 1 || error.reason.empty()) std::abort();
        return 0;
    }
    // Steps keep the order of their lines, and each holds its verb.
    int last = 0;
    for (const engine::ScriptStep& s : steps) {
        if (s.line <= last || s.verb.empty() || !s.args.contains(s.verb)) std::abort();
        last = s.line;
    }
    return 0;
}
