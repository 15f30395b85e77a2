// The game started with the device clock at either end of the calendar plays as on any other
// day: the dates it reads stop at the end instead of throwing out of a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/DateTime.h"
#include "game/GameMain.h"
#include "game/GameTypes.h"
#include "shell/ShellCoreFixture.h"
#include "support/GameHarness.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogLevel;

class CalendarEnds : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes(engine::TypeRegistry::Instance());
        shellcore_test::ResetStatics();
        engine::SetResourceRoot({});
    }
    void TearDown() override { shellcore_test::ResetStatics(); }
};

TEST_F(CalendarEnds, TheGameRunsWithoutAnExceptionAtEitherEnd) {
    struct Case {
        const char* name;
        DateTime clock;
    };
    const std::vector<Case> cases = {
        {"the last second", DateTime(9999, 12, 31, 23, 59, 59, DateTimeKind::Utc)},
        {"the first second", DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Utc)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::GameHarness::Options o;
        o.clock = c.clock;
        o.start = [](engine::World& w) { StartGame(w); };
        testing_support::GameHarness game(std::move(o));

        // Through the loading bar into the first level, then a few seconds of play.
        ASSERT_TRUE(game.WaitFor("level", 15)) << "the level never loaded";
        game.Wait(3);
        // The day-0 window of the calendar's last day runs to its end.
        EXPECT_TRUE(CUtils::CheckTimePushFunnelD0());
        EXPECT_TRUE(CUtils::CheckTimePushFunnelD0());

        for (const engine::LogLine& line : game.log().lines()) {
            EXPECT_EQ(line.text.find("xception"), std::string::npos) << line.text;
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
        }
        shellcore_test::ResetStatics();
    }
}

}  // namespace
