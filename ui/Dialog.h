#pragma once
// The base of every modal window that the dialog controller opens: shows, closes with its hide
// animation, closes on the back key, and tells its owner when it opens and closes.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "ui/OwnedCallbacks.h"

namespace engine {
class TypeRegistry;
}

// Which template to make; the value indexes `DialogController::baseDialogs`. 1 and 5 are free.
enum class DialogType {
    Setting = 0,
    RewardedVideo = 2,
    DailyReward = 3,
    watchVideoDialog = 4,
    GlassSuggest = 6,
    Glass1Suggest = 7,
    PassLevel = 8,
    QuitGame = 9,
    Win = 10,
    Rate = 11,
    BonusReward = 12,
    NoInternetDialog = 13,
    SpecialDialog = 14,
};

// What a request does with the dialog that is current when it arrives.
enum class DialogShow {
    DONT_SHOW_IF_OTHERS_SHOWING = 0,
    REPLACE_CURRENT = 1,
    STACK = 2,
    SHOW_PREVIOUS = 3,
    OVER_CURRENT = 4,
};

// The template of a type under resources/ ("Dialogs/Setting"); empty for the free values.
std::string DialogTemplatePath(DialogType type);

class Dialog : public engine::Script {
public:
    // Taken from the dialog's own object when left empty. Its controller has "Idle" on layer 0
    // and the triggers "show" and "hide".
    engine::Ref<engine::Animator> anim;
    // States of the animator's controller whose clip lengths time the close and the open;
    // empty for none.
    std::string hidingAnimation;
    std::string showingAnimation;
    OwnedCallbacks<Dialog*> onDialogOpened;
    OwnedCallbacks<Dialog*> onDialogClosed;
    // Just before the object is destroyed.
    OwnedCallbacks<> onDialogCompleteClosed;
    // When the show animation has ended.
    OwnedCallbacks<> onDialogCompleteShowing;
    DialogType dialogType = DialogType::Setting;
    // The animator state last read by IsIdle.
    engine::AnimatorStateInfo info;

    // How long a dialog without an animator takes to shrink away when it closes.
    static constexpr float kShrinkDuration = 0.15f;

    virtual void Show();
    virtual void Close();
    virtual void OnDialogCompleteClosed();

    // Sorts the dialog's canvas on the dialog layer.
    void InitCanvas(int sortingOrder);
    void Hide();
    bool IsShowing() const { return _isShowing; }
    bool IsIdle();
    void DoOpen();
    void DoClose();
    void PlayButton();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Seconds of the named state's clip; 0 without an animator or such a state.
    float ClipLength(const std::string& state) const;

    bool _isShowing = false;
    bool _closing = false;
    bool _closed = false;
};
