// Interface controls, layouts and draw order, driven through injected touches where they react
// to the pointer.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObject.h"

using namespace engine;

namespace {
// An overlay canvas of 1080x1920 pixels with its origin at the screen centre.
struct Ui {
    World world;
    GameObject* canvas;
    Ui() {
        // The struct has a function named Screen too, but a name before :: is looked up among
        // types and namespaces, so this still reaches the engine's class.
        Screen::Reset();
        // Each Step advances the same 1/60 second, so the inertia test further down gives the same
        // result however fast the machine runs.
        world.SetFixedFrameTime(1.0 / 60.0);
        canvas = CreateUiObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A box of the given size centred `at` pixels from the screen centre.
    GameObject* Box(const char* name, Vector2 size, Vector2 at = {}, GameObject* parent = nullptr) {
        GameObject* go = CreateUiObject(name, (parent ? parent : canvas)->transform());
        RectOf(go)->SetSizeDelta(size);
        RectOf(go)->SetAnchoredPosition(at);
        // The image is what puts a box in the canvas's draw list; an object made with
        // CreateUiObject alone has no graphic there, as Nested shows in the draw order test.
        go->AddComponent<Image>();
        return go;
    }
    // Tests speak in offsets from the centre while touches arrive in screen pixels, so {200, 0}
    // becomes (740, 960), half of 1080x1920 being the shift.
    static Vector2 Screen(Vector2 fromCentre) { return fromCentre + Vector2(540, 960); }
    // The touch is queued first and the step then handles it, so a press and its lift fall in
    // separate frames. Press, MoveTo and Lift must share pointer 0 to form one gesture.
    void Press(Vector2 p) { Input::source().TouchDown(0, Screen(p)), world.Step(); }
    void MoveTo(Vector2 p) { Input::source().TouchMove(0, Screen(p)), world.Step(); }
    void Lift() { Input::source().TouchUp(0), world.Step(); }
    void Tap(Vector2 p) { Press(p), Lift(); }
};

// Corners 0 and 2 are opposite ends of the diagonal, lower left and upper right. Taking off 540
// and 960 undoes Ui::Screen, so a 200x100 box at the centre spans -100 to 100 by -50 to 50.
Rect WorldRect(GameObject* go) {
    Vector3 c[4];
    RectOf(go)->GetWorldCorners(c);
    return Rect::MinMaxRect(c[0].x - 540, c[0].y - 960, c[2].x - 540, c[2].y - 960);
}
}  // namespace

TEST(UiControls, ButtonsClickOnlyWhileInteractable) {
    Ui ui;
    auto* button = ui.Box("Button", {200, 100})->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    ui.Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    auto* group = ui.canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    ui.Tap({0, 0});
    EXPECT_EQ(clicks, 1) << "a group above switches it off";
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    // Switched back on before the listeners go, so the unchanged count below is due to their
    // removal and not to a disabled button.
    group->interactable = true;

    button->onClick.RemoveAllListeners();
    ui.Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST(UiControls, TogglesInAGroupKeepOneOn) {
    Ui ui;
    auto* group = ui.canvas->AddComponent<ToggleGroup>();
    Toggle* a = ui.Box("A", {100, 100}, {-200, 0})->AddComponent<Toggle>();
    Toggle* b = ui.Box("B", {100, 100}, {200, 0})->AddComponent<Toggle>();
    // A toggle starts on, as the "A off" expected below shows. Turning B off before it joins
    // leaves A as the single one on.
    b->SetIsOnWithoutNotify(false);
    a->SetGroup(group);
    b->SetGroup(group);
    std::vector<std::string> changes;
    // Listeners are attached after the group is set up, so changes made while joining stay out of
    // the list.
    a->onValueChanged.AddListener(
        [&](bool on) { changes.push_back(std::string("A ") + (on ? "on" : "off")); });
    b->onValueChanged.AddListener(
        [&](bool on) { changes.push_back(std::string("B ") + (on ? "on" : "off")); });

    ui.Tap({200, 0});
    ui.Tap({200, 0});  // the only one on stays on
    // The toggle losing its place reports before the one taking it, and the refused second tap
    // reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"A off", "B on"}));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());

    group->allowSwitchOff = true;
    // The same tap that was refused above now switches B off and leaves the group empty.
    ui.Tap({200, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(UiControls, ASliderFollowsPressAndDragAlongItsTrack) {
    Ui ui;
    GameObject* sliderObject = ui.Box("Slider", {400, 40});
    auto* slider = sliderObject->AddComponent<Slider>();
    GameObject* fill = CreateUiObject("Fill", sliderObject->transform());
    slider->fillRect = RectOf(fill);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The track runs from -200 to 200, so -80 gives 120 / 400 = 0.3, or 3 of 10. The next move
    // gives 304 / 400 = 0.76, and 7.6 rounds to 8; the last one is held at 10.
    ui.Press({-80, 0});   // 30% of the way
    ui.MoveTo({104, 0});  // drags start at once, no threshold
    ui.MoveTo({900, 0});  // past the end
    ui.Lift();
    EXPECT_EQ(values, (std::vector<float>{3, 8, 10}));
    // The fill shows the value through its right anchor, value / maximum: 10 of 10 is 1, and 5 of
    // 10 is 0.5.
    EXPECT_FLOAT_EQ(RectOf(fill)->anchorMax().x, 1);
    slider->SetValue(5);
    EXPECT_FLOAT_EQ(RectOf(fill)->anchorMax().x, 0.5f);
}

TEST(UiControls, AnIntegerFieldTakesDigitsUpToItsLimitAndEndsOnAPressElsewhere) {
    Ui ui;
    auto* field = ui.Box("Field", {300, 80}, {0, 300})->AddComponent<InputField>();
    field->contentType = ContentType::IntegerNumber;
    field->characterLimit = 4;
    auto* label = CreateUiObject("Label", field->transform())->AddComponent<Text>();
    field->textComponent = label;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });

    // Text typed without focus is dropped, not held back: had "12" been kept, it would take up two
    // of the four places below.
    Input::source().TypeText("12");
    ui.world.Step();
    EXPECT_EQ(field->text(), "") << "not focused yet";

    ui.Tap({0, 300});
    EXPECT_TRUE(field->isFocused());
    // The letter, the space and a minus after a digit are refused without using up the limit. 4,
    // 5, 6 and 7 fill the four places, so the 8 is lost.
    Input::source().TypeText("4a-5 678");
    ui.world.Step();
    EXPECT_EQ(field->text(), "4567");
    EXPECT_EQ(label->text(), "4567");
    Input::source().KeyDown(KeyCode::Backspace);
    ui.world.Step();
    EXPECT_EQ(field->text(), "456");

    // The field covers y from 260 to 340, so this press misses it, takes the focus away and
    // reports the final text once.
    ui.Tap({0, -500});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"456"}));
    // Text set from code passes the same filter. The first character is a full-width digit, which
    // takes several bytes in UTF-8 and must go as a whole.
    field->SetText("９9x");
    EXPECT_EQ(field->text(), "9") << "only ASCII digits";
}

TEST(UiControls, AClampedScrollViewStopsAtTheContentEdges) {
    Ui ui;
    GameObject* view = ui.Box("View", {400, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = ui.Box("Content", {400, 1200}, {}, view);
    // With pivot and anchors at the top centre, the anchored y is how far the content has moved
    // up: 0 shows its top and 1200 - 400 = 800 its bottom. The position is set last because it is
    // measured from these.
    RectOf(content)->SetPivot({0.5f, 1});
    RectOf(content)->SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(content)->SetAnchoredPosition({0, 0});
    scroll->content = RectOf(content);
    scroll->horizontal = false;
    scroll->movementType = MovementType::Clamped;
    ui.world.Step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "showing the top";

    ui.Press({0, 0});
    // This move starts the drag and becomes its reference point, so the next one shifts the
    // content by 400 - 100 = 300.
    ui.MoveTo({0, 100});
    ui.MoveTo({0, 400});
    EXPECT_NEAR(RectOf(content)->anchoredPosition().y, 300, 1e-3f)
        << "the content follows from where the drag began, 10 pixels or more from the press";
    ui.MoveTo({0, 2000});
    EXPECT_NEAR(RectOf(content)->anchoredPosition().y, 800, 1e-3f) << "clamped at the bottom edge";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    ui.Lift();

    // The normalized position runs from 1 at the top to 0 at the bottom, so 0.5 is half of the 800
    // pixels of travel.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(RectOf(content)->anchoredPosition().y, 400, 1e-3f);
    // A positive speed carries the content up towards its bottom edge, 400 pixels away; 120 steps
    // give it two seconds to get there.
    scroll->SetVelocity({0, 3000});
    for (int i = 0; i < 120; ++i) ui.world.Step();
    EXPECT_NEAR(RectOf(content)->anchoredPosition().y, 800, 1e-3f)
        << "inertia runs into the edge and stops";
    EXPECT_EQ(scroll->velocity(), Vector2::zero);
}

TEST(UiControls, LayoutGroupsAndFittersPlaceChildren) {
    Ui ui;
    GameObject* column = CreateUiObject("Column", ui.canvas->transform());
    RectOf(column)->SetSizeDelta({300, 0});
    auto* vertical = column->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, which the height and edge checks below rely on.
    vertical->padding = {10, 10, 20, 5};
    vertical->spacing = 8;
    // Children keep their own heights of 100 and 60, while the column's own height of 0 is
    // replaced by the fitter.
    vertical->childControlHeight = false;
    vertical->childForceExpandHeight = false;
    column->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    GameObject* a = ui.Box("A", {50, 100}, {}, column);
    GameObject* b = ui.Box("B", {50, 60}, {}, column);
    // The height of 999 would stand out in the column's total if this child were counted.
    GameObject* skipped = ui.Box("Skipped", {50, 999}, {}, column);
    skipped->AddComponent<LayoutElement>()->ignoreLayout = true;

    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(column));
    EXPECT_FLOAT_EQ(RectOf(column)->rect().height, 20 + 100 + 8 + 60 + 5);
    Rect ra = WorldRect(a), rb = WorldRect(b), rc = WorldRect(column);
    EXPECT_FLOAT_EQ(ra.yMax(), rc.yMax() - 20);
    EXPECT_FLOAT_EQ(rb.yMax(), ra.yMin() - 8);
    EXPECT_FLOAT_EQ(ra.xMin(), rc.xMin() + 10);
    // The box's own width of 50 gives way to 300 less 10 of padding on either side.
    EXPECT_FLOAT_EQ(ra.width, 280) << "widths are controlled and expanded";

    GameObject* grid = CreateUiObject("Grid", ui.canvas->transform());
    RectOf(grid)->SetSizeDelta({350, 400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    g->childAlignment = TextAnchor::UpperCenter;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(ui.Box("Cell", {1, 1}, {}, grid));
    ui.world.Step();  // groups lay out by themselves at the end of the frame
    Rect rg = WorldRect(grid);
    // Three columns of 100 with 10 between fit in 350, centred: 15 to spare on each side.
    EXPECT_FLOAT_EQ(WorldRect(cells[0]).xMin(), rg.xMin() + 15);
    // The third column starts two steps of 100 + 10 in; the fourth cell opens the second row, 50 +
    // 10 down.
    EXPECT_FLOAT_EQ(WorldRect(cells[2]).xMin(), rg.xMin() + 15 + 220);
    EXPECT_FLOAT_EQ(WorldRect(cells[3]).yMax(), rg.yMax() - 60);
    EXPECT_EQ(WorldRect(cells[4]).size(), Vector2(100, 50));
}

TEST(UiControls, GraphicsDrawInHierarchyOrderAndOverridingCanvasesStandApart) {
    Ui ui;
    GameObject* a = ui.Box("A", {10, 10});
    ui.Box("A1", {10, 10}, {}, a);
    GameObject* nested = CreateUiObject("Nested", a->transform());
    ui.Box("N1", {10, 10}, {}, nested);
    // A nested canvas that doesn't override sorting leaves its graphics in the root's list, at
    // their place in the hierarchy.
    auto* own = nested->AddComponent<Canvas>();
    ui.Box("B", {10, 10});
    auto names = [](const Canvas& c) {
        std::vector<std::string> out;
        for (Graphic* g : c.GraphicsInDrawOrder()) out.push_back(g->name());
        return out;
    };
    const Canvas& root = *ui.canvas->GetComponent<Canvas>();
    EXPECT_EQ(names(root), (std::vector<std::string>{"A", "A1", "N1", "B"}));
    own->overrideSorting = true;
    EXPECT_EQ(names(root), (std::vector<std::string>{"A", "A1", "B"}));
    EXPECT_EQ(names(*own), (std::vector<std::string>{"N1"}));
    EXPECT_EQ(Canvas::SortingCanvases().size(), 2u);

    auto* group = a->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    a->GetComponent<Image>()->SetColor({1, 1, 1, 1.4f});
    EXPECT_FLOAT_EQ(a->GetComponent<Image>()->color().a, 1.4f) << "the colour keeps an overshoot";
    // Group alpha multiplies the unclamped colour: 1.4 * 0.5 = 0.7, where clamping first would
    // give 0.5.
    EXPECT_FLOAT_EQ(a->GetComponent<Image>()->drawColor().a, 0.7f);
}
