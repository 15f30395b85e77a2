// Layouts lay out again in the frame that something they read changes, and rest while nothing
// does.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

using namespace engine;

namespace {

// A panel filling an overlay canvas holds two layouts and a box under none. The column is
// stretched across the panel and fitted to its content: a title with a layout element, a box with
// one, a caption, a row of two tiles that keep their sizes, and a hidden box. The grid fits as
// many 100x50 cells across its 350 pixels as it can; its fitter is off.
struct Layouts {
    // Declared first, so it is built before the constructor body creates objects and is destroyed
    // after the other members.
    World world;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* column = nullptr;
    VerticalLayoutGroup* vertical = nullptr;
    ContentSizeFitter* columnFit = nullptr;
    GameObject* title = nullptr;
    LayoutElement* titleElement = nullptr;
    GameObject* box = nullptr;
    LayoutElement* boxElement = nullptr;
    GameObject* caption = nullptr;
    Text* captionText = nullptr;
    GameObject* row = nullptr;
    HorizontalLayoutGroup* horizontal = nullptr;
    GameObject* left = nullptr;
    GameObject* hidden = nullptr;
    GameObject* grid = nullptr;
    GridLayoutGroup* cells = nullptr;
    ContentSizeFitter* gridFit = nullptr;
    std::vector<GameObject*> cell;
    GameObject* outside = nullptr;

    Layouts() {
        Screen::Reset();
        // A fixed step makes one Step() the same frame on any machine, so the tests can count
        // frames.
        world.SetFixedFrameTime(1.0 / 60.0);
        canvas = CreateUiObject("Canvas");
        canvas->AddComponent<Canvas>();
        panel = CreateUiObject("Panel", canvas->transform());
        RectOf(panel)->SetAnchors({0, 0}, {1, 1});
        RectOf(panel)->SetSizeDelta({0, 0});

        column = CreateUiObject("Column", panel->transform());
        RectOf(column)->SetAnchors({0, 1}, {1, 1});
        RectOf(column)->SetPivot({0.5f, 1});
        // The anchors span the panel's width, so the column is 580 narrower than it: 1080 - 580 =
        // 500 on the default screen. The height of 0 is only a start, as the fitter sets it. With
        // the pivot at the top edge, the column grows downwards.
        RectOf(column)->SetSizeDelta({-580, 0});
        vertical = column->AddComponent<VerticalLayoutGroup>();
        vertical->padding = {10, 10, 20, 5};
        vertical->spacing = 8;
        // Without this, spare height would be shared out among the children. The column's height
        // is then the sum of what they ask for, the gaps of 8 and the padding.
        vertical->childForceExpandHeight = false;
        columnFit = column->AddComponent<ContentSizeFitter>();
        columnFit->verticalFit = FitMode::PreferredSize;
        title = CreateUiObject("Title", column->transform());
        auto* titleText = title->AddComponent<Text>();
        titleText->SetText("Title");
        titleText->fontSize = 20;
        titleElement = title->AddComponent<LayoutElement>();
        // The element's 60 stands in for the height the text asks for. The cases that switch this
        // element off or destroy it rely on the two heights being different.
        titleElement->preferredHeight = 60;
        box = Box("Box", column, {10, 10});
        boxElement = box->AddComponent<LayoutElement>();
        boxElement->preferredHeight = 50;
        caption = CreateUiObject("Caption", column->transform());
        captionText = caption->AddComponent<Text>();
        captionText->SetText("A caption");
        captionText->fontSize = 30;
        row = CreateUiObject("Row", column->transform());
        horizontal = row->AddComponent<HorizontalLayoutGroup>();
        horizontal->spacing = 4;
        // The row reads its tiles' own sizes instead of setting them: 100 + 4 + 60 = 164 wide and
        // 40 high. A tile's size is therefore an input here, while a grid cell's size is an
        // output.
        horizontal->childControlWidth = horizontal->childControlHeight = false;
        horizontal->childForceExpandWidth = horizontal->childForceExpandHeight = false;
        left = Box("Left", row, {100, 40});
        Box("Right", row, {60, 40});
        hidden = Box("Hidden", column, {50, 70});
        // Inactive from the start, it takes no place in the column until a case switches it on.
        hidden->SetActive(false);

        grid = CreateUiObject("Grid", panel->transform());
        RectOf(grid)->SetSizeDelta({350, 400});
        RectOf(grid)->SetAnchoredPosition({0, -500});
        cells = grid->AddComponent<GridLayoutGroup>();
        // Three cells need 3 * 100 + 2 * 10 = 320 of the 350 pixels and a fourth would need 430,
        // so the five cells make rows of three and two. Centring leaves 15 pixels on either side.
        cells->cellSize = {100, 50};
        cells->spacing = {10, 10};
        cells->childAlignment = TextAnchor::UpperCenter;
        gridFit = grid->AddComponent<ContentSizeFitter>();
        gridFit->verticalFit = FitMode::PreferredSize;
        // While the fitter is off the grid keeps its height of 400. Switched on, it would fit two
        // rows: 2 * 50 + 10 = 110.
        gridFit->SetEnabled(false);
        for (int i = 0; i < 5; ++i) cell.push_back(Box("Cell" + std::to_string(i), grid, {1, 1}));

        outside = Box("Outside", panel, {80, 80});
        RectOf(outside)->SetAnchoredPosition({300, 300});
        // Lets the first layouts run and settle, so a test that reads the rebuild count next
        // counts only what its own changes cause.
        Frames(2);
    }
    // The screen is shared between tests, and one of the changes sets another resolution.
    ~Layouts() { Screen::Reset(); }

    // The box has an image but no layout element, so a caller that wants a preferred size adds the
    // element itself.
    GameObject* Box(const std::string& name, GameObject* parent, Vector2 size) {
        GameObject* go = CreateUiObject(name, parent->transform());
        RectOf(go)->SetSizeDelta(size);
        go->AddComponent<Image>();
        return go;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    // Where every rectangle is, by path: what a player sees of the layout.
    std::map<std::string, Rect> Placements() const {
        // Paths are the keys, so siblings need different names or one would overwrite the other.
        // An object moved to another parent appears under a new path, which counts as a difference
        // too.
        std::map<std::string, Rect> out;
        ForEachInTree(canvas, [&](GameObject* go) {
            Vector3 c[4];
            RectOf(go)->GetWorldCorners(c);
            // Corner 0 is the bottom left and corner 2 the top right. These two describe the
            // rectangle fully only while it is not turned.
            out[go->Path()] = Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
        });
        return out;
    }
    // Where the rectangles are once both layouts have been run at once, as every frame used to.
    std::map<std::string, Rect> LaidOut() {
        // The nested row is laid out as part of the column, so two calls cover the three layout
        // groups. Neither the column nor the grid lies inside the other.
        LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(column));
        LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(grid));
        return Placements();
    }
};

// Gives one line for each rectangle that is missing, misplaced or left over, and an empty string
// when the maps agree. It only words the failure message; the test compares the maps itself.
std::string Differences(const std::map<std::string, Rect>& got,
                        const std::map<std::string, Rect>& want) {
    std::string out;
    auto show = [](const Rect& r) {
        return "(" + std::to_string(r.xMin()) + ", " + std::to_string(r.yMin()) + ")-(" +
               std::to_string(r.xMax()) + ", " + std::to_string(r.yMax()) + ")";
    };
    for (auto& [path, rect] : want) {
        auto it = got.find(path);
        if (it == got.end())
            out += "  " + path + " missing\n";
        else if (it->second != rect)
            out += "  " + path + " at " + show(it->second) + ", laid out " + show(rect) + "\n";
    }
    // The loop above walks only the wanted paths, so paths found in `got` alone need this second
    // pass.
    for (auto& [path, rect] : got)
        if (!want.count(path)) out += "  " + path + " should be gone\n";
    return out;
}

// One named edit of the fixture. The first test gives each change a fresh fixture, while the
// second applies its changes one after another to the same one and does not read `frames`.
struct Change {
    const char* name;
    std::function<void(Layouts&)> apply;
    // Frames until the old every-frame layout showed it: a destroy waits for the frame's end.
    int frames = 1;
};

}  // namespace

TEST(UiLayout, EveryKindOfChangeIsLaidOutInTheFrameItHappens) {
    // Each entry has to move, add or remove a rectangle once the layouts have run, because the
    // loop below insists that the placements differ. An edit without visible effect belongs in the
    // list of the next test.
    const std::vector<Change> changes = {
        {"a child added",
         [](Layouts& l) {
             l.Box("Added", l.column, {10, 10});
         }},
        {"a child destroyed at once", [](Layouts& l) { DestroyImmediate(l.box); }},
        {"a child destroyed at the end of the frame", [](Layouts& l) { Destroy(l.box); }, 2},
        {"a child switched off", [](Layouts& l) { l.caption->SetActive(false); }},
        {"a child switched on", [](Layouts& l) { l.hidden->SetActive(true); }},
        {"a cell put first", [](Layouts& l) { l.cell[4]->transform()->SetAsFirstSibling(); }},
        {"a row put first", [](Layouts& l) { l.row->transform()->SetSiblingIndex(0); }},
        {"a child moved to a parent without layout",
         [](Layouts& l) { l.box->transform()->SetParent(l.panel->transform(), false); }},
        {"a box moved into the grid",
         [](Layouts& l) { l.outside->transform()->SetParent(l.grid->transform(), true); }},
        {"a cell moved by its anchored position",
         [](Layouts& l) {
             // A cell's place is the grid's to decide, so the layout has to put the cell back in
             // its slot.
             RectOf(l.cell[1])->SetAnchoredPosition(RectOf(l.cell[1])->anchoredPosition() +
                                                    Vector2(30, 0));
         }},
        {"a cell moved through its transform",
         [](Layouts& l) {
             // The same kind of move, but made through the plain transform in world space, so
             // noticing only the rectangle's own setters would not be enough.
             Transform* t = l.cell[2]->transform();
             t->SetPosition(t->position() + Vector3(0, 25, 0));
         }},
        {"a cell's pivot",
         [](Layouts& l) {
             RectOf(l.cell[0])->SetPivot({0, 0});
         }},
        {"a cell's anchors",
         [](Layouts& l) {
             RectOf(l.cell[3])->SetAnchors({.5f, .5f}, {1, 1});
         }},
        {"a cell's size",
         [](Layouts& l) {
             // The grid gives the cell its 100x50 again, whatever size was written.
             RectOf(l.cell[3])->SetSizeDelta({7, 7});
         }},
        {"a tile's size in a row that keeps sizes",
         [](Layouts& l) {
             // The tile lies two layouts deep. The row goes from 40 to 60 high, and the column
             // around it has to grow by the same 20.
             RectOf(l.left)->SetSizeDelta({130, 60});
         }},
        {"a tile's offsets",
         [](Layouts& l) {
             // Moves the top right corner and leaves the bottom left where it is. This changes
             // both the size the row reads and the position it writes.
             RectOf(l.left)->SetOffsetMax({200, 90});
         }},
        {"the grid's own size",
         [](Layouts& l) {
             // Now only two cells fit across, 2 * 100 + 10 = 210 of 230, so the five cells need
             // three rows.
             RectOf(l.grid)->SetSizeDelta({230, 400});
         }},
        {"the size of the panel the column stretches across",
         [](Layouts& l) {
             // Nothing on the column itself is written. It narrows from 500 to 300 because the
             // panel shrinks from 1080 to 880, so the layout has to notice a size that follows
             // from its parent.
             RectOf(l.panel)->SetSizeDelta({-200, 0});
         }},
        {"the screen size, as the canvas takes it",
         [](Layouts& l) {
             Screen::SetResolution(900, 1600);
             // Places the canvas now rather than in the next frame. The snapshot taken before that
             // frame then has the new screen size already, and what still differs is the layout's
             // work: the column is now 900 - 580 = 320 wide.
             l.canvas->GetComponent<Canvas>()->UpdatePlacement();
         }},
        {"a layout element's preferred height",
         [](Layouts& l) { l.boxElement->preferredHeight = 80; }},
        {"a layout element's minimum width", [](Layouts& l) { l.boxElement->minWidth = 600; }},
        {"a layout element that leaves the layout",
         [](Layouts& l) { l.boxElement->ignoreLayout = true; }},
        {"a layout element switched off", [](Layouts& l) { l.titleElement->SetEnabled(false); }},
        {"a layout element destroyed", [](Layouts& l) { DestroyImmediate(l.titleElement); }},
        {"a layout element added",
         [](Layouts& l) { l.caption->AddComponent<LayoutElement>()->preferredHeight = 90; }},
        {"a text's words", [](Layouts& l) { l.captionText->SetText("Two\nlines"); }},
        {"a text's font size", [](Layouts& l) { l.captionText->fontSize = 60; }},
        {"a text switched off", [](Layouts& l) { l.captionText->SetEnabled(false); }},
        {"the column's spacing", [](Layouts& l) { l.vertical->spacing = 20; }},
        {"the column's padding", [](Layouts& l) { l.vertical->padding.top = 40; }},
        {"the column's width expansion",
         [](Layouts& l) { l.vertical->childForceExpandWidth = false; }},
        {"the nested row's spacing", [](Layouts& l) { l.horizontal->spacing = 30; }},
        {"the grid's alignment",
         [](Layouts& l) { l.cells->childAlignment = TextAnchor::UpperRight; }},
        {"the grid's cell size",
         [](Layouts& l) {
             // Four cells now fit exactly: 4 * 80 + 3 * 10 = 350.
             l.cells->cellSize = {80, 60};
         }},
        {"the grid's start corner",
         [](Layouts& l) { l.cells->startCorner = GridCorner::LowerRight; }},
        {"the grid's constraint",
         [](Layouts& l) {
             // Two columns instead of the three that would fit, which makes three rows.
             l.cells->constraint = GridConstraint::FixedColumnCount;
             l.cells->constraintCount = 2;
         }},
        {"the grid switched off and on with a new spacing",
         [](Layouts& l) {
             // The grid is on again before a frame runs, so comparing only its enabled state from
             // frame to frame would show no change. The new spacing still has to be laid out:
             // three cells now take 300 pixels.
             l.cells->SetEnabled(false);
             l.cells->spacing = {0, 0};
             l.cells->SetEnabled(true);
         }},
        {"the column's fitter mode",
         [](Layouts& l) { l.columnFit->verticalFit = FitMode::MinSize; }},
        {"the grid's fitter switched on", [](Layouts& l) { l.gridFit->SetEnabled(true); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // A fresh, settled fixture for each change keeps one case from hiding or causing the
        // rebuild of another.
        Layouts l;
        // The counter belongs to the class and runs on across fixtures, so only its growth has a
        // meaning.
        const long rebuilds = LayoutRebuilder::rebuildCount();
        change.apply(l);
        // Taken after the change but before a frame, it shows the placements as the edit alone
        // leaves them.
        const auto unlaid = l.Placements();
        l.Frames(change.frames);
        const auto shown = l.Placements();
        // Has to come before LaidOut(), whose forced rebuilds must not be mistaken for the frame's
        // own.
        EXPECT_GT(LayoutRebuilder::rebuildCount(), rebuilds);
        const auto laidOut = l.LaidOut();
        // Guards the check below, which would also pass for a change that needs no layout at all.
        EXPECT_NE(unlaid, laidOut) << "the change should need a new layout";
        EXPECT_TRUE(shown == laidOut) << "not laid out in the frame:\n"
                                      << Differences(shown, laidOut);
    }
}

TEST(UiLayout, ASettledLayoutRestsUntilSomethingItReadsChanges) {
    Layouts l;
    // Relies on the frames run by the fixture's constructor. The checks below compare with this
    // one number up to the end of the test.
    const long settled = LayoutRebuilder::rebuildCount();
    const auto placements = l.Placements();
    l.Frames(5);
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), settled) << "nothing changed";
    EXPECT_TRUE(l.Placements() == placements);

    // Edits that no layout depends on: scale, rotation, colour, a layout's own position, a box
    // outside the layouts, and values written again unchanged.
    const std::vector<Change> unread = {
        {"a cell scaled",
         [](Layouts& l) {
             l.cell[0]->transform()->SetLocalScale({2, 2, 1});
         }},
        {"the title turned",
         [](Layouts& l) {
             l.title->transform()->SetLocalEulerAngles({0, 0, 30});
         }},
        {"a box coloured", [](Layouts& l) { l.box->GetComponent<Image>()->SetColor(Color::red); }},
        {"the grid moved as a whole, as a scroll view moves its content",
         [](Layouts& l) {
             // The cells move along with their parent and keep their places inside it, so moving
             // the whole grid needs no new layout.
             RectOf(l.grid)->SetAnchoredPosition({20, -450});
         }},
        {"the column moved as a whole",
         [](Layouts& l) {
             l.column->transform()->Translate({0, -30, 0});
         }},
        {"a box under no layout resized",
         [](Layouts& l) {
             RectOf(l.outside)->SetSizeDelta({90, 90});
         }},
        {"a cell given its own place again",
         [](Layouts& l) {
             // Goes through the setters with the values just read, so a setter call alone must not
             // count as a change.
             RectTransform* rt = RectOf(l.cell[1]);
             rt->SetAnchors(rt->anchorMin(), rt->anchorMax());
             rt->SetSizeDelta(rt->sizeDelta());
             rt->SetAnchoredPosition(rt->anchoredPosition());
         }},
        {"fields written with their own values",
         [](Layouts& l) {
             // These repeat the values set in the fixture's constructor and have to be kept equal
             // to them, or the entry becomes a real change.
             l.vertical->spacing = 8;
             l.cells->cellSize = {100, 50};
             l.boxElement->preferredHeight = 50;
             l.captionText->SetText("A caption");
         }},
    };
    // The edits pile up on one fixture and the count is never read afresh, so a rebuild caused by
    // one entry also fails the entries after it.
    for (const Change& change : unread) {
        change.apply(l);
        l.Frames(2);
        EXPECT_EQ(LayoutRebuilder::rebuildCount(), settled) << change.name;
    }

    // A change to one layout lays out that one alone, once, and it rests again.
    l.cells->spacing = {20, 20};
    l.Frames(3);
    // Of the three frames the first lays out the grid and the other two rest. The column adds
    // nothing to the count.
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), settled + 1);
}
