// The per-frame input state: touch phases, the primary pointer, the multi-touch switch, keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "touch_text.h"

using namespace engine;

namespace {

// Steps a world with the frame time pinned to 1/60 second, so results do not depend on machine
// speed. Every test, and every table case below, builds its own and expects to start with no
// touches: the quick-second-tap case ends with finger 0 still down, yet the next case expects
// fingers 5 and 2 alone.
struct Frames {
    World world;
    Frames() { world.SetFixedFrameTime(1.0 / 60.0); }
    // Steps one frame and describes the touches it shows: "id:Phase@x,y".
    std::string Step() {
        world.Step();
        return input_test::TouchesText();
    }
};

struct PhaseCase {
    // Shown through SCOPED_TRACE when the case fails.
    const char* name;
    // Each entry feeds events, then one frame runs.
    std::vector<std::function<void(InputSource&)>> frames;
    // Parallel to `frames`: entry i is the touch text after feed i and one step. The two lists
    // need equal length because they are compared whole.
    std::vector<std::string> expected;
};

}  // namespace

TEST(InputState, FedEventsBecomeOneFrameEachInOrder) {
    std::vector<PhaseCase> cases = {
        {"down and up between two frames still give a Began frame then an Ended frame",
         {[](InputSource& s) {
              // Both events arrive before the first step, yet they must show as two frames. The
              // lift stays queued behind the press, and the third, empty feed proves that the
              // touch is gone after its Ended frame.
              s.TouchDown(3, {10, 20});
              s.TouchUp(3);
          },
          [](InputSource&) {}, [](InputSource&) {}},
         {"3:Began@10,20", "3:Ended@10,20", ""}},
        {"a held finger is Stationary until it moves",
         {[](InputSource& s) {
              s.TouchDown(0, {0, 0});
          },
          [](InputSource&) {},
          [](InputSource& s) {
              // Two moves in one frame merge into a single Moved frame at the last position, 9,4.
              s.TouchMove(0, {5, 0});
              s.TouchMove(0, {9, 4});
          },
          [](InputSource& s) { s.TouchCancel(0); }},
         {"0:Began@0,0", "0:Stationary@0,0", "0:Moved@9,4", "0:Canceled@9,4"}},
        {"a quick second tap of the same finger waits for the first one's Ended frame",
         {[](InputSource& s) {
              s.TouchDown(0, {1, 1});
          },
          [](InputSource& s) {
              // The lift and the new press share an id and a frame. Ended must still report the
              // old position 1,1, and the press at 7,7 shows one frame later.
              s.TouchUp(0);
              s.TouchDown(0, {7, 7});
          },
          [](InputSource&) {}},
         {"0:Began@1,1", "0:Ended@1,1", "0:Began@7,7"}},
        {"fingers keep the order they went down in",
         {[](InputSource& s) {
              // The higher id lands first, so sorting by id would give 2 before 5 and fail.
              s.TouchDown(5, {1, 0});
              s.TouchDown(2, {2, 0});
          },
          [](InputSource& s) { s.TouchUp(5); }},
         {"5:Began@1,0 2:Began@2,0", "5:Ended@1,0 2:Stationary@2,0"}},
        {"moves and lifts of unknown fingers are ignored",
         {[](InputSource& s) {
             s.TouchMove(9, {1, 1});
             s.TouchUp(9);
         }},
         {""}},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Frames f;
        std::vector<std::string> seen;
        // Feeding comes before stepping, so events are seen by the very frame they were fed for.
        for (auto& feed : c.frames) {
            feed(Input::source());
            seen.push_back(f.Step());
        }
        EXPECT_EQ(seen, c.expected);
    }
}

// Movement adds up over all moves in a frame: 100,100 to 110,100 to 130,90 gives 30,-10, not the
// last hop of 20,-10. A frame without moves brings it back to zero.
TEST(InputState, DeltaIsTheMovementSinceTheLastFrame) {
    Frames f;
    Input::source().TouchDown(0, {100, 100});
    f.Step();
    Input::source().TouchMove(0, {110, 100});
    Input::source().TouchMove(0, {130, 90});
    f.Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
    f.Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero);
    // One finger is down, so index 1 is past the end and throws instead of returning an empty
    // touch.
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

TEST(InputState, WithMultiTouchOffOnlyTheFirstFingerExists) {
    Frames f;
    Input::SetMultiTouchEnabled(false);
    Input::source().TouchDown(0, {10, 10});
    Input::source().TouchDown(1, {50, 50});
    EXPECT_EQ(f.Step(), "0:Began@10,10");
    // Finger 1 is still down here. Lifting finger 0 must not promote it, so the frame after Ended
    // shows nothing.
    Input::source().TouchUp(0);
    EXPECT_EQ(f.Step(), "0:Ended@10,10");
    EXPECT_EQ(f.Step(), "") << "a finger that landed while another was held never counts";
    // Finger 1 has to lift before its next press can count as a first finger.
    Input::source().TouchUp(1);
    f.Step();
    Input::source().TouchDown(1, {60, 60});
    EXPECT_EQ(f.Step(), "1:Began@60,60") << "once all lifted, the next finger is the first";

    // Turning the switch on while finger 1 is held keeps that touch and lets finger 2 join it.
    Input::SetMultiTouchEnabled(true);
    Input::source().TouchDown(2, {70, 70});
    EXPECT_EQ(f.Step(), "1:Stationary@60,60 2:Began@70,70");
}

TEST(InputState, ThePrimaryPointerFollowsTheFingerThatPressedFirst) {
    Frames f;
    InputSource& in = Input::source();
    in.TouchDown(4, {10, 20});
    f.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // The second press must neither raise a new button-down nor move the pointer, which goes on
    // following finger 4 to 15,25.
    in.TouchDown(6, {300, 300});
    in.TouchMove(4, {15, 25});
    f.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(15, 25, 0)) << "the second finger does not take it";
    in.TouchUp(4);
    f.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    f.Step();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "a finger still held does not become the pointer";
    // With finger 4 gone the position stays where that finger last was, not at finger 6's 300,300.
    EXPECT_EQ(Input::mousePosition(), Vector3(15, 25, 0));
}

TEST(InputState, KeysTiltAndTypedText) {
    Frames f;
    EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1)) << "lying face up";
    InputSource& in = Input::source();
    // Escape goes down and up before one step, so the release is put off: frame one reports the
    // press and frame two the release. Alpha7 stays down to show the held state outliving its down
    // frame.
    in.KeyDown(KeyCode::Escape);
    in.KeyUp(KeyCode::Escape);
    in.KeyDown(KeyCode::Alpha7);
    in.SetAcceleration({0, -1, 0});
    in.TypeText("42");
    f.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Alpha7));
    EXPECT_EQ(Input::acceleration(), Vector3(0, -1, 0));
    EXPECT_EQ(Input::inputString(), "42");
    f.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape))
        << "a press within one frame still shows its down frame";
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Alpha7));
    EXPECT_TRUE(Input::GetKey(KeyCode::Alpha7));
    EXPECT_EQ(Input::inputString(), "");
    // Names must survive a round trip, and an unknown name maps to None rather than failing.
    EXPECT_EQ(KeyFromName(KeyName(KeyCode::PageDown)), KeyCode::PageDown);
    EXPECT_EQ(KeyFromName("NoSuchKey"), KeyCode::None);
}

TEST(InputState, QuickTapsInOnePlaceCountUp) {
    Frames f;
    InputSource& in = Input::source();
    std::vector<int> counts;
    // The second tap lands 4 across and 2 up or down from the first and counts as 2. The third is
    // about 500 away on both axes, so the count restarts at 1.
    for (Vector2 p : {Vector2(100, 100), Vector2(104, 98), Vector2(600, 600)}) {
        in.TouchDown(0, p);
        f.Step();
        counts.push_back(Input::GetTouch(0).tapCount);
        in.TouchUp(0);
        // This step plays out the Ended frame, so the next press is seen by the next step instead
        // of waiting in the queue.
        f.Step();
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}
