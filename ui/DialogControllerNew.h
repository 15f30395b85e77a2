#pragma once
// The clocks of a play session, kept in the stored settings: the session count (a return after
// more than five minutes in the background is a new session), the next back-home and interstitial
// times, and the calendar day the daily reward counts by. One instance lives on the persistent
// objects, so every scene finds it.
//
// All times are the device's local time (`DateTime::Now()`), stored as text:
//   "dateTimeBackHome", "dateTimeShowInter": year|month|day|hour|minute|second
//   "dateTime":                              year|month|day
//
// Whoever waits for a new day (the daily reward) subscribes to `onNewDay`; the handler should
// capture a Ref to its owner and remove itself when it goes:
//
//     engine::Ref<DailyPanel> self(this);
//     DialogControllerNew::onNewDay.Add(this, "Reopen", [self](TypeNewDay) {
//         if (self) self->Reopen();
//     });

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/time/DateTime.h"
#include "ui/OwnedCallbacks.h"

namespace engine {
class TypeRegistry;
}

// What a day check found.
enum class TypeNewDay { FIRST_COME = 0, NEW_DAY = 1, OLD_DAY = 2 };

// "FIRST_COME", "NEW_DAY" or "OLD_DAY".
const char* TypeNewDayName(TypeNewDay type);

class DialogControllerNew : public engine::Script {
public:
    // Away longer than this (in seconds) and the return counts as a new session.
    static constexpr double kNewSessionSeconds = 300;
    static constexpr double kShowInterMinutes = 5;
    static constexpr double kBackHomeMinutes = 30;
    // The daily-reward streak runs 0..6 and then starts over.
    static constexpr int kLastStreakDay = 6;

    DialogControllerNew();

    engine::DateTime timeNextBackHome;
    engine::DateTime timeNextShowInter;

    // Whole days between the stored day and today, as the last day check found them.
    int NumDayOpendGame() const { return _numDayOpendGame; }
    bool IsStarted() const { return _isStart; }

    // The one instance; a later one destroys its own object when it wakes.
    static inline engine::Ref<DialogControllerNew> _instance;

    // Raised with NEW_DAY or FIRST_COME each time a day check starts a new day.
    static inline OwnedCallbacks<TypeNewDay> onNewDay;

    void InitDataStart();
    void ResetParametersForNewSession();
    // Opens the daily pick again and moves the streak on a day (0 after day 6); also stores the
    // day it opens: today, or tomorrow when it runs in the last two seconds before midnight, as
    // the daily countdown runs it.
    void ResetParametersForNewDay();

    static std::string ConvertTimeShowInterOrBackHomeToString(const engine::DateTime& now);
    static std::string ConvertTimeToString(const engine::DateTime& now);
    static std::vector<std::string> ConvertStringToTime(std::string_view time);

    // Runs when the game starts and on every return from the background with a period of one
    // day. An unset or unreadable stored day counts as the first day.
    TypeNewDay CheckForNewDay(int periodDay);
    // Whether the stored interstitial (back-home) time has come. A stored text that is not a
    // real date is ignored and the time in memory kept.
    bool CheckTimeShowInter();
    bool CheckTimeBackHome(int deltaMinute);
    void ShowIntertitalAds();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    int _numDayOpendGame = 0;
    bool _isStart = false;
    // When the game last went to the background; the time of construction until then.
    engine::DateTime _timePause;

    // The pick open again and the streak a day on, without touching the stored day.
    static void ResetDailyState();
    TypeNewDay StartNewDay(const engine::DateTime& today, TypeNewDay result);
    static bool CheckStoredTime(const std::string& stored, std::string_view unset,
                                double minutesAhead, engine::DateTime& next,
                                void (*store)(std::string_view), std::string_view label);
};
