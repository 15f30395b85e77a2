/*
 * Drives the UI widgets through simulated time and checks the state they leave behind: page choice
 * and gliding in a snapping scroll view, the scroll position and slides of a level panel, and the
 * sounds, sprites and switches of buttons. WidgetFixture adds a click sound to the common UI
 * fixture, and the other fixtures build their scenes on it. The main builders assemble an object
 * while it is inactive, then activate it and step a frame, so that its startup finds the fields
 * already set. Tests then call the widget directly and pass time with Wait or Frames; sounds are
 * counted from the played clips and events from lists that listeners append to.
 */
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "base/AudioController.h"
#include "base/GameEvent.h"
#include "base/Prefs.h"
#include "base/Sound.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiObject.h"
#include "ui/ButtonImageChange.h"
#include "ui/MyButton.h"
#include "ui/OnOffBtn.h"
#include "ui/ResolutionFixed3D.h"
#include "ui/ShowHidePanel.h"
#include "ui/SnapScrollRect.h"

namespace ui_test {
namespace {

// Fixtures share a sound player whose default button clip is called "click".
class WidgetFixture : public UiFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because MakeSound and Frames belong to the fixture it
        // prepares.
        UiFixture::SetUp();
        Sound* sound = MakeSound();
        auto click = std::make_unique<engine::AudioClip>("click");
        click->length = 0.1f;
        // The sound player gets a plain pointer while the fixture keeps the clip. Moving the
        // unique_ptr into clips on the next line does not move the clip itself, so the pointer
        // stays valid.
        sound->buttonClips.push_back(click.get());
        clips.push_back(std::move(click));
        Frames(1);
    }

    // The count runs from the start of the test and is not reset between calls, so a test with
    // several presses expects a growing total, such as 1 and then 2.
    int Clicks() {
        int n = 0;
        // The comparison yields a bool, which adds 1 for a match and 0 for another clip.
        for (const std::string& clip : Played()) n += clip == "click";
        return n;
    }
};

// ---------------------------------------------------------------- the paged view

class UiWidgetPagedView : public WidgetFixture {
protected:
    // A view of `pages` pages a screen wide (or high), each page a child of the content.
    SnapScrollRectDictionary* MakeView(int pages, bool horizontal = true, bool vertical = false) {
        // The root stays inactive until the scroll rect, page count and markers are in place, so
        // the view does not start up half configured.
        auto* root = engine::CreateUiObject("Pager");
        root->SetActive(false);
        engine::RectOf(root)->SetSizeDelta({1000, 1000});
        auto* content = engine::CreateUiObject("Content", root->transform());
        // The content is as long as its pages together. Five pages make 5000 units in a view of
        // 1000, leaving 4000 to scroll, so one page of 1000 is a quarter of the normalized range.
        engine::RectOf(content)->SetSizeDelta(
            {horizontal ? 1000.0f * static_cast<float>(pages) : 1000.0f,
             vertical ? 1000.0f * static_cast<float>(pages) : 1000.0f});
        for (int i = 0; i < pages; ++i) {
            auto* page = engine::CreateUiObject("Page" + std::to_string(i), content->transform());
            engine::RectOf(page)->SetSizeDelta({1000, 1000});
        }
        scroll = root->AddComponent<engine::ScrollRect>();
        scroll->content = engine::RectOf(content);
        scroll->horizontal = horizontal;
        scroll->vertical = vertical;
        // With inertia off, the scroll rect does not coast by itself, so the position changes
        // through SetPosition or the view's own snap and the expected numbers stay exact.
        scroll->inertia = false;
        view = root->AddComponent<SnapScrollRectDictionary>();
        view->screens = pages;
        for (int i = 0; i < pages; ++i) {
            auto* marker = engine::GameObject::Create("Marker" + std::to_string(i));
            // One marker is made per page, in page order, so that Markers() can be compared by
            // page index.
            view->indicators.emplace_back(marker);
        }
        root->SetActive(true);
        Frames(1);
        return view;
    }

    float Position() const {
        // A view with horizontal scrolling off is read on its vertical axis, even when that axis
        // is switched off too.
        return scroll->horizontal ? scroll->horizontalNormalizedPosition()
                                  : scroll->verticalNormalizedPosition();
    }
    void SetPosition(float p) {
        if (scroll->horizontal)
            scroll->SetHorizontalNormalizedPosition(p);
        else
            scroll->SetVerticalNormalizedPosition(p);
    }

    // A drag of `seconds` that leaves the view at `endAt`, released with `velocity`.
    void DragTo(float endAt, double seconds, engine::Vector2 velocity) {
        // The one event object serves the whole gesture and carries no pointer position. What the
        // view can judge is the elapsed time, the scroll position and the velocity set below.
        engine::PointerEventData e;
        view->OnBeginDrag(e);
        view->OnDrag(e);
        // Time passes between the start and the release, and its length decides how the gesture
        // counts: the tests use 0.05 or 0.1 seconds for a flick and 0.3 or more for a slow drag.
        Wait(seconds);
        // Position and velocity are set just before the release, so OnEndDrag sees exactly these
        // values with no frame in between to alter them.
        SetPosition(endAt);
        scroll->SetVelocity(velocity);
        view->OnEndDrag(e);
    }

    std::vector<bool> Markers() const {
        std::vector<bool> out;
        for (auto& marker : view->indicators) out.push_back(marker->activeSelf());
        return out;
    }

    engine::ScrollRect* scroll = nullptr;
    SnapScrollRectDictionary* view = nullptr;
};

TEST_F(UiWidgetPagedView, PagesSpreadEvenlyAndOnePageHasNoStep) {
    struct Case {
        int pages;
        std::vector<float> points;
        float step;
    };
    // The step is 1 / (pages - 1): five pages give 1 / 4 = 0.25 and the points 0, 0.25, 0.5, 0.75
    // and 1. One page or none has a step of 0.
    const Case cases[] = {
        {5, {0, 0.25f, 0.5f, 0.75f, 1}, 0.25f},
        {2, {0, 1}, 1},
        {1, {0}, 0},  // a single page would divide by zero
        {0, {}, 0},
    };
    MakeView(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        // InitPoints takes the count as an argument, so one view of five pages can be laid out
        // again for other counts. Each call must replace the earlier points, not add to them.
        view->InitPoints(c.pages);
        // Exact comparison works here because 0.25 and its multiples have exact float forms.
        EXPECT_EQ(view->points, c.points);
        EXPECT_EQ(view->stepSize, c.step);
    }
}

TEST_F(UiWidgetPagedView, DragEndsOnTheRightPage) {
    struct Case {
        const char* what;
        bool vertical;
        float endAt;
        double seconds;
        engine::Vector2 velocity;
        int page;
    };
    // Each drag starts on page 2, at 0.5, with pages 0.25 apart. A flick to 0.6 covers 0.4 of a
    // step and turns the page, while one to 0.52 covers 0.08 of a step and does not. Done slowly,
    // 0.6 is 0.1 from page 2 and 0.15 from page 3, so page 2 wins. A negative velocity on the
    // scrolling axis means forward.
    const Case cases[] = {
        {"a flick forward passes the next page's tolerance", false, 0.6f, 0.1, {-800, 0}, 3},
        {"the same drag done slowly snaps to the nearest page", false, 0.6f, 0.3, {-800, 0}, 2},
        {"a flick that barely moved stays", false, 0.52f, 0.1, {-800, 0}, 2},
        {"a flick back", false, 0.4f, 0.1, {800, 0}, 1},
        {"a slow drag far along", false, 0.93f, 0.5, {0, 0}, 4},
        // Vertical views follow their vertical speed, whatever the sideways one says.
        {"vertical flick forward", true, 0.6f, 0.1, {800, -500}, 3},
        {"vertical flick back", true, 0.4f, 0.1, {-800, 500}, 1},
        {"vertical flick that barely moved", true, 0.48f, 0.1, {800, -500}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeView(5, !c.vertical, c.vertical);
        view->Init();
        view->SetPage(2);
        DragTo(c.endAt, c.seconds, c.velocity);
        // A flick picks its page a moment after the release, so the result can be read only after
        // this wait. A slow drag has settled on its page by then as well.
        Wait(0.15);
        EXPECT_EQ(view->index, c.page);
        EXPECT_EQ(view->target, view->points[static_cast<size_t>(c.page)]);
        // The view goes at once, so that it takes no part in the frames of the next case.
        engine::DestroyImmediate(view->gameObject());
    }
}

TEST_F(UiWidgetPagedView, FlickChoosesOnlyAfterTheViewSettled) {
    MakeView(5);
    view->Init();
    view->SetPage(2);
    // The release is only 0.02 past page 2, too little to turn the page if the choice were made
    // now.
    DragTo(0.52f, 0.05, {-800, 0});
    // The glide carries the view on before the page is chosen.
    SetPosition(0.58f);
    // After 0.05 seconds the choice must still be open, and after 0.15 in total it must be made.
    // The two waits bracket the delay without fixing its exact length.
    Wait(0.05);
    EXPECT_EQ(view->index, 2);
    Wait(0.1);
    EXPECT_EQ(view->index, 3);
}

TEST_F(UiWidgetPagedView, SnapGlidesToThePageAndStopsThere) {
    MakeView(5);
    view->Init();
    view->SetPage(0);
    // SetPage places the view without a glide, whereas MoveToPage starts one and leaves lerp set
    // until the view arrives.
    EXPECT_FALSE(view->lerp);
    view->MoveToPage(3);
    EXPECT_TRUE(view->lerp);
    Wait(0.5);
    const float midway = Position();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.75f);
    // The wait is far longer than the glide needs, so the test does not depend on its speed. What
    // matters is that lerp clears and the view rests on the page's point, 3 x 0.25 = 0.75.
    Wait(20);
    EXPECT_FALSE(view->lerp);
    EXPECT_FLOAT_EQ(Position(), 0.75f);

    // A finger on the view stops the glide where it is.
    view->MoveToPage(1);
    Wait(0.2);
    engine::PointerEventData e;
    // OnDrag alone has to stop the glide here, since no OnBeginDrag comes before it.
    view->OnDrag(e);
    const float held = Position();
    Wait(0.5);
    EXPECT_FALSE(view->lerp);
    EXPECT_FLOAT_EQ(Position(), held);
}

TEST_F(UiWidgetPagedView, PagesClampAndMarkersAndListenersFollow) {
    MakeView(5);
    view->Init();
    std::vector<int> heard;
    view->onPageChanged = [&heard](int page) { heard.push_back(page); };
    struct Case {
        int asked;
        int page;
    };
    // Page numbers outside 0 to 4 are brought to the nearest end: -1 gives 0, while 5 and 99 give
    // 4. The order makes each request land on a different page from the one before.
    for (const Case& c : {Case{-1, 0}, Case{5, 4}, Case{2, 2}, Case{99, 4}}) {
        SCOPED_TRACE(c.asked);
        view->MoveToPage(c.asked);
        EXPECT_EQ(view->index, c.page);
        std::vector<bool> markers(5, false);
        markers[static_cast<size_t>(c.page)] = true;
        // Comparing the whole row also proves that the marker of the page just left was switched
        // off.
        EXPECT_EQ(Markers(), markers);
    }
    // Listeners receive the clamped page, not the number asked for, and hear it once per move.
    EXPECT_EQ(heard, (std::vector<int>{0, 4, 2, 4}));
}

TEST_F(UiWidgetPagedView, NextAndPreviousStepOnePageWithAClick) {
    MakeView(3);
    view->Init();
    view->SetPage(0);
    view->NextPage();
    view->NextPage();
    view->NextPage();  // already on the last page
    EXPECT_EQ(view->index, 2);
    view->PreviousPage();
    EXPECT_EQ(view->index, 1);
    Frames(1);
    // Three steps forward and one back make four clicks. The press on the last page sounds as
    // well, although the page does not change.
    EXPECT_EQ(Clicks(), 4);
}

TEST_F(UiWidgetPagedView, OnePageViewStaysOnItsPage) {
    MakeView(1);
    view->Init();
    EXPECT_EQ(view->stepSize, 0);
    view->MoveToPage(3);
    EXPECT_EQ(view->index, 0);
    // Both ways of ending a drag are tried, the flick and the slow one, because each works out its
    // page differently and the step is 0 here.
    for (double seconds : {0.1, 0.3}) {
        DragTo(0.4f, seconds, {-800, 0});
        Wait(0.15);
        EXPECT_EQ(view->index, 0);
        EXPECT_EQ(view->target, 0);
    }
}

TEST_F(UiWidgetPagedView, PagesAreLaidOutOnFirstUseWithoutInit) {
    MakeView(5);
    // No points exist before the drag, which ensures that the drag itself lays the pages out.
    ASSERT_TRUE(view->points.empty());
    DragTo(0.6f, 0.3, {0, 0});
    EXPECT_EQ(view->points.size(), 5u);
    // No wait is needed, because a slow drag picks its page during the release: 0.6 is nearest to
    // the point 0.5.
    EXPECT_EQ(view->index, 2);
}

TEST_F(UiWidgetPagedView, ViewThatScrollsNeitherWayKeepsItsPage) {
    MakeView(5);
    view->Init();
    view->SetPage(1);
    // The view was built with vertical scrolling off, so after this line neither axis scrolls. A
    // drag to 0.9 would otherwise end near page 4.
    scroll->horizontal = false;
    for (double seconds : {0.1, 0.3}) {
        DragTo(0.9f, seconds, {-800, 0});
        Wait(0.15);
        EXPECT_EQ(view->index, 1);
    }
}

TEST_F(UiWidgetPagedView, FlickOnAViewThatGoesAwayDoesNothing) {
    MakeView(5);
    view->Init();
    DragTo(0.6f, 0.05, {-800, 0});
    // The view is destroyed while the page choice of the flick is still pending. The wait outlasts
    // that delay, and the test passes if the late choice does not touch the destroyed view.
    engine::Destroy(view->gameObject());
    Wait(0.3);
    SUCCEED();
}

TEST_F(UiWidgetPagedView, CurrentPageIsScaledUp) {
    MakeView(4);
    view->Init();
    view->scaleItem.enabled = true;
    // Reads the scales in child order, which is page order because MakeView adds the pages one
    // after another.
    auto scales = [this] {
        std::vector<float> out;
        engine::Transform* content = scroll->content.get();
        for (int i = 0; i < content->childCount(); ++i)
            out.push_back(content->GetChild(i)->localScale().x);
        return out;
    };
    view->SetPage(1);
    // SetPage applies the scales at once, with no time passing, while MoveToPage below grows the
    // page over several frames.
    EXPECT_EQ(scales(), (std::vector<float>{1, 1.2f, 1, 1}));
    view->MoveToPage(3);
    Wait(0.1);
    const std::vector<float> midway = scales();
    EXPECT_GT(midway[3], 1.0f);
    EXPECT_LT(midway[3], 1.2f);
    // Turning again before the growth ends heads every page for its new size.
    view->MoveToPage(0);
    Wait(0.4);
    const std::vector<float> settled = scales();
    EXPECT_FLOAT_EQ(settled[0], 1.2f);
    for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(settled[static_cast<size_t>(i)], 1.0f);
}

// ---------------------------------------------------------------- the level list panel

class UiWidgetLevelPanel : public WidgetFixture {
protected:
    void SetUp() override {
        // The sound player and the base scene must exist before the panel is built and woken.
        WidgetFixture::SetUp();
        auto* root = engine::CreateUiObject("LevelPanel");
        root->SetActive(false);
        auto* scrollView = engine::CreateUiObject("Scroll", root->transform());
        rectScroll = engine::RectOf(scrollView);
        rectScroll->SetSizeDelta({1080, 1000});
        auto* buttons = engine::CreateUiObject("Buttons", scrollView->transform());
        grid = buttons->AddComponent<engine::GridLayoutGroup>();
        // A cell of 200 and a gap of 20 make each row 220 further down, the number the scroll
        // cases build on.
        grid->cellSize = {200, 200};
        grid->spacing = {20, 20};
        grid->padding.top = 10;
        panel = root->AddComponent<ShowHidePanel>();
        panel->levelButtonParent = engine::RectOf(buttons);
        // The panel holds pointers to channels owned by the fixture, so they must outlive its use
        // of them.
        panel->onPanelOpened = &opened;
        panel->onPanelClosed = &closed;
        Listen(opened, "opened");
        Listen(closed, "closed");
        root->SetActive(true);
        Frames(1);
    }

    void Listen(GameEvent& channel, const std::string& what) {
        auto* l = engine::GameObject::Create(what)->AddComponent<EventListener>();
        // The name is captured by value, because the parameter may refer to a temporary string
        // that is gone when the event is raised.
        l->response.AddListener([this, what] { heard.push_back(what); });
        channel.Register(l);
    }

    // A panel to slide, 600 wide and 800 high, with its canvas group.
    engine::RectTransform* SlidingPanel() {
        auto* go = engine::CreateUiObject("Sliding", panel->transform());
        // The canvas group is what the panel code fades and blocks, and what GroupState reads. An
        // object without one is ignored by ShowOrHidePanel.
        go->AddComponent<engine::CanvasGroup>();
        engine::RectTransform* rect = engine::RectOf(go);
        rect->SetSizeDelta({600, 800});
        return rect;
    }
    static engine::CanvasGroup* Group(engine::RectTransform* rect) {
        return rect->GetComponent<engine::CanvasGroup>();
    }
    // Alpha, rays, interactable.
    static std::vector<float> GroupState(engine::RectTransform* rect) {
        auto* g = Group(rect);
        // The two flags become 1 or 0, so one vector comparison checks the three values together.
        return {g->alpha(), g->blocksRaycasts ? 1.0f : 0.0f, g->interactable ? 1.0f : 0.0f};
    }

    GameEvent opened;
    GameEvent closed;
    std::vector<std::string> heard;
    engine::RectTransform* rectScroll = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
    ShowHidePanel* panel = nullptr;
};

TEST_F(UiWidgetLevelPanel, ListScrollsToTheRowOfTheLevelPlayed) {
    struct Case {
        int level;
        float viewHeight;
        float y;
    };
    // The row is (level - 1) / 3 without rounding down, for three buttons to a row. The offset is
    // the top padding 10, half a cell 100 and 220 per row, less half the view height. Level 8
    // gives 110 + 513.33 - 500 = 123.33. Level 7 in a view of 3000 gives 550 - 1500, which is
    // negative and becomes 0.
    const Case cases[] = {
        {7, 1000, 50},                     // 10 + 100 + 220 x 2 - 500
        {8, 1000, 123.33f},                // 10 + 100 + 220 x 7 / 3 - 500
        {6, 1000, 0},                      // below 7 the list stays at its top
        {1, 1000, 0},       {7, 3000, 0},  // the row fits in a tall view: never above the top
        {100, 1000, 6870},                 // 10 + 100 + 220 x 33 - 500
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Prefs::SetCurrentLevel(c.level);
        rectScroll->SetSizeDelta({1080, c.viewHeight});
        // The start is moved off the expected results, so that a 0 proves the list was really sent
        // to its top. The x of 42 shows that the sideways position is kept.
        panel->levelButtonParent->SetAnchoredPosition({42, -300});
        panel->SetCurrentLevelPos(rectScroll, grid);
        EXPECT_NEAR(panel->levelButtonParent->anchoredPosition().y, c.y, 0.01f);
        EXPECT_EQ(panel->levelButtonParent->anchoredPosition().x, 42);
    }
    EXPECT_TRUE(game->Logged(
        "Current _ Level : 100 | Current Name : MAIN | Current _ Level _ With _ Event : 100"));
}

TEST_F(UiWidgetLevelPanel, ListWithoutItsPartsIsLeftAlone) {
    // Level 9 would scroll the list to about 196.67 if the parts were there, so an unchanged -300
    // shows that the call returned early.
    Prefs::SetCurrentLevel(9);
    panel->levelButtonParent->SetAnchoredPosition({0, -300});
    panel->SetCurrentLevelPos(nullptr, grid);
    panel->SetCurrentLevelPos(rectScroll, nullptr);
    EXPECT_EQ(panel->levelButtonParent->anchoredPosition().y, -300);
    panel->levelButtonParent = nullptr;
    // With no button parent there is nothing left to measure, so this call is only required to
    // return.
    panel->SetCurrentLevelPos(rectScroll, grid);
}

TEST_F(UiWidgetLevelPanel, FirstPanelToWakeIsTheInstanceUntilItGoes) {
    EXPECT_EQ(ShowHidePanel::instance.get(), panel);
    auto* second = engine::GameObject::Create("Second")->AddComponent<ShowHidePanel>();
    EXPECT_EQ(ShowHidePanel::instance.get(), panel);
    EXPECT_TRUE(game->Logged("Awakeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee"));
    EXPECT_TRUE(game->Logged("Starttttttttttttttttttttttttttttttttttttttt"));
    engine::DestroyImmediate(panel->gameObject());
    // The second panel is still alive, but it does not take over: the instance becomes empty when
    // its holder goes.
    EXPECT_FALSE(ShowHidePanel::instance);
    engine::DestroyImmediate(second->gameObject());
}

TEST_F(UiWidgetLevelPanel, TallScreensMatchTheCanvasWidth) {
    struct Case {
        ResolutionFixed3D::Ratio ratio;
        float match;
    };
    const Case cases[] = {{ResolutionFixed3D::Ratio::RatioIphoneX, 0},
                          {ResolutionFixed3D::Ratio::RatioOthers, 0},
                          {ResolutionFixed3D::Ratio::Ratio916, 1},
                          {ResolutionFixed3D::Ratio::Ratio23, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ResolutionFixed3D::RatioName(c.ratio));
        auto* screen = engine::GameObject::Create("Screen");
        screen->SetActive(false);
        auto* classifier = screen->AddComponent<ResolutionFixed3D>();
        // The ratio is given by hand instead of being taken from the real screen, and is set
        // before activation so that the classifier's startup already uses it.
        classifier->testResolution = true;
        classifier->currRatio = c.ratio;
        screen->SetActive(true);
        auto* canvas = engine::CreateUiObject("Canvas");
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        // The match starts at 1, so a 0 can come only from the panel's startup adjusting the
        // scaler of the canvas above it.
        scaler->matchWidthOrHeight = 1;
        engine::CreateUiObject("List", canvas->transform())->AddComponent<ShowHidePanel>();
        Frames(1);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
        // Both objects go before the next case, which brings its own classifier and canvas.
        engine::DestroyImmediate(canvas);
        engine::DestroyImmediate(screen);
    }
}

TEST_F(UiWidgetLevelPanel, ShowOrHideTogglesTheGroupAndTellsListeners) {
    engine::RectTransform* rect = SlidingPanel();
    panel->ShowOrHidePanel(rect->gameObject());
    // A new group is visible, so the first toggle hides it and the second shows it again. The
    // events are therefore "closed" and then "opened".
    EXPECT_EQ(GroupState(rect), (std::vector<float>{0, 0, 0}));
    panel->ShowOrHidePanel(rect->gameObject());
    EXPECT_EQ(GroupState(rect), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(heard, (std::vector<std::string>{"closed", "opened"}));
    // Nothing to toggle: nothing heard.
    panel->ShowOrHidePanel(nullptr);
    panel->ShowOrHidePanel(engine::CreateUiObject("Plain"));
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(UiWidgetLevelPanel, SlidesMoveThePanelAndOpenItOnlyWhenArrived) {
    struct Case {
        const char* what;
        std::function<void(ShowHidePanel&, engine::RectTransform*)> slide;
        engine::Vector2 start;  // where the panel shows at once
        double seconds;
        engine::Vector2 end;
        std::vector<float> group;  // alpha, rays, interactable at the end
        std::vector<std::string> heardAtOnce;
        std::vector<std::string> heardAtEnd;
    };
    // The panel is 600 by 800. Vertical slides run between the centre and half a height down,
    // -400. The slide in from the left starts half a width out, at -300, but the slide out goes a
    // full width, to -600. Opening is announced at the start of a slide in, and closing to the
    // left only at its end.
    const Case cases[] = {
        {"up from the bottom",
         [](ShowHidePanel& p, engine::RectTransform* r) { p.MoveFromBottomToCenter(r); },
         {0, -400},
         0.35,
         {0, 0},
         {1, 1, 1},
         {"opened"},
         {"opened"}},
        {"down to the bottom",
         [](ShowHidePanel& p, engine::RectTransform* r) { p.MoveFromCenterToBottom(r); },
         {0, 0},
         0.2,
         {0, -400},
         {0, 0, 0},
         {},
         {}},
        {"in from the left",
         [](ShowHidePanel& p, engine::RectTransform* r) { p.MoveFromLeftToCenter(r); },
         {-300, 0},
         0.25,
         {0, 0},
         {1, 1, 1},
         {"opened"},
         {"opened"}},
        {"out to the left",
         [](ShowHidePanel& p, engine::RectTransform* r) { p.MoveFromCenterToLeft(r); },
         {0, 0},
         0.2,
         {-600, 0},
         {0, 0, 0},
         {},
         {"closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        // A new panel for each case starts with a fresh canvas group, so no state carries over
        // from the slide before.
        engine::RectTransform* rect = SlidingPanel();
        c.slide(*panel, rect);
        EXPECT_EQ(rect->anchoredPosition(), c.start);
        // From the first moment the panel is visible and catches rays but is not interactable, so
        // its controls cannot be used while it moves.
        EXPECT_EQ(GroupState(rect), (std::vector<float>{1, 1, 0}));
        EXPECT_EQ(heard, c.heardAtOnce);
        // The two waits stop 0.05 seconds before and after the expected end. For the slide of 0.35
        // that is 0.30, still moving, and 0.40, arrived.
        Wait(c.seconds - 0.05);
        EXPECT_NE(rect->anchoredPosition(), c.end);
        EXPECT_EQ(GroupState(rect)[2], 0.0f);
        Wait(0.1);
        EXPECT_EQ(rect->anchoredPosition(), c.end);
        EXPECT_EQ(GroupState(rect), c.group);
        EXPECT_EQ(heard, c.heardAtEnd);
        engine::DestroyImmediate(rect->gameObject());
    }
}

TEST_F(UiWidgetLevelPanel, SlideOutDuringSlideInWins) {
    engine::RectTransform* rect = SlidingPanel();
    panel->MoveFromBottomToCenter(rect);
    Wait(0.1);
    // The slide in lasts 0.35 seconds and is cut off after 0.1. If it kept running it would pull
    // the panel back to the centre and make it interactable again, so the new slide has to replace
    // it.
    panel->MoveFromCenterToBottom(rect);
    Wait(0.5);
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{0, -400}));
    EXPECT_EQ(GroupState(rect), (std::vector<float>{0, 0, 0}));
}

TEST_F(UiWidgetLevelPanel, PanelGoneMidSlideIsNoTrouble) {
    engine::RectTransform* rect = SlidingPanel();
    panel->MoveFromCenterToLeft(rect);
    Wait(0.1);
    // The slide lasts 0.2 seconds and its panel is destroyed halfway. The later steps must notice
    // this, and the closing event that normally ends the slide must not be raised.
    engine::Destroy(rect->gameObject());
    Wait(0.3);
    EXPECT_TRUE(heard.empty());
}

// ---------------------------------------------------------------- buttons and switches

class UiWidgetButtons : public WidgetFixture {
protected:
    engine::Sprite* MakeSprite(const std::string& name) {
        // Sprites are held through unique_ptr, so the pointers handed out stay valid when the
        // vector grows.
        sprites.push_back(std::make_unique<engine::Sprite>(name, 4, 4));
        return sprites.back().get();
    }

    template <class T>
    T* MakeButton(const std::string& name) {
        auto* go = engine::CreateUiObject(name);
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        // The script is added after the image and button it works with, and the object wakes only
        // when the three are together.
        T* b = go->AddComponent<T>();
        go->SetActive(true);
        Frames(1);
        return b;
    }

    std::vector<std::unique_ptr<engine::Sprite>> sprites;
};

TEST_F(UiWidgetButtons, ButtonClickPlaysTheClickSoundOnce) {
    auto* b = MakeButton<MyButton>("Plain");
    ASSERT_TRUE(b->button);
    b->button->Press();
    Frames(1);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(UiWidgetButtons, ToggleClickFlipsOnceWithOneSound) {
    auto* t = MakeButton<TButton>("Toggle");
    t->on = MakeSprite("on");
    t->off = MakeSprite("off");
    auto* image = t->GetComponent<engine::Image>();
    t->button->Press();
    Frames(1);
    // A press that reached the toggle twice would flip it back to off and sound two clicks, so
    // state and count together prove a single handling.
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(image->sprite.get(), t->on.get());
    EXPECT_EQ(Clicks(), 1);
    t->button->Press();
    Frames(1);
    EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(image->sprite.get(), t->off.get());
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(UiWidgetButtons, ToggleShowsItsStateWhereItIsTold) {
    struct Case {
        bool isSetting;
        bool on;
    };
    for (const Case& c :
         {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(std::to_string(c.isSetting) + std::to_string(c.on));
        auto* t = MakeButton<TButton>("Toggle");
        t->on = MakeSprite("on");
        t->off = MakeSprite("off");
        auto* other = engine::CreateUiObject("Picture")->AddComponent<engine::Image>();
        t->isSetting = c.isSetting;
        // Both images are present in each case, so the test can check that the right one changes
        // and that the other still has no sprite.
        t->imageGraphicChanging = other;
        t->SetIsOn(c.on);
        engine::Image* shown = c.isSetting ? other : t->GetComponent<engine::Image>();
        engine::Image* untouched = c.isSetting ? t->GetComponent<engine::Image>() : other;
        EXPECT_EQ(shown->sprite.get(), c.on ? t->on.get() : t->off.get());
        EXPECT_EQ(untouched->sprite.get(), nullptr);
        // Setting the state from code is silent; the click belongs to a press.
        EXPECT_EQ(Clicks(), 0);
    }
    // A setting toggle without its picture just keeps its state.
    auto* t = MakeButton<TButton>("Bare");
    t->isSetting = true;
    t->SetIsOn(true);
    EXPECT_TRUE(t->IsOn());
}

TEST_F(UiWidgetButtons, ClickAfterTheButtonScriptWentIsSilent) {
    auto* t = MakeButton<TButton>("Toggle");
    // The button is fetched first, because the script that refers to it is about to be destroyed.
    // The button itself stays on the object and can still be pressed.
    engine::Button* button = t->button.get();
    engine::DestroyImmediate(t);
    button->Press();
    Frames(1);
    EXPECT_EQ(Clicks(), 0);
}

// Stands for a frame animation: only its enabled switch matters here.
TEST_F(UiWidgetButtons, OnOffSwitchesBetweenItsAnimations) {
    struct Case {
        const char* what;
        bool offRunning;
        bool onAfter;
    };
    const Case cases[] = {
        {"off animation running turns on", true, true},
        {"on animation running turns off", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* go = engine::GameObject::Create("Switch");
        auto* sw = go->AddComponent<OnOffBtn>();
        auto* on = go->AddComponent<AnimImage>();
        auto* off = go->AddComponent<AnimImage>();
        sw->animOn = on;
        sw->animOff = off;
        // The two animations start in opposite states, and the one for off decides the direction:
        // if it is running, the switch turns on.
        on->SetEnabled(!c.offRunning);
        off->SetEnabled(c.offRunning);
        sw->OnOffAnim();
        EXPECT_EQ(on->enabled(), c.onAfter);
        EXPECT_EQ(off->enabled(), !c.onAfter);
    }
    // Half set up: the missing animation is skipped.
    auto* sw = engine::GameObject::Create("Half")->AddComponent<OnOffBtn>();
    auto* on = sw->gameObject()->AddComponent<AnimImage>();
    sw->animOn = on;
    sw->OnOffAnim();
    // With no off animation to be found running, the switch counts as on, so the call turns it
    // off.
    EXPECT_FALSE(on->enabled());
    sw->SetOn();
    EXPECT_TRUE(on->enabled());
}

class UiWidgetAudioPictures : public UiWidgetButtons {
protected:
    ButtonImageChange* MakePictures() {
        auto* go = engine::CreateUiObject("AudioButtons");
        // The sprites and image components must be set before activation, because the pictures are
        // first drawn during startup.
        go->SetActive(false);
        auto* pictures = go->AddComponent<ButtonImageChange>();
        pictures->activeMusicImage = MakeSprite("music_on");
        pictures->unactiveMusicImage = MakeSprite("music_off");
        pictures->activeSoundImage = MakeSprite("sound_on");
        pictures->unactiveSoundImage = MakeSprite("sound_off");
        pictures->musicImageComp = engine::CreateUiObject("Music")->AddComponent<engine::Image>();
        pictures->sfxImageComp = engine::CreateUiObject("Sfx")->AddComponent<engine::Image>();
        go->SetActive(true);
        Frames(1);
        return pictures;
    }
    static std::string Shown(engine::Image* image) {
        return image->sprite ? image->sprite->name : "none";
    }
};

TEST_F(UiWidgetAudioPictures, PicturesFollowTheStoredSwitches) {
    struct Case {
        int music;  // stored value, -1 for never stored
        int sfx;
        const char* musicShown;
        const char* sfxShown;
    };
    const Case cases[] = {
        {-1, -1, "music_on", "sound_on"},
        {0, 1, "music_off", "sound_on"},
        {1, 0, "music_on", "sound_off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.music) + "/" + std::to_string(c.sfx));
        auto& store = engine::KeyValueStore::Shared();
        // The store is shared between cases, so it is emptied first; otherwise a value from an
        // earlier case could pass for the never-stored one.
        store.DeleteAll();
        if (c.music >= 0) store.SetInt("music_state", c.music);
        if (c.sfx >= 0) store.SetInt("sfx_state", c.sfx);
        // The controller is created after the store is filled and before the pictures, so that it
        // reads the stored switches and the pictures can ask it for them.
        auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioController>();
        ButtonImageChange* pictures = MakePictures();
        EXPECT_EQ(Shown(pictures->musicImageComp.get()), c.musicShown);
        EXPECT_EQ(Shown(pictures->sfxImageComp.get()), c.sfxShown);
        engine::DestroyImmediate(pictures->gameObject());
        engine::DestroyImmediate(audio->gameObject());
    }
}

TEST_F(UiWidgetAudioPictures, SoundButtonSwitchesEffectsMusicButtonOnlyRedraws) {
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioController>();
    ButtonImageChange* pictures = MakePictures();
    // The first click must turn effects off, so the test relies on effects starting on, as they do
    // when nothing is stored.
    pictures->SoundEffectButtonClick();
    EXPECT_FALSE(audio->SFXState());
    EXPECT_EQ(Shown(pictures->sfxImageComp.get()), "sound_off");
    pictures->SoundEffectButtonClick();
    EXPECT_TRUE(audio->SFXState());
    EXPECT_EQ(Shown(pictures->sfxImageComp.get()), "sound_on");

    // The music is switched elsewhere; the music button only shows it.
    audio->SetMusicState(false);
    // If this click also switched the music, the state would return to on and the picture would
    // show "music_on".
    pictures->MusicButtonClick();
    EXPECT_FALSE(audio->MusicState());
    EXPECT_EQ(Shown(pictures->musicImageComp.get()), "music_off");
}

TEST_F(UiWidgetAudioPictures, WithoutAnAudioControllerNothingChanges) {
    ButtonImageChange* pictures = MakePictures();
    pictures->SoundEffectButtonClick();
    pictures->MusicButtonClick();
    // The sprites are assigned, yet the images stay empty: with no controller to give a state,
    // neither startup nor the clicks draw one.
    EXPECT_EQ(Shown(pictures->musicImageComp.get()), "none");
    EXPECT_EQ(Shown(pictures->sfxImageComp.get()), "none");
}

}  // namespace
}  // namespace ui_test
