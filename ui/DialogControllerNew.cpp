#include "ui/DialogControllerNew.h"

#include <string>

#include "base/CPlayerPrefs.h"
#include "base/CUtils.h"
#include "base/NumberText.h"
#include "base/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "services/AdsController.h"
#include "services/DynamoDbController.h"

using engine::DateTime;
using engine::Debug;

namespace {

constexpr std::string_view kTag = "DialogControllerNew";
// What the stored texts read before anything was written.
constexpr std::string_view kUnsetBackHome = "timeBack";
constexpr std::string_view kUnsetShowInter = "timeShow";
constexpr std::string_view kUnsetDay = "t";
// The stored texts as the date reader sees them.
constexpr std::string_view kTimeFormat = "yyyy|M|d|H|m|s";
constexpr std::string_view kDayFormat = "yyyy|M|d";
// From here on a day reset belongs to the coming day: the daily countdown fires up to a second
// before 23:59:59 and resets the day one second later.
constexpr engine::TimeSpan kEndOfDayMoments{23 * engine::TimeSpan::TicksPerHour +
                                            59 * engine::TimeSpan::TicksPerMinute +
                                            58 * engine::TimeSpan::TicksPerSecond};

// A stored text that names a real date in the given layout; never throws.
bool ReadStoredDate(const std::string& text, std::string_view format, DateTime& out) {
    return DateTime::TryParseExact(text, format, out);
}

}  // namespace

const char* TypeNewDayName(TypeNewDay type) {
    switch (type) {
        case TypeNewDay::FIRST_COME:
            return "FIRST_COME";
        case TypeNewDay::NEW_DAY:
            return "NEW_DAY";
        case TypeNewDay::OLD_DAY:
            return "OLD_DAY";
    }
    return "OLD_DAY";
}

DialogControllerNew::DialogControllerNew() : _timePause(DateTime::Now()) {}

void DialogControllerNew::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void DialogControllerNew::Start() {
    if (_instance.get() != this) return;  // a duplicate on its way out
    _isStart = true;
    InitDataStart();
    // A day that changed while the game was closed opens the daily reward again.
    CheckForNewDay(1);
}

void DialogControllerNew::OnDestroy() {
    if (_instance.get() == this) _instance = {};
}

void DialogControllerNew::OnApplicationPause(bool paused) {
    const DateTime now = DateTime::Now();
    if (paused) {
        _timePause = now;
    } else if ((now - _timePause).TotalSeconds() > kNewSessionSeconds) {
        Prefs::SetTotalSession(Prefs::TotalSession() + 1);
        if (QX::DynamoDbController* cloud = QX::DynamoDbController::Instance.get())
            cloud->PushABTest();
    }
    ResetParametersForNewSession();
    CUtils::SetDateTimeBackHome(
        ConvertTimeShowInterOrBackHomeToString(now.AddMinutesClamped(kBackHomeMinutes)));
    // Midnight may have passed while the game was away (or while it was open).
    if (!paused) CheckForNewDay(1);
    CPlayerPrefs::Save();
}

void DialogControllerNew::InitDataStart() {
    const DateTime now = DateTime::Now();
    timeNextBackHome = now.AddMinutesClamped(kBackHomeMinutes);
    if (CUtils::GetDateTimeBackHome() == kUnsetBackHome) {
        const std::string text = ConvertTimeShowInterOrBackHomeToString(timeNextBackHome);
        CUtils::SetDateTimeBackHome(text);
        Debug::Log("INIT DATA TIME BACK HOME DEFAUL " + text);
    }
    timeNextShowInter = now.AddMinutesClamped(kShowInterMinutes);
    if (CUtils::GetDateTimeShowInter() == kUnsetShowInter) {
        const std::string text = ConvertTimeShowInterOrBackHomeToString(timeNextShowInter);
        CUtils::SetDateTimeShowInter(text);
        Debug::Log("INIT DATA TIME SHOW INTER DEFAUL " + text);
    }
}

void DialogControllerNew::ResetParametersForNewSession() {
    const std::string text = ConvertTimeShowInterOrBackHomeToString(
        DateTime::Now().AddMinutesClamped(kShowInterMinutes));
    CUtils::SetDateTimeShowInter(text);
    Debug::Log("INTERTIAL SHOW AND SET TIME SHOW INTERTIAL PAUSE (TIME A) " + text);
}

void DialogControllerNew::ResetParametersForNewDay() {
    // The day it opens is marked as begun, so that the day check of the next return does not
    // open it a second time. The daily countdown runs this a moment before midnight, for the
    // day about to begin.
    const DateTime now = DateTime::Now();
    DateTime day = now.Date();
    if (now.TimeOfDay() >= kEndOfDayMoments) day = day.AddDaysClamped(1);
    CUtils::SetDateTime(ConvertTimeToString(day));
    ResetDailyState();
}

void DialogControllerNew::ResetDailyState() {
    Prefs::SetIsCollectedDailyReward(0);
    int streak = Prefs::NumberDayInArow();
    if (streak < 0) {
        // A damaged streak would index the reward boxes below the first one.
        Debug::LogError(kTag, "stored streak day " + std::to_string(streak) +
                                  " is below 0: the streak starts over");
        streak = -1;
    }
    ++streak;
    if (streak > kLastStreakDay) streak = 0;
    Prefs::SetNumberDayInArow(streak);
}

std::string DialogControllerNew::ConvertTimeShowInterOrBackHomeToString(const DateTime& now) {
    return CUtils::ConvertDateTimeToString(now);
}

std::string DialogControllerNew::ConvertTimeToString(const DateTime& now) {
    return std::to_string(now.Year()) + "|" + std::to_string(now.Month()) + "|" +
           std::to_string(now.Day());
}

std::vector<std::string> DialogControllerNew::ConvertStringToTime(std::string_view time) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = time.find('|', start);
        parts.emplace_back(time.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

TypeNewDay DialogControllerNew::StartNewDay(const DateTime& today, TypeNewDay result) {
    CUtils::SetDateTime(ConvertTimeToString(today));
    ResetDailyState();
    return result;
}

TypeNewDay DialogControllerNew::CheckForNewDay(int periodDay) {
    const DateTime today = DateTime::Now().Date();
    const std::string stored = CUtils::GetDateTime();
    TypeNewDay result = TypeNewDay::OLD_DAY;
    DateTime day;
    if (stored == kUnsetDay) {
        result = StartNewDay(today, TypeNewDay::FIRST_COME);
    } else if (!ReadStoredDate(stored, kDayFormat, day)) {
        // Left as it was, a damaged day would hold the daily reward shut for good.
        Debug::LogError(kTag, "stored day \"" + stored + "\" is not a date: counting from today");
        result = StartNewDay(today, TypeNewDay::FIRST_COME);
    } else {
        const int days = (today - day.Date()).Days();
        if (days >= 2) Prefs::SetNumberDayInArow(0);  // a day was missed: the streak breaks
        _numDayOpendGame = days;
        if (days >= 2 || days >= periodDay) result = StartNewDay(today, TypeNewDay::NEW_DAY);
    }
    Debug::Log(TypeNewDayName(result));
    if (result != TypeNewDay::OLD_DAY) onNewDay.Invoke(this, "onNewDay", result);
    return result;
}

bool DialogControllerNew::CheckStoredTime(const std::string& stored, std::string_view unset,
                                          double minutesAhead, DateTime& next,
                                          void (*store)(std::string_view), std::string_view label) {
    const DateTime now = DateTime::Now();
    DateTime read;
    if (stored == unset) {
        next = now.AddMinutesClamped(minutesAhead);
        store(ConvertTimeShowInterOrBackHomeToString(next));
    } else if (ReadStoredDate(stored, kTimeFormat, read)) {
        next = read;
    } else {
        Debug::LogWarning(kTag, "stored time \"" + stored + "\" is not a date: keeping " +
                                    ConvertTimeShowInterOrBackHomeToString(next));
    }
    const double minutes = (next - now).TotalMinutes();
    Debug::Log(std::string(label) + NumberText::Format(minutes));
    return minutes <= 0;
}

bool DialogControllerNew::CheckTimeShowInter() {
    return CheckStoredTime(CUtils::GetDateTimeShowInter(), kUnsetShowInter, kShowInterMinutes,
                           timeNextShowInter, &CUtils::SetDateTimeShowInter,
                           "TIME DURATE SHOW INTER ");
}

bool DialogControllerNew::CheckTimeBackHome(int /*deltaMinute*/) {
    return CheckStoredTime(CUtils::GetDateTimeBackHome(), kUnsetBackHome, kBackHomeMinutes,
                           timeNextBackHome, &CUtils::SetDateTimeBackHome,
                           "TIME DURATE BACK HOME ");
}

void DialogControllerNew::ShowIntertitalAds() {
    if (AdsController::instance && CUtils::ShowInterstitialAd(""))
        Debug::Log("SHOW INTERTITIAL PAUSE !!");
}

void DialogControllerNew::Register(engine::TypeRegistry& r) {
    r.Add<DialogControllerNew>("DialogControllerNew")
        .Method("InitDataStart", &DialogControllerNew::InitDataStart)
        .Method("ResetParametersForNewSession", &DialogControllerNew::ResetParametersForNewSession)
        .Method("ResetParametersForNewDay", &DialogControllerNew::ResetParametersForNewDay)
        .Method("ShowIntertitalAds", &DialogControllerNew::ShowIntertitalAds);
}
