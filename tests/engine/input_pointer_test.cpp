// The pointer-event module: which object hears which event, driven by injected touches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiObject.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

Lines* g_journal = nullptr;

// Drops the line when no Scene is alive. The component must not be null, as its name is read.
void Note(const Component* c, const std::string& what) {
    if (g_journal) g_journal->push_back(c->name() + "." + what);
}
// For the handler mixins below, which are not components themselves.
template <class Mixin>
void NoteFrom(const Mixin* m, const char* what) {
    // A cast across the object, from the mixin to its Component sibling. It works because Rec
    // inherits both; a mixin outside a component would give null, which Note cannot take.
    Note(dynamic_cast<const Component*>(m), what);
}

// Handler mixins; a recorder is a behaviour with exactly the handlers a case needs.
struct Down : IPointerDownHandler {
    void OnPointerDown(PointerEventData&) override { NoteFrom(this, "down"); }
};
struct Up : IPointerUpHandler {
    void OnPointerUp(PointerEventData&) override { NoteFrom(this, "up"); }
};
struct Click : IPointerClickHandler {
    void OnPointerClick(PointerEventData&) override { NoteFrom(this, "click"); }
};
struct Hover : IPointerEnterHandler, IPointerExitHandler {
    void OnPointerEnter(PointerEventData&) override { NoteFrom(this, "enter"); }
    void OnPointerExit(PointerEventData&) override { NoteFrom(this, "exit"); }
};
struct Drag : IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
    void OnInitializePotentialDrag(PointerEventData&) override { NoteFrom(this, "init"); }
    void OnBeginDrag(PointerEventData&) override { NoteFrom(this, "begin"); }
    void OnDrag(PointerEventData&) override { NoteFrom(this, "drag"); }
    void OnEndDrag(PointerEventData&) override { NoteFrom(this, "end"); }
};
struct Drop : IDropHandler {
    void OnDrop(PointerEventData&) override { NoteFrom(this, "drop"); }
};

// The type list alone decides which interfaces the object offers: Rec<Click> has no down handler,
// and several cases depend on such gaps.
template <class... Handlers>
class Rec : public Behaviour, public Handlers... {};
using Pressable = Rec<Down, Up, Click>;

// An overlay canvas on a 1080x1920 screen, where world units are screen pixels.
struct Scene {
    // Declared before the world, so it is destroyed after it.
    Lines journal;
    World world;
    GameObject* canvas = nullptr;

    // A fixed frame time makes each Step last the same, whatever the real clock does. The journal
    // is hooked up before any object exists.
    Scene() {
        Screen::Reset();
        world.SetFixedFrameTime(1.0 / 60.0);
        g_journal = &journal;
        canvas = MakeCanvas("Canvas", 0);
    }
    // Runs before the members are destroyed, so handlers called while the world is torn down
    // record nothing.
    ~Scene() { g_journal = nullptr; }

    GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* go = CreateUiObject(name);
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    }

    // A ray-cast image covering the screen rectangle (x, y, w, h) under `parent`.
    GameObject* Box(const std::string& name, GameObject* parent, Rect area) {
        GameObject* go = CreateUiObject(name, parent->transform());
        RectTransform* rt = RectOf(go);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(area.size());
        Vector3 corners[4];
        RectOf(parent)->GetWorldCorners(corners);
        // Corner 0 is the parent's bottom-left, and with anchors and pivot at (0, 0) the anchored
        // position is the offset from it. A box at kRight under a parent at (100, 100) gets (300,
        // 0). This holds while world units are pixels and the parent is not scaled.
        rt->SetAnchoredPosition(area.min() - Vector2(corners[0]));
        go->AddComponent<Image>();
        return go;
    }

    // One step per touch change, so down, moves and up fall in separate frames.
    void Press(int finger, Vector2 p) {
        Input::source().TouchDown(finger, p);
        world.Step();
    }
    void MoveTo(int finger, Vector2 p) {
        Input::source().TouchMove(finger, p);
        world.Step();
    }
    void Lift(int finger) {
        Input::source().TouchUp(finger);
        world.Step();
    }
    void Tap(Vector2 p) {
        Press(0, p);
        Lift(0);
    }
};

const Rect kLeft{100, 100, 200, 200};   // centre (200, 200)
const Rect kRight{400, 100, 200, 200};  // centre (500, 200)
const Vector2 kLeftCentre{200, 200};
const Vector2 kRightCentre{500, 200};

// One rule as a script: play runs in a new Scene, and expected is the whole journal, so an extra
// event fails as surely as a missing one.
struct PointerCase {
    const char* rule;
    std::function<void(Scene&)> play;
    Lines expected;
};

}  // namespace

TEST(InputPointer, EventsReachTheObjectsTheRulesName) {
    std::vector<PointerCase> cases = {
        {"the nearest down handler up the hierarchy takes the press, up and click",
         [](Scene& s) {
             GameObject* p = s.Box("P", s.canvas, kLeft);
             p->AddComponent<Pressable>();
             // Has no handlers and covers P, so the press lands here and must climb to P.
             s.Box("Leaf", p, kLeft);
             s.Tap(kLeftCentre);
         },
         {"P.down", "P.up", "P.click"}},
        {"a click handler without a down handler becomes the pressed object",
         [](Scene& s) {
             GameObject* p = s.Box("P", s.canvas, kLeft);
             p->AddComponent<Rec<Click>>();
             s.Box("Leaf", p, kLeft);
             s.Tap(kLeftCentre);
         },
         {"P.click"}},
        {"a down handler above the click handler takes the press, so nobody is clicked",
         [](Scene& s) {
             GameObject* g = s.Box("G", s.canvas, kLeft);
             g->AddComponent<Rec<Down, Up>>();
             // P is under the finger and nearer than G, but the search for a down handler comes
             // first and finds G. G has no click handler, and P was never the pressed object, so
             // no click follows.
             GameObject* p = s.Box("P", g, kLeft);
             p->AddComponent<Rec<Click>>();
             s.Tap(kLeftCentre);
         },
         {"G.down", "G.up"}},
        {"within a canvas the later drawn object is hit first",
         [](Scene& s) {
             s.Box("First", s.canvas, kLeft)->AddComponent<Rec<Click>>();
             // A later sibling is drawn over an earlier one of the same size.
             s.Box("Second", s.canvas, kLeft)->AddComponent<Rec<Click>>();
             s.Tap(kLeftCentre);
         },
         {"Second.click"}},
        {"an overlay canvas with a higher sorting order is hit first",
         [](Scene& s) {
             GameObject* top =
                 s.MakeCanvas("Top", 5);  // made after, but sorted above or below by order
             GameObject* low = s.MakeCanvas("Low", -1);
             // Boxes are made from the top canvas to the lowest, the reverse of drawing order, so
             // going by creation order would pick OnLow.
             s.Box("OnTop", top, kLeft)->AddComponent<Rec<Click>>();
             s.Box("OnBase", s.canvas, kLeft)->AddComponent<Rec<Click>>();
             s.Box("OnLow", low, kLeft)->AddComponent<Rec<Click>>();
             s.Tap(kLeftCentre);
         },
         {"OnTop.click"}},
        {"a drag begins at 10 pixels from the press point, then drags while moving",
         [](Scene& s) {
             s.Box("D", s.canvas, kLeft)->AddComponent<Rec<Drag>>();
             s.Press(0, kLeftCentre);
             s.MoveTo(0, kLeftCentre + Vector2(6, 7));  // 85 squared pixels: not yet
             // Marks the journal, to show that the move below the threshold added nothing to
             // "init".
             s.journal.push_back("--");
             s.MoveTo(0, kLeftCentre + Vector2(6, 8));  // exactly 10
             s.MoveTo(0, kLeftCentre + Vector2(6, 8));  // no movement, no drag event
             // The step that begins the drag also sends its first drag event, so the two drags
             // expected are that one and this one.
             s.MoveTo(0, kLeftCentre + Vector2(30, 8));
             s.Lift(0);
         },
         {"D.init", "--", "D.begin", "D.drag", "D.drag", "D.end"}},
        {"dragging another object lets the pressed one go: up at once and no click",
         [](Scene& s) {
             GameObject* scroller = s.Box("S", s.canvas, kLeft);
             scroller->AddComponent<Rec<Drag>>();
             s.Box("B", scroller, kLeft)->AddComponent<Pressable>();
             s.Press(0, kLeftCentre);
             s.MoveTo(0, kLeftCentre + Vector2(0, 12));
             // Comes back over B before the lift, so the missing click is due to the drag and not
             // to a release elsewhere.
             s.MoveTo(0, kLeftCentre);
             s.Lift(0);
         },
         {"B.down", "S.init", "S.begin", "B.up", "S.drag", "S.drag", "S.end"}},
        {"a click still follows a drag of the pressed object itself",
         [](Scene& s) {
             // The pressed and the dragged object are the same, so the drag does not cancel the
             // press. On release the order is up, click, end.
             s.Box("X", s.canvas, kLeft)->AddComponent<Rec<Down, Up, Click, Drag>>();
             s.Press(0, kLeftCentre);
             s.MoveTo(0, kLeftCentre + Vector2(20, 0));
             s.Lift(0);
         },
         {"X.down", "X.init", "X.begin", "X.drag", "X.up", "X.click", "X.end"}},
        {"a drag released over a target drops on the nearest drop handler, then ends",
         [](Scene& s) {
             s.Box("D", s.canvas, kLeft)->AddComponent<Rec<Drag>>();
             GameObject* target = s.Box("T", s.canvas, kRight);
             target->AddComponent<Rec<Drop>>();
             // Covers the target without a handler of its own, so the drop has to climb to T.
             s.Box("TLeaf", target, kRight);
             s.Press(0, kLeftCentre);
             s.MoveTo(0, kRightCentre);
             s.Lift(0);
         },
         {"D.init", "D.begin", "D.drag", "T.drop", "D.end"}},
        {"a release over a drop target without a drag drops nothing",
         [](Scene& s) {
             s.Box("D", s.canvas, {100, 100, 200, 200})->AddComponent<Rec<Drag>>();
             s.Box("T", s.canvas, {300, 100, 200, 200})->AddComponent<Rec<Drop>>();
             s.Press(0, {296, 200});
             // The boxes meet at x = 300, so a move of 8 pixels changes the object underneath
             // while staying below the 10 needed for a drag.
             s.MoveTo(0, {304, 200});  // onto the target, under the threshold
             s.Lift(0);
         },
         {"D.init"}},
        {"enter and exit walk up only to the common ancestor",
         [](Scene& s) {
             // Holds both A and B, so it is entered once and left only when the finger lifts.
             // Enter runs from the child up, and the move between the children does not touch P.
             GameObject* p = s.Box("P", s.canvas, {100, 100, 500, 200});
             p->AddComponent<Rec<Hover>>();
             s.Box("A", p, kLeft)->AddComponent<Rec<Hover>>();
             s.Box("B", p, kRight)->AddComponent<Rec<Hover>>();
             s.Press(0, kLeftCentre);
             s.MoveTo(0, kRightCentre);
             s.Lift(0);
         },
         {"A.enter", "P.enter", "A.exit", "B.enter", "B.exit", "P.exit"}},
        {"each finger has its own press and click",
         [](Scene& s) {
             s.Box("A", s.canvas, kLeft)->AddComponent<Pressable>();
             s.Box("B", s.canvas, kRight)->AddComponent<Pressable>();
             s.Press(0, kLeftCentre);
             s.Press(1, kRightCentre);
             // Lifted in the opposite order to the presses, so sharing one press between the
             // fingers would show as a wrong name.
             s.Lift(1);
             s.Lift(0);
         },
         {"A.down", "B.down", "B.up", "B.click", "A.up", "A.click"}},
        {"a full-screen image on top stops new presses but not a drag under way",
         [](Scene& s) {
             s.Box("D", s.canvas, kLeft)->AddComponent<Rec<Drag>>();
             s.Box("T", s.canvas, kRight)->AddComponent<Rec<Drop>>();
             s.Press(0, kLeftCentre);
             s.MoveTo(0, kLeftCentre + Vector2(20, 0));
             // Made while the drag is running. The drag stays with D, but the release now lands on
             // the blocker, so T gets no drop, and the tap after the mark reaches nobody.
             GameObject* cover = s.MakeCanvas("Cover", 100);
             s.Box("Blocker", cover, {0, 0, 1080, 1920});
             s.MoveTo(0, kRightCentre);
             s.Lift(0);
             s.journal.push_back("--");
             s.Tap(kLeftCentre);
         },
         {"D.init", "D.begin", "D.drag", "D.drag", "D.end", "--"}},
        {"a canvas group that does not block lets the pointer through to what is beneath",
         [](Scene& s) {
             s.Box("Back", s.canvas, kLeft)->AddComponent<Rec<Click>>();
             GameObject* front = s.Box("Front", s.canvas, kLeft);
             front->AddComponent<Rec<Click>>();
             // Front is drawn over Back and would otherwise take the click.
             front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             s.Tap(kLeftCentre);
         },
         {"Back.click"}},
        {"a mask clips its children for the pointer",
         [](Scene& s) {
             s.Box("Back", s.canvas, kRight)->AddComponent<Rec<Click>>();
             GameObject* window = s.Box("Window", s.canvas, kLeft);
             window->AddComponent<Mask>();
             // Keeps the window's own image out of the hits, so only the clipping of Spill is
             // tested.
             window->GetComponent<Image>()->raycastTarget = false;
             s.Box("Spill", window, {100, 100, 500, 200})->AddComponent<Rec<Click>>();
             // Spill spans x 100 to 600 but the window ends at 300, so x = 500 falls through to
             // Back, and x = 200 reaches Spill.
             s.Tap(kRightCentre);
             s.Tap(kLeftCentre);
         },
         {"Back.click", "Spill.click"}},
    };

    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // Built anew in each round, so journal, world and canvases never carry over to the next
        // rule.
        Scene s;
        c.play(s);
        EXPECT_EQ(s.journal, c.expected);
    }
}

TEST(InputPointer, TransparentPixelsUnderTheAlphaThresholdPassThePress) {
    Scene s;
    s.Box("Back", s.canvas, kLeft)->AddComponent<Rec<Click>>();
    GameObject* front = s.Box("Front", s.canvas, kLeft);
    front->AddComponent<Rec<Click>>();
    // Left half clear, right half opaque.
    Sprite sprite("half", 4, 4);
    for (int x = 2; x < 4; ++x)
        for (int y = 0; y < 4; ++y) sprite.SetPixel(x, y, Color32(255, 255, 255, 255));
    Image* image = front->GetComponent<Image>();
    // The image gets the address of a local sprite, which has to outlive the taps below.
    image->sprite = &sprite;

    s.Tap({120, 200});
    EXPECT_EQ(s.journal, (Lines{"Front.click"})) << "without a threshold the whole rectangle hits";

    s.journal.clear();
    image->alphaHitTestMinimumThreshold = 0.5f;
    // The box is 200 wide and starts at 100, so x = 120 falls in column 0 of 4, which is clear,
    // and x = 280 in column 3, which is opaque.
    s.Tap({120, 200});
    s.Tap({280, 200});
    EXPECT_EQ(s.journal, (Lines{"Back.click", "Front.click"}));
}

namespace {
// Destroys objects from inside its handlers.
class Wrecker : public Behaviour,
                public IPointerDownHandler,
                public IBeginDragHandler,
                public IDragHandler {
public:
    // Tested before use, so a case that leaves one of these empty destroys nothing at that event.
    Ref<GameObject> onDown;
    Ref<GameObject> onBeginDrag;
    void OnPointerDown(PointerEventData&) override {
        Note(this, "down");
        // The object is gone before the handler returns, and it may be this very one. So Note,
        // which reads the name, runs first and nothing follows the destruction.
        if (onDown) World::Current().DestroyImmediate(onDown.get());
    }
    void OnBeginDrag(PointerEventData&) override {
        Note(this, "begin");
        if (onBeginDrag) World::Current().DestroyImmediate(onBeginDrag.get());
    }
    void OnDrag(PointerEventData&) override { Note(this, "drag"); }
};
}  // namespace

TEST(InputPointer, HandlersThatDestroyObjectsMidEventBreakNothing) {
    {
        Scene s;
        GameObject* self = s.Box("Self", s.canvas, kLeft);
        auto* w = self->AddComponent<Wrecker>();
        self->AddComponent<Rec<Up, Click>>();
        w->onDown = self;
        s.Press(0, kLeftCentre);
        // Far enough to begin a drag and followed by a lift, so a "begin" or "up" sent to the
        // destroyed object would show in the journal.
        s.MoveTo(0, kLeftCentre + Vector2(30, 0));
        s.Lift(0);
        EXPECT_EQ(s.journal, (Lines{"Self.down"})) << "nothing reaches an object after it is gone";
    }
    {
        Scene s;
        GameObject* parent = s.Box("Parent", s.canvas, kLeft);
        parent->AddComponent<Rec<Click>>();
        GameObject* self = s.Box("Self", parent, kLeft);
        // Destroying the parent takes the dragged child with it, in the middle of the drag's first
        // event. The drag event that normally follows in the same step must not arrive either.
        self->AddComponent<Wrecker>()->onBeginDrag = parent;
        s.Press(0, kLeftCentre);
        s.MoveTo(0, kLeftCentre + Vector2(30, 0));
        s.MoveTo(0, kLeftCentre + Vector2(60, 0));
        s.Lift(0);
        // Parent had a click handler, so this tap would be recorded if any of the tree were still
        // hit.
        s.Tap(kLeftCentre);
        EXPECT_EQ(s.journal, (Lines{"Self.down", "Self.begin"}))
            << "destroying the tree under the finger ends the drag quietly";
    }
}

namespace {
// Colliders as the physics layer would report them.
class FakePicker : public PhysicsPicker {
public:
    // The layer, order and depth are passed on unchanged, so a test can make two colliders equal
    // in all but one of them.
    struct Collider {
        Ref<GameObject> object;
        Rect area;  // world units
        int layer = 0;
        int order = 0;
        float depth = 10;
    };
    std::vector<Collider> colliders;
    // Takes a point in world units and ignores the camera. Hits come out in list order, unsorted,
    // which leaves the sorting to PointerEvents. Empty references are skipped.
    std::vector<PickHit> PickAll(Vector2 p, const Camera&) override {
        std::vector<PickHit> out;
        for (auto& c : colliders)
            if (c.object && c.area.Contains(p))
                out.push_back({c.object, p, c.layer, c.order, c.depth});
        return out;
    }
};

class MouseScript : public Script {
public:
    void OnMouseDown() override { Note(this, "OnMouseDown"); }
    void OnMouseDrag() override { Note(this, "OnMouseDrag"); }
    void OnMouseUp() override { Note(this, "OnMouseUp"); }
    void OnMouseUpAsButton() override { Note(this, "OnMouseUpAsButton"); }
    void OnMouseEnter() override { Note(this, "OnMouseEnter"); }
    void OnMouseExit() override { Note(this, "OnMouseExit"); }
};

// A main camera at z = -10 showing 10 units of height: 192 pixels per unit, origin at centre.
Camera* MakeMainCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    // Ten units in front of the objects at z = 0, the same distance as the default depth of a fake
    // collider.
    go->transform()->SetPosition({0, 0, -10});
    return go->AddComponent<Camera>();
}
}  // namespace

TEST(InputPointer, CollidersSortWithCameraCanvasesBehindOverlays) {
    Scene s;
    Camera* cam = MakeMainCamera();
    // Shared with PointerEvents, so colliders added after SetPicker are still seen.
    auto picker = std::make_shared<FakePicker>();
    PointerEvents::current().SetPicker(picker);

    GameObject* back = GameObject::Create("BackCollider");
    GameObject* front = GameObject::Create("FrontCollider");
    picker->colliders.push_back({back, Rect(-1, -1, 2, 2), 0, 0, 10});
    // The same layer and depth as the back one, so only the order, 3 against 0, can place it in
    // front. It is added second, so list order would give the wrong result.
    picker->colliders.push_back({front, Rect(-1, -1, 2, 2), 0, 3, 10});

    GameObject* world = CreateUiObject("WorldCanvas");
    auto* wc = world->AddComponent<Canvas>();
    wc->renderMode = RenderMode::ScreenSpaceCamera;
    wc->worldCamera = cam;
    wc->planeDistance = 5;  // nearer than the colliders, same layer and order as the back one
    GameObject* panel = CreateUiObject("CameraPanel", world->transform());
    RectOf(panel)->SetSizeDelta({300, 300});
    panel->AddComponent<Image>();

    // The middle of the 1080 x 1920 screen, which is the world origin, inside both colliders and
    // the panel.
    Vector2 centre{540, 960};
    std::vector<std::string> order;
    for (const RaycastResult& r : PointerEvents::current().RaycastAll(centre))
        order.push_back(r.gameObject->name);
    // Sorting order counts before distance: the front collider wins although the panel is nearer.
    // The panel and the back collider share layer and order, so distance decides, 5 against 10.
    EXPECT_EQ(order, (Lines{"FrontCollider", "CameraPanel", "BackCollider"}));

    s.Box("Overlay", s.canvas, {490, 910, 100, 100});
    auto hits = PointerEvents::current().RaycastAll(centre);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name, "Overlay");
    // With the overlay now first, the panel has moved from index 1 to index 2.
    EXPECT_FLOAT_EQ(hits[2].distance, 5) << "a camera canvas stands at its plane distance";
}

TEST(InputPointer, TheFirstFingerSendsMouseMessagesToScriptsOnColliders) {
    Scene s;
    MakeMainCamera();
    auto picker = std::make_shared<FakePicker>();
    PointerEvents::current().SetPicker(picker);
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<MouseScript>();
    // One unit square right of the centre: screen x 540..732.
    picker->colliders.push_back({box, Rect(0, 0, 1, 1)});

    // In world units this is ((600 - 540) / 192, (1000 - 960) / 192), about (0.31, 0.21), inside
    // the unit square.
    s.Press(0, {600, 1000});
    s.MoveTo(0, {620, 1000});
    s.Lift(0);
    // A frame without a touch, by the end of which the exit must have been sent.
    s.world.Step();
    EXPECT_EQ(s.journal, (Lines{"Box.OnMouseEnter", "Box.OnMouseDown", "Box.OnMouseDrag",
                                "Box.OnMouseUp", "Box.OnMouseUpAsButton", "Box.OnMouseExit"}));

    s.journal.clear();
    s.Press(0, {600, 1000});
    // About (-2.3, -4.5) in world units, well off the collider. The exit comes before the drag
    // message, and the script that took the press still gets the drag and the up.
    s.MoveTo(0, {100, 100});
    s.Lift(0);
    EXPECT_EQ(s.journal, (Lines{"Box.OnMouseEnter", "Box.OnMouseDown", "Box.OnMouseExit",
                                "Box.OnMouseDrag", "Box.OnMouseUp"}))
        << "dragged off and released elsewhere: still dragging, then up, but not as a button";
}

namespace {
// A piece the player drags onto a slot; it follows the finger and reports where it landed.
class DragPiece : public Behaviour,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Note(this, "picked"); }
    // Adds each frame's movement to the position, which follows the finger exactly because canvas
    // units are pixels here. Movement made before the drag begins would not be added, as no drag
    // event is sent for it.
    void OnDrag(PointerEventData& e) override {
        RectTransform* rt = RectOf(gameObject());
        rt->SetAnchoredPosition(rt->anchoredPosition() + e.delta);
    }
    void OnEndDrag(PointerEventData&) override { Note(this, "released"); }
};
class Slot : public Behaviour, public IDropHandler {
public:
    // The drop comes before the end of the drag, so pointerDrag still names the piece.
    void OnDrop(PointerEventData& e) override { Note(this, "got " + e.pointerDrag->name); }
};
}  // namespace

TEST(InputPointer, AButtonADraggableImageAndADropTargetWorkThroughTouchesAlone) {
    Scene s;
    GameObject* buttonObject = s.Box("Button", s.canvas, {100, 1500, 300, 120});
    auto* button = buttonObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    GameObject* piece = s.Box("Piece", s.canvas, {100, 300, 150, 150});
    piece->AddComponent<DragPiece>();
    // Made after the piece, so it is drawn above it and hit first. The piece moves along under the
    // finger, and if it lay on top the drop would climb from the piece and never meet the slot.
    s.Box("Slot", s.canvas, {700, 300, 200, 200})->AddComponent<Slot>();

    s.Tap({250, 1560});
    EXPECT_EQ(clicks, 1);

    // Drag the piece onto the slot in a few steps.
    s.Press(0, {175, 375});
    // Six moves, from x = 275 to 775. The first is already past the drag threshold, so the drag
    // begins with it and its whole step counts: 175 to 775 makes 600, and 375 to 400 makes 25.
    for (float x = 275; x <= 775; x += 100) s.MoveTo(0, {x, 400});
    s.Lift(0);
    EXPECT_EQ(s.journal, (Lines{"Piece.picked", "Slot.got Piece", "Piece.released"}));
    Vector3 corners[4];
    RectOf(piece)->GetWorldCorners(corners);
    EXPECT_FLOAT_EQ(corners[0].x, 100 + 600) << "the piece followed the finger";
    EXPECT_FLOAT_EQ(corners[0].y, 300 + 25);

    // A button that is not interactable takes the press but reports no click.
    button->SetInteractable(false);
    // The count stays at the one click made before the button was turned off.
    s.Tap({250, 1560});
    EXPECT_EQ(clicks, 1);
    // A disabled button is still the front hit, so it goes on covering whatever lies beneath it.
    EXPECT_TRUE(PointerEvents::current().RaycastAll({250, 1560}).front().gameObject ==
                buttonObject);
}
