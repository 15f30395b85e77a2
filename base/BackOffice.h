#pragma once
// What the base layer asks of the services above it: the ads, the attribution id, the user
// counters, the loading fader and the toast banner. Each is served by one object of a higher layer,
// which sets its slot in `CUtils` when it wakes and clears it when it goes.

#include <string>

struct AdsListener {
    // `AdsController.instance.IsActionAvaiable()` and `.ShowInterstitial(placementName)`.
    virtual bool IsActionAvaiable() = 0;
    virtual bool ShowInterstitial(const std::string& placementName) = 0;

protected:
    ~AdsListener() = default;
};

struct AttributionListener {
    // `GameAnalyticsController.instance.GetAfUserId()`: the attribution device id.
    virtual std::string GetAfUserId() = 0;

protected:
    ~AttributionListener() = default;
};

struct UserCountersListener {
    // `UserDetectController.Instance.TotalInterView` and `.TotalViewReward`.
    virtual int TotalInterView() const = 0;
    virtual int TotalViewReward() const = 0;

protected:
    ~UserCountersListener() = default;
};

struct LoadingCoverListener {
    // `ScreenFader.instance.ShowLoading(autoHideLoading, hasTextLoading)` and `.HideLoading()`.
    virtual void ShowLoading(bool autoHideLoading, bool hasTextLoading) = 0;
    virtual void HideLoading() = 0;

protected:
    ~LoadingCoverListener() = default;
};

struct ToastListener {
    // `Toast.instance.ShowMessage(msg, time)`.
    virtual void ShowToast(const std::string& msg, float time) = 0;

protected:
    ~ToastListener() = default;
};

struct SceneFaderListener {
    // `ScreenFader.GotoScene(sceneIndex)`: covers the screen, then loads the scene.
    virtual void GotoScene(int sceneIndex) = 0;

protected:
    ~SceneFaderListener() = default;
};
