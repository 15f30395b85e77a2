/*
 * Reads and writes each stored fact under a fixed key, through one of two routes. The plain facts
 * go to the shared key-value store, with ints read by GetPlainInt so that an entry of the wrong
 * type is logged; the rest go through CPlayerPrefs. A getter and its setter must keep the same key
 * and the same route, or the value written is not the one read back. The level pair alone builds
 * its keys from the play mode, so SetPlayModeName must run before the levels of another mode are
 * read or set.
 */
#include "base/Prefs.h"

#include "base/CPlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Shared(); }

// Unlike GetPlainInt, this logs nothing when the entry is of another type.
std::string PlainString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

}  // namespace

// Asks a second time with another default to tell a stored value from a fallback. With default 1,
// a stored 1 answers 1 both times and is accepted, while a text entry answers 1 and then 2, which
// logs the error. A value that differs from the default skips the extra lookups. defaultValue must
// be below the largest int, since 1 is added to it.
int Prefs::GetPlainInt(std::string_view key, int defaultValue) {
    int value = Store().GetInt(key, defaultValue);
    // The store answers the default for an entry of another type; tell that from a stored value.
    if (value == defaultValue && Store().HasKey(key) &&
        Store().GetInt(key, defaultValue + 1) == defaultValue + 1) {
        engine::Debug::LogError("Prefs",
                                "stored value is not an int, using default: " + std::string(key));
    }
    return value;
}

bool Prefs::WriteTogether(const std::function<void()>& writes) {
    return Store().WriteTogether(writes);
}

std::string Prefs::PlayModeName() { return _playModeName; }

// The mode name itself is the key: "MAIN" holds the current level and "UNLOCKED_LEVEL_MAIN" the
// highest unlocked one. Both start at 1, so a mode never played opens at its first level.
int Prefs::currentLevel() { return GetPlainInt(PlayModeName(), 1); }
void Prefs::SetCurrentLevel(int value) { Store().SetInt(PlayModeName(), value); }

int Prefs::unlockedLevel() { return GetPlainInt("UNLOCKED_LEVEL_" + PlayModeName(), 1); }
void Prefs::SetUnlockedLevel(int value) {
    Store().SetInt("UNLOCKED_LEVEL_" + PlayModeName(), value);
}

int Prefs::NumberDayInArow() { return GetPlainInt("NumberDayInArow", 0); }
void Prefs::SetNumberDayInArow(int value) { Store().SetInt("NumberDayInArow", value); }

// An int that is stored as given, not reduced to 0 or 1; the same holds for the three Earn values
// below.
int Prefs::IsCollectedDailyReward() { return GetPlainInt("IsCollectedDailyReward", 0); }
void Prefs::SetIsCollectedDailyReward(int value) {
    Store().SetInt("IsCollectedDailyReward", value);
}

int Prefs::IsRedEarn() { return GetPlainInt("IsRedEarn", 0); }
void Prefs::SetIsRedEarn(int value) { Store().SetInt("IsRedEarn", value); }

int Prefs::IsBlueEarn() { return GetPlainInt("IsBlueEarn", 0); }
void Prefs::SetIsBlueEarn(int value) { Store().SetInt("IsBlueEarn", value); }

int Prefs::IsGreenEarn() { return GetPlainInt("IsGreenEarn", 0); }
void Prefs::SetIsGreenEarn(int value) { Store().SetInt("IsGreenEarn", value); }

std::string Prefs::Retention() { return PlainString("Retention", ""); }
void Prefs::SetRetention(std::string_view value) { Store().SetString("Retention", value); }

// Starts at 2, unlike its neighbours, so a fresh install can be told from a stored 0 or 1.
int Prefs::PreviousDaily() { return GetPlainInt("PreviousDaily", 2); }
void Prefs::SetPreviousDaily(int value) { Store().SetInt("PreviousDaily", value); }

int Prefs::TotalReward() { return GetPlainInt("TotalReward", 0); }
void Prefs::SetTotalReward(int value) { Store().SetInt("TotalReward", value); }

int Prefs::TotalInter() { return GetPlainInt("TotalInter", 0); }
void Prefs::SetTotalInter(int value) { Store().SetInt("TotalInter", value); }

int Prefs::CurrentShowRateCount() { return GetPlainInt("CurrentShowRateCount", 0); }
void Prefs::SetCurrentShowRateCount(int value) { Store().SetInt("CurrentShowRateCount", value); }

// Defaults to 1, so it is true until false is stored. A stored value other than 1 reads as false.
bool Prefs::IsFirstTimePickBonusReward() {
    return GetPlainInt("IsFirstTimePickBonusReward", 1) == 1;
}
void Prefs::SetIsFirstTimePickBonusReward(bool value) {
    Store().SetInt("IsFirstTimePickBonusReward", value ? 1 : 0);
}

int Prefs::IsWatchedGuideDialog() { return GetPlainInt("IsWatchedGuideDialog", 0); }
void Prefs::SetIsWatchedGuideDialog(int value) { Store().SetInt("IsWatchedGuideDialog", value); }

// From here down the facts go through CPlayerPrefs. Moving one to the plain route would leave
// values already stored on devices unread.
bool Prefs::IsShowGuide() { return CPlayerPrefs::GetBool("isShowGuide", false); }
void Prefs::SetIsShowGuide(bool value) { CPlayerPrefs::SetBool("isShowGuide", value); }

// The key differs from the method's name; it has to stay as it is for stored values to be found.
bool Prefs::CurrentStateInternet() { return CPlayerPrefs::GetBool("PreviousStateInternet", true); }
void Prefs::SetCurrentStateInternet(bool value) {
    CPlayerPrefs::SetBool("PreviousStateInternet", value);
}

int Prefs::StartLevelNoInternet() { return CPlayerPrefs::GetInt("StartLevelNoInternet", 0); }
void Prefs::SetStartLevelNoInternet(int value) {
    CPlayerPrefs::SetInt("StartLevelNoInternet", value);
}

// Reads true until false is stored, as does IsSendEventPicture_First.
bool Prefs::IsSendEventInter_3() { return CPlayerPrefs::GetBool("IsSendEventInter_3", true); }
void Prefs::SetIsSendEventInter_3(bool value) {
    CPlayerPrefs::SetBool("IsSendEventInter_3", value);
}

bool Prefs::IsSendEventPicture_First() {
    return CPlayerPrefs::GetBool("IsSendEventPicture_First", true);
}
void Prefs::SetIsSendEventPicture_First(bool value) {
    CPlayerPrefs::SetBool("IsSendEventPicture_First", value);
}

int Prefs::CurrentIdPictureCollection() {
    return CPlayerPrefs::GetInt("CurrentIdPictureCollection", 0);
}
void Prefs::SetCurrentIdPictureCollection(int value) {
    CPlayerPrefs::SetInt("CurrentIdPictureCollection", value);
}

// The key's spelling is part of the stored data, so correcting it would lose what was saved under
// it.
std::string Prefs::DataPicColletion() { return CPlayerPrefs::GetString("DataPicColletion", ""); }
void Prefs::SetDataPicColletion(std::string_view value) {
    CPlayerPrefs::SetString("DataPicColletion", value);
}

bool Prefs::IsPlaySpecialLevel() { return CPlayerPrefs::GetBool("IsPlaySpecialLevel", false); }
void Prefs::SetIsPlaySpecialLevel(bool value) {
    CPlayerPrefs::SetBool("IsPlaySpecialLevel", value);
}

int Prefs::CountPassSpecialLevel() { return CPlayerPrefs::GetInt("CountPassSpecialLevel", 0); }
void Prefs::SetCountPassSpecialLevel(int value) {
    CPlayerPrefs::SetInt("CountPassSpecialLevel", value);
}

int Prefs::TotalSession() { return CPlayerPrefs::GetInt("total_session", 0); }
void Prefs::SetTotalSession(int value) { CPlayerPrefs::SetInt("total_session", value); }
