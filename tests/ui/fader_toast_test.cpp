/*
 * Tests two screen-wide helpers: ScreenFader, which hides a scene change and shows a loading
 * cover, and Toast, which shows queued messages one at a time. Both SetUp methods build the object
 * while it is inactive, fill in the component's fields and only then switch it on, so the
 * component finds its references when it wakes. The tests call the helpers directly or through
 * CUtils and ShellDialogs, and place their waits just before and just after the moment when
 * something has to change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "base/CUtils.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "shell/ShellDialogs.h"
#include "ui/ScreenFader.h"
#include "ui/Toast.h"

namespace ui_test {
namespace {

class FaderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Each scene creates an object of its own, so finding "MainThing" proves that the second
        // scene was really built.
        game->world().SetBuildList({{"Home", [] { engine::GameObject::Create("HomeThing"); }},
                                    {"Main", [] { engine::GameObject::Create("MainThing"); }}});
        game->world().LoadSceneNow(0);
        auto* root = engine::CreateUiObject("Fader");
        // The fader has to outlive the scene it replaces, as it still has to fade in over the new
        // one.
        engine::DontDestroyOnLoad(root);
        image = root->AddComponent<engine::Image>();
        image->SetEnabled(false);
        auto* cover = engine::CreateUiObject("Loading", root->transform());
        auto* label = engine::CreateUiObject("Text", cover->transform());
        text = label->AddComponent<engine::Text>();
        root->SetActive(false);
        fader = root->AddComponent<ScreenFader>();
        fader->loadingOverlay = cover;
        fader->loadingText = text;
        root->SetActive(true);
        Frames(1);
    }

    // Looks at the loading cover, which is separate from the image used for fading.
    bool CoverShown() const { return fader->loadingOverlay->activeSelf(); }

    ScreenFader* fader = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(FaderTest, SceneChangeFadesOutLoadsAndFadesIn) {
    EXPECT_FALSE(CoverShown());
    ASSERT_TRUE(CUtils::sceneFader);
    // The shell's scene loader asks for the fader.
    CUtils::LoadScene(1, true, false);
    EXPECT_TRUE(fader->IsFading());
    EXPECT_TRUE(image->enabled());
    // Stops 0.05 s before the fade-out ends: the old scene has to stay until the screen is fully
    // covered.
    Wait(ScreenFader::DURATION - 0.05);
    EXPECT_EQ(game->world().GetActiveScene().buildIndex, 0);

    // Now 0.05 s past the fade-out, so the new scene is in place and the fade-in has only begun.
    Wait(0.1);
    EXPECT_EQ(game->world().GetActiveScene().buildIndex, 1);
    EXPECT_NE(engine::GameObject::Find("MainThing"), nullptr);
    EXPECT_TRUE(image->enabled());  // the new scene is still covered
    Wait(ScreenFader::DURATION + 0.05);
    EXPECT_FALSE(fader->IsFading());
    EXPECT_FALSE(image->enabled());
}

TEST_F(FaderTest, CoverHidesThreeSecondsAfterTheLastAutoHidingShow) {
    fader->ShowLoading(true, false);
    EXPECT_TRUE(CoverShown());
    EXPECT_FALSE(text->gameObject()->activeSelf());
    Wait(2);
    // Restarts the countdown. Counted from the first show, the cover would go at 3 s; counted from
    // this one, it goes at 5 s. The checks fall at 4.9 s and 5.1 s.
    fader->ShowLoading(true, false);
    Wait(2.9);
    EXPECT_TRUE(CoverShown());
    Wait(0.2);
    EXPECT_FALSE(CoverShown());
}

TEST_F(FaderTest, LoadingDotsCycleEverySecondUntilHidden) {
    // Shown without auto-hiding but with its text, the cover stays until it is told to go.
    fader->ShowLoading(false, true);
    std::vector<std::string> seen{text->text()};
    for (int i = 0; i < 4; ++i) {
        Wait(1);
        seen.push_back(text->text());
    }
    // The texts at 0, 1, 2, 3 and 4 s: after three dots the count starts again at one.
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading.",
                                              "Loading.."}));
    ShellDialogs::HideLoading();
    EXPECT_FALSE(CoverShown());
    Wait(5);
    // The text is still the one from the moment of hiding, so the dots stopped with the cover.
    EXPECT_EQ(text->text(), "Loading..");
    EXPECT_FALSE(CoverShown());
    fader->HideLoading();  // already hidden: harmless
}

TEST_F(FaderTest, WithoutAFaderTheSceneStillChanges) {
    engine::Destroy(fader->gameObject());
    Frames(1);
    // The hook lets go of a destroyed fader by itself, which is how CUtils::LoadScene can tell
    // that it has to change the scene without one.
    EXPECT_FALSE(CUtils::sceneFader);
    EXPECT_FALSE(ShellDialogs::HasScreenFader());
    CUtils::LoadScene(1, true, false);
    Frames(1);
    EXPECT_EQ(game->world().GetActiveScene().buildIndex, 1);
}

class ToastTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* banner = engine::CreateUiObject("Toast");
        banner->SetActive(false);
        background = engine::RectOf(engine::CreateUiObject("Background", banner->transform()));
        message = engine::RectOf(engine::CreateUiObject("Message", banner->transform()));
        message->gameObject()->AddComponent<engine::Text>()->fontSize = 40;
        toast = banner->AddComponent<Toast>();
        toast->backgroundTransform = background;
        toast->messageTransform = message;
        banner->SetActive(true);
        Frames(1);
    }

    // Goes by the message object, since the banner itself is switched on in SetUp.
    bool OnScreen() const { return message->gameObject()->activeSelf(); }
    std::string Message() const { return message->GetComponent<engine::Text>()->text(); }

    Toast* toast = nullptr;
    engine::RectTransform* background = nullptr;
    engine::RectTransform* message = nullptr;
};

TEST_F(ToastTest, TwoToastsShowOneAfterTheOther) {
    EXPECT_FALSE(OnScreen());
    // One toast comes through CUtils and one straight from the component; both have to end up in
    // the same queue.
    CUtils::ShowToast("Ad unavailable", 1.5f);
    toast->ShowMessage("Check your internet connection and try again", 1.5f);
    EXPECT_TRUE(OnScreen());
    EXPECT_EQ(Message(), "Ad unavailable");
    const float width = background->rect().width;
    // The background is as wide as its text plus 30.
    EXPECT_FLOAT_EQ(width, message->GetComponent<engine::Text>()->preferredSize().x + 30);

    // On screen for its time, then hiding for a second, then the next one.
    Wait(2.4);
    EXPECT_EQ(Message(), "Ad unavailable");
    EXPECT_TRUE(toast->isShowing);
    // Crosses 2.5 s, the sum of 1.5 s on screen and 1 s of hiding. The second toast then lasts
    // until 5 s, so the last two checks fall at 4.9 s and 5.1 s.
    Wait(0.2);
    EXPECT_TRUE(OnScreen());
    EXPECT_EQ(Message(), "Check your internet connection and try again");
    // The background is fitted again for each message, not just for the first.
    EXPECT_NE(background->rect().width, width);
    Wait(2.3);
    EXPECT_TRUE(OnScreen());
    Wait(0.2);
    EXPECT_FALSE(OnScreen());
    EXPECT_FALSE(toast->isShowing);
    EXPECT_TRUE(toast->queue.empty());
}

TEST_F(ToastTest, EmptyMessageStillShowsItsBackground) {
    toast->ShowMessage("", 1.5f);
    EXPECT_TRUE(OnScreen());
    // With no text to add to the width, only the fixed 30 is left.
    EXPECT_FLOAT_EQ(background->rect().width, 30);
}

}  // namespace
}  // namespace ui_test
