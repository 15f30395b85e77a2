#pragma once
// Shared by the input tests: this frame's touches as one line, "id:Phase@x,y" each, positions
// from the bottom-left corner, so a table of frames reads as what a level sees.

#include <string>

#include "engine/input/Input.h"

namespace input_test {

inline std::string TouchesText() {
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string out;
    for (const engine::Touch& t : engine::Input::state().touches()) {
        if (!out.empty()) out += " ";
        out += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)] + "@" +
               std::to_string(static_cast<int>(t.position.x)) + "," +
               std::to_string(static_cast<int>(t.position.y));
    }
    return out;
}

}  // namespace input_test
