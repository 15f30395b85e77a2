/*
 * One table of names and values serves both the name lookup for the log and the enum's
 * registration, so an enumerator added to the header needs a row here too.
 */
#include "base/VideoRewardType.h"

#include <utility>
#include <vector>

#include "engine/data/TypeRegistry.h"

namespace {
const std::vector<std::pair<std::string, int64_t>>& Names() {
    static const std::vector<std::pair<std::string, int64_t>> names = {
        {"IN_GAME", 0},
        {"SPIN", 1},
        {"DAILY_REWARD", 2},
        {"COME_BACK", 3},
        {"END_LEVEL", 4},
        {"WATCH_VIDEO", 5},
        {"IN_GAME_REWARD_EXTRA", 6},
        {"END_GAME_BONUS_REWARD", 7},
        {"POP_UP", 8},
        {"HINT_GAME", 9},
        {"REWARDED_PICTURE", 10},
        {"PASS_LEVEL", 11},
        {"PLAY_MORE", 12},
        {"SPECIAL_LEVEL", 13},
    };
    return names;
}
}  // namespace

std::string VideoRewardTypeName(VideoRewardType type) {
    for (auto& [name, value] : Names())
        if (value == static_cast<int64_t>(type)) return name;
    // Reached when no row matches: 14 cast to the enum comes back as "14".
    return std::to_string(static_cast<int>(type));
}

void RegisterVideoRewardType(engine::TypeRegistry& r) {
    r.Enum<VideoRewardType>("VideoRewardType", Names());
}
