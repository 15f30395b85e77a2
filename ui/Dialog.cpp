/*
 * Runs a dialog from opening to destruction. Show activates the object and raises the opened
 * event, then a timer reports the end of the show animation. Close plays a hide animation, shrinks
 * the dialog or finishes at once, and each of these ways ends in DoClose, which reports completion
 * and destroys the object. Three flags keep the order: showing, closing, which blocks a new Show,
 * and closed, which lets DoClose finish only once.
 */
#include "ui/Dialog.h"

#include "base/Sound.h"
#include "base/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/ResolutionFixed3D.h"

namespace {

constexpr const char* kDialogLayer = "UI2";

void PlaySliderHide() {
    Sound* sound = Sound::instance.get();
    if (sound && sound->ui_slider_hide) sound->Play(sound->ui_slider_hide.get());
}

}  // namespace

// Maps each dialog type to its template path; a value outside the listed cases gives an empty
// string.
std::string DialogTemplatePath(DialogType type) {
    switch (type) {
        case DialogType::Setting:
            return "Dialogs/Setting";
        case DialogType::RewardedVideo:
            return "Dialogs/RewardedVideo";
        case DialogType::DailyReward:
            return "Dialogs/DailyReward";
        case DialogType::watchVideoDialog:
            return "Dialogs/watchVideoDialog";
        case DialogType::GlassSuggest:
            return "Dialogs/GlassSuggest";
        case DialogType::Glass1Suggest:
            return "Dialogs/Glass1Suggest";
        case DialogType::PassLevel:
            return "Dialogs/PassLevel";
        case DialogType::QuitGame:
            return "Dialogs/QuitGame";
        case DialogType::Win:
            return "Dialogs/Win";
        case DialogType::Rate:
            return "Dialogs/Rate";
        case DialogType::BonusReward:
            return "Dialogs/BonusReward";
        case DialogType::NoInternetDialog:
            return "Dialogs/NoInternetDialog";
        case DialogType::SpecialDialog:
            return "Dialogs/SpecialDialog";
    }
    return {};
}

void Dialog::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->worldCamera = engine::Camera::main();
}

void Dialog::Start() {
    if (auto* scaler = GetComponent<engine::CanvasScaler>())
        scaler->matchWidthOrHeight = ResolutionFixed3D::IsTallScreen() ? 0.0f : 1.0f;
    // The callback holds a reference that is checked before use, since the dialog may be gone when
    // it runs; the timers and the tween below do the same.
    engine::Ref<Dialog> self(this);
    onDialogCompleteClosed.Add(this, "OnDialogCompleteClosed", [self] {
        if (self) self->OnDialogCompleteClosed();
    });
}

void Dialog::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Close();
}

void Dialog::Show() {
    if (!engine::IsAlive(gameObject())) {
        engine::Debug::LogError("loix null");
        return;
    }
    // Already on its way out: it cannot come back.
    if (_closing) return;
    // Activated before the animator is asked for its state, since Awake is what fills in a missing
    // animator.
    gameObject()->SetActive(true);
    // A dialog that cannot play its show animation still counts as showing, so that it can
    // always be closed.
    _isShowing = true;
    // The trigger is set only from the idle state; a dialog in another state counts as open
    // without the animation.
    const bool animated = anim && IsIdle();
    if (animated) anim->SetTrigger("show");
    onDialogOpened.Invoke(this, "onDialogOpened", this);
    if (!showingAnimation.empty()) {
        engine::Ref<Dialog> self(this);
        // Completion is reported after the clip's playing time, or with a delay of 0 when no
        // animation was started. With no show state named, this step is skipped.
        Timer::Schedule(this, animated ? ClipLength(showingAnimation) : 0, [self] {
            if (self) self->DoOpen();
        });
    }
}

void Dialog::Close() {
    if (dialogType != DialogType::Win) PlaySliderHide();
    if (!_isShowing) return;
    // Both flags change before any way out is taken: a second Close stops at the check above, Show
    // refuses to reopen, and DoClose sees that the closed event is not its to raise.
    _isShowing = false;
    _closing = true;
    // Zero when the hide state is unnamed or unknown, which rules out the animated way below.
    const float hideLength = ClipLength(hidingAnimation);
    engine::Ref<Dialog> self(this);
    if (anim && IsIdle() && hideLength > 0 && isActiveAndEnabled()) {
        anim->SetTrigger("hide");
        Timer::Schedule(this, hideLength, [self] {
            if (self) self->DoClose();
        });
    } else if (!anim && gameObject()->activeInHierarchy()) {
        // Without an animator the dialog shrinks away instead.
        engine::Tweens::Scale(transform(), 0.0f, kShrinkDuration).SetUpdate(true).OnKill([self] {
            if (self) self->DoClose();
        });
    } else {
        // Nothing to wait for: the animator is busy or has no hide clip, or the dialog is not
        // active.
        DoClose();
    }
    onDialogClosed.Invoke(this, "onDialogClosed", this);
}

// Takes itself off under the same owner and name that Start added it with, so the two must stay
// the same.
void Dialog::OnDialogCompleteClosed() {
    onDialogCompleteClosed.Remove(this, "OnDialogCompleteClosed");
}

void Dialog::InitCanvas(int sortingOrder) {
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) {
        engine::Debug::LogError("InitCanvas null");
        return;
    }
    canvas->worldCamera = engine::Camera::main();
    const int layer = engine::SortingLayers::IdOf(kDialogLayer);
    // A negative id means the layer does not exist; the canvas then keeps its own layer, and only
    // the order is applied.
    if (layer >= 0) {
        canvas->sortingLayerID = layer;
    } else {
        // Static, so the warning comes once for all dialogs together rather than once for each.
        static bool warned = false;
        if (!warned)
            engine::Debug::LogWarning(
                "Sorting layer UI2 is missing; dialogs sort on "
                "their canvas's own layer");
        warned = true;
    }
    canvas->sortingOrder = sortingOrder;
}

// Puts the dialog away without closing it: no event is raised, nothing is destroyed, and Show can
// bring it back.
void Dialog::Hide() {
    gameObject()->SetActive(false);
    _isShowing = false;
}

// Reads the state afresh from animator layer 0. False without an animator too, which is why Close
// tests for that case separately.
bool Dialog::IsIdle() {
    if (!anim) return false;
    info = anim->GetCurrentAnimatorStateInfo(0);
    return info.IsName("Idle");
}

void Dialog::DoOpen() { onDialogCompleteShowing.Invoke(this, "onDialogCompleteShowing"); }

void Dialog::DoClose() {
    // The hide timer, the end of the tween and a binding can each lead here; only the first call
    // has an effect.
    if (_closed) return;
    // Closed from a binding without Close: its owner still has to hear of it.
    if (_isShowing) {
        _isShowing = false;
        _closing = true;
        onDialogClosed.Invoke(this, "onDialogClosed", this);
    }
    // Set before the event, so a listener that calls DoClose again returns at once. Destruction
    // comes last, after the listeners have been told.
    _closed = true;
    onDialogCompleteClosed.Invoke(this, "onDialogCompleteClosed");
    engine::Destroy(gameObject());
}

void Dialog::PlayButton() {
    if (Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
}

// Gives the playing time in seconds: a state 0.5 long at speed 2 lasts 0.25. A speed of 0 or below
// counts as 1, which avoids a division by zero, and a missing state or controller gives 0.
float Dialog::ClipLength(const std::string& state) const {
    if (state.empty() || !anim || !anim->controller()) return 0;
    const engine::AnimatorState* s = anim->controller()->FindState(state);
    return s ? s->length / (s->speed > 0 ? s->speed : 1) : 0;
}

void Dialog::Register(engine::TypeRegistry& r) {
    // The numbers skip 1 and 5, so a value is not its place in the list: PassLevel is the seventh
    // entry but has the value 8.
    r.Enum<DialogType>("DialogType", {{"Setting", 0},
                                      {"RewardedVideo", 2},
                                      {"DailyReward", 3},
                                      {"watchVideoDialog", 4},
                                      {"GlassSuggest", 6},
                                      {"Glass1Suggest", 7},
                                      {"PassLevel", 8},
                                      {"QuitGame", 9},
                                      {"Win", 10},
                                      {"Rate", 11},
                                      {"BonusReward", 12},
                                      {"NoInternetDialog", 13},
                                      {"SpecialDialog", 14}});
    r.Enum<DialogShow>("DialogShow", {{"DONT_SHOW_IF_OTHERS_SHOWING", 0},
                                      {"REPLACE_CURRENT", 1},
                                      {"STACK", 2},
                                      {"SHOW_PREVIOUS", 3},
                                      {"OVER_CURRENT", 4}});
    r.Add<Dialog>("Dialog")
        .Field("anim", &Dialog::anim)
        .Field("hidingAnimation", &Dialog::hidingAnimation)
        .Field("showingAnimation", &Dialog::showingAnimation)
        .Field("dialogType", &Dialog::dialogType)
        .Method("Show", &Dialog::Show)
        .Method("Close", &Dialog::Close)
        .Method("Hide", &Dialog::Hide)
        .Method("DoOpen", &Dialog::DoOpen)
        .Method("DoClose", &Dialog::DoClose)
        .Method("PlayButton", &Dialog::PlayButton);
}
