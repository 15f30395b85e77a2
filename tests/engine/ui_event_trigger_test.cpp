// The event trigger: each entry hears one pointer event kind of its own object and hands its
// calls the pressed object, with the pointer event readable while they run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"

using namespace engine;

namespace {

// An overlay canvas with a 200x200 box at the screen centre and a 50x50 child in its corner.
struct TriggerUi {
    World world;
    GameObject* box;
    GameObject* child;
    EventTrigger* trigger;
    TriggerUi() {
        Screen::Reset();
        world.SetFixedFrameTime(1.0 / 60.0);
        GameObject* canvas = CreateUiObject("Canvas");
        canvas->AddComponent<Canvas>();
        box = CreateUiObject("Box", canvas->transform());
        RectOf(box)->SetSizeDelta({200, 200});
        box->AddComponent<Image>();
        child = CreateUiObject("Child", box->transform());
        RectOf(child)->SetSizeDelta({50, 50});
        RectOf(child)->SetAnchoredPosition({60, 60});
        child->AddComponent<Image>();
        trigger = box->AddComponent<EventTrigger>();
    }
    // One entry whose listener records what it saw.
    void Hear(EventTriggerType kind, std::string label, std::vector<std::string>& log) {
        EventTriggerEntry entry;
        entry.eventID = kind;
        entry.callback.AddListener([&log, label](GameObject* pressed) {
            PointerEventData* e = EventTrigger::current();
            std::string hit = e && e->pointerCurrentRaycast.isValid()
                                  ? e->pointerCurrentRaycast.gameObject->name
                                  : "none";
            log.push_back(label + " " + (pressed ? pressed->name : "null") + " over " + hit);
        });
        trigger->triggers.push_back(std::move(entry));
    }
    static Vector2 At(Vector2 fromCentre) { return fromCentre + Vector2(540, 960); }
    void Tap(Vector2 p) {
        Input::source().TouchDown(0, At(p));
        world.Step();
        Input::source().TouchUp(0);
        world.Step();
    }
};

}  // namespace

TEST(UiEventTrigger, EntriesHearTheirKindWithThePressedObjectAndTheEvent) {
    TriggerUi ui;
    std::vector<std::string> log;
    ui.Hear(EventTriggerType::PointerDown, "down", log);
    ui.Hear(EventTriggerType::PointerClick, "click", log);
    ui.Tap({0, 0});
    ui.Tap({60, 60});  // the child: the trigger up its hierarchy takes the press
    EXPECT_EQ(log, (std::vector<std::string>{"down Box over Box", "click Box over Box",
                                             "down Box over Child", "click Box over Child"}));
    EXPECT_EQ(EventTrigger::current(), nullptr) << "only readable during a call";
}

TEST(UiEventTrigger, ADisabledTriggerAndAMissOfItsObjectCallNothing) {
    TriggerUi ui;
    std::vector<std::string> log;
    ui.Hear(EventTriggerType::PointerDown, "down", log);
    ui.Tap({300, 300});
    ui.trigger->SetEnabled(false);
    ui.Tap({0, 0});
    EXPECT_TRUE(log.empty());
}
