/*
 * Checks how a screen's width-to-height ratio becomes a class, and how canvases, cameras, dialogs
 * and layout pieces then adapt to that class. A test sets the resolution and creates the
 * classifier first, since the other components consult its result. It then builds the pieces, runs
 * a frame so that they adjust, and compares them with their starting values. The classifier is
 * held in a static instance that the newest one takes over, so one test can go through several
 * screens.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "shell/ShellDialogs.h"
#include "ui/Dialog.h"
#include "ui/DialogController.h"
#include "ui/ResolutionFixed3D.h"
#include "ui/ScreenFit.h"

namespace ui_test {
namespace {

using Ratio = ResolutionFixed3D::Ratio;

class ResolutionTest : public UiFixture {
protected:
    // A classifier that wakes on a screen of this size.
    ResolutionFixed3D* Classify(int width, int height) {
        // The size must be set before the component is added: the object is active, so the
        // classifier wakes inside AddComponent and is returned already decided.
        engine::Screen::SetResolution(width, height);
        return engine::GameObject::Create("Resolution")->AddComponent<ResolutionFixed3D>();
    }
};

// RatioOthers covers both the tall screens and the shapes that match nothing, so the class alone
// cannot tell them apart and the flag is needed.
struct ScreenCase {
    int width, height;
    Ratio ratio;
    bool known;  // false: no known shape, logged as an error
};

TEST_F(ResolutionTest, ScreenShapeGivesTheClass) {
    // Order matters where tolerances overlap: 610 / 1000 = 0.61 is nearer to 0.6 than to 0.625,
    // yet gets Ratio58. The last two rows, 0.4 and 0.53, match no known shape.
    const ScreenCase cases[] = {
        {1080, 1920, Ratio::Ratio916, true},  // 9:16
        {720, 1280, Ratio::Ratio916, true},      {750, 1334, Ratio::Ratio916, true},
        {480, 800, Ratio::Ratio916, true},   // 0.6
        {1536, 2048, Ratio::Ratio34, true},  // 3:4
        {640, 960, Ratio::Ratio23, true},    // 2:3
        {1000, 1600, Ratio::Ratio58, true},  // 10:16
        {610, 1000, Ratio::Ratio58, true},   // near 0.625 and 0.6: the earlier test wins
        {650, 1000, Ratio::Ratio23, true},       {1080, 2160, Ratio::RatioOthers, true},
        {1080, 2340, Ratio::RatioOthers, true},  // 9:19.5
        {1080, 2400, Ratio::RatioOthers, true},  {720, 1520, Ratio::RatioOthers, true},
        {1000, 2500, Ratio::RatioOthers, false}, {530, 1000, Ratio::RatioOthers, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // A fresh capture per case, so that an error logged for one screen is not counted for the
        // next.
        engine::LogCapture log;
        ResolutionFixed3D* classifier = Classify(c.width, c.height);
        EXPECT_EQ(classifier->currRatio, c.ratio);
        EXPECT_EQ(ResolutionFixed3D::instance.get(), classifier);
        EXPECT_EQ(log.Contains("NOT DETECT DEVICE !!!!!"), !c.known);
        // This line is expected for unknown shapes too, in addition to the error. There is no
        // space between the height and the word Ratio.
        EXPECT_TRUE(log.Contains("DETECT DEVICE: " + std::to_string(c.width) + "x" +
                                 std::to_string(c.height) +
                                 "Ratio: " + ResolutionFixed3D::RatioName(c.ratio)));
    }
}

TEST_F(ResolutionTest, TestResolutionKeepsTheEditorClassSilently) {
    // This size alone would give Ratio916, so keeping RatioIphoneX proves that the flag bypasses
    // the classification.
    engine::Screen::SetResolution(1080, 1920);
    auto* go = engine::GameObject::Create("Resolution");
    go->SetActive(false);
    auto* classifier = go->AddComponent<ResolutionFixed3D>();
    classifier->testResolution = true;
    classifier->currRatio = Ratio::RatioIphoneX;
    engine::LogCapture log;
    go->SetActive(true);
    EXPECT_EQ(classifier->currRatio, Ratio::RatioIphoneX);
    EXPECT_TRUE(log.lines().empty());
    // The shell dialogs see the same class as a plain number, which is 3 for RatioIphoneX.
    EXPECT_EQ(ShellDialogs::CurrRatio(), 3);
}

TEST_F(ResolutionTest, CanvasMatchIsAppliedWhenAskedBeforeTheCanvasStarts) {
    Classify(1080, 2340);
    auto* canvas = engine::CreateUiObject("Canvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    // Neither 0 nor 1, so the final 0 can only come from the initialiser.
    scaler->matchWidthOrHeight = 0.5f;
    auto* init = canvas->AddComponent<CanvasInit>();
    // No frame has run yet, so the canvas has not started. The question asked through the static
    // instance below triggers the set-up early, and callers need not wait for the canvas.
    EXPECT_FALSE(init->IsInitial());
    EXPECT_TRUE(CanvasInit::Instance->IsIphoneXScreen());
    EXPECT_TRUE(init->IsInitial());
    EXPECT_EQ(scaler->matchWidthOrHeight, 0);
}

// Each fitter on a tall and on a plain screen.
TEST_F(ResolutionTest, FittersChangeTheLayoutOnlyOnTallScreens) {
    struct Case {
        int width, height;
        bool tall;
    };
    for (const Case& c : {Case{1080, 2340, true}, Case{1080, 1920, false}}) {
        SCOPED_TRACE(c.tall ? "tall" : "plain");
        // Goes first in the pass, so the pieces built below meet the class of this screen and not
        // that of the previous one.
        Classify(c.width, c.height);
        auto* canvas = engine::CreateUiObject("Canvas");
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<CanvasInit>();
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->gameObject()->AddComponent<CameraSize>();
        auto* button = engine::CreateUiObject("Button", canvas->transform());
        button->AddComponent<BtnWithScreen>()->heg = 40;
        // Start values are chosen so that a shift is easy to read: on a tall screen the button
        // drops by heg, 100 - 40 = 60, and the title grows from 30 to 50.
        button->transform()->SetLocalPosition({0, 100, 0});
        auto* title = engine::CreateUiObject("Title", canvas->transform());
        title->AddComponent<engine::Text>()->fontSize = 30;
        title->AddComponent<TitleForIpX>();
        auto* buttons = engine::CreateUiObject("Buttons", canvas->transform());
        buttons->AddComponent<FixPosButtons>();
        auto* levelText = engine::CreateUiObject("LevelText", canvas->transform());
        levelText->AddComponent<FixMatchLevelText>();
        auto* panel = engine::CreateUiObject("Panel", canvas->transform());
        panel->AddComponent<InitSizeRect>()->topMinus = 80;
        // Both edges are recorded before the frame in which the fitters act, so the checks measure
        // the change and not the default layout.
        const engine::Vector2 panelTop = engine::RectOf(panel)->offsetMax();
        const engine::Vector2 panelBottom = engine::RectOf(panel)->offsetMin();
        Frames(1);

        EXPECT_EQ(scaler->matchWidthOrHeight, c.tall ? 0 : 1);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.tall ? 7 : 5.8f);
        EXPECT_FLOAT_EQ(button->transform()->localPosition().y, c.tall ? 60 : 100);
        EXPECT_EQ(title->GetComponent<engine::Text>()->fontSize, c.tall ? 50 : 30);
        EXPECT_FLOAT_EQ(engine::RectOf(buttons)->anchoredPosition().y, c.tall ? 412 : 0);
        EXPECT_FLOAT_EQ(engine::RectOf(levelText)->anchoredPosition().y, c.tall ? -120 : 0);
        EXPECT_FLOAT_EQ(engine::RectOf(panel)->offsetMax().y, panelTop.y - (c.tall ? 80 : 0));
        // Only the simulated notch class lifts the bottom.
        EXPECT_FLOAT_EQ(engine::RectOf(panel)->offsetMin().y, panelBottom.y);
        // The next pass builds objects of the same names, so these are removed and a frame is run
        // to complete the removal.
        engine::Destroy(canvas);
        engine::Destroy(camera->gameObject());
        Frames(1);
    }
}

TEST_F(ResolutionTest, DialogCanvasMatchesWidthOnTallScreens) {
    struct Case {
        int width, height;
        float match;
    };
    // One tall screen and one 3:4 screen: a match of 0 scales the canvas by width, 1 by height.
    for (const Case& c : {Case{1080, 2340, 0}, Case{1536, 2048, 1}}) {
        Classify(c.width, c.height);
        auto* controller = engine::GameObject::Create("Dialogs")->AddComponent<DialogController>();
        controller->ShowDialog(DialogType::Setting, DialogShow::REPLACE_CURRENT);
        // The dialog's scaler is read only after the dialog has had a frame to start and adjust.
        Frames(1);
        EXPECT_EQ(controller->current->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight,
                  c.match);
        // The dialog is removed separately and first, as it is reached through the controller.
        engine::Destroy(controller->current->gameObject());
        engine::Destroy(controller->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace ui_test
