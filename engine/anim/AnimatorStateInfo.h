#pragma once
// What an animator reports about the state it plays.

#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string name;  // empty when nothing plays
    float length = 0;  // seconds of the state's clip
    // Seconds over length; past 1 once a clip has run through (its loops for looping clips).
    float normalizedTime = 0;
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
