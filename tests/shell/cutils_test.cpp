/*
 * Checks the static CUtils helpers and the PeriodAction component, from timers and date texts to
 * scene loads and list parsing. Many of them keep their state in the settings store, so tests call
 * a helper again after changing the clock or the player's progress and see which values are read
 * back and which are taken fresh. Time-based tests hold a FixedLocalClock and move it by hand,
 * which puts a period's edge on an exact second. Outside services are reached through hooks such
 * as CUtils::ads, which tests point at fakes of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "base/CPlayerPrefs.h"
#include "base/CUtils.h"
#include "base/PeriodAction.h"
#include "base/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/DateTime.h"
#include "support/GameListeners.h"

namespace shell_test {
namespace {

using engine::DateTime;

// Month, day, hour, minute and second are all single digits, so the text forms below show whether
// they pad with zeros.
const DateTime kMorning(2024, 3, 5, 7, 4, 9);

using ActionTimers = ShellFixture;

// With the last argument false, the first ask stores the current time and answers no; later asks
// measure from it without restarting it. At 59.9 s the action is still held and at exactly 60 s it
// is available, so the edge counts as reached.
TEST_F(ActionTimers, FirstPeriodStartsAtTheFirstAskUnlessAvailableAtOnce) {
    FixedLocalClock clock(kMorning, engine::TimeSpan::FromHours(7));
    EXPECT_FALSE(CUtils::IsActionAvailable("spin", 60, false));
    EXPECT_DOUBLE_EQ(CUtils::GetActionTime("spin"), CUtils::GetCurrentTime());
    clock.Advance(59.9);
    EXPECT_FALSE(CUtils::IsActionAvailable("spin", 60, false));
    clock.Advance(0.1);
    EXPECT_TRUE(CUtils::IsActionAvailable("spin", 60, false));

    EXPECT_TRUE(CUtils::IsActionAvailable("gift", 60, true));
    // Being available at once stores no time, so the period has not begun until something sets it.
    EXPECT_FALSE(CPlayerPrefs::HasKey("gift_time"));
}

TEST_F(ActionTimers, TimesAreLocalSecondsSince1970KeptAsPlainText) {
    FixedLocalClock clock(DateTime(1970, 1, 2, 0, 0, 1, 500), engine::TimeSpan::FromHours(-5));
    // One day and 1.5 seconds after the start of 1970 is 86400 + 1.5. The offset of -5 hours does
    // not enter the sum, since local time is what counts.
    EXPECT_DOUBLE_EQ(CUtils::GetCurrentTime(), 86401.5);
    CUtils::SetActionTime("spin");
    EXPECT_EQ(engine::KeyValueStore::Shared().GetString("spin_time"), "86401.5");
    // An action whose time was not stored reports 0 seconds passed, the same as one stamped this
    // very moment.
    EXPECT_EQ(CUtils::GetActionDeltaTime("never"), 0);
    clock.Advance(2);
    EXPECT_DOUBLE_EQ(CUtils::GetActionDeltaTime("spin"), 2);
}

class PeriodActionTest : public ShellFixture {
protected:
    // Shows the component's object once, as opening a screen does, and counts its runs.
    void Appear(int start) {
        auto* go = engine::GameObject::Create("Gift");
        auto* action = go->AddComponent<PeriodAction>();
        action->actionName = "daily_gift";
        action->periodInSeconds = 86400;
        action->startInSeconds = start;
        action->onActionReached.AddListener([this] { ++fired; });
        StepFrames(1);
        // The object goes away after its single frame, so only the stored time links one
        // appearance to the next. The counter lives in the fixture and adds up across them.
        engine::DestroyImmediate(go);
    }
    int fired = 0;
};

TEST_F(PeriodActionTest, DailyActionFiresOnFirstAppearanceThenOncePerDay) {
    FixedLocalClock clock(kMorning);
    Appear(0);
    EXPECT_EQ(fired, 1);
    // An hour after the first run is too early. The next appearance comes at 3600 + 86400 = 90000
    // s, past the daily period, and fires again.
    clock.Advance(3600);
    Appear(0);
    EXPECT_EQ(fired, 1);
    clock.Advance(86400);
    Appear(0);
    EXPECT_EQ(fired, 2);
}

TEST_F(PeriodActionTest, StartDelayHoldsTheFirstRun) {
    FixedLocalClock clock(kMorning);
    // The first appearance only starts the delay. The run is held at 59 s and comes at 60 s,
    // without waiting for the daily period.
    Appear(60);
    EXPECT_EQ(fired, 0);
    clock.Advance(59);
    Appear(60);
    EXPECT_EQ(fired, 0);
    clock.Advance(1);
    Appear(60);
    EXPECT_EQ(fired, 1);
}

using DateTexts = ShellFixture;

TEST_F(DateTexts, ThreeFormsOfOneMoment) {
    EXPECT_EQ(CUtils::ConvertDateTimeFunnelD0(kMorning), "03/05/2024 07:04:09");
    EXPECT_EQ(CUtils::ConvertDateTimeFunnel(kMorning), "2024-3-5 7:4:9");
    EXPECT_EQ(CUtils::ConvertDateTimeToString(kMorning), "2024|3|5|7|4|9");
    // The padded form fills month and day to two digits but leaves a three-digit year as it is.
    EXPECT_EQ(CUtils::ConvertDateTimeFunnelD0(DateTime(987, 12, 31, 23, 59, 58)),
              "12/31/987 23:59:58");
}

TEST_F(DateTexts, StoredTimerTextReadsBackOrFallsBackToNow) {
    FixedLocalClock clock(kMorning);
    EXPECT_EQ(CUtils::ConvertStringToDateTime("2024|3|5|7|4|9"), kMorning);
    struct Case {
        const char* text;
        bool logged;
    };
    // Text without six parts falls back to now quietly, while six parts that do not make a date,
    // such as month 13 or a letter, also log one error.
    const Case cases[] = {{"timeBack", false},
                          {"2024|3|5|7|4", false},
                          {"2024|13|5|7|4|9", true},
                          {"2024|x|5|7|4|9", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        EXPECT_EQ(CUtils::ConvertStringToDateTime(c.text), DateTime::Now());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.logged ? 1u : 0u);
    }
}

TEST_F(DateTexts, FirstOpenIsFixedByTheFirstCallInUtc) {
    FixedLocalClock clock(kMorning, engine::TimeSpan::FromHours(7));
    // 07:04:09 local time at seven hours ahead is 00:04:09 UTC. The first call stores this text
    // and later calls return it unchanged.
    EXPECT_EQ(CUtils::GetTimeFirstOpen(), "03/05/2024 00:04:09");
    clock.Advance(86400 * 3);
    EXPECT_EQ(CUtils::GetTimeFirstOpen(), "03/05/2024 00:04:09");
}

TEST_F(DateTexts, DayZeroWindowIsTheRestOfTheFirstCheckedDay) {
    FixedLocalClock clock(DateTime(2024, 3, 5, 23, 50, 0));
    // The first check fixes the day. From 23:50, nine minutes lead to 23:59 and 60 s more to
    // midnight, which still counts; one second later the window is shut.
    EXPECT_TRUE(CUtils::CheckTimePushFunnelD0());
    clock.Advance(9 * 60);
    EXPECT_TRUE(CUtils::CheckTimePushFunnelD0());
    clock.Advance(60);  // midnight itself still counts
    EXPECT_TRUE(CUtils::CheckTimePushFunnelD0());
    clock.Advance(1);
    EXPECT_FALSE(CUtils::CheckTimePushFunnelD0());

    // A stored value that cannot be a date is replaced by the current time with one error, so the
    // window opens anew from now.
    CPlayerPrefs::SetLong("time_push_funnel_d0", -5);  // not a date
    engine::LogCapture log;
    EXPECT_TRUE(CUtils::CheckTimePushFunnelD0());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(CPlayerPrefs::GetLong("time_push_funnel_d0"), DateTime::Now().Ticks());
}

using ABGroup = ShellFixture;

TEST_F(ABGroup, GroupIsDrawnOnceAndTheRestFollowsThePlayer) {
    testing_support::FakeAttribution attribution;
    attribution.id = "device-7";
    CUtils::attribution.Set(&attribution);
    // The fake reads this variable by reference, so changing it later changes the count the helper
    // sees.
    int views = 3;
    testing_support::FakeUserCounters counters;
    counters.interViews = [&] { return views; };
    CUtils::userCounters.Set(&counters);
    Prefs::SetUnlockedLevel(12);
    Prefs::SetTotalSession(4);

    ABTestGroup first = CUtils::GetABTestGroup();
    EXPECT_TRUE(first.abGroup == "A" || first.abGroup == "B");
    EXPECT_EQ(first.userId, "device-7");
    EXPECT_EQ(first.levelMax, "12");
    EXPECT_EQ(first.sessions, "4");
    EXPECT_EQ(first.isCount, "3");
    EXPECT_EQ(first.rwCount, "0");
    EXPECT_EQ(first.verCurrent, AppConfig::GetString("app_version"));

    first.testName = "test_name_v102";
    // Saving keeps the test name with the group and the user id. After this the level and the
    // views are read afresh on each call, while the changed attribution id must not replace the
    // stored one.
    CUtils::SetABTestGroup(first);
    Prefs::SetUnlockedLevel(13);
    views = 5;
    attribution.id = "someone-else";
    // If the group were drawn anew with even odds, twenty matches in a row would come about once
    // in a million runs, so repeating makes a redraw show up.
    for (int i = 0; i < 20; ++i) {
        ABTestGroup again = CUtils::GetABTestGroup();
        EXPECT_EQ(again.abGroup, first.abGroup);
        EXPECT_EQ(again.userId, "device-7");
        EXPECT_EQ(again.testName, "test_name_v102");
        EXPECT_EQ(again.levelMax, "13");
        EXPECT_EQ(again.isCount, "5");
    }
}

TEST_F(ABGroup, DamagedRecordIsReplacedWithOneError) {
    CPlayerPrefs::SetString("ABTestGroup", "{not json");
    // No attribution is hooked in this test, so the id for the rebuilt record comes from the
    // stored one.
    CUtils::SetAfUserId("stored-id");
    engine::LogCapture log;
    ABTestGroup group = CUtils::GetABTestGroup();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(group.userId, "stored-id");
    EXPECT_EQ(CUtils::GetABTestGroup().abGroup, group.abGroup);
}

using Interstitial = ShellFixture;

TEST_F(Interstitial, OnlyAShownAdStampsTheTimer) {
    FixedLocalClock clock(kMorning);
    struct Case {
        const char* name;
        bool hooked;
        bool available;
        bool shows;
        bool result;
    };
    // The rows open one more gate at a time: a hooked ad system, enough time passed, an ad that
    // really shows. Only the last row may stamp the timer.
    const Case cases[] = {
        {"no ad system", false, true, true, false},
        {"too soon", true, false, true, false},
        {"nothing ready", true, true, false, false},
        {"shown", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stamp and the hooks would carry over from the row before, and its fake has already
        // gone out of scope, so both are cleared first.
        CPlayerPrefs::DeleteKey("show_inters_time");
        std::string placement;
        testing_support::ResetGameListeners();
        testing_support::FakeAds ads;
        ads.available = [&] { return c.available; };
        ads.show = [&](const std::string& p) {
            placement = p;
            return c.shows;
        };
        if (c.hooked) CUtils::ads.Set(&ads);
        EXPECT_EQ(CUtils::ShowInterstitialAd("next_level"), c.result);
        EXPECT_EQ(CPlayerPrefs::HasKey("show_inters_time"), c.result);
        // The placement reaches the ad system once the time check passes, even when no ad is then
        // shown.
        EXPECT_EQ(placement, c.hooked && c.available ? "next_level" : "");
    }
}

TEST_F(Interstitial, FrontierLevelIsWhereCurrentMeetsUnlocked) {
    // On a fresh install the current and the unlocked level agree. Raising only the unlocked one
    // leaves the current level behind the frontier.
    EXPECT_TRUE(CUtils::IsLastLevel());
    Prefs::SetUnlockedLevel(5);
    EXPECT_FALSE(CUtils::IsLastLevel());
}

class SceneLoads : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The position in this list is the build index. The scenes build nothing, so only the
        // active index can change.
        world->SetBuildList({{"Home", [] {}}, {"Main", [] {}}, {"Select", [] {}}});
        world->LoadSceneNow(0);
    }
    int Active() const { return world->GetActiveScene().buildIndex; }
};

TEST_F(SceneLoads, FlagNamedLoadSyncPicksTheAsynchronousLoad) {
    CUtils::LoadScene(2, false, false);
    StepFrames(1);
    EXPECT_EQ(Active(), 2);

    // With the last flag true the load is still pending after one frame and done by the fourth,
    // while the plain load above took a single frame.
    CUtils::LoadScene(1, false, true);
    StepFrames(1);
    EXPECT_EQ(Active(), 2);
    StepFrames(3);
    EXPECT_EQ(Active(), 1);
}

TEST_F(SceneLoads, FaderLoadsWhenPresentAndIsSkippedWhenAbsent) {
    // -1 cannot be mistaken for scene 0, the index requested. The fake fader only notes the index
    // and loads nothing.
    int faded = -1;
    testing_support::FakeSceneFader fader;
    fader.gotoScene = [&](int index) { faded = index; };
    CUtils::sceneFader.Set(&fader);
    CUtils::LoadScene(0, true, false);
    StepFrames(1);
    EXPECT_EQ(faded, 0);

    CUtils::sceneFader.Reset();
    // Without a fader the load is direct: the scene is active after one frame, although the last
    // flag is true.
    CUtils::LoadScene(2, true, true);
    StepFrames(1);
    EXPECT_EQ(Active(), 2);
}

using Helpers = ShellFixture;

TEST_F(Helpers, RandomPicksAndShufflesKeepEveryEntry) {
    // The seed makes the shuffle repeatable. Comparing sorted copies checks that no entry is lost
    // or doubled, whatever order comes out.
    engine::RandomScope seed(7);
    EXPECT_EQ(CUtils::GetRandom(std::vector<int>{42}), 42);
    std::vector<int> one = {9};
    CUtils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});

    std::vector<int> many = {1, 2, 3, 4, 5, 6, 7, 8};
    CUtils::Shuffle(many);
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    engine::LogCapture log;
    // An empty list has nothing to pick, so the type's default value comes back along with one
    // logged error.
    EXPECT_EQ(CUtils::GetRandom(std::vector<std::string>{}), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(Helpers, MiddlePointBendsLeftOfTravelAndSurvivesEqualEnds) {
    // Halfway from 0 to 2 is x = 1, and the bend of 1.5 goes to the left of travel, which is up
    // here. Equal ends give no direction to bend from, and the result must then be the point
    // itself, not NaN.
    engine::Vector3 p = CUtils::GetMiddlePoint({0, 0, 0}, {2, 0, 0}, 1.5f);
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 1.5f);
    engine::Vector3 same = CUtils::GetMiddlePoint({3, 4, 1}, {3, 4, 1}, 2);
    EXPECT_FALSE(std::isnan(same.x) || std::isnan(same.y) || std::isnan(same.z));
    EXPECT_FLOAT_EQ(same.x, 3);
    EXPECT_FLOAT_EQ(same.y, 4);
    EXPECT_FLOAT_EQ(same.z, 1);
}

TEST_F(Helpers, ListsFromTextSkipWhatIsNotThere) {
    // Spaces around a number are accepted, while the empty part and "3x" are dropped without
    // leaving a gap, so positions in the result can differ from those in the text.
    EXPECT_EQ(CUtils::BuildListFromString<int>("  1,,2, 3x,4 ", ','), (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(CUtils::BuildListFromString<int>("", ',').empty());
    EXPECT_EQ(CUtils::BuildListFromString<double>("0.5;2", ';'), (std::vector<double>{0.5, 2}));
    EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector<int>{1, 2, 3}, '|'), "1|2|3");
    // A carriage return with a line feed counts as one break and either alone also counts. Two
    // line feeds in a row keep the empty line between them.
    EXPECT_EQ(CUtils::SeparateLines("a\r\nb\rc\n\nd"),
              (std::vector<std::string>{"a", "b", "c", "", "d"}));
}

}  // namespace
}  // namespace shell_test
