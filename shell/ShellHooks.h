#pragma once
// What the shell asks of systems that live in later layers (play modes, ads, the loading fader,
// analytics, user counters). Each owner sets its hook when it wakes and clears it when it goes;
// an empty hook means the system is absent and the shell goes on without it.

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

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

    // The dialog framework: `DialogController.instance.ShowDialog(type, option)` with the numbers
    // of `DialogType` and `DialogShow`, `IsDialogShowing()` of the controller alone,
    // `CloseCurrentDialog()`, whether `GetNoInternetDialog()` has one, and `current`'s object.
    static inline std::function<void(int type, int option)> dialogShowDialog;
    static inline std::function<bool()> dialogIsDialogShowing;
    static inline std::function<void()> dialogCloseCurrentDialog;
    static inline std::function<bool()> dialogHasNoInternetDialog;
    static inline std::function<engine::GameObject*()> dialogCurrent;
    // `Dialog.Close()` on the dialog component of the given object.
    static inline std::function<void(engine::GameObject*)> dialogClose;

    // `ScreenFader.instance.HideLoading()`.
    static inline std::function<void()> screenFaderHideLoading;
    // `Toast.instance.ShowMessage(msg, time)`.
    static inline std::function<void(const std::string&, float)> toastShowMessage;
    // `ResolutionFixed3D.instance.currRatio` as its number (0 Ratio23 .. 5 RatioOthers).
    static inline std::function<int()> resolutionCurrRatio;

    // Sets `Interactable` on every active `DragObject` of the scene (the input block).
    static inline std::function<void(bool)> setDragObjectsInteractable;

    // Drops every hook; tests start from an absent back office.
    static void Clear() {
        playModeName = nullptr;
        adsIsActionAvaiable = nullptr;
        adsShowInterstitial = nullptr;
        screenFaderGotoScene = nullptr;
        analyticsGetAfUserId = nullptr;
        userTotalInterView = nullptr;
        userTotalViewReward = nullptr;
        dialogShowDialog = nullptr;
        dialogIsDialogShowing = nullptr;
        dialogCloseCurrentDialog = nullptr;
        dialogHasNoInternetDialog = nullptr;
        dialogCurrent = nullptr;
        dialogClose = nullptr;
        screenFaderHideLoading = nullptr;
        toastShowMessage = nullptr;
        resolutionCurrRatio = nullptr;
        setDragObjectsInteractable = nullptr;
    }
};
