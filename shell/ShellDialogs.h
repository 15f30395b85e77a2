#pragma once
// The shell's side of the dialog framework, the loading fader, toasts and the screen classifier:
// each call does nothing (or answers "none") while the scene has no such object.

#include <string>

namespace engine {
class GameObject;
}

struct ShellDialogs {
    // `DialogType` values the shell opens.
    static constexpr int Setting = 0;
    static constexpr int RewardedVideo = 2;
    static constexpr int GlassSuggest = 6;
    static constexpr int NoInternetDialog = 13;
    static constexpr int SpecialDialog = 14;
    // `DialogShow` options.
    static constexpr int DONT_SHOW_IF_OTHERS_SHOWING = 0;
    static constexpr int REPLACE_CURRENT = 1;

    // `ResolutionFixed3D.Ratio`.
    static constexpr int Ratio23 = 0;
    static constexpr int Ratio34 = 1;
    static constexpr int Ratio916 = 2;
    static constexpr int RatioIphoneX = 3;
    static constexpr int Ratio58 = 4;
    static constexpr int RatioOthers = 5;

    // A dialog controller exists.
    static bool HasController();
    static void ShowDialog(int type, int option);
    // A dialog is open, or the play scene's collection screen is.
    static bool IsDialogShowing();
    static void CloseCurrentDialog();
    static bool HasNoInternetDialog();
    static engine::GameObject* Current();
    static void Close(engine::GameObject* dialog);

    static bool HasScreenFader();
    static void HideLoading();
    static void ShowToast(const std::string& message, float time);
    // The screen class; 9:16 while no classifier is there.
    static int CurrRatio();
};
