/*
 * Drives a DialogController through opening, stacking, replacing and closing dialogs, and checks
 * the current dialog, the stack, the sorting order, the overlay, the sounds and the opened and
 * closed events. The tests open dialogs through Show and keep the handle it returns, which turns
 * false once the dialog's object is destroyed. Closing works in two steps: the controller lets go
 * of the dialog at once, while its object may live on until its hiding is over. That is why many
 * checks come right after a close and others only after a wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"
#include "shell/ShellDialogs.h"
#include "ui/Dialog.h"
#include "ui/DialogController.h"
#include "ui/DialogOverlay.h"

namespace ui_test {
namespace {

using engine::Ref;

class DialogControllerTest : public UiFixture {
protected:
    // The base SetUp has to come first, since it creates the game whose world receives the camera,
    // the controller and the overlay made here.
    void SetUp() override {
        UiFixture::SetUp();
        auto* eye = engine::GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->AddComponent<engine::Camera>();
        controller = engine::GameObject::Create("Dialogs")->AddComponent<DialogController>();
        auto* dim = engine::CreateUiObject("Overlay");
        overlayImage = dim->AddComponent<engine::Image>();
        // Starts switched off, so that an enabled image later means that a dialog turned it on.
        overlayImage->SetEnabled(false);
        dim->AddComponent<DialogOverlay>();
        // Both events write into one journal, which lets the tests check their order as well as
        // their number.
        controller->onDialogsOpened.Add(nullptr, "journal",
                                        [this] { journal.push_back("opened"); });
        controller->onDialogsClosed.Add(nullptr, "journal",
                                        [this] { journal.push_back("closed"); });
        Frames(1);
    }

    // Handles, since the tests look at dialogs after their objects are gone.
    Ref<Dialog> Show(DialogType type, DialogShow option) {
        // What comes back is the controller's current dialog, not necessarily the one asked for:
        // if the request is refused, it is the dialog that was already open.
        controller->ShowDialog(type, option);
        return controller->current;
    }
    bool OverlayOn() const { return overlayImage->enabled(); }
    // Needs a dialog with a Canvas, so it cannot be used on the QuitGame one, whose template has
    // none.
    int SortingOrder(const Ref<Dialog>& d) const {
        return d->GetComponent<engine::Canvas>()->sortingOrder;
    }
    // Needs a dialog with an animator. Setting has one, GlassSuggest has not.
    std::string State(const Ref<Dialog>& d) const {
        return d->anim->GetCurrentAnimatorStateInfo(0).name;
    }
    size_t StackSize() const { return controller->dialogs.size(); }

    DialogController* controller = nullptr;
    engine::Image* overlayImage = nullptr;
    std::vector<std::string> journal;
};

TEST_F(DialogControllerTest, WithNothingOpenEveryOptionOpensAndPushesTheDialog) {
    // One controller serves all rounds, so each has to leave an empty stack and a dark overlay for
    // the next to start with nothing open.
    for (DialogShow option :
         {DialogShow::DONT_SHOW_IF_OTHERS_SHOWING, DialogShow::REPLACE_CURRENT, DialogShow::STACK,
          DialogShow::SHOW_PREVIOUS, DialogShow::OVER_CURRENT}) {
        SCOPED_TRACE(static_cast<int>(option));
        Ref<Dialog> dialog = Show(DialogType::Setting, option);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->gameObject()->activeSelf());
        EXPECT_TRUE(dialog->IsShowing());
        EXPECT_EQ(dialog->dialogType, DialogType::Setting);
        EXPECT_EQ(StackSize(), 1u);
        EXPECT_EQ(SortingOrder(dialog), 0);
        EXPECT_EQ(dialog->GetComponent<engine::Canvas>()->sortingLayerID,
                  engine::SortingLayers::IdOf("UI2"));
        EXPECT_TRUE(controller->IsDialogShowing());
        EXPECT_TRUE(OverlayOn());

        // Closed, even one shown with SHOW_PREVIOUS, it lets go of the screen.
        controller->CloseCurrentDialog();
        EXPECT_FALSE(controller->IsDialogShowing());
        EXPECT_EQ(StackSize(), 0u);
        EXPECT_FALSE(OverlayOn());
        // The checks above hold without a frame passing; the object itself needs this time to go.
        Wait(0.5);
        EXPECT_FALSE(static_cast<bool>(dialog));
    }
}

TEST_F(DialogControllerTest, DontShowKeepsTheOpenDialogAndDropsTheNewCopy) {
    MakeSound();
    Ref<Dialog> first = Show(DialogType::Setting, DialogShow::REPLACE_CURRENT);
    Ref<Dialog> shown = Show(DialogType::GlassSuggest, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    EXPECT_EQ(shown, first);
    EXPECT_EQ(StackSize(), 1u);
    // The refused copy is gone only after a frame, so counting dialogs earlier could still find
    // two.
    Frames(1);
    EXPECT_EQ(game->world().FindObjectsOfType<Dialog>(true).size(), 1u);
    // The refused copy is heard as well: there are two show sounds, though the journal has a
    // single "opened".
    EXPECT_EQ(Played(), (std::vector<std::string>{"ui_slider_show", "ui_slider_show"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"opened"}));
}

TEST_F(DialogControllerTest, ReplaceClosesTheOpenOneBeforeTheNewOneOpens) {
    MakeSound();
    Ref<Dialog> first = Show(DialogType::Setting, DialogShow::REPLACE_CURRENT);
    Frames(30);  // past its show animation
    // Drops the "opened" of the first dialog, so the journal holds only what the replacement
    // raises.
    journal.clear();
    Ref<Dialog> second = Show(DialogType::GlassSuggest, DialogShow::REPLACE_CURRENT);
    EXPECT_NE(second, first);
    // The first sound belongs to the first dialog's opening. The replacement then adds a hide and
    // a show, in that order.
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"ui_slider_show", "ui_slider_hide", "ui_slider_show"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"closed", "opened"}));
    EXPECT_EQ(StackSize(), 1u);
    // The new dialog takes the place of the old one at the bottom of the stack, so its order is 0
    // and not 1.
    EXPECT_EQ(SortingOrder(second), 0);
    EXPECT_TRUE(OverlayOn());

    // The old one plays its hide clip and goes when the clip ends.
    Frames(2);
    EXPECT_EQ(State(first), "Hide");
    // The two waits bracket the end of the hide clip: the object is still there after the first
    // and gone after the second.
    Wait(0.15);
    EXPECT_TRUE(static_cast<bool>(first));
    Wait(0.2);
    EXPECT_FALSE(static_cast<bool>(first));
    // The old object's end must not clear the current dialog, which is the new one by now.
    EXPECT_TRUE(controller->IsDialogShowing());
}

TEST_F(DialogControllerTest, StackedDialogComesBackWhenTheOneAboveCloses) {
    Ref<Dialog> below = Show(DialogType::Setting, DialogShow::REPLACE_CURRENT);
    Frames(30);
    Ref<Dialog> above = Show(DialogType::GlassSuggest, DialogShow::STACK);
    // A dialog that is stacked over is switched off but not closed: it keeps its place in the
    // stack and can come back.
    EXPECT_FALSE(below->gameObject()->activeSelf());
    EXPECT_FALSE(below->IsShowing());
    EXPECT_EQ(StackSize(), 2u);
    // The order follows the place in the stack, counted from 0, so the second dialog gets 1.
    EXPECT_EQ(SortingOrder(above), 1);
    Frames(30);
    journal.clear();

    controller->CloseCurrentDialog();
    EXPECT_EQ(controller->current, below);
    EXPECT_TRUE(below->gameObject()->activeSelf());
    EXPECT_EQ(SortingOrder(below), 0);
    // There is no "closed" here, since the lower dialog opens in the same step and the screen does
    // not become free.
    EXPECT_EQ(journal, (std::vector<std::string>{"opened"}));
    EXPECT_TRUE(OverlayOn());
    Frames(2);
    EXPECT_EQ(State(below), "Show");  // it plays its show animation again
}

TEST_F(DialogControllerTest, ReplaceOverAStackedDialogShowsTheOneBelowAndPushesTheNewAboveIt) {
    Ref<Dialog> bottom = Show(DialogType::Setting, DialogShow::REPLACE_CURRENT);
    Ref<Dialog> middle = Show(DialogType::GlassSuggest, DialogShow::STACK);
    // The stack goes from bottom, middle to bottom alone, as the replacement closes the middle
    // one, and then to bottom, top.
    Ref<Dialog> top = Show(DialogType::Setting, DialogShow::REPLACE_CURRENT);
    ASSERT_EQ(StackSize(), 2u);
    EXPECT_EQ(controller->dialogs[0], bottom);
    EXPECT_EQ(controller->dialogs[1], top);
    // Closing the middle dialog switched the bottom one on again, and the new one is pushed
    // without hiding it.
    EXPECT_TRUE(bottom->gameObject()->activeSelf());
    EXPECT_EQ(SortingOrder(top), 1);
    Wait(0.3);
    EXPECT_FALSE(static_cast<bool>(middle));
}

TEST_F(DialogControllerTest, OverCurrentKeepsTheOneBelowOnScreenAndReactingToTheBackKey) {
    Ref<Dialog> below = Show(DialogType::Setting, DialogShow::REPLACE_CURRENT);
    Ref<Dialog> above = Show(DialogType::GlassSuggest, DialogShow::OVER_CURRENT);
    // This is where OVER_CURRENT differs from STACK: the stack grows in the same way, but the
    // lower dialog stays active and so still receives input.
    EXPECT_TRUE(below->gameObject()->activeSelf());
    EXPECT_EQ(SortingOrder(above), 1);
    Frames(30);

    // Both hear the back key; the overlay must still go off once both are gone.
    game->Key("Escape");
    Wait(0.5);
    EXPECT_FALSE(static_cast<bool>(below));
    EXPECT_FALSE(static_cast<bool>(above));
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_FALSE(controller->IsDialogShowing());
    EXPECT_FALSE(OverlayOn());
}

TEST_F(DialogControllerTest, BackKeyAndCloseButtonCloseTheTopDialog) {
    Ref<Dialog> below = Show(DialogType::Setting, DialogShow::REPLACE_CURRENT);
    Frames(30);
    Ref<Dialog> above = Show(DialogType::Setting, DialogShow::STACK);
    Frames(30);

    // The lower dialog is switched off by STACK, so a single press closes just the top one and
    // brings the lower one back.
    game->Key("Escape");
    EXPECT_EQ(controller->current, below);
    EXPECT_FALSE(above->IsShowing());
    EXPECT_TRUE(OverlayOn());
    // Lets the dialog that came back get through its show animation before its button is tapped.
    Frames(30);

    ASSERT_TRUE(game->Tap("name:Close")) << game->failure();
    EXPECT_FALSE(controller->IsDialogShowing());
    EXPECT_FALSE(OverlayOn());
    Wait(0.5);
    EXPECT_FALSE(static_cast<bool>(below));
    EXPECT_FALSE(static_cast<bool>(above));
}

// A dialog with no hide animation to play at the moment of closing. framesBeforeClose sets that
// moment: a single frame catches Setting while it is still being shown.
struct CannotAnimateCase {
    const char* name;
    DialogType type;
    int framesBeforeClose;
};

TEST_F(DialogControllerTest, DialogThatCannotPlayItsHideAnimationStillCloses) {
    const CannotAnimateCase cases[] = {
        {"no animator: it shrinks away", DialogType::GlassSuggest, 5},
        {"still in its show animation: it goes at once", DialogType::Setting, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Dialog> dialog = Show(c.type, DialogShow::REPLACE_CURRENT);
        int completeClosed = 0;
        dialog->onDialogCompleteClosed.Add(nullptr, "count", [&] { ++completeClosed; });
        Frames(c.framesBeforeClose);

        controller->CloseCurrentDialog();
        EXPECT_FALSE(controller->IsDialogShowing());
        EXPECT_FALSE(OverlayOn());
        // Outlasts the shrinking by 0.05 s, which also covers the case that goes at once.
        Wait(Dialog::kShrinkDuration + 0.05);
        // Listeners waiting for the end of a dialog rely on this event, so it has to come exactly
        // once even when no hide clip plays.
        EXPECT_EQ(completeClosed, 1);
        EXPECT_FALSE(static_cast<bool>(dialog));
    }
}

TEST_F(DialogControllerTest, WinDialogClosesWithoutTheHideSound) {
    MakeSound();
    Show(DialogType::Win, DialogShow::REPLACE_CURRENT);
    Frames(30);
    controller->CloseCurrentDialog();
    controller->CloseCurrentDialog();  // nothing left to close
    // Setting serves as the comparison: its close does play the hide sound, so the single hide
    // expected below belongs to it and none to Win.
    Show(DialogType::Setting, DialogShow::REPLACE_CURRENT);
    Frames(30);
    controller->CloseCurrentDialog();
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"ui_slider_show", "ui_slider_show", "ui_slider_hide"}));
}

TEST_F(DialogControllerTest, TypeWithoutAUsableTemplateShowsNothing) {
    // REPLACE_CURRENT would close this dialog, so its still being open shows that a missing
    // template is noticed before anything is closed.
    Ref<Dialog> open = Show(DialogType::Setting, DialogShow::REPLACE_CURRENT);
    for (DialogType type : {DialogType::RewardedVideo,    // no template file
                            DialogType::Rate,             // a template without a Dialog
                            static_cast<DialogType>(1)})  // a free value
    {
        SCOPED_TRACE(static_cast<int>(type));
        // A new capture in each round, so a message from an earlier type cannot pass for this
        // one's.
        engine::LogCapture log;
        controller->ShowDialog(type, DialogShow::REPLACE_CURRENT);
        EXPECT_TRUE(log.Contains("ShowDialog null"));
        EXPECT_EQ(controller->current, open);
        EXPECT_EQ(StackSize(), 1u);
        EXPECT_TRUE(open->IsShowing());
    }
}

TEST_F(DialogControllerTest, DialogWithoutCanvasIsStillShown) {
    engine::LogCapture log;
    // The missing Canvas costs the dialog only its sorting setup, which is logged; opening it and
    // turning on the overlay go ahead.
    Ref<Dialog> dialog = Show(DialogType::QuitGame, DialogShow::REPLACE_CURRENT);
    EXPECT_TRUE(log.Contains("InitCanvas null"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_TRUE(OverlayOn());
}

TEST_F(DialogControllerTest, IsDialogShowingFollowsTheCurrentDialogAndTheCollectionScreen) {
    EXPECT_FALSE(controller->IsDialogShowing());
    bool collectionOpen = true;
    testing_support::FakeCollectionScreen screen;
    // Reads collectionOpen by reference, so changing the variable opens or closes the screen. With
    // no dialog open, that alone decides the answer.
    screen.open = [&] { return collectionOpen; };
    DialogController::collectionScreen.Set(&screen);
    EXPECT_TRUE(controller->IsDialogShowing());
    collectionOpen = false;
    EXPECT_FALSE(controller->IsDialogShowing());

    // A dialog destroyed by other means stops counting at once.
    Ref<Dialog> dialog = Show(DialogType::Setting, DialogShow::REPLACE_CURRENT);
    EXPECT_TRUE(controller->IsDialogShowing());
    EXPECT_TRUE(controller->IsDialogShowing(DialogType::Setting));
    EXPECT_FALSE(controller->IsDialogShowing(DialogType::GlassSuggest));
    EXPECT_EQ(controller->GetNoInternetDialog(), nullptr);
    // Bypasses CloseCurrentDialog, so the controller is not told and has to notice that its
    // current dialog is gone.
    engine::Destroy(dialog->gameObject());
    Frames(1);
    EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(DialogControllerTest, SceneLoadTurnsTheOverlayOff) {
    auto* dim = overlayImage->gameObject();
    // Without this the overlay would go with the old scene, and overlayImage would point at a
    // destroyed image when it is read below.
    engine::DontDestroyOnLoad(dim);
    game->world().SetBuildList({{"Empty", [] {}}});
    Show(DialogType::Setting, DialogShow::REPLACE_CURRENT);
    ASSERT_TRUE(OverlayOn());
    // The change is given a frame to take effect before the overlay is checked.
    game->world().LoadScene(0);
    Frames(1);
    EXPECT_FALSE(OverlayOn());
}

TEST_F(DialogControllerTest, FirstControllerStaysAndServesTheShell) {
    // Held by handle, because the surplus controller is expected to be destroyed within the next
    // frame.
    Ref<DialogController> second =
        engine::GameObject::Create("More")->AddComponent<DialogController>();
    Frames(1);
    EXPECT_FALSE(static_cast<bool>(second));
    EXPECT_EQ(DialogController::instance.get(), controller);

    ASSERT_TRUE(ShellDialogs::HasController());
    // The shell names the dialog type and the show option by plain integers, so the enum values
    // have to match what it passes.
    ShellDialogs::ShowDialog(static_cast<int>(DialogType::Setting), 1);
    EXPECT_TRUE(ShellDialogs::IsDialogShowing());
    EXPECT_FALSE(ShellDialogs::HasNoInternetDialog());
    engine::GameObject* shown = ShellDialogs::Current();
    ASSERT_NE(shown, nullptr);
    // The shell closes a dialog by its game object, the same one Current gave it, without knowing
    // the Dialog type.
    ShellDialogs::Close(shown);
    EXPECT_FALSE(ShellDialogs::IsDialogShowing());

    engine::Destroy(controller->gameObject());
    // After this frame the shell can tell that no controller is left.
    Frames(1);
    EXPECT_FALSE(ShellDialogs::HasController());
}

}  // namespace
}  // namespace ui_test
