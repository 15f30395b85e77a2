// A play script's tap sent right after the level event, on the real game: Level1 shuffles its
// foods in its Start, the frame after the event, so a tap aimed before that frame would press
// one food and lift over another.
#include <gtest/gtest.h>

#include <sstream>

#include "playthrough/LevelPlayFixture.h"

namespace level_play {
namespace {

TEST_F(LevelPlayTest, ATapRightAfterTheLevelEventReachesTheLevel) {
    StartAt(StoreLevelOfCanvasDev(1), /*throughLoading=*/true);
    std::istringstream script(
        "{\"expect\": \"level\", \"timeout\": 15}\n"
        "{\"tap\": \"tag:ObjWiner\"}\n"
        "{\"expect\": \"win\", \"timeout\": 5}\n");
    EXPECT_TRUE(g().Play(script)) << g().failure();
    EXPECT_EQ(g().Count("lose"), 0) << "the tap lifted over another food";
}

}  // namespace
}  // namespace level_play
