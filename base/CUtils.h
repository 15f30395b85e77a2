/*
 * Callers reach everything here through static members, and the only state the class itself holds
 * is the listener slots, through which this low layer calls services above it without including
 * them. Template bodies sit in the header because each including file instantiates them for its
 * own types. Lists travel as delimited text: BuildStringFromCollection joins entries through the
 * ToText overloads, and BuildListFromString splits the text and parses the pieces through
 * FromText, so the two sides must agree on how a type is spelled. GetObjectInRange turns the
 * colliders found by the private OverlapCircle into components.
 */
#pragma once
// The shell's static utilities: scene loads, the interstitial between levels, action timers, the
// stored facts the back office keeps about the install, date texts and small helpers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/BackOffice.h"
#include "base/Listener.h"
#include "base/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/DateTime.h"

// The A/B group record, stored as JSON with the field names as keys.
struct ABTestGroup {
    // Renaming a member changes its JSON key, so records already stored would no longer match it.
    // Each member is text, counts included, so convert before comparing as numbers: as text, "10"
    // sorts before "9".
    std::string userId;
    std::string dateInstall;
    std::string verCurrent;
    std::string verInstall;
    std::string abGroup;
    std::string levelMax;
    std::string sessions;
    std::string isCount;
    std::string rwCount;
    std::string testName;
};

class CUtils {
public:
    // The services above the base layer; each owner sets and clears its own slot.
    static inline ListenerSlot<AdsListener> ads;
    static inline ListenerSlot<AttributionListener> attribution;
    static inline ListenerSlot<UserCountersListener> userCounters;
    static inline ListenerSlot<SceneFaderListener> sceneFader;
    static inline ListenerSlot<LoadingCoverListener> loadingCover;
    static inline ListenerSlot<ToastListener> toast;

    // A one-line message on the scene's toast banner; written to the log while there is none.
    static void ShowToast(const std::string& msg, float time);

    // Scenes.
    // Behind the loading fader when asked; else `loadSync` picks the asynchronous load.
    static void LoadScene(int sceneIndex, bool useScreenFader, bool loadSync);
    static void ReloadScene(bool useScreenFader);
    // The scene controller on the object tagged "GameController".
    template <class TController>
    static TController* GetGameController();

    // Interstitial between levels: false whenever no ad shows.
    static bool ShowInterstitialAd(const std::string& placementName);

    // Progress: the player is on the frontier level.
    static bool IsLastLevel();

    // Action timers, in seconds since 1970-01-01 of the local clock.
    static double GetCurrentTime();
    static double GetCurrentTimeInDays();
    static double GetCurrentTimeInMills();
    static void SetActionTime(std::string_view action);
    static void SetActionTime(std::string_view action, double time);
    static double GetActionTime(std::string_view action);
    static double GetActionDeltaTime(std::string_view action);
    static bool IsActionAvailable(std::string_view action, int time, bool availableFirstTime);

    // Date texts.
    static std::string ConvertDateTimeFunnelD0(const engine::DateTime& dateTime);
    static std::string ConvertDateTimeFunnel(const engine::DateTime& dateTime);
    static std::string ConvertDateTimeToString(const engine::DateTime& now);
    static engine::DateTime ConvertStringToDateTime(std::string_view time);
    static std::string GetTimeFirstOpen();
    static bool CheckTimePushFunnelD0();

    // A/B group.
    static ABTestGroup GetABTestGroup();
    static void SetABTestGroup(const ABTestGroup& aBTestGroup);

    // Stored facts.
    static bool IsFirstPlay();
    static void SetFirstPlay(bool value);
    static std::string GetIDFacebook();
    static void SetIDFacebook(std::string_view value);
    static std::string GetUserIdFB();
    static void SetUserIdFB(std::string_view value);
    static std::string GetDateTimeShowInter();
    static void SetDateTimeShowInter(std::string_view value);
    static std::string GetDateTimeBackHome();
    static void SetDateTimeBackHome(std::string_view value);
    static std::string GetDateTime();
    static void SetDateTime(std::string_view value);
    static bool IsGameRated();
    static void SetRateGame(bool value);
    static bool GetStateCheckPolicy();
    static void SetStateCheckPolicy(bool value);
    static int GetIDLanguage();
    static void SetIDLanguage(int value);
    static std::string GetConversionData();
    static void SetConversionData(std::string_view value);
    static std::string GetSearchAdsAttribution();
    static void SetSearchAdsAttribution(std::string_view value);
    static int64_t GetDateInstallApp();
    static void SetDateInstallApp(int64_t value);
    static int64_t GetDateInstallAppLocal();
    static void SetDateInstallAppLocal(int64_t value);
    static std::string GetVersionInstallApp();
    static void SetVersionInstallApp(std::string_view value);
    static std::string GetAdsRevenue();
    static void SetAdsRevenue(std::string_view value);
    static int GetInterstitialCount();
    static void SetInterstitialCount(int value);
    static int GetBannerCount();
    static void SetBannerCount(int value);
    static int GetRewardedCount();
    static void SetRewardedCount(int value);
    static std::string GetLevelStartUseHint();
    static void SetLevelStartUseHint(std::string_view value);
    static std::string GetDaysStartUseHint();
    static void SetDaysStartUseHint(std::string_view value);
    static std::string GetDataLevelSorting();
    static void SetDataLevelSorting(std::string_view value);
    static std::string GetAfUserId();
    static void SetAfUserId(std::string_view value);
    static bool GetDeleteUserProfileOld();
    static void SetDeleteUserProfileOld(bool value);
    static std::string GetCountry();
    static void SetCountry(std::string_view value);
    static int GetTotalDurationTimeByLevel();
    static void SetTotalDurationTimeByLevel(int value);
    static std::string GetTimeComeback();
    static void SetTimeComeback(std::string_view value);
    static std::string GetLevelPassTime();
    static void SetLevelPassTime(std::string_view value);
    static std::string GetLevelWinRate();
    static void SetLevelWinRate(std::string_view value);
    static std::string GetIsLikeTheGame();
    static void SetIsLikeTheGame(std::string_view value);
    static bool GetSendStartLevel();
    static void SetSendStartLevel(bool value);
    static std::string GetListPictureCollection();
    static void SetListPictureCollection(std::string_view value);
    static int GetNumofEnterScene(std::string_view sceneName);
    static void SetNumofEnterScene(std::string_view sceneName, int value);
    static int IncreaseNumofEnterScene(std::string_view sceneName);

    // Helpers.
    template <class T>
    static std::vector<T> BuildListFromString(std::string_view values, char split);
    template <class Collection>
    static std::string BuildStringFromCollection(const Collection& values, char split);
    // An empty list gives T's default, with an error line.
    template <class T>
    static T GetRandom(const std::vector<T>& arr);
    // Swaps each entry with one anywhere in the array.
    template <class T>
    static void Shuffle(std::vector<T>& array);
    // Control point of a curved flight; a positive delta bends to the left of travel.
    static engine::Vector3 GetMiddlePoint(engine::Vector3 begin, engine::Vector3 end, float delta);
    // The text asset at the resources path, or nothing.
    static std::optional<std::string> ReadFileContent(std::string_view path);
    static std::vector<std::string> SeparateLines(std::string_view lines);
    static engine::Vector3 CopyVector3(engine::Vector3 ori);
    static bool EqualVector3(engine::Vector3 v1, engine::Vector3 v2);
    // Which side of the line AB the point M lies on: 1 on the line or left, -1 right.
    static float GetSign(engine::Vector3 A, engine::Vector3 B, engine::Vector3 M);
    static engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                  engine::Vector3 angles);
    static std::vector<engine::Transform*> GetActiveChildren(const engine::Transform* parent);
    static std::vector<engine::Transform*> GetChildren(const engine::Transform* parent);
    // One entry per 2D collider overlapping the circle on the mask's layers: the collider's
    // object's T, or null when it has none.
    template <class T>
    static std::vector<T*> GetObjectInRange(engine::Vector3 position, float radius, int layerMask);
    static void ChangeSortingLayerRecursively(engine::Transform* root,
                                              const std::string& sortingLayerName, int offsetOrder);
    static void ChangeRendererColorRecursively(engine::Transform* root, engine::Color color);
    static void ChangeImageColorRecursively(engine::Transform* root, engine::Color color);
    static std::string GetFacePictureURL(std::string_view facebookID,
                                         std::optional<int> width = std::nullopt,
                                         std::optional<int> height = std::nullopt,
                                         std::optional<std::string> type = std::nullopt);

private:
    // The part of GetObjectInRange that does not depend on T, kept out of line so that this header
    // needs Collider2D but not the physics query header.
    static std::vector<engine::Collider2D*> OverlapCircle(engine::Vector3 position, float radius,
                                                          int layerMask);
    // An empty result means the piece does not parse as T; BuildListFromString relies on that to
    // tell a bad entry from a valid zero or false.
    template <class T>
    static std::optional<T> FromText(const std::string& piece);
    static std::string ToText(const std::string& v) { return v; }
    // Without this overload a C string would pick the bool one, because pointer to bool is a
    // built-in conversion and ranks above building a std::string, and the entry would read "True".
    // The pointer must not be null.
    static std::string ToText(const char* v) { return v; }
    // These spellings are among those FromText accepts for bool, so a list of flags can be read
    // back. The integral template matches bool too, but a non-template overload wins a tie;
    // through the template, true would become "1", which FromText rejects.
    static std::string ToText(bool v) { return v ? "True" : "False"; }
    // Decimals are written by the same helper class whose parsers FromText calls, so a change to
    // the number format has to be made on both sides there.
    static std::string ToText(float v) { return NumberText::Format(v); }
    static std::string ToText(double v) { return NumberText::Format(v); }
    // Takes integral types that have no overload of their own, such as int and int64_t. A char
    // lands here as well and is written as its number: 'A' gives "65" in ASCII, not the letter.
    template <class I>
    requires std::is_integral_v<I>
    static std::string ToText(I v) { return std::to_string(v); }
};

// Searches by tag on every call and keeps no pointer between calls. The result is null both when
// no object carries the tag and when the tagged object has no TController, so check it before use.
template <class TController>
TController* CUtils::GetGameController() {
    engine::GameObject* go = engine::GameObject::FindWithTag("GameController");
    return go ? go->GetComponent<TController>() : nullptr;
}

// The parser is picked at compile time from the exact type, and text passes through unchanged. For
// bool only the four spellings below count: "true" parses, while "TRUE" and "1" give an empty
// result.
template <class T>
std::optional<T> CUtils::FromText(const std::string& piece) {
    if constexpr (std::is_same_v<T, std::string>) {
        return piece;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (piece == "True" || piece == "true") return true;
        if (piece == "False" || piece == "false") return false;
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, float>) {
        return NumberText::ParseFloat(piece);
    } else if constexpr (std::is_same_v<T, double>) {
        return NumberText::ParseDouble(piece);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return NumberText::ParseInt64(piece);
    } else {
        // The condition depends on T, so it is checked only when a type reaches this last branch.
        // A list of short, for example, stops the build here instead of being parsed as int and
        // narrowed.
        static_assert(std::is_same_v<T, int>, "lists of text, bool, int, int64_t, float, double");
        return NumberText::ParseInt(piece);
    }
}

// Empty pieces are dropped silently and unparsable ones with an error line, so an entry's index in
// the list can differ from its place in the text. With T = int and ',' as separator, " 1,,x,3 " is
// trimmed to "1,,x,3", cut into "1", "", "x" and "3", and returned as {1, 3}.
template <class T>
std::vector<T> CUtils::BuildListFromString(std::string_view values, char split) {
    std::vector<T> list;
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    size_t first = values.find_first_not_of(kSpace);
    // Blank text has to leave here: with npos as its start, the substr below would throw.
    if (first == std::string_view::npos) return list;
    // Only the ends of the whole text are trimmed. Splitting "a, b" at ',' still gives " b" with
    // its space, which matters for lists of text.
    values = values.substr(first, values.find_last_not_of(kSpace) - first + 1);
    size_t start = 0;
    // The bound includes the size so that text ending in a separator gets one last, empty piece.
    // For "1," the starts are 0 and 2; the second pass sets end to 2, and start becomes 3, which
    // ends the loop.
    while (start <= values.size()) {
        size_t end = values.find(split, start);
        if (end == std::string_view::npos) end = values.size();
        std::string piece(values.substr(start, end - start));
        if (!piece.empty()) {
            // A piece that is not a T is left out rather than ending the whole list.
            if (auto value = FromText<T>(piece))
                list.push_back(*value);
            else
                engine::Debug::LogError("CUtils", "list entry skipped: " + piece);
        }
        start = end + 1;
    }
    return list;
}

// Separators go between entries only: {1, 2, 3} with '|' gives "1|2|3", and an empty collection
// gives empty text. Entries are not escaped, so choose a separator that no entry contains if the
// text is to be split again. Empty entries do not come back either: {"a", "", "b"} becomes "a,,b",
// which BuildListFromString reads as two entries.
template <class Collection>
std::string CUtils::BuildStringFromCollection(const Collection& values, char split) {
    std::string text;
    // A flag rather than a test for empty text, because the first entry may itself be empty: {"",
    // "a"} has to give ",a".
    bool first = true;
    for (const auto& v : values) {
        if (!first) text += split;
        text += ToText(v);
        first = false;
    }
    return text;
}

template <class T>
T CUtils::GetRandom(const std::vector<T>& arr) {
    if (arr.empty()) {
        engine::Debug::LogError("CUtils", "GetRandom of an empty list");
        // This line is compiled for each T used, so T must be default-constructible even where the
        // list is never empty.
        return T{};
    }
    // Relies on the int form of Range leaving out its upper bound: for three entries, Range(0, 3)
    // may give 0, 1 or 2, since index 3 would lie past the end.
    return arr[engine::Random::Range(0, static_cast<int>(arr.size()))];
}

// Works in place by exchanging entries, so nothing is lost or duplicated whatever the draws, and
// an empty array draws nothing. An entry already visited can move again: {a, b, c} with draws 2,
// 2, 0 goes to {c, b, a}, then {c, a, b}, then {b, a, c}.
template <class T>
void CUtils::Shuffle(std::vector<T>& array) {
    const int n = static_cast<int>(array.size());
    for (int i = 0; i < n; ++i) {
        int r = engine::Random::Range(0, n);
        std::swap(array[i], array[r]);
    }
}

// An object with two colliders inside the circle appears twice, so a caller that must act once per
// object has to remove repeats as well as skip nulls.
template <class T>
std::vector<T*> CUtils::GetObjectInRange(engine::Vector3 position, float radius, int layerMask) {
    std::vector<T*> out;
    // An empty collider pointer still adds a null, which keeps the result the same length and
    // order as the overlap list.
    for (engine::Collider2D* c : OverlapCircle(position, radius, layerMask))
        out.push_back(c ? c->gameObject()->GetComponent<T>() : nullptr);
    return out;
}
