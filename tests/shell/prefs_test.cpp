/*
 * Checks that stored settings keep their keys, defaults and storage layer, both through the
 * getters and setters of Prefs, CUtils and CPlayerPrefs and by looking at the raw KeyValueStore
 * beneath them. A table of rows with type-erased accessors lets one loop cover int, 64-bit, bool
 * and string settings. The other tests take on play modes, the bytes on disk, a changed salt,
 * damaged entries and exact round trips. The shared store is the common state: the table test
 * reads defaults before it writes, so it needs a store where none of its keys is set yet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "ShellFixture.h"
#include "base/CPlayerPrefs.h"
#include "base/CUtils.h"
#include "base/Prefs.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "support/GameListeners.h"

namespace shell_test {
namespace {

using Value = std::variant<int, int64_t, bool, std::string>;
// A plain entry can be read straight from KeyValueStore as its own value. An enciphered one is
// kept as a text that neither equals the value nor reads as an int.
enum class Layer { Plain, Enciphered };

// One setting under test. The two values must differ, or reading back after the write would prove
// nothing, and both must hold the variant alternative that get returns, since variants of
// different alternatives never compare equal.
struct KeyRow {
    std::string key;
    Layer layer;
    Value byDefault;
    Value other;
    // The accessors are wrapped so that settings of different types fit in one vector.
    std::function<Value()> get;
    // Throws std::bad_variant_access when given a value of another alternative than the row's own
    // type.
    std::function<void(const Value&)> set;
};

// T is deduced from both values, so they must have exactly the same type. That is why the table
// writes S("") and int64_t{0}: a bare "" would make T a const char pointer, and a bare 0 beside an
// int64_t would not compile.
template <class T, class Get, class Set>
KeyRow Row(std::string key, Layer layer, T byDefault, T other, Get get, Set set) {
    // The getter's result is converted to T before it is wrapped, so it lands in the alternative
    // the row's values use. The accessors are captured by value, because the row outlives this
    // call.
    return {std::move(key),
            layer,
            byDefault,
            other,
            [get] { return Value(T(get())); },
            [set](const Value& v) { set(std::get<T>(v)); }};
}

// Gives the clear form of a value, with bools as 1 and 0, so a plain bool row can be compared as
// an int: false becomes "0" and then 0. The last line can take the string unasked, as the other
// three alternatives have returned by then.
std::string Text(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* l = std::get_if<int64_t>(&v)) return std::to_string(*l);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "1" : "0";
    return std::get<std::string>(v);
}

constexpr Layer P = Layer::Plain;
constexpr Layer E = Layer::Enciphered;
using S = std::string;

// Keys are spelled out as the store holds them, and some differ from the accessor's name:
// CurrentStateInternet lives under PreviousStateInternet. Renaming a key in the code fails the
// HasKey check here, as players' saved values would be lost with it. The first two keys hold for
// the play mode MAIN only. A key must not appear twice, because the second row would find the
// first one's value where it expects its default.
std::vector<KeyRow> AllKeys() {
    return {
        Row("MAIN", P, 1, 37, &Prefs::currentLevel, &Prefs::SetCurrentLevel),
        Row("UNLOCKED_LEVEL_MAIN", P, 1, 38, &Prefs::unlockedLevel, &Prefs::SetUnlockedLevel),
        Row("NumberDayInArow", P, 0, 5, &Prefs::NumberDayInArow, &Prefs::SetNumberDayInArow),
        Row("IsCollectedDailyReward", P, 0, 1, &Prefs::IsCollectedDailyReward,
            &Prefs::SetIsCollectedDailyReward),
        Row("IsRedEarn", P, 0, 1, &Prefs::IsRedEarn, &Prefs::SetIsRedEarn),
        Row("IsBlueEarn", P, 0, 1, &Prefs::IsBlueEarn, &Prefs::SetIsBlueEarn),
        Row("IsGreenEarn", P, 0, 1, &Prefs::IsGreenEarn, &Prefs::SetIsGreenEarn),
        Row("Retention", P, S(""), S("d1"), &Prefs::Retention, &Prefs::SetRetention),
        Row("PreviousDaily", P, 2, 4, &Prefs::PreviousDaily, &Prefs::SetPreviousDaily),
        Row("TotalReward", P, 0, 9, &Prefs::TotalReward, &Prefs::SetTotalReward),
        Row("TotalInter", P, 0, 8, &Prefs::TotalInter, &Prefs::SetTotalInter),
        Row("CurrentShowRateCount", P, 0, 2, &Prefs::CurrentShowRateCount,
            &Prefs::SetCurrentShowRateCount),
        Row("IsFirstTimePickBonusReward", P, true, false, &Prefs::IsFirstTimePickBonusReward,
            &Prefs::SetIsFirstTimePickBonusReward),
        Row("IsWatchedGuideDialog", P, 0, 1, &Prefs::IsWatchedGuideDialog,
            &Prefs::SetIsWatchedGuideDialog),
        Row("isShowGuide", E, false, true, &Prefs::IsShowGuide, &Prefs::SetIsShowGuide),
        Row("PreviousStateInternet", E, true, false, &Prefs::CurrentStateInternet,
            &Prefs::SetCurrentStateInternet),
        Row("StartLevelNoInternet", E, 0, 12, &Prefs::StartLevelNoInternet,
            &Prefs::SetStartLevelNoInternet),
        Row("IsSendEventInter_3", E, true, false, &Prefs::IsSendEventInter_3,
            &Prefs::SetIsSendEventInter_3),
        Row("IsSendEventPicture_First", E, true, false, &Prefs::IsSendEventPicture_First,
            &Prefs::SetIsSendEventPicture_First),
        Row("CurrentIdPictureCollection", E, 0, 3, &Prefs::CurrentIdPictureCollection,
            &Prefs::SetCurrentIdPictureCollection),
        Row("DataPicColletion", E, S(""), S("1,0,1"), &Prefs::DataPicColletion,
            &Prefs::SetDataPicColletion),
        Row("IsPlaySpecialLevel", E, false, true, &Prefs::IsPlaySpecialLevel,
            &Prefs::SetIsPlaySpecialLevel),
        Row("CountPassSpecialLevel", E, 0, 2, &Prefs::CountPassSpecialLevel,
            &Prefs::SetCountPassSpecialLevel),
        Row("total_session", E, 0, 14, &Prefs::TotalSession, &Prefs::SetTotalSession),

        Row("first_play", E, false, true, &CUtils::IsFirstPlay, &CUtils::SetFirstPlay),
        Row("id_facebook", E, S(""), S("f1"), &CUtils::GetIDFacebook, &CUtils::SetIDFacebook),
        Row("user_id_fb", E, S(""), S("u1"), &CUtils::GetUserIdFB, &CUtils::SetUserIdFB),
        Row("dateTimeShowInter", E, S("timeShow"), S("2024|3|5|7|4|9"),
            &CUtils::GetDateTimeShowInter, &CUtils::SetDateTimeShowInter),
        Row("dateTimeBackHome", E, S("timeBack"), S("2024|3|5|7|6|9"), &CUtils::GetDateTimeBackHome,
            &CUtils::SetDateTimeBackHome),
        Row("dateTime", E, S("t"), S("2024|3|5"), &CUtils::GetDateTime, &CUtils::SetDateTime),
        Row("rate_game", E, false, true, &CUtils::IsGameRated, &CUtils::SetRateGame),
        Row("StateCheckPolicy", E, false, true, &CUtils::GetStateCheckPolicy,
            &CUtils::SetStateCheckPolicy),
        Row("ID_Language_Select", P, 0, 3, &CUtils::GetIDLanguage, &CUtils::SetIDLanguage),
        Row("conversion_data", E, S(""), S("{\"af_status\":\"Organic\"}"),
            &CUtils::GetConversionData, &CUtils::SetConversionData),
        Row("search_ads_attribution", E, S(""), S("sa"), &CUtils::GetSearchAdsAttribution,
            &CUtils::SetSearchAdsAttribution),
        Row(
            "numof_enter_scene_Home", E, 0, 6, [] { return CUtils::GetNumofEnterScene("Home"); },
            [](int v) { CUtils::SetNumofEnterScene("Home", v); }),
        Row("date_install_app", E, int64_t{0}, int64_t{638450000000000000},
            &CUtils::GetDateInstallApp, &CUtils::SetDateInstallApp),
        Row("date_install_app_local", E, int64_t{0}, int64_t{638450000000000001},
            &CUtils::GetDateInstallAppLocal, &CUtils::SetDateInstallAppLocal),
        Row("VersionInstallApp", E, S(""), S("1.0.0"), &CUtils::GetVersionInstallApp,
            &CUtils::SetVersionInstallApp),
        Row("_AdsRevenue", E, S(""), S("0.25"), &CUtils::GetAdsRevenue, &CUtils::SetAdsRevenue),
        Row("_InterstitialCount", E, 0, 4, &CUtils::GetInterstitialCount,
            &CUtils::SetInterstitialCount),
        Row("_BannerCount", E, 0, 5, &CUtils::GetBannerCount, &CUtils::SetBannerCount),
        Row("_RewardedCount", E, 0, 6, &CUtils::GetRewardedCount, &CUtils::SetRewardedCount),
        Row("_LevelStartUseHint", E, S(""), S("12"), &CUtils::GetLevelStartUseHint,
            &CUtils::SetLevelStartUseHint),
        Row("_DaysStartUseHint", E, S(""), S("5/3/2024"), &CUtils::GetDaysStartUseHint,
            &CUtils::SetDaysStartUseHint),
        Row("_DataLevelSurvey", E, S(""), S("s"), &CUtils::GetDataLevelSorting,
            &CUtils::SetDataLevelSorting),
        Row("af_user_id", E, S(""), S("device-1"), &CUtils::GetAfUserId, &CUtils::SetAfUserId),
        Row("delete_user_profile_old", E, false, true, &CUtils::GetDeleteUserProfileOld,
            &CUtils::SetDeleteUserProfileOld),
        Row("country_code", E, S(""), S("VN"), &CUtils::GetCountry, &CUtils::SetCountry),
        Row("total_duration_level_time", E, 0, 90, &CUtils::GetTotalDurationTimeByLevel,
            &CUtils::SetTotalDurationTimeByLevel),
        Row("time_comeback", E, S(""), S("c"), &CUtils::GetTimeComeback, &CUtils::SetTimeComeback),
        Row("level_pass_time", E, S(""), S("p"), &CUtils::GetLevelPassTime,
            &CUtils::SetLevelPassTime),
        Row("level_win_rate", E, S(""), S("[]"), &CUtils::GetLevelWinRate,
            &CUtils::SetLevelWinRate),
        Row("like_the_game", E, S("none"), S("like"), &CUtils::GetIsLikeTheGame,
            &CUtils::SetIsLikeTheGame),
        Row("IsSendEventStartLevel", E, false, true, &CUtils::GetSendStartLevel,
            &CUtils::SetSendStartLevel),
        Row("ListPictureCollection", E, S(""), S("0,1"), &CUtils::GetListPictureCollection,
            &CUtils::SetListPictureCollection),
    };
}

using StoredSettings = ShellFixture;

// Runs in two passes: the first checks the default, writes and inspects the raw entry, the second
// reads everything back from a reopened store.
TEST_F(StoredSettings, EveryKeyHasItsDefaultLayerAndSurvivesARestart) {
    for (const KeyRow& row : AllKeys()) {
        SCOPED_TRACE(row.key);
        // Must come before the write, while the key is still absent. The comparison covers the
        // type held as well as the value.
        EXPECT_EQ(row.get(), row.byDefault);
        row.set(row.other);
        EXPECT_EQ(row.get(), row.other);

        auto& store = engine::KeyValueStore::Shared();
        // The raw checks below mean nothing without the entry. A failed ASSERT ends the whole
        // test, so the remaining rows are not tried.
        ASSERT_TRUE(store.HasKey(row.key));
        // The fallback marks an entry that cannot be had as text. For plain rows that hold numbers
        // or bools the result is not used.
        const std::string stored = store.GetString(row.key, "<not text>");
        if (row.layer == Layer::Plain) {
            // Plain strings are stored word for word; the other plain rows, bools included, are
            // stored as ints.
            if (std::holds_alternative<std::string>(row.other))
                EXPECT_EQ(stored, Text(row.other));
            else
                EXPECT_EQ(store.GetInt(row.key, -999), std::stoi(Text(row.other)));
        } else {
            // Ruling out the fallback first matters, since "<not text>" also differs from the
            // clear value and would pass the next check.
            ASSERT_NE(stored, "<not text>");
            EXPECT_NE(stored, Text(row.other));
            // No row uses -999, so getting it back means the entry did not read as an int.
            EXPECT_EQ(store.GetInt(row.key, -999), -999);
        }
    }
    // All rows are written before this point, so the second pass also catches a setter that
    // overwrote another row's key.
    ReopenStore();
    for (const KeyRow& row : AllKeys()) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.get(), row.other);
    }
}

// The mode name picks the keys: the current level lies under the name itself, the unlocked level
// under a key of its own. Switching modes copies nothing, so MAIN still has 40 and 41 after
// HALOWEEN has stored 2.
TEST_F(StoredSettings, ProgressBelongsToThePlayMode) {
    Prefs::SetPlayModeName("MAIN");
    Prefs::SetCurrentLevel(40);
    Prefs::SetUnlockedLevel(41);
    Prefs::SetPlayModeName("HALOWEEN");
    // The new mode has no entry yet, so this is the default 1 and not MAIN's 40.
    EXPECT_EQ(Prefs::currentLevel(), 1);
    Prefs::SetCurrentLevel(2);
    EXPECT_EQ(engine::KeyValueStore::Shared().GetInt("HALOWEEN"), 2);
    Prefs::SetPlayModeName("MAIN");
    EXPECT_EQ(Prefs::currentLevel(), 40);
    EXPECT_EQ(Prefs::unlockedLevel(), 41);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so the caller may ask for a side file that is not there.
std::string FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(StoredSettings, EncipheredValuesNeverReachTheFileInClear) {
    Prefs::SetDataPicColletion("picture-data-quartz-4711");
    CUtils::SetCountry("country-marker-zebra");
    // A plain entry written the same way shows that the search would find clear text.
    Prefs::SetRetention("plain-retention-marker");
    // Fresh writes may still sit in the write-ahead log beside the store, so both files are
    // searched.
    std::string bytes = FileBytes(StorePath()) + FileBytes(StorePath().string() + "-wal");
    EXPECT_NE(bytes.find("plain-retention-marker"), std::string::npos);
    EXPECT_EQ(bytes.find("picture-data-quartz-4711"), std::string::npos);
    EXPECT_EQ(bytes.find("country-marker-zebra"), std::string::npos);
}

// The stored text must not depend on the value alone, or equal values could be spotted by
// comparing entries.
TEST_F(StoredSettings, SameValueUnderTwoKeysStoresDifferentTexts) {
    CPlayerPrefs::SetInt("a", 5);
    CPlayerPrefs::SetInt("b", 5);
    auto& store = engine::KeyValueStore::Shared();
    EXPECT_NE(store.GetString("a"), store.GetString("b"));
}

// A wrong salt must cost nothing but the reads made under it: the caller gets its default, and the
// stored entry stays as it was.
TEST_F(StoredSettings, AnotherSaltReadsDefaultsWithOneErrorEach) {
    Prefs::SetTotalSession(9);
    Prefs::SetIsShowGuide(true);
    CPlayerPrefs::SetLong("ticks", 123456789012345);
    CPlayerPrefs::SetFloat("ratio", 0.75f);

    WriteOverride(R"({"salt": 11})");
    // Capturing begins after the writes and the override, so the count covers the four reads below
    // and nothing earlier.
    engine::LogCapture log;
    EXPECT_EQ(Prefs::TotalSession(), 0);
    EXPECT_FALSE(Prefs::IsShowGuide());
    EXPECT_EQ(CPlayerPrefs::GetLong("ticks", -1), -1);
    EXPECT_EQ(CPlayerPrefs::GetFloat("ratio", -1), -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);

    // The values are still there for the right salt.
    fs::remove(dataDir / "settings.json");
    // The settings have to be read again after the file is gone, so that the reads below run under
    // the salt the values were written with.
    AppConfig::Reload();
    EXPECT_EQ(Prefs::TotalSession(), 9);
    EXPECT_TRUE(Prefs::IsShowGuide());
}

// Each entry fails in its own way: no cipher text, an int where cipher text belongs, cipher text
// holding a word instead of a number, a decimal comma, and text where a plain int belongs.
TEST_F(StoredSettings, DamagedEntriesReadAsDefaultsWithOneErrorEach) {
    auto& store = engine::KeyValueStore::Shared();
    store.SetString("garbled", "not a cipher text");
    store.SetInt("plain_int", 7);  // read through the wrong layer
    CPlayerPrefs::SetString("words", "seven");
    store.SetString("seconds_time", "12,5");
    store.SetString("MAIN", "enciphered-looking");

    engine::LogCapture log;
    EXPECT_EQ(CPlayerPrefs::GetString("garbled", "d"), "d");
    EXPECT_EQ(CPlayerPrefs::GetInt("plain_int", 4), 4);
    // The second read of the same entry logs again, which is how five entries come to six errors.
    EXPECT_TRUE(CPlayerPrefs::GetBool("plain_int", true));
    EXPECT_EQ(CPlayerPrefs::GetInt("words", 3), 3);
    // A number followed by leftover characters counts as damaged: "12,5" gives the fallback 2.5
    // and is not cut short to 12.
    EXPECT_EQ(CPlayerPrefs::GetDouble("seconds_time", 2.5), 2.5);
    EXPECT_EQ(Prefs::currentLevel(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6u);
}

TEST_F(StoredSettings, ValueFormsReadBackExactly) {
    // The hard cases for a text form: 0.1 + 0.2 needs 17 significant digits to come back
    // unchanged, and 5e-324 is the smallest positive double.
    const std::vector<double> doubles = {
        0.1 + 0.2, 1e300, -0.0, 5e-324, 1712300649.0625, std::numeric_limits<double>::max()};
    for (double d : doubles) {
        CPlayerPrefs::SetDouble("d", d);
        EXPECT_EQ(CPlayerPrefs::GetDouble("d", 7), d);
        // -0.0 == 0.0 is true, so only the sign bit shows whether the minus survived.
        EXPECT_EQ(std::signbit(CPlayerPrefs::GetDouble("d", 7)), std::signbit(d));
    }
    // Doubles are plain text in the "C" form.
    CPlayerPrefs::SetDouble("d", 0.5);
    EXPECT_EQ(engine::KeyValueStore::Shared().GetString("d"), "0.5");

    // The lowest float and the smallest positive one, either side of an ordinary fraction.
    for (float f : {0.1f, -3.4028235e38f, 1e-45f}) {
        CPlayerPrefs::SetFloat("f", f);
        EXPECT_EQ(CPlayerPrefs::GetFloat("f", 9), f);
    }
    // The minimum has no positive counterpart in 64 bits, so reading the digits first and negating
    // afterwards would overflow.
    for (int64_t l : {std::numeric_limits<int64_t>::min(), int64_t{-1}}) {
        CPlayerPrefs::SetLong("l", l);
        EXPECT_EQ(CPlayerPrefs::GetLong("l", 9), l);
    }
    // An empty string is a stored value, not a missing one, so the fallback must not replace it.
    CPlayerPrefs::SetString("s", "");
    EXPECT_EQ(CPlayerPrefs::GetString("s", "default"), "");
}

TEST_F(StoredSettings, BoolsAndDoublesFollowTheirReadRules) {
    CPlayerPrefs::SetInt("two", 2);
    // 2 is not taken as true although it is nonzero, and since the entry exists the fallback true
    // is not used either.
    EXPECT_FALSE(CPlayerPrefs::GetBool("two", true));
    EXPECT_TRUE(CPlayerPrefs::GetBool("absent", true));
    EXPECT_FALSE(CPlayerPrefs::GetBool("absent", false));

    engine::KeyValueStore::Shared().SetString("empty", "");
    // Empty text reads as 0 without the fallback; only an absent key gives 4.
    EXPECT_EQ(CPlayerPrefs::GetDouble("empty", 4), 0);
    EXPECT_EQ(CPlayerPrefs::GetDouble("absent", 4), 4);

    // The plain bool follows the same rule: a stored 2 is false even though this setting's default
    // is true.
    engine::KeyValueStore::Shared().SetInt("IsFirstTimePickBonusReward", 2);
    EXPECT_FALSE(Prefs::IsFirstTimePickBonusReward());
}

}  // namespace
}  // namespace shell_test
