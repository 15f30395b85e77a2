// The play-script steps that move the app to the background, take its network away, set the
// device clock and look for an object on screen.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/PlayScript.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

using namespace engine;

TEST(AppScriptVerbs, BackgroundTakesSecondsAndNetworkTakesOfflineOrOnline) {
    // Each verb has accepted and refused values side by side. A background stay may be 0 seconds
    // but not negative and not as long as 4000, network takes just the two words as strings, and a
    // clock text must name a real date, so 30 February is refused.
    const std::pair<const char*, bool> cases[] = {
        {R"({"background": 5})", true},
        {R"({"background": 0})", true},
        {R"({"background": -1})", false},
        {R"({"background": "long"})", false},
        {R"({"background": 4000})", false},
        {R"({"network": "offline"})", true},
        {R"({"network": "online"})", true},
        {R"({"network": "maybe"})", false},
        {R"({"network": false})", false},
        {R"({"clock": "2026-12-28T23:59:58"})", true},
        {R"({"clock": "2026-02-30T10:00:00"})", false},
        {R"({"clock": "tomorrow"})", false},
        {R"({"clock": 5})", false},
        {R"({"see": "name:BtnRate"})", true},
        {R"({"see": ""})", false},
        {R"({"see": [10, 20]})", false},
    };
    // The steps and the error are new for each line, so no case sees what an earlier one left
    // behind.
    for (auto [line, ok] : cases) {
        std::istringstream in(line);
        std::vector<ScriptStep> steps;
        ScriptError error;
        EXPECT_EQ(ParsePlayScript(in, steps, error), ok) << line << ": " << error.reason;
    }
}

namespace {

// Plays the steps; the `see` step asks `present` whether an object is there.
ScriptPlayer::State Play(const std::string& script, std::function<bool(const std::string&)> present,
                         std::string* failure = nullptr) {
    World world;
    std::istringstream in(script);
    std::vector<ScriptStep> steps;
    ScriptError error;
    EXPECT_TRUE(ParsePlayScript(in, steps, error)) << error.reason;
    // This callback finds no position for anything, so a script passed to Play must not depend on
    // one.
    ScriptPlayer player(std::move(steps), Input::source(), [](const nlohmann::json&, std::string&) {
        return std::optional<Vector2>();
    });
    // The reason is filled in before the answer is known and matters when the step fails.
    // `present` is called for a `see` step alone, which is why the clock test can pass nullptr.
    player.see = [present](const std::string& sel, std::string& why) {
        why = "absent";
        return present(sel);
    };
    // Ten frames at most: a script that never ends comes back as Running and fails the caller's
    // check instead of hanging the test.
    for (int i = 0; i < 10 && player.state() == ScriptPlayer::State::Running; ++i)
        player.BeforeFrame();
    if (failure) *failure = player.failure().reason;
    return player.state();
}

}  // namespace

TEST(AppScriptVerbs, TheClockStepSetsTheLocalTimeTheGameReads) {
    // The starting date shares just its year with the one in the script, so the month, day and
    // time checks below cannot pass on the old clock. The guard has to stay alive until the time
    // has been read.
    ScopedClock restore(std::make_shared<FixedClock>(DateTime(2026, 1, 1, DateTimeKind::Utc)));
    ASSERT_EQ(Play(R"({"clock": "2026-12-28T23:59:58"})", nullptr), ScriptPlayer::State::Finished);
    // Read once, so that the six checks look at the same moment.
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.Year(), 2026);
    EXPECT_EQ(now.Month(), 12);
    EXPECT_EQ(now.Day(), 28);
    EXPECT_EQ(now.Hour(), 23);
    EXPECT_EQ(now.Minute(), 59);
    EXPECT_EQ(now.Second(), 58);
}

TEST(AppScriptVerbs, TheSeeStepFailsTheRunUnlessTheObjectIsThere) {
    auto only = [](const std::string& sel) { return sel == "name:BtnRate"; };
    EXPECT_EQ(Play(R"({"see": "name:BtnRate"})", only), ScriptPlayer::State::Finished);
    std::string why;
    EXPECT_EQ(Play(R"({"see": "name:Star6"})", only, &why), ScriptPlayer::State::Failed);
    // The failure must carry both the selector that was looked for and the reason handed back by
    // the `see` callback.
    EXPECT_NE(why.find("Star6"), std::string::npos) << why;
    EXPECT_NE(why.find("absent"), std::string::npos) << why;
}
