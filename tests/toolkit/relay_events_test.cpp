// Relays turn clicks, contacts and shakes into bound events; readers answer level controllers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CanvasScene.h"
#include "engine/core/Log.h"
#include "engine/data/ObjectFile.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "toolkit/ActionCount.h"
#include "toolkit/CheckDistanceLimit.h"
#include "toolkit/ClickEvent.h"
#include "toolkit/Element.h"
#include "toolkit/MObject.h"
#include "toolkit/ShakeEvent.h"
#include "toolkit/TriggerElem.h"
#include "toolkit/TriggerEnterEvent.h"
#include "toolkit/WrongAnswerDisplayWhenClick.h"

namespace toolkit_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Brings trigger boxes into and out of contact, taps buttons and injects accelerations, then
// counts how often each relay raised its event. Listeners do the counting in most tests, while the
// element test reads flags that its loaded scene switches off. The action counter and the distance
// limit raise nothing here: a test sets their input and asks for the answer at once.
class RelayTest : public CanvasScene {
protected:
    // A kinematic trigger box of 1 x 1 units at (x, 0).
    GameObject* Body(const std::string& name, float x) {
        GameObject* go = Make(name);
        go->transform()->SetPosition({x, 0, 0});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        return go;
    }
    // Hides the touch move of the same name in CanvasScene, which needs its class prefix from
    // inside this fixture. The three frames give physics time to report the contact before the
    // caller checks it.
    void MoveTo(GameObject* go, float x) {
        go->transform()->SetPosition({x, 0, 0});
        StepFrames(3);
    }
};

// Lists work in one direction: contact between two pieces raises an event on the one whose list
// names the other's kind, and the partner stays silent unless its own list does the same.
TEST_F(RelayTest, ElementsReactOnlyToTheKindsTheirOwnKindLists) {
    const auto file =
        std::filesystem::path(ZENTRIX_SOURCE_DIR) / "tests/fixtures/toolkit2/elements.json";
    engine::ObjectFileResult loaded = engine::LoadObjectFile(file, engine::FileShape::Template);
    // Stops the test on a failed load, because roots.front() below needs at least one root.
    ASSERT_TRUE(loaded.ok()) << loaded.problems.front().ToString();
    GameObject* root = engine::Instantiate(loaded.roots.front());
    // The sense is inverted: an event switches its flag object off, so an inactive flag means that
    // the event was heard. A flag stays off until the test turns it on again.
    auto heard = [&](const char* flag) {
        return !root->transform()->Find(std::string("Flags/") + flag)->gameObject()->activeSelf();
    };
    auto piece = [&](const char* name) { return root->transform()->Find(name)->gameObject(); };
    StepFrames(2);
    // Water onto fire: fire lists water; water lists nothing.
    MoveTo(piece("WaterPiece"), 0.5f);
    EXPECT_TRUE(heard("FireHeard"));
    EXPECT_FALSE(heard("WaterHeard"));
    // Water must be clear of the fire before the flag is turned on again, or the next check could
    // not be credited to the stone.
    MoveTo(piece("WaterPiece"), 5);
    // Stone onto fire: stone lists fire, fire does not list stone.
    root->transform()->Find("Flags/FireHeard")->gameObject()->SetActive(true);
    MoveTo(piece("StonePiece"), -0.5f);
    EXPECT_TRUE(heard("StoneHeard"));
    EXPECT_FALSE(heard("FireHeard"));
    MoveTo(piece("StonePiece"), -5);
    // A piece whose kind is missing: logged, no event, no crash.
    engine::LogCapture log;
    MoveTo(piece("Blank"), 0.2f);
    EXPECT_FALSE(heard("FireHeard"));
    EXPECT_TRUE(log.Contains("an element without its kind"));
}

// The first contact uses up both one-shot relays, whoever makes it, while TriggerElem goes on
// counting entries and exits and filters them by its list.
TEST_F(RelayTest, TriggerRelaysFireOnceOrForListedObjects) {
    GameObject* relay = Body("Relay", 0);
    int enter = 0;
    int exitRelay = 0;
    relay->AddComponent<TriggerEnterEvent>()->response.AddListener([&] { ++enter; });
    relay->AddComponent<TriggerExitEvent>()->response.AddListener([&] { ++exitRelay; });
    auto* elem = relay->AddComponent<TriggerElem>();
    int in = 0;
    int out = 0;
    elem->eventWhenTrigger.AddListener([&] { ++in; });
    elem->eventWhenTriggerExit.AddListener([&] { ++out; });
    GameObject* listed = Body("Listed", 5);
    GameObject* stranger = Body("Stranger", -5);
    elem->objCanTriggers = {listed};
    StepFrames(2);
    // The exit relay reacts when a contact begins, once, like the enter relay.
    MoveTo(stranger, 0.5f);
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(exitRelay, 1);
    EXPECT_EQ(in, 0);
    MoveTo(stranger, -5);
    // The list applies to leaving as well: the stranger's exit is as silent as its entry.
    EXPECT_EQ(out, 0);
    EXPECT_EQ(exitRelay, 1);
    // Two full visits by the listed object give two entries and two exits, but enter stays at 1
    // because the stranger has already spent it.
    for (int i = 0; i < 2; ++i) {
        MoveTo(listed, 0.5f);
        MoveTo(listed, 5);
    }
    EXPECT_EQ(in, 2);
    EXPECT_EQ(out, 2);
    EXPECT_EQ(enter, 1);
    // With the list check off, anything counts.
    elem->isMustCheckObjCanTriggers = false;
    MoveTo(stranger, 0.5f);
    MoveTo(stranger, -5);
    EXPECT_EQ(in, 3);
    EXPECT_EQ(out, 3);
}

TEST_F(RelayTest, ClickEventsFireOnceUnlessManyAreAllowed) {
    for (bool many : {false, true}) {
        GameObject* button = Box("Button", {0, 0}, {200, 200});
        auto* click = button->AddComponent<ClickEvent>();
        click->allowMultipleClick = many;
        int heard = 0;
        click->response.AddListener([&] { ++heard; });
        // Three taps are heard once with allowMultipleClick off and three times with it on.
        for (int i = 0; i < 3; ++i) Tap({0, 0});
        EXPECT_EQ(heard, many ? 3 : 1);
        engine::DestroyImmediate(button);
    }
}

TEST_F(RelayTest, AShakeFiresOnceHoweverLongItLasts) {
    auto* shake = Make("Shake")->AddComponent<Common::ShakeEvent>();
    shake->triggerMignitude = 2;
    int heard = 0;
    shake->evt.AddListener([&] { ++heard; });
    // A device at rest still reports gravity, a vector of length 1, which has to stay below the
    // trigger value of 2.
    engine::Input::source().SetAcceleration({0, 0, -1});
    StepFrames(5);
    EXPECT_EQ(heard, 0);
    // The side alternates, but each of the ten vectors has length of about 2.74, the root of 6.25
    // + 0.25 + 1. The value is over 2 the whole time, and that counts as one shake.
    for (int i = 0; i < 10; ++i) {
        engine::Input::source().SetAcceleration({i % 2 ? 2.5f : -2.5f, 0.5f, -1});
        StepFrames(1);
    }
    EXPECT_EQ(heard, 1);
    // The input source is reached through a static call and isn't owned by this test, so it is put
    // back to rest.
    engine::Input::source().SetAcceleration({0, 0, -1});
}

// Being finished is an equality, not a minimum: the target is left at its default, 2 satisfies it
// and 3 no longer does.
TEST_F(RelayTest, ActionCountIsFinishedExactlyAtItsTarget) {
    auto* count = Make("Count")->AddComponent<ActionCount>();
    for (const auto& [done, finished] :
         std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}, {3, false}}) {
        count->CurrentFinishedAction = done;
        EXPECT_EQ(count->IsFinished(), finished) << done;
    }
}

TEST_F(RelayTest, DistanceLimitCountsXAndYOnlyAndIncludesTheLimit) {
    GameObject* target = Make("Target");
    auto* limit = Make("Piece")->AddComponent<CheckDistanceLimit>();
    limit->target = target->transform();
    // A depth of 50 leaves the second point at distance 2, exactly on the limit. The third is
    // within 2 on each axis, yet its distance is the root of 4.5, about 2.12, so it is too far.
    for (const auto& [at, near] : std::vector<std::pair<Vector3, bool>>{
             {{2, 0, 0}, true}, {{0, -2, 50}, true}, {{1.5f, 1.5f, 0}, false}}) {
        target->transform()->SetPosition(at);
        EXPECT_EQ(limit->CheckDistanceTarget(), near) << at.x << "," << at.y << "," << at.z;
    }
    engine::DestroyImmediate(target);
    // The component still refers to the destroyed target here, and a lost target has to count as
    // not near.
    EXPECT_FALSE(limit->CheckDistanceTarget());
}

TEST_F(RelayTest, WrongAnswerMarksShowTheCrossAndAReloadingOneOnlyOnce) {
    struct Case {
        bool reload;
        int crossesAfterTwoClicks;
    };
    // Without a reload each click brings its own cross. With one, the first click settles the
    // matter and the second adds nothing.
    for (const Case c : {Case{false, 2}, Case{true, 1}}) {
        GameObject* wrong = Box("Wrong", {0, 0}, {200, 200});
        auto* mark = wrong->AddComponent<WrongAnswerDisplayWhenClick>();
        mark->reloadLevel = c.reload;
        mark->attachIconToParent = false;
        Tap({0, 0});
        Tap({0, 0});
        StepFrames(2);
        EXPECT_EQ(Crosses(), c.crossesAfterTwoClicks) << c.reload;
        // The crosses from the taps must be gone before the drag, since the check after it expects
        // a count of 0.
        StepSeconds(2);
        // Dragging the piece (its drag component takes the drag) is not a wrong answer.
        wrong->AddComponent<MObject>();
        StepFrames(1);
        Drag({0, 0}, {60, 0});
        StepFrames(2);
        EXPECT_EQ(Crosses(), 0) << c.reload;
        StepSeconds(2);
        engine::DestroyImmediate(wrong);
    }
}

}  // namespace
}  // namespace toolkit_test
