/*
 * Shared helpers for the game: scene changes, interstitials and toasts, action timers, date texts,
 * the A/B record, stored facts and small text and geometry tools. Calls to higher layers go
 * through slots such as sceneFader, toast and ads, which may be empty, so each use tests its slot
 * and has a fallback. Nearly all state sits in the player prefs under fixed keys, and renaming a
 * key loses what installs have stored. Timers share one "_time" entry per action, so setting and
 * asking must use the same action name.
 */
#include "base/CUtils.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "base/AppConfig.h"
#include "base/CPlayerPrefs.h"
#include "base/Const.h"
#include "base/Prefs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace {

using engine::DateTime;

// Action "inter" is kept under "inter_time", apart from a value stored under the bare name.
std::string TimeKey(std::string_view action) { return std::string(action) + "_time"; }

// These names are the stored format. FromJson looks for the same ones, and a name changed in one
// place reads back as empty.
nlohmann::json ToJson(const ABTestGroup& g) {
    return {{"userId", g.userId},         {"dateInstall", g.dateInstall},
            {"verCurrent", g.verCurrent}, {"verInstall", g.verInstall},
            {"abGroup", g.abGroup},       {"levelMax", g.levelMax},
            {"sessions", g.sessions},     {"isCount", g.isCount},
            {"rwCount", g.rwCount},       {"testName", g.testName}};
}

// Missing or non-text fields stay empty, as older records lack some of them.
ABTestGroup FromJson(const nlohmann::json& j) {
    auto text = [&](const char* name) {
        auto it = j.find(name);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // The values go in by position, so they must follow the member order of ABTestGroup. All are
    // text, so the compiler would not notice two being swapped.
    return {text("userId"),  text("dateInstall"), text("verCurrent"), text("verInstall"),
            text("abGroup"), text("levelMax"),    text("sessions"),   text("isCount"),
            text("rwCount"), text("testName")};
}

}  // namespace

// Scenes.

void CUtils::LoadScene(int sceneIndex, bool useScreenFader, bool loadSync) {
    // The fader choice is tested first, so loadSync matters only without it; when true it takes
    // LoadSceneAsync.
    engine::World& world = engine::World::Current();
    if (useScreenFader) {
        // Without a fader the scene still changes, just without the cover.
        if (SceneFaderListener* fader = sceneFader.get())
            fader->GotoScene(sceneIndex);
        else
            world.LoadScene(sceneIndex);
    } else if (loadSync) {
        world.LoadSceneAsync(sceneIndex);
    } else {
        world.LoadScene(sceneIndex);
    }
}

void CUtils::ReloadScene(bool useScreenFader) {
    LoadScene(engine::World::Current().GetActiveScene().buildIndex, useScreenFader, false);
}

// Interstitial between levels.

void CUtils::ShowToast(const std::string& msg, float time) {
    // With no banner awake the message goes to the log, so callers need not check.
    if (ToastListener* banner = toast.get())
        banner->ShowToast(msg, time);
    else
        engine::Debug::Log("[Toast] " + msg);
}

bool CUtils::ShowInterstitialAd(const std::string& placementName) {
    AdsListener* adsNow = ads.get();
    // The timer is stamped only once the ad has been shown. A refused or failed try leaves the old
    // time, so it does not push the next chance back.
    if (!adsNow || !adsNow->IsActionAvaiable()) return false;
    if (!adsNow->ShowInterstitial(placementName)) return false;
    SetActionTime(Const::ACTION_ADS_INTER);
    return true;
}

// Means the newest level the player has unlocked, not the end of the game.
bool CUtils::IsLastLevel() { return Prefs::currentLevel() == Prefs::unlockedLevel(); }

// Action timers.

double CUtils::GetCurrentTime() { return (DateTime::Now() - DateTime(1970, 1, 1)).TotalSeconds(); }

// Counts with a fraction from the same Now() clock as GetCurrentTime: noon on the second day gives
// 1.5.
double CUtils::GetCurrentTimeInDays() {
    return (DateTime::Now() - DateTime(1970, 1, 1)).TotalDays();
}

double CUtils::GetCurrentTimeInMills() {
    return (DateTime::Now() - DateTime(1970, 1, 1)).TotalMilliseconds();
}

void CUtils::SetActionTime(std::string_view action) { SetActionTime(action, GetCurrentTime()); }

// Stored as a double, so timer entries are plain text and need no salt to be read.
void CUtils::SetActionTime(std::string_view action, double time) {
    CPlayerPrefs::SetDouble(TimeKey(action), time);
}

// 0 stands for an action that was never timed; GetActionDeltaTime relies on that.
double CUtils::GetActionTime(std::string_view action) {
    return CPlayerPrefs::GetDouble(TimeKey(action), 0);
}

double CUtils::GetActionDeltaTime(std::string_view action) {
    // Set at 1000 and asked at 1090 gives 90. A never-timed action gives 0 rather than the whole
    // span since 1970, and a clock turned back can give a negative number.
    double last = GetActionTime(action);
    return last == 0 ? 0 : GetCurrentTime() - last;
}

bool CUtils::IsActionAvailable(std::string_view action, int time, bool availableFirstTime) {
    // Only whole seconds count: with time 60, 59.9 is cut to 59 and is too early, while 60.2
    // passes.
    if (CPlayerPrefs::HasKey(TimeKey(action)))
        return std::trunc(GetCurrentTime() - GetActionTime(action)) >= time;
    // No timer is started here, so the action stays available on each call until the caller sets
    // its time.
    if (availableFirstTime) return true;
    // The first period starts now.
    SetActionTime(action);
    return false;
}

// Date texts.

std::string CUtils::ConvertDateTimeFunnelD0(const DateTime& dateTime) {
    // Month first, with all but the year padded to two digits, so minute nine shows as 09.
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%d %02d:%02d:%02d", dateTime.Month(),
                  dateTime.Day(), dateTime.Year(), dateTime.Hour(), dateTime.Minute(),
                  dateTime.Second());
    return text;
}

std::string CUtils::ConvertDateTimeFunnel(const DateTime& dateTime) {
    // Year first and unpadded, so minute nine shows as 9 and the texts do not sort in time order.
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", dateTime.Year(), dateTime.Month(),
                  dateTime.Day(), dateTime.Hour(), dateTime.Minute(), dateTime.Second());
    return text;
}

std::string CUtils::ConvertDateTimeToString(const DateTime& now) {
    // Six numbers joined by bars, in the order ConvertStringToDateTime passes them to the DateTime
    // constructor.
    char text[64];
    std::snprintf(text, sizeof text, "%d|%d|%d|%d|%d|%d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return text;
}

DateTime CUtils::ConvertStringToDateTime(std::string_view time) {
    std::vector<int> parts;
    size_t start = 0;
    bool readable = true;
    // The <= lets a last empty part count: "1|2|" gives three parts, and an empty text gives one.
    while (start <= time.size()) {
        size_t end = time.find('|', start);
        if (end == std::string_view::npos) end = time.size();
        auto value = NumberText::ParseInt(time.substr(start, end - start));
        readable = readable && value.has_value();
        // An unreadable part still takes its place as 0, so the count below sees the true number
        // of parts.
        parts.push_back(value.value_or(0));
        start = end + 1;
    }
    // Any other number of parts means now, without a log line. That covers one-word defaults such
    // as "t" or "timeShow", which the date getters return before anything is stored.
    if (parts.size() != 6) return DateTime::Now();
    if (readable) {
        try {
            // A month of 13 is a readable number but no date; the exception leads on to the log
            // line below.
            return DateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5],
                            engine::DateTimeKind::Local);
        } catch (const std::out_of_range&) {
        }
    }
    // A damaged stored date counts as now rather than stopping the caller.
    engine::Debug::LogError("CUtils", "unreadable date text: " + std::string(time));
    return DateTime::Now();
}

std::string CUtils::GetTimeFirstOpen() {
    std::string first = CPlayerPrefs::GetString("time_first_open", "");
    // The first call fixes the text and later ones return it unchanged. An entry that cannot be
    // read also comes back empty, so it is replaced by the present time.
    if (first.empty()) {
        first = ConvertDateTimeFunnelD0(DateTime::UtcNow());
        CPlayerPrefs::SetString("time_first_open", first);
    }
    return first;
}

bool CUtils::CheckTimePushFunnelD0() {
    // Holds the ticks of the first call, with 0 for none yet.
    int64_t stored = CPlayerPrefs::GetLong("time_push_funnel_d0", 0);
    DateTime now = DateTime::Now();
    if (stored != 0) {
        try {
            // On the calendar's last day the window runs to its end, not to an error.
            DateTime limit = DateTime(stored).Date().AddHoursClamped(24);
            // The window closes at the midnight after the first call, not 24 hours later: a start
            // at 23:50 leaves ten minutes. Midnight itself still counts.
            return (now - limit).TotalSeconds() <= 0;
        } catch (const std::out_of_range&) {
            engine::Debug::LogError("CUtils", "unreadable day-0 funnel time, starting again");
        }
    }
    // Reached on the first call and after unreadable ticks. The window starts now, and the present
    // moment is inside it.
    CPlayerPrefs::SetLong("time_push_funnel_d0", now.Ticks());
    return true;
}

// A/B group.

ABTestGroup CUtils::GetABTestGroup() {
    // Reading also writes: the group is drawn once and kept, while the counters and version are
    // refreshed and the record saved on each call.
    ABTestGroup group;
    bool stored = false;
    std::string text = CPlayerPrefs::GetString("ABTestGroup", "");
    if (!text.empty()) {
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_discarded() && j.is_object()) {
            group = FromJson(j);
            stored = true;
        } else {
            engine::Debug::LogError("CUtils", "stored A/B group unreadable, drawing a new one");
        }
    }
    if (!stored) {
        // An even draw gives A and an odd one B, so 412 is A. The user id is set only here as
        // well, so a stored record keeps its old id even when an attribution object appears later.
        group.abGroup = engine::Random::Range(0, 1000) % 2 == 0 ? "A" : "B";
        group.userId = attribution ? attribution.get()->GetAfUserId() : GetAfUserId();
    }
    // These fields are overwritten even in a stored record; with no counter object, both ad counts
    // become "0". dateInstall, verInstall and testName are left as they were stored.
    group.levelMax = std::to_string(Prefs::unlockedLevel());
    group.verCurrent = AppConfig::GetString("app_version");
    group.isCount = std::to_string(userCounters ? userCounters.get()->TotalInterView() : 0);
    group.rwCount = std::to_string(userCounters ? userCounters.get()->TotalViewReward() : 0);
    group.sessions = std::to_string(Prefs::TotalSession());
    SetABTestGroup(group);
    return group;
}

void CUtils::SetABTestGroup(const ABTestGroup& aBTestGroup) {
    CPlayerPrefs::SetString("ABTestGroup", ToJson(aBTestGroup).dump());
}

// Stored facts.

bool CUtils::IsFirstPlay() { return CPlayerPrefs::GetBool("first_play", false); }
void CUtils::SetFirstPlay(bool value) { CPlayerPrefs::SetBool("first_play", value); }

std::string CUtils::GetIDFacebook() { return CPlayerPrefs::GetString("id_facebook", ""); }
void CUtils::SetIDFacebook(std::string_view value) {
    CPlayerPrefs::SetString("id_facebook", value);
}

std::string CUtils::GetUserIdFB() { return CPlayerPrefs::GetString("user_id_fb", ""); }
void CUtils::SetUserIdFB(std::string_view value) { CPlayerPrefs::SetString("user_id_fb", value); }

// The default is a word, not a date, and marks that nothing was stored; GetDateTimeBackHome and
// GetDateTime do the same with their own words.
std::string CUtils::GetDateTimeShowInter() {
    return CPlayerPrefs::GetString("dateTimeShowInter", "timeShow");
}
void CUtils::SetDateTimeShowInter(std::string_view value) {
    CPlayerPrefs::SetString("dateTimeShowInter", value);
}

std::string CUtils::GetDateTimeBackHome() {
    return CPlayerPrefs::GetString("dateTimeBackHome", "timeBack");
}
void CUtils::SetDateTimeBackHome(std::string_view value) {
    CPlayerPrefs::SetString("dateTimeBackHome", value);
}

std::string CUtils::GetDateTime() { return CPlayerPrefs::GetString("dateTime", "t"); }
void CUtils::SetDateTime(std::string_view value) { CPlayerPrefs::SetString("dateTime", value); }

bool CUtils::IsGameRated() { return CPlayerPrefs::GetBool("rate_game", false); }
void CUtils::SetRateGame(bool value) { CPlayerPrefs::SetBool("rate_game", value); }

bool CUtils::GetStateCheckPolicy() { return CPlayerPrefs::GetBool("StateCheckPolicy", false); }
void CUtils::SetStateCheckPolicy(bool value) { CPlayerPrefs::SetBool("StateCheckPolicy", value); }

// The language is a plain store int, not an enciphered entry, so getter and setter must both stay
// off CPlayerPrefs.
int CUtils::GetIDLanguage() { return Prefs::GetPlainInt("ID_Language_Select", 0); }
void CUtils::SetIDLanguage(int value) {
    engine::KeyValueStore::Shared().SetInt("ID_Language_Select", value);
}

std::string CUtils::GetConversionData() { return CPlayerPrefs::GetString("conversion_data", ""); }
void CUtils::SetConversionData(std::string_view value) {
    CPlayerPrefs::SetString("conversion_data", value);
}

std::string CUtils::GetSearchAdsAttribution() {
    return CPlayerPrefs::GetString("search_ads_attribution", "");
}
void CUtils::SetSearchAdsAttribution(std::string_view value) {
    CPlayerPrefs::SetString("search_ads_attribution", value);
}

int64_t CUtils::GetDateInstallApp() { return CPlayerPrefs::GetLong("date_install_app", 0); }
void CUtils::SetDateInstallApp(int64_t value) { CPlayerPrefs::SetLong("date_install_app", value); }

int64_t CUtils::GetDateInstallAppLocal() {
    return CPlayerPrefs::GetLong("date_install_app_local", 0);
}
void CUtils::SetDateInstallAppLocal(int64_t value) {
    CPlayerPrefs::SetLong("date_install_app_local", value);
}

std::string CUtils::GetVersionInstallApp() {
    return CPlayerPrefs::GetString("VersionInstallApp", "");
}
void CUtils::SetVersionInstallApp(std::string_view value) {
    CPlayerPrefs::SetString("VersionInstallApp", value);
}

std::string CUtils::GetAdsRevenue() { return CPlayerPrefs::GetString("_AdsRevenue", ""); }
void CUtils::SetAdsRevenue(std::string_view value) {
    CPlayerPrefs::SetString("_AdsRevenue", value);
}

// Getter and setter do not count by themselves; a caller reads, adds and writes back. The banner
// and rewarded counts work the same way.
int CUtils::GetInterstitialCount() { return CPlayerPrefs::GetInt("_InterstitialCount", 0); }
void CUtils::SetInterstitialCount(int value) { CPlayerPrefs::SetInt("_InterstitialCount", value); }

int CUtils::GetBannerCount() { return CPlayerPrefs::GetInt("_BannerCount", 0); }
void CUtils::SetBannerCount(int value) { CPlayerPrefs::SetInt("_BannerCount", value); }

int CUtils::GetRewardedCount() { return CPlayerPrefs::GetInt("_RewardedCount", 0); }
void CUtils::SetRewardedCount(int value) { CPlayerPrefs::SetInt("_RewardedCount", value); }

std::string CUtils::GetLevelStartUseHint() {
    return CPlayerPrefs::GetString("_LevelStartUseHint", "");
}
void CUtils::SetLevelStartUseHint(std::string_view value) {
    CPlayerPrefs::SetString("_LevelStartUseHint", value);
}

std::string CUtils::GetDaysStartUseHint() {
    return CPlayerPrefs::GetString("_DaysStartUseHint", "");
}
void CUtils::SetDaysStartUseHint(std::string_view value) {
    CPlayerPrefs::SetString("_DaysStartUseHint", value);
}

// The entry's name differs from the method's; lists already stored are found under this key.
std::string CUtils::GetDataLevelSorting() {
    return CPlayerPrefs::GetString("_DataLevelSurvey", "");
}
void CUtils::SetDataLevelSorting(std::string_view value) {
    CPlayerPrefs::SetString("_DataLevelSurvey", value);
}

// GetABTestGroup falls back to this saved id when no attribution object is awake.
std::string CUtils::GetAfUserId() { return CPlayerPrefs::GetString("af_user_id", ""); }
void CUtils::SetAfUserId(std::string_view value) { CPlayerPrefs::SetString("af_user_id", value); }

bool CUtils::GetDeleteUserProfileOld() {
    return CPlayerPrefs::GetBool("delete_user_profile_old", false);
}
void CUtils::SetDeleteUserProfileOld(bool value) {
    CPlayerPrefs::SetBool("delete_user_profile_old", value);
}

std::string CUtils::GetCountry() { return CPlayerPrefs::GetString("country_code", ""); }
void CUtils::SetCountry(std::string_view value) { CPlayerPrefs::SetString("country_code", value); }

int CUtils::GetTotalDurationTimeByLevel() {
    return CPlayerPrefs::GetInt("total_duration_level_time", 0);
}
void CUtils::SetTotalDurationTimeByLevel(int value) {
    CPlayerPrefs::SetInt("total_duration_level_time", value);
}

std::string CUtils::GetTimeComeback() { return CPlayerPrefs::GetString("time_comeback", ""); }
void CUtils::SetTimeComeback(std::string_view value) {
    CPlayerPrefs::SetString("time_comeback", value);
}

std::string CUtils::GetLevelPassTime() { return CPlayerPrefs::GetString("level_pass_time", ""); }
void CUtils::SetLevelPassTime(std::string_view value) {
    CPlayerPrefs::SetString("level_pass_time", value);
}

std::string CUtils::GetLevelWinRate() { return CPlayerPrefs::GetString("level_win_rate", ""); }
void CUtils::SetLevelWinRate(std::string_view value) {
    CPlayerPrefs::SetString("level_win_rate", value);
}

// "none" keeps a missing answer apart from a stored empty text.
std::string CUtils::GetIsLikeTheGame() { return CPlayerPrefs::GetString("like_the_game", "none"); }
void CUtils::SetIsLikeTheGame(std::string_view value) {
    CPlayerPrefs::SetString("like_the_game", value);
}

bool CUtils::GetSendStartLevel() { return CPlayerPrefs::GetBool("IsSendEventStartLevel", false); }
void CUtils::SetSendStartLevel(bool value) {
    CPlayerPrefs::SetBool("IsSendEventStartLevel", value);
}

std::string CUtils::GetListPictureCollection() {
    return CPlayerPrefs::GetString("ListPictureCollection", "");
}
void CUtils::SetListPictureCollection(std::string_view value) {
    CPlayerPrefs::SetString("ListPictureCollection", value);
}
int CUtils::GetNumofEnterScene(std::string_view sceneName) {
    // The scene name is part of the key, so each scene has its own count and a renamed scene
    // starts again from 0.
    return CPlayerPrefs::GetInt("numof_enter_scene_" + std::string(sceneName), 0);
}

void CUtils::SetNumofEnterScene(std::string_view sceneName, int value) {
    CPlayerPrefs::SetInt("numof_enter_scene_" + std::string(sceneName), value);
}

// The result includes the entry being counted, so the first call for a scene returns 1.
int CUtils::IncreaseNumofEnterScene(std::string_view sceneName) {
    int count = GetNumofEnterScene(sceneName) + 1;
    SetNumofEnterScene(sceneName, count);
    return count;
}

// Helpers.

engine::Vector3 CUtils::GetMiddlePoint(engine::Vector3 begin, engine::Vector3 end, float delta) {
    // The side vector is the begin-to-end direction turned a quarter left, then scaled to length
    // delta. From (0,0) to (4,0) with delta 1 it is (0,4), and the result is (2,1). A negative
    // delta bends to the right; z is only averaged.
    engine::Vector3 middle = (begin + end) * 0.5f;
    engine::Vector3 side(-(end.y - begin.y), end.x - begin.x, 0);
    float length = std::sqrt(side.x * side.x + side.y * side.y);
    // Equal ends have no direction to bend from.
    if (length == 0) return middle;
    return middle + side * (delta / length);
}

std::optional<std::string> CUtils::ReadFileContent(std::string_view path) {
    // Resource paths come from code; refuse anything that could leave the resources folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos)
        return std::nullopt;
    // A missing asset gives nothing, which a caller can tell apart from an empty file's empty
    // text.
    engine::TextAsset* asset = engine::AssetDatabase::Instance().GetText(path);
    if (!asset) return std::nullopt;
    return asset->text;
}

std::vector<std::string> CUtils::SeparateLines(std::string_view lines) {
    std::string text;
    text.reserve(lines.size());
    // First each kind of line end becomes a single '\n'. Skipping the '\n' after a '\r' keeps a
    // pair from counting as two breaks, so "a\r\nb\rc" gives three lines.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '\r') {
            text += '\n';
            if (i + 1 < lines.size() && lines[i + 1] == '\n') ++i;
        } else {
            text += lines[i];
        }
    }
    std::vector<std::string> out;
    size_t start = 0;
    // There is always at least one line: an empty text gives one empty string, and "a\n" gives "a"
    // and an empty string.
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

engine::Vector3 CUtils::CopyVector3(engine::Vector3 ori) { return ori; }

bool CUtils::EqualVector3(engine::Vector3 v1, engine::Vector3 v2) {
    // The limit is on the squared distance, so points up to about 0.0003 apart are equal: 0.0003
    // squares to 9e-8 and passes, 0.0004 to 1.6e-7 and does not.
    float dx = v1.x - v2.x, dy = v1.y - v2.y, dz = v1.z - v2.z;
    return dx * dx + dy * dy + dz * dz <= 1e-7f;
}

float CUtils::GetSign(engine::Vector3 A, engine::Vector3 B, engine::Vector3 M) {
    // The cross product tells the side of the line from A to B: 1 when M is to the left, -1 when
    // to the right. With A (0,0), B (1,0) and M (0,1) it is 1. A point on the line also gives 1,
    // so the result is never 0.
    float side = (B.x - A.x) * (M.y - A.y) - (B.y - A.y) * (M.x - A.x);
    return side >= 0 ? 1.0f : -1.0f;
}

engine::Vector3 CUtils::RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                               engine::Vector3 angles) {
    // The offset from the pivot is turned and then put back: (3,0) about (1,0) has offset (2,0),
    // which a quarter turn from x to y makes (0,2), giving (1,2).
    return pivot + engine::Quaternion::Euler(angles) * (point - pivot);
}

// Looks at direct children and each one's own active flag, so an inactive parent does not empty
// the list. The parent must not be null.
std::vector<engine::Transform*> CUtils::GetActiveChildren(const engine::Transform* parent) {
    std::vector<engine::Transform*> out;
    for (engine::Transform* child : parent->children())
        if (child->gameObject()->activeSelf()) out.push_back(child);
    return out;
}

// Inactive children are included, unlike in GetActiveChildren.
std::vector<engine::Transform*> CUtils::GetChildren(const engine::Transform* parent) {
    return parent->children();
}

std::string CUtils::GetFacePictureURL(std::string_view facebookID, std::optional<int> width,
                                      std::optional<int> height, std::optional<std::string> type) {
    // Builds a path without a host. The leading g lets each option that follows start with '&': id
    // 42 with width 50 gives "/42/picture?g&width=50&redirect=false". The id and type go in as
    // given, without escaping.
    std::string url = "/" + std::string(facebookID) + "/picture?g";
    if (width) url += "&width=" + std::to_string(*width);
    if (height) url += "&height=" + std::to_string(*height);
    if (type) url += "&type=" + *type;
    url += "&redirect=false";
    return url;
}
