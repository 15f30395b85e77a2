#pragma once
// The game's stored facts, one getter and setter per fact, each with its fixed key and default.
// Plain entries go straight to the key-value store; the others are enciphered through
// CPlayerPrefs. Nothing is cached: every get reads the store and every set writes it.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

class Prefs {
public:
    // Runs `writes` (sets of this class or of CPlayerPrefs) as one: all of them are kept or, when
    // one fails (a full disk), none. Returns false then.
    static bool WriteTogether(const std::function<void()>& writes);

    // Store level being played and highest unlocked store level, one pair per play mode.
    static int currentLevel();
    static void SetCurrentLevel(int value);
    static int unlockedLevel();
    static void SetUnlockedLevel(int value);

    // Daily-reward streak day.
    static int NumberDayInArow();
    static void SetNumberDayInArow(int value);

    // Today's daily reward taken.
    static int IsCollectedDailyReward();
    static void SetIsCollectedDailyReward(int value);

    static int IsRedEarn();
    static void SetIsRedEarn(int value);

    static int IsBlueEarn();
    static void SetIsBlueEarn(int value);

    static int IsGreenEarn();
    static void SetIsGreenEarn(int value);

    static std::string Retention();
    static void SetRetention(std::string_view value);

    // Previous daily-reward state.
    static int PreviousDaily();
    static void SetPreviousDaily(int value);

    static int TotalReward();
    static void SetTotalReward(int value);

    static int TotalInter();
    static void SetTotalInter(int value);

    // Rate prompts shown.
    static int CurrentShowRateCount();
    static void SetCurrentShowRateCount(int value);

    // Kept as int 1/0; true exactly when 1.
    static bool IsFirstTimePickBonusReward();
    static void SetIsFirstTimePickBonusReward(bool value);

    // Guide shown once.
    static int IsWatchedGuideDialog();
    static void SetIsWatchedGuideDialog(int value);

    // Scratch-off guide finished.
    static bool IsShowGuide();
    static void SetIsShowGuide(bool value);

    static bool CurrentStateInternet();
    static void SetCurrentStateInternet(bool value);

    static int StartLevelNoInternet();
    static void SetStartLevelNoInternet(int value);

    // The third-interstitial event is done.
    static bool IsSendEventInter_3();
    static void SetIsSendEventInter_3(bool value);

    // The first-picture event is done.
    static bool IsSendEventPicture_First();
    static void SetIsSendEventPicture_First(bool value);

    // Collection pictures earned.
    static int CurrentIdPictureCollection();
    static void SetCurrentIdPictureCollection(int value);

    static std::string DataPicColletion();
    static void SetDataPicColletion(std::string_view value);

    // Special level played.
    static bool IsPlaySpecialLevel();
    static void SetIsPlaySpecialLevel(bool value);

    // Special-level offers made.
    static int CountPassSpecialLevel();
    static void SetCountPassSpecialLevel(int value);

    // Session count.
    static int TotalSession();
    static void SetTotalSession(int value);

    // A plain int entry; an entry of another type reads as the default, with one error line.
    static int GetPlainInt(std::string_view key, int defaultValue);

    // Set by the play-mode switch (`EventController.event_now`): "MAIN" or "HALOWEEN".
    static void SetPlayModeName(std::string name) { _playModeName = std::move(name); }
    // The key of the current play mode's progress ("MAIN" until a mode is set).
    static std::string PlayModeName();

private:
    static inline std::string _playModeName = "MAIN";
};
