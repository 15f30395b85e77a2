/*
 * Checks a countdown that writes whole numbers into a text and calls back at a warning value and
 * at the end. The tests start it through MonoUtils, which holds a reference to the countdown, and
 * then step fixed frames of 1/60 s, so each change of text can be pinned to a frame index. Watch
 * joins the text of a frame with the callbacks that ran in it. The later tests cover what ends a
 * run early: a cancel, a restart, or hiding the object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "toolkit/CountDown.h"
#include "toolkit/MonoUtils.h"

namespace toolkit_test {
namespace {

class CountDownTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        auto* clock = engine::CreateUiObject("CountDown");
        txt = clock->AddComponent<engine::Text>();
        countdown = clock->AddComponent<CountDown>();
        countdown->txt = txt;
        // Starts hidden, so the first test can show that OnCountDown itself activates the object.
        clock->SetActive(false);
        mono = Make("MonoUtils")->AddComponent<MonoUtils>();
        mono->countdown = countdown;
    }

    // The text after each frame, from the call on, with a note of the callbacks as they run.
    std::vector<std::string> Watch(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            shown.push_back(txt->text() + events);
            // Emptied each frame, so that a callback's note appears only beside the frame in which
            // it ran.
            events.clear();
        }
        return shown;
    }

    engine::Text* txt = nullptr;
    CountDown* countdown = nullptr;
    MonoUtils* mono = nullptr;
    std::string events;
};

TEST_F(CountDownTest, TicksEverySecondWarnsOnItsValueAndEndsASecondAfterTheEnd) {
    // A speed of 0 counts as 1 second.
    mono->OnCountDown(
        5, 0, 0, 2, [&] { events += " done"; }, [&] { events += " warn"; });
    EXPECT_TRUE(countdown->gameObject()->activeSelf());
    EXPECT_EQ(txt->text(), "5");
    // The end comes at index 5 * 60 = 300, so 365 frames leave 64 more in which a second callback
    // or a further tick would show.
    const std::vector<std::string> shown = Watch(6 * kFps + 5);
    // Frame 1 shows 4; then one value a second.
    EXPECT_EQ(shown[0], "4");
    EXPECT_EQ(shown[kFps - 1], "4");
    EXPECT_EQ(shown[kFps], "3");
    EXPECT_EQ(shown[2 * kFps], "2 warn");
    EXPECT_EQ(shown[3 * kFps], "1");
    EXPECT_EQ(shown[4 * kFps], "0");
    EXPECT_EQ(shown[5 * kFps - 1], "0");
    EXPECT_EQ(shown[5 * kFps], "0 done");
    for (size_t i = 5 * kFps + 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], "0");
    EXPECT_EQ(countdown->currentTime, 0);
}

TEST_F(CountDownTest, SlowerSpeedsTickLessOften) {
    // From 3 to 1 with 2 seconds a value. The warning value of -1 is never reached, so a null
    // warning callback is fine here. The end is reported one full tick after the last value: "1"
    // at index 120, done at 240.
    mono->OnCountDown(
        3, 1, 2, -1, [&] { events += " done"; }, nullptr);
    const std::vector<std::string> shown = Watch(5 * kFps);
    EXPECT_EQ(shown[0], "2");
    EXPECT_EQ(shown[2 * kFps - 1], "2");
    EXPECT_EQ(shown[2 * kFps], "1");
    EXPECT_EQ(shown[4 * kFps], "1 done");
}

TEST_F(CountDownTest, CancelStopsTheTicksAndARestartReplacesTheRunningCountdown) {
    int firstDone = 0;
    int secondDone = 0;
    mono->OnCountDown(
        3, 0, 1, -1, [&] { ++firstDone; }, nullptr);
    // After 90 frames the text has gone from 3 to 2 and then 1, so the cancel falls between two
    // ticks. Left running, the countdown would finish well within the next 5 seconds.
    StepSeconds(1.5);
    mono->CancelCountDown();
    const std::string held = txt->text();
    StepSeconds(5);
    EXPECT_EQ(txt->text(), held);
    EXPECT_EQ(firstDone, 0);

    mono->OnCountDown(
        2, 0, 1, -1, [&] { ++firstDone; }, nullptr);
    StepSeconds(0.5);
    // Starts while the previous run is still going. The old end callback must be dropped, not
    // called early or late, so only `secondDone` counts up.
    mono->OnCountDown(
        1, 0, 1, -1, [&] { ++secondDone; }, nullptr);
    StepSeconds(5);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(txt->text(), "0");
}

TEST_F(CountDownTest, TheEndCallbackMayStartTheNextCountdown) {
    int rounds = 0;
    // Needs a named std::function, because the lambda passes itself on as the next end callback.
    // The rounds go 1, 2, 3, and the third starts nothing new.
    std::function<void()> again = [&] {
        if (++rounds < 3) countdown->RunTime(1, 0, 1, -1, again, nullptr);
    };
    mono->OnCountDown(1, 0, 1, -1, again, nullptr);
    StepSeconds(10);
    EXPECT_EQ(rounds, 3);
}

TEST_F(CountDownTest, HidingTheCountdownEndsItWithoutCallingBack) {
    int done = 0;
    mono->OnCountDown(
        2, 0, 1, -1, [&] { ++done; }, nullptr);
    StepSeconds(0.5);
    // Hidden half a second in, with the end still to come. Inactivity has to stop the run for
    // good, so the 5 seconds that follow bring no callback.
    countdown->gameObject()->SetActive(false);
    StepSeconds(5);
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace toolkit_test
