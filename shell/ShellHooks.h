#pragma once
// What the shell asks of systems that live in later layers (play modes, ads, the loading fader,
// analytics, user counters). Each owner sets its hook when it wakes and clears it when it goes;
// an empty hook means the system is absent and the shell goes on without it.

#include <functional>
#include <string>

struct ShellHooks {
    // The name of the play mode now (`EventController.event_now`): "MAIN" or "HALOWEEN".
    static inline std::function<std::string()> playModeName;

    // `AdsController.instance.IsActionAvaiable()` and `.ShowInterstitial(placementName)`.
    static inline std::function<bool()> adsIsActionAvaiable;
    static inline std::function<bool(const std::string&)> adsShowInterstitial;

    // `ScreenFader.GotoScene(sceneIndex)`: covers the screen, then loads the scene.
    static inline std::function<void(int)> screenFaderGotoScene;

    // `GameAnalyticsController.instance.GetAfUserId()`: the attribution device id.
    static inline std::function<std::string()> analyticsGetAfUserId;

    // `UserDetectController.Instance.TotalInterView` and `.TotalViewReward`.
    static inline std::function<int()> userTotalInterView;
    static inline std::function<int()> userTotalViewReward;

    // Drops every hook; tests start from an absent back office.
    static void Clear() {
        playModeName = nullptr;
        adsIsActionAvaiable = nullptr;
        adsShowInterstitial = nullptr;
        screenFaderGotoScene = nullptr;
        analyticsGetAfUserId = nullptr;
        userTotalInterView = nullptr;
        userTotalViewReward = nullptr;
    }
};
