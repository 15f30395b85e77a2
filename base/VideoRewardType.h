#pragma once
// What a rewarded video pays for; held by ConfigController between the request and the grant.

#include <string>

enum class VideoRewardType {
    IN_GAME = 0,
    SPIN = 1,
    DAILY_REWARD = 2,
    COME_BACK = 3,
    END_LEVEL = 4,
    WATCH_VIDEO = 5,
    IN_GAME_REWARD_EXTRA = 6,
    END_GAME_BONUS_REWARD = 7,
    POP_UP = 8,
    HINT_GAME = 9,
    REWARDED_PICTURE = 10,
    PASS_LEVEL = 11,
    PLAY_MORE = 12,
    SPECIAL_LEVEL = 13,
};

// The value's own name ("HINT_GAME"), for the log; a number outside the list gives its digits.
std::string VideoRewardTypeName(VideoRewardType type);

namespace engine {
class TypeRegistry;
}
void RegisterVideoRewardType(engine::TypeRegistry& r);
