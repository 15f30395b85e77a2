// The desktop's mouse and keys as the phone's fingers and sensors, fed as SDL events without a
// window: what each frame of the game then sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/DesktopInput.h"
#include "engine/app/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "touch_text.h"

using namespace engine;

namespace {

// A small window keeps the sums easy. Mouse y counts down from the top and touch y up from the
// bottom, so a mouse at (10, 10) is a touch at (10, 190).
constexpr int kWidth = 100;
constexpr int kHeight = 200;

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    // SDL_Event is a union whose members all begin with the type, so writing it through either
    // name is the same. The braces zero the fields that are not set here.
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Down(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    return Button(SDL_MOUSEBUTTONDOWN, button, x, y);
}
SDL_Event Up(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    return Button(SDL_MOUSEBUTTONUP, button, x, y);
}
SDL_Event Move(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// `mod` is the modifier state after the key changed, as SDL reports it.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    // SDL marks the key-down events of a held key this way, and they must not count as new
    // presses.
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}
SDL_Event Press(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return Key(SDL_KEYDOWN, sym, mod); }
SDL_Event Release(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return Key(SDL_KEYUP, sym, mod); }

// One phone session: the input under test writes to the global Input source, and the world steps
// the frames that read it.
struct Desk {
    World world;
    DesktopInput input{Input::source()};
    Desk() {
        // A fixed step makes each frame 1/60 of a second whatever the speed of the machine, so a
        // test can count time in frames.
        world.SetFixedFrameTime(1.0 / 60.0);
        input.SetScreenSize(kWidth, kHeight);
    }
    // Feeds the events as the window loop does, steps one frame and describes its touches:
    // "id:Phase@x,y", positions from the bottom-left corner.
    std::string Frame(const std::vector<SDL_Event>& events = {}) {
        // The order matters: the events go in first, Tick then finishes the input for this frame,
        // and Step runs the frame. Reading the touches after Step shows what the game saw in it.
        for (const SDL_Event& e : events) input.Handle(e);
        input.Tick();
        world.Step();
        return input_test::TouchesText();
    }
};

// The two lists run in parallel, one entry a frame. An empty string expects no touches, and an
// empty event list is a frame in which nothing happens.
struct GestureCase {
    const char* name;
    std::vector<std::vector<SDL_Event>> frames;  // the events before each frame
    std::vector<std::string> expected;           // the touches each frame shows
};

// A Ctrl + left click, Ctrl pressed before it and let go after it.
std::vector<SDL_Event> CtrlClick(int x, int y) {
    // The release carries no modifier because Ctrl is already up by then. All four events fall in
    // one frame.
    return {Press(SDLK_LCTRL, KMOD_LCTRL), Down(x, y), Up(x, y), Release(SDLK_LCTRL)};
}

}  // namespace

TEST(DesktopInput, MouseGesturesBecomeFingers) {
    // Moves within a frame merge into one touch at the last position. A Ctrl click switches a
    // resting finger on or off, and the finger lifts where it rests, not where the second click
    // lands: clicking (70, 20) still ends it at 10,190. A pinch mirrors through the centre of the
    // window: a touch at (10, 180) gets a partner at (100 - 10, 200 - 180) = (90, 20). Positions
    // outside are cut to the edge, so mouse (-50, 500) becomes touch (0, 0).
    std::vector<GestureCase> cases = {
        {"the left button is one finger: down, drag, up",
         {{Down(10, 10)}, {Move(20, 30), Move(30, 50)}, {}, {Up(30, 50)}, {}},
         {"0:Began@10,190", "0:Moved@30,150", "0:Stationary@30,150", "0:Ended@30,150", ""}},
        {"motion without a button is no finger, and neither is the middle button",
         {{Move(5, 5)}, {Down(5, 5, SDL_BUTTON_MIDDLE), Move(9, 9)}, {Up(9, 9, SDL_BUTTON_MIDDLE)}},
         {"", "", ""}},
        {"a Ctrl click rests a finger that stays while the left button drives another",
         {CtrlClick(10, 10),
          {Down(50, 50)},
          {Move(60, 70)},
          {Move(80, 90)},
          {Up(80, 90)},
          {},
          CtrlClick(70, 20),
          {}},
         {"0:Began@10,190", "0:Stationary@10,190 1:Began@50,150",
          "0:Stationary@10,190 1:Moved@60,130", "0:Stationary@10,190 1:Moved@80,110",
          "0:Stationary@10,190 1:Ended@80,110", "0:Stationary@10,190", "0:Ended@10,190", ""}},
        {"a drag with Ctrl still held after the click moves no finger",
         {{Press(SDLK_LCTRL, KMOD_LCTRL), Down(10, 10)}, {Move(40, 40)}, {Up(40, 40)}},
         {"0:Began@10,190", "0:Stationary@10,190", "0:Stationary@10,190"}},
        {"a second left press before the first one's release is no finger",
         {{Down(50, 50)}, {Press(SDLK_LCTRL, KMOD_LCTRL), Down(10, 10)}, {Up(50, 50)}, {}},
         {"0:Began@50,150", "0:Stationary@50,150", "0:Ended@50,150", ""}},
        {"with the driving finger up first, the rest then lifts on the next Ctrl click",
         {CtrlClick(10, 10), {Down(50, 50)}, {Up(50, 50)}, CtrlClick(90, 90), {}, CtrlClick(5, 5)},
         {"0:Began@10,190", "0:Stationary@10,190 1:Began@50,150",
          "0:Stationary@10,190 1:Ended@50,150", "0:Ended@10,190", "", "0:Began@5,195"}},
        {"the right button pinches: a second finger mirrored around the centre",
         {{Down(10, 20, SDL_BUTTON_RIGHT)}, {Move(30, 40)}, {Up(30, 40, SDL_BUTTON_RIGHT)}},
         {"0:Began@10,180 1:Began@90,20", "0:Moved@30,160 1:Moved@70,40",
          "0:Ended@30,160 1:Ended@70,40"}},
        {"Shift with the left button pinches as well",
         {{Press(SDLK_LSHIFT, KMOD_LSHIFT), Down(10, 20)}, {Release(SDLK_LSHIFT), Up(10, 20)}},
         {"0:Began@10,180 1:Began@90,20", "0:Ended@10,180 1:Ended@90,20"}},
        {"a pinch next to a resting finger takes the ids after it",
         {CtrlClick(50, 100), {Down(10, 20, SDL_BUTTON_RIGHT)}, {Up(10, 20, SDL_BUTTON_RIGHT)}},
         {"0:Began@50,100", "0:Stationary@50,100 1:Began@10,180 2:Began@90,20",
          "0:Stationary@50,100 1:Ended@10,180 2:Ended@90,20"}},
        {"a second button while the first is held is not a finger, nor is its release",
         {{Down(10, 10)},
          {Down(40, 40, SDL_BUTTON_RIGHT)},
          {Up(40, 40, SDL_BUTTON_RIGHT), Move(20, 10)},
          {Up(20, 10)}},
         {"0:Began@10,190", "0:Stationary@10,190", "0:Moved@20,190", "0:Ended@20,190"}},
        {"a drag outside the window stays on its edge",
         {{Down(10, 10)}, {Move(-50, 500)}, {Move(400, -30)}, {Up(400, -30)}},
         {"0:Began@10,190", "0:Moved@0,0", "0:Moved@100,200", "0:Ended@100,200"}},
        {"a release with no press before it is nothing",
         {{Up(10, 10), Up(10, 10, SDL_BUTTON_RIGHT)}, {}},
         {"", ""}},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new desk for every case, so a finger left resting or a Ctrl still held does not carry
        // over into the next.
        Desk desk;
        // Fatal because the loop uses the frame number as an index into both lists.
        ASSERT_EQ(c.frames.size(), c.expected.size());
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(desk.Frame(c.frames[i]), c.expected[i]) << "frame " << i;
    }
}

TEST(DesktopInput, TheCtrlClickRestingFingerIsNotThePointerOfTheFingerThatMoves) {
    Desk desk;
    desk.Frame(CtrlClick(10, 10));
    desk.Frame({Down(50, 50)});
    // The finger that went down first is the phone's primary pointer and stays so.
    EXPECT_EQ(Input::state().mouseFingerId(), 0);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    desk.Frame({Move(50, 80)});
    // The mouse moved 30 pixels down the window, which is -30 on the upward axis of touches. The
    // resting finger must not pick up any of that movement.
    EXPECT_FLOAT_EQ(Input::GetTouch(1).deltaPosition.y, -30);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.y, 0);
}

TEST(DesktopInput, SpaceShakesEveryFrameWhileHeld) {
    struct ShakeCase {
        const char* name;
        std::vector<SDL_Event> before;  // a pose held under the shake
        Vector3 rest;
    };
    // Readings are in units of gravity. The second case keeps an arrow key down throughout, so the
    // shake has to ride on the tilted pose and return to it, not to the flat one.
    std::vector<ShakeCase> cases = {
        {"lying face up", {}, {0, 0, -1}},
        {"tilted right", {Press(SDLK_RIGHT)}, {0.9f, 0, -0.2f}},
    };
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Desk desk;
        desk.Frame(c.before);
        desk.Frame({Press(SDLK_SPACE)});
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
        constexpr int kFrames = 75;  // more than a second at 60 frames a second
        Vector3 last = Input::acceleration();
        for (int i = 0; i < kFrames; ++i) {
            // The keyboard repeats a held key; the shake goes on through it.
            desk.Frame(i % 10 == 5 ? std::vector{Key(SDL_KEYDOWN, SDLK_SPACE, 0, true)}
                                   : std::vector<SDL_Event>{});
            Vector3 a = Input::acceleration();
            // Measured from the pose, not from zero, since gravity alone already gives a reading
            // of length 1.
            ASSERT_GE((a - c.rest).magnitude(), 2.0f) << "frame " << i;
            // A constant large reading would pass the check above, but it would be a push and not
            // a shake.
            ASSERT_NE(a.x, last.x) << "a shake swings from frame to frame, frame " << i;
            EXPECT_TRUE(Input::GetKey(KeyCode::Space));
            // The press belongs to the single frame before this loop, and the repeats fed in above
            // must not bring it back.
            EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
            last = a;
        }
        desk.Frame({Release(SDLK_SPACE)});
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
        // The pose is back in the very frame of the release, and the extra frame after it shows
        // that no swing is left over.
        EXPECT_EQ(Input::acceleration(), c.rest);
        desk.Frame();
        EXPECT_EQ(Input::acceleration(), c.rest);
        EXPECT_FALSE(desk.input.shaking());
    }
}

TEST(DesktopInput, ATapOfSpaceBetweenTwoFramesStillShakesOneFrame) {
    Desk desk;
    // By the time the frame runs the key is up again, so looking at the held state alone would
    // lose this tap. The press has to be remembered until one frame has used it.
    desk.Frame({Press(SDLK_SPACE), Release(SDLK_SPACE)});
    EXPECT_GE((Input::acceleration() - Vector3{0, 0, -1}).magnitude(), 2.0f);
    desk.Frame();
    EXPECT_EQ(Input::acceleration(), (Vector3{0, 0, -1}));
    desk.Frame();
    EXPECT_EQ(Input::acceleration(), (Vector3{0, 0, -1}));
}

TEST(DesktopInput, KeysReachTheGameAndSensorKeysHoldAPose) {
    struct KeyCase {
        SDL_Keycode sym;
        KeyCode key;   // None: the game does not see it as a key
        Vector3 held;  // the reading while it is held
    };
    const Vector3 faceUp{0, 0, -1};
    // A sensor key does two things at once: the game sees the key, and the reading changes while
    // it is held. Keys without a pose leave the phone lying face up. F1 and Ctrl do not reach the
    // game as keys at all.
    std::vector<KeyCase> cases = {
        {SDLK_LEFT, KeyCode::LeftArrow, {-0.9f, 0, -0.2f}},
        {SDLK_RIGHT, KeyCode::RightArrow, {0.9f, 0, -0.2f}},
        {SDLK_PAGEDOWN, KeyCode::PageDown, {0, 0, 0.9f}},
        {SDLK_PAGEUP, KeyCode::PageUp, {0, 0.9f, 0}},
        {SDLK_HOME, KeyCode::Home, {0, -0.9f, 0}},
        {SDLK_ESCAPE, KeyCode::Escape, faceUp},
        {SDLK_q, KeyCode::Q, faceUp},
        {SDLK_7, KeyCode::Alpha7, faceUp},
        {SDLK_RETURN, KeyCode::Return, faceUp},
        {SDLK_BACKSPACE, KeyCode::Backspace, faceUp},
        {SDLK_F12, KeyCode::F12, faceUp},
        {SDLK_F1, KeyCode::None, faceUp},
        {SDLK_LCTRL, KeyCode::None, faceUp},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        Desk desk;
        desk.Frame({Press(c.sym)});
        EXPECT_EQ(Input::acceleration(), c.held);
        // Comparing with the table covers both directions: a key the game should see counts as
        // pressed, and one it should not see leaves anyKeyDown false.
        EXPECT_EQ(Input::anyKeyDown(), c.key != KeyCode::None);
        if (c.key != KeyCode::None) {
            EXPECT_TRUE(Input::GetKeyDown(c.key));
        }
        // The repeat must change neither the held key nor the pose; it just must not look like a
        // new press.
        desk.Frame({Key(SDL_KEYDOWN, c.sym, 0, true)});
        EXPECT_FALSE(Input::anyKeyDown()) << "a repeat is no second press";
        EXPECT_EQ(Input::anyKey(), c.key != KeyCode::None);
        EXPECT_EQ(Input::acceleration(), c.held);
        desk.Frame({Release(c.sym)});
        if (c.key != KeyCode::None) {
            EXPECT_TRUE(Input::GetKeyUp(c.key));
        }
        EXPECT_FALSE(Input::anyKey());
        EXPECT_EQ(Input::acceleration(), faceUp);
    }
}

TEST(DesktopInput, TypedTextArrivesForOneFrame) {
    Desk desk;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies into the fixed array inside the event and always ends it with a zero.
    SDL_strlcpy(e.text.text, "42", sizeof(e.text.text));
    desk.Frame({e});
    EXPECT_EQ(Input::inputString(), "42");
    desk.Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST(DesktopInput, CtrlLetGoInAnotherWindowDoesNotStick) {
    Desk desk;
    // The Ctrl release goes to the other window and never arrives here, so losing the focus is the
    // one sign that the key may be up.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    desk.Frame({Press(SDLK_LCTRL, KMOD_LCTRL), focusLost});
    // If Ctrl still counted as held, this click would rest a finger, and the next frame would show
    // it Stationary instead of Ended.
    EXPECT_EQ(desk.Frame({Down(10, 10)}), "0:Began@10,190");
    EXPECT_EQ(desk.Frame({Up(10, 10)}), "0:Ended@10,190");
    EXPECT_FALSE(desk.input.resting());
}

TEST(DesktopSound, NoSoundDeviceIsOneLogLineAndNothingFromTheDriverLibraries) {
    // ALSA pointed at a card no machine has: the driver library's own complaints come first.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // Both variables have to be set before the backend is created below, since that is when the
    // device is opened.
    setenv("ALSA_CARD", "ZentrixNoSuchCard", 1);
    LogCapture log;
    // Captures the process's error stream itself, so text printed directly by a C library is
    // caught as well as the log's own.
    testing::internal::CaptureStderr();
    bool ok = true;
    {
        // The inner scope destroys the backend before the captured text is read, so anything
        // printed on shutdown counts too.
        SdlMixerBackend audio;
        ok = audio.ok();
    }
    std::string err = testing::internal::GetCapturedStderr();
    // Cleared before the skip and the fatal check, which both leave the test early, so that later
    // tests do not run with this sound setup.
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("ALSA_CARD");
    if (ok) GTEST_SKIP() << "this machine opened a sound device anyway";
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;  // the log's own line at most
    // Fatal because the next lines read the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("no sound device")) << log.lines()[0].text;
}
