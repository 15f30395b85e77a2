// The session, day and ad clocks: sessions counted on long returns, the stored back-home and
// interstitial times, and the day check behind the daily reward.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "base/CUtils.h"
#include "base/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "services/DynamoDbController.h"
#include "ui/DialogControllerNew.h"

namespace ui_test {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// The device sits three hours east of UTC, so a check that read UTC would see another day
// around midnight.
const TimeSpan kZone = TimeSpan::FromHours(3);

// Runs the timers on a clock that moves only when a test moves it, so expected times can be
// written out exactly. Tests think in local time, and the helpers convert to the UTC the clock
// holds. The day listener and the instance are static and outlive a test, so they are reset around
// each one.
class UiTimersTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        clock = std::make_shared<engine::FixedClock>(DateTime(2026, 12, 27), kZone);
        // The test clock is in force for as long as this object lives, so it is installed before
        // any timer is made and released in TearDown.
        scopedClock = std::make_unique<engine::ScopedClock>(clock);
        SetLocal(DateTime(2026, 12, 27, 10, 0, 0));
        // A leftover instance would make the next component treat itself as a second one and
        // remove its own object.
        DialogControllerNew::_instance = {};
        DialogControllerNew::onNewDay.Clear();
        DialogControllerNew::onNewDay.Add(nullptr, "journal",
                                          [this](TypeNewDay day) { newDays.push_back(day); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be gone before the fixture is. The rest
        // is undone in the reverse order of SetUp.
        DialogControllerNew::onNewDay.Clear();
        scopedClock.reset();
        UiFixture::TearDown();
    }

    // 10:00 local is stored as 07:00 UTC, three hours earlier.
    void SetLocal(DateTime local) { clock->Set(local - kZone); }
    void Later(double seconds) { clock->Advance(TimeSpan::FromSeconds(seconds)); }

    // The frame lets the component start, and with it comes the first day check and the storing of
    // missing times. Tests that need particular settings afterwards have to write them after this
    // call.
    DialogControllerNew* Make() {
        auto* timers =
            engine::GameObject::Create("SessionTimers")->AddComponent<DialogControllerNew>();
        Frames(1);
        return timers;
    }
    void Pause() { game->world().SendApplicationPause(true); }
    void Return() { game->world().SendApplicationPause(false); }
    // No frame runs between pause and return, so whatever changes is due to the two notifications
    // and the time between them.
    void AwayFor(double seconds) {
        Pause();
        Later(seconds);
        Return();
    }
    // Counts lines that contain the text, so a line holding it twice counts once.
    int Lines(const std::string& text) const {
        int n = 0;
        for (const auto& line : game->log().lines())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }
    // Error lines of the timers themselves (the bare test world reports its own).
    int TimerErrors() const {
        int n = 0;
        for (const auto& line : game->log().lines())
            if (line.level == engine::LogLevel::Error &&
                line.text.find("DialogControllerNew") != std::string::npos)
                ++n;
        return n;
    }
    static std::string Six(DateTime t) {
        return DialogControllerNew::ConvertTimeShowInterOrBackHomeToString(t);
    }

    std::shared_ptr<engine::FixedClock> clock;
    std::unique_ptr<engine::ScopedClock> scopedClock;
    // The days reported by the listener, in order, including the one from the first start unless a
    // test clears it.
    std::vector<TypeNewDay> newDays;
};

// ---- Sessions and the stored times ----------------------------------------------------------

struct AwayCase {
    const char* name;
    double seconds;
    // Whether a DynamoDbController exists when the game returns.
    bool cloud;
    // Added to the starting total of 4.
    int sessions;
    int pushes;
};

class UiTimersAway : public UiTimersTest, public ::testing::WithParamInterface<AwayCase> {};

// The limit is exclusive: 300 s away is not long, 301 s is. Counting does not depend on the cloud
// object, but pushing does, so an hour away without it adds a session and pushes nothing.
TEST_P(UiTimersAway, OnlyALongAbsenceCountsASessionAndPushesTheGroupRecord) {
    const AwayCase& c = GetParam();
    if (c.cloud) engine::GameObject::Create("Cloud")->AddComponent<QX::DynamoDbController>();
    // Set before the start, so the first row also shows that starting and short returns leave the
    // total alone.
    Prefs::SetTotalSession(4);
    Make();
    AwayFor(c.seconds);
    EXPECT_EQ(Prefs::TotalSession(), 4 + c.sessions);
    EXPECT_EQ(Lines("[AB Test] PushABTest"), c.pushes);
}

INSTANTIATE_TEST_SUITE_P(UiTimers, UiTimersAway,
                         ::testing::Values(AwayCase{"FiveMinutes", 300, true, 0, 0},
                                           AwayCase{"FiveMinutesAndASecond", 301, true, 1, 1},
                                           AwayCase{"LongWithoutCloud", 3600, false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTimersTest, EveryPauseAndReturnStoresBothTimesAheadAndSavesThem) {
    Make();
    // The interstitial time is 5 minutes ahead and the back-home time 30: 11:58:30 gives 12:03:30
    // and 12:28:30. Fields are written without leading zeros, so 12:03 appears as 12|3.
    SetLocal(DateTime(2026, 12, 27, 11, 58, 30));
    Pause();
    EXPECT_EQ(CUtils::GetDateTimeShowInter(), "2026|12|27|12|3|30");
    EXPECT_EQ(CUtils::GetDateTimeBackHome(), "2026|12|27|12|28|30");

    SetLocal(DateTime(2026, 12, 27, 23, 45, 0));
    // The return counts from its own moment and overwrites what the pause stored. Thirty minutes
    // from 23:45 also has to carry into the next day.
    Return();
    EXPECT_EQ(CUtils::GetDateTimeShowInter(), "2026|12|27|23|50|0");
    EXPECT_EQ(CUtils::GetDateTimeBackHome(), "2026|12|28|0|15|0") << "past midnight";
    EXPECT_TRUE(
        game->Logged("INTERTIAL SHOW AND SET TIME SHOW INTERTIAL PAUSE (TIME A) "
                     "2026|12|27|23|50|0"));

    // Another reader of the settings file sees what the game holds.
    auto& store = engine::KeyValueStore::Shared();
    // A second store opened on the same path sees only what has been written out, so equal values
    // prove that the settings were saved and not just held in memory.
    engine::KeyValueStore reader(store.Path());
    for (const char* key : {"dateTimeShowInter", "dateTimeBackHome", "dateTime"})
        EXPECT_EQ(reader.GetString(key), store.GetString(key)) << key;
}

TEST_F(UiTimersTest, OnlyTheFirstStartEverStoresTheTimesWithTheirLogs) {
    DialogControllerNew* timers = Make();
    EXPECT_TRUE(timers->IsStarted());
    EXPECT_EQ(CUtils::GetDateTimeBackHome(), "2026|12|27|10|30|0");
    EXPECT_EQ(CUtils::GetDateTimeShowInter(), "2026|12|27|10|5|0");
    EXPECT_TRUE(game->Logged("INIT DATA TIME BACK HOME DEFAUL 2026|12|27|10|30|0"));
    EXPECT_TRUE(game->Logged("INIT DATA TIME SHOW INTER DEFAUL 2026|12|27|10|5|0"));
    engine::Destroy(timers->gameObject());
    // Completes the removal, so the next Make starts as the only instance and not as a second one.
    Frames(1);

    SetLocal(DateTime(2026, 12, 27, 14, 0, 0));
    timers = Make();
    EXPECT_EQ(CUtils::GetDateTimeBackHome(), "2026|12|27|10|30|0");
    EXPECT_EQ(CUtils::GetDateTimeShowInter(), "2026|12|27|10|5|0");
    EXPECT_EQ(Lines("INIT DATA TIME"), 2) << "no start log the second time";
    // The stored texts keep the first start's times, while the times in memory count from this
    // start: 14:00 plus 30 and plus 5 minutes. The two may differ until the next pause, return or
    // check.
    EXPECT_EQ(timers->timeNextBackHome, DateTime(2026, 12, 27, 14, 30, 0));
    EXPECT_EQ(timers->timeNextShowInter, DateTime(2026, 12, 27, 14, 5, 0));
}

TEST_F(UiTimersTest, ASecondInstanceRemovesItsOwnObject) {
    DialogControllerNew* first = Make();
    auto* extra = engine::GameObject::Create("Extra");
    extra->AddComponent<DialogControllerNew>();
    // Taken before the frame that removes the object, since the plain pointer cannot be used
    // afterwards.
    engine::Ref<engine::GameObject> extraRef(extra);
    Frames(1);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(DialogControllerNew::_instance.get(), first);
    // The first start has already stored today, so a day check by the extra one would have logged
    // OLD_DAY.
    EXPECT_EQ(Lines("OLD_DAY"), 0) << "only the first one checks the day";
}

TEST_F(UiTimersTest, EveryScenesPersistentObjectsCarryOneInstance) {
    engine::SetResourceRoot(ZENTRIX_SOURCE_DIR);
    engine::GameObject* persistent = engine::Resources::Load("Shell/PersistentObjects");
    ASSERT_NE(persistent, nullptr);
    // The argument includes switched-off children, so a hidden duplicate would be found as well.
    const auto found = persistent->GetComponentsInChildren<DialogControllerNew>(true);
    ASSERT_EQ(found.size(), 1u);
    // A surplus instance removes the object it sits on. On the root that would take the other
    // persistent objects with it.
    EXPECT_NE(found[0]->gameObject(), persistent) << "on a child of its own";
}

// ---- Stored time checks ---------------------------------------------------------------------

struct StoredTimeCase {
    const char* name;
    const char* stored;  // null: never written
    bool due;
    // Either a time in full or one of two words: "start" means the time set by Make is unchanged,
    // "ahead" means a new time counted from now, which must also have been stored.
    const char* keptOrStored;  // the time in memory afterwards
    bool warned;
};

class UiTimersStoredTime : public UiTimersTest,
                           public ::testing::WithParamInterface<StoredTimeCase> {};

TEST_P(UiTimersStoredTime, ShowInterAndBackHomeReadOnlyRealDates) {
    const StoredTimeCase& c = GetParam();
    DialogControllerNew* timers = Make();  // both times in memory: 10:05 and 10:30
    // Two hours after the start, so both times held in memory have already passed.
    SetLocal(DateTime(2026, 12, 27, 12, 0, 0));
    // The two checks follow the same rules and differ only in key and distance, 5 or 30 minutes,
    // so each row is run through both.
    for (bool showInter : {true, false}) {
        SCOPED_TRACE(showInter ? "show inter" : "back home");
        auto& store = engine::KeyValueStore::Shared();
        const char* key = showInter ? "dateTimeShowInter" : "dateTimeBackHome";
        // Removes what Make stored, which leaves the key truly absent for the row that was never
        // written.
        store.DeleteKey(key);
        if (c.stored)
            showInter ? CUtils::SetDateTimeShowInter(c.stored)
                      : CUtils::SetDateTimeBackHome(c.stored);
        // A time equal to now counts as due, and one a second later does not. Unreadable text
        // leaves the time in memory, 10:05 or 10:30, and as that has passed by 12:00 the answer is
        // due. A missing key starts a new period instead and is not due.
        const bool due = showInter ? timers->CheckTimeShowInter() : timers->CheckTimeBackHome(0);
        EXPECT_EQ(due, c.due);
        std::string expected = c.keptOrStored;
        if (expected == "start") expected = showInter ? "2026|12|27|10|5|0" : "2026|12|27|10|30|0";
        if (expected == "ahead") {
            expected = showInter ? "2026|12|27|12|5|0" : "2026|12|27|12|30|0";
            EXPECT_EQ(showInter ? CUtils::GetDateTimeShowInter() : CUtils::GetDateTimeBackHome(),
                      expected);
        }
        EXPECT_EQ(Six(showInter ? timers->timeNextShowInter : timers->timeNextBackHome), expected);
    }
    // Two, because each of the two checks warns once about the same damaged text.
    EXPECT_EQ(Lines("is not a date"), c.warned ? 2 : 0);
    EXPECT_TRUE(game->Logged("TIME DURATE SHOW INTER "));
    EXPECT_TRUE(game->Logged("TIME DURATE BACK HOME "));
}

INSTANTIATE_TEST_SUITE_P(
    UiTimers, UiTimersStoredTime,
    ::testing::Values(
        StoredTimeCase{"NeverWritten", nullptr, false, "ahead", false},
        StoredTimeCase{"Passed", "2026|12|27|11|59|59", true, "2026|12|27|11|59|59", false},
        StoredTimeCase{"ThisVeryMoment", "2026|12|27|12|0|0", true, "2026|12|27|12|0|0", false},
        StoredTimeCase{"Ahead", "2026|12|27|12|0|1", false, "2026|12|27|12|0|1", false},
        StoredTimeCase{"SixFieldsNoSuchDay", "2026|2|30|10|0|0", true, "start", true},
        StoredTimeCase{"SixFieldsNoSuchHour", "2026|12|27|25|0|0", true, "start", true},
        StoredTimeCase{"FiveFields", "2026|12|27|10|0", true, "start", true},
        StoredTimeCase{"Words", "soon", true, "start", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The day -------------------------------------------------------------------------------

struct StreakCase {
    const char* name;
    int before;
    int after;
};

class UiTimersStreak : public UiTimersTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(UiTimersStreak, ANewDayOpensThePickAndMovesTheStreakOn) {
    const StreakCase& c = GetParam();
    DialogControllerNew* timers = Make();
    // Written after Make, because the first start moves the streak itself and would change the
    // value under test.
    Prefs::SetNumberDayInArow(c.before);
    Prefs::SetIsCollectedDailyReward(1);
    // The streak runs from 0 to 6 and then starts over, so 5 gives 6 and 6 gives 0. A negative
    // value is treated as damage: it becomes 0 and one error is logged.
    timers->ResetParametersForNewDay();
    EXPECT_EQ(Prefs::NumberDayInArow(), c.after);
    // Stored as the number 0, which every reader of the pick understands.
    EXPECT_EQ(engine::KeyValueStore::Shared().GetInt("IsCollectedDailyReward", -1), 0);
    EXPECT_EQ(TimerErrors(), c.before < 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(UiTimers, UiTimersStreak,
                         ::testing::Values(StreakCase{"DayFiveToSix", 5, 6},
                                           StreakCase{"DaySixStartsOver", 6, 0},
                                           StreakCase{"FirstDay", 0, 1},
                                           StreakCase{"DamagedBelowZero", -4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DayCase {
    const char* name;
    const char* stored;  // null: never written
    // Only a gap of exactly one day continues the streak, 3 to 4. A longer gap restarts it at 1. A
    // missing or unreadable day counts as a first visit and still moves it on to 4.
    int streakAfter;     // from a streak of 3 with today's pick made
    TypeNewDay result;
    // Calendar days since the stored one, so the same date a year earlier gives 365. It is 0 when
    // there is no readable day to count from.
    int days;  // NumDayOpendGame afterwards
    bool unreadable;
};

class UiTimersDay : public UiTimersTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(UiTimersDay, TheDayCheckComparesCalendarDays) {
    const DayCase& c = GetParam();
    DialogControllerNew* timers = Make();
    // Drops the first-visit report made by the start, so only the check below is recorded.
    newDays.clear();
    // Half a minute past local midnight is 21:00:30 UTC on the 26th. A check based on UTC would
    // take the Yesterday row for the same day.
    SetLocal(DateTime(2026, 12, 27, 0, 0, 30));
    engine::KeyValueStore::Shared().DeleteKey("dateTime");
    if (c.stored) CUtils::SetDateTime(c.stored);
    Prefs::SetNumberDayInArow(3);
    Prefs::SetIsCollectedDailyReward(1);

    EXPECT_EQ(timers->CheckForNewDay(1), c.result);
    EXPECT_EQ(Prefs::NumberDayInArow(), c.streakAfter);
    EXPECT_EQ(timers->NumDayOpendGame(), c.days);
    EXPECT_TRUE(game->Logged(TypeNewDayName(c.result)));
    EXPECT_EQ(TimerErrors(), c.unreadable ? 1 : 0);
    // On the same day nothing may move: the stored text, the pick and the listeners are left as
    // they were. In the other cases today replaces even an unreadable text, so the damage does not
    // last.
    if (c.result == TypeNewDay::OLD_DAY) {
        EXPECT_EQ(CUtils::GetDateTime(), c.stored);
        EXPECT_EQ(Prefs::IsCollectedDailyReward(), 1);
        EXPECT_TRUE(newDays.empty());
    } else {
        EXPECT_EQ(CUtils::GetDateTime(), "2026|12|27");
        EXPECT_EQ(Prefs::IsCollectedDailyReward(), 0);
        EXPECT_EQ(newDays, std::vector<TypeNewDay>{c.result});
    }
}

// A fresh start stores the day at once; the checks here count from a streak of 3 and days 0.
INSTANTIATE_TEST_SUITE_P(
    UiTimers, UiTimersDay,
    ::testing::Values(DayCase{"Yesterday", "2026|12|26", 4, TypeNewDay::NEW_DAY, 1, false},
                      DayCase{"TwoDaysAgo", "2026|12|25", 1, TypeNewDay::NEW_DAY, 2, false},
                      DayCase{"LastYear", "2025|12|27", 1, TypeNewDay::NEW_DAY, 365, false},
                      DayCase{"SameDay", "2026|12|27", 3, TypeNewDay::OLD_DAY, 0, false},
                      DayCase{"FirstEver", nullptr, 4, TypeNewDay::FIRST_COME, 0, false},
                      DayCase{"TwoFields", "2026|12", 4, TypeNewDay::FIRST_COME, 0, true},
                      DayCase{"SixFields", "2026|12|26|10|0|0", 4, TypeNewDay::FIRST_COME, 0, true},
                      DayCase{"NoSuchMonth", "2026|13|1", 4, TypeNewDay::FIRST_COME, 0, true},
                      DayCase{"NoSuchDay", "2026|2|29", 4, TypeNewDay::FIRST_COME, 0, true},
                      DayCase{"Words", "a|b|c", 4, TypeNewDay::FIRST_COME, 0, true},
                      DayCase{"Empty", "", 4, TypeNewDay::FIRST_COME, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTimersTest, AStartOnANewDayReopensTheDailyPick) {
    // Everything is stored before the start, as if left by an earlier run, so the start's own
    // check has to find the change of day.
    CUtils::SetDateTime("2026|12|26");
    Prefs::SetNumberDayInArow(2);
    Prefs::SetIsCollectedDailyReward(1);
    Make();
    EXPECT_EQ(newDays, std::vector<TypeNewDay>{TypeNewDay::NEW_DAY});
    EXPECT_EQ(Prefs::IsCollectedDailyReward(), 0);
    EXPECT_EQ(Prefs::NumberDayInArow(), 3);
    EXPECT_EQ(CUtils::GetDateTime(), "2026|12|27");
}

TEST_F(UiTimersTest, MidnightPassedWhilePlayingOpensTheNewDayOnTheNextReturn) {
    SetLocal(DateTime(2026, 12, 27, 23, 50, 0));
    Make();
    Prefs::SetIsCollectedDailyReward(1);
    // Read back rather than written as a number, since the first start has already moved it.
    const int streak = Prefs::NumberDayInArow();

    SetLocal(DateTime(2026, 12, 28, 0, 10, 0));  // the clock runs on while the game is open
    Frames(1);
    EXPECT_EQ(newDays.size(), 1u) << "nothing checks the day during play";
    // Twenty seconds is far below the absence that counts as a session, so the day check does not
    // depend on a long one.
    AwayFor(20);
    EXPECT_EQ(newDays, (std::vector<TypeNewDay>{TypeNewDay::FIRST_COME, TypeNewDay::NEW_DAY}));
    EXPECT_EQ(Prefs::IsCollectedDailyReward(), 0);
    EXPECT_EQ(Prefs::NumberDayInArow(), streak + 1);
    EXPECT_EQ(CUtils::GetDateTime(), "2026|12|28");

    // Makes the new day's pick, so that a second reset on the next return would be noticed.
    Prefs::SetIsCollectedDailyReward(1);
    AwayFor(20);
    EXPECT_EQ(newDays.size(), 2u) << "the same day opens once";
    EXPECT_EQ(Prefs::IsCollectedDailyReward(), 1);
}

TEST_F(UiTimersTest, TheCountdownsMidnightResetIsNotRepeatedByTheNextReturn) {
    SetLocal(DateTime(2026, 12, 27, 23, 59, 40));
    DialogControllerNew* timers = Make();
    const int streak = Prefs::NumberDayInArow();

    // The daily countdown resets the day a second after firing, just before midnight.
    SetLocal(DateTime(2026, 12, 27, 23, 59, 59).AddMilliseconds(200));
    // At 23:59:59.2 the reset is meant for the day about to begin, so the 28th is stored. If the
    // 27th were stored, the return at 8:00 would find a new day, clear the pick and move the
    // streak a second time.
    timers->ResetParametersForNewDay();
    EXPECT_EQ(CUtils::GetDateTime(), "2026|12|28");
    Prefs::SetIsCollectedDailyReward(1);  // the new day's pick is made

    SetLocal(DateTime(2026, 12, 28, 8, 0, 0));
    // Ten minutes is a long absence, which shows that counting a session does not reopen the day
    // either.
    AwayFor(600);
    EXPECT_EQ(newDays.size(), 1u) << "only the first start";
    EXPECT_EQ(Prefs::NumberDayInArow(), streak + 1);
    EXPECT_EQ(Prefs::IsCollectedDailyReward(), 1);

    // A reset earlier in the day belongs to that day.
    SetLocal(DateTime(2026, 12, 29, 23, 0, 0));
    // An hour before midnight is not close enough to be moved forward, so the 29th itself is
    // stored.
    timers->ResetParametersForNewDay();
    EXPECT_EQ(CUtils::GetDateTime(), "2026|12|29");
}

TEST_F(UiTimersTest, NoInterstitialWithoutTheAdFacade) {
    DialogControllerNew* timers = Make();
    // No ad object has been created here, so the call must return quietly, before the line that
    // announces an ad.
    timers->ShowIntertitalAds();
    EXPECT_FALSE(game->Logged("SHOW INTERTITIAL PAUSE !!"));
}

}  // namespace
}  // namespace ui_test
