#pragma once
// Maps the desktop's mouse and keys onto the phone's fingers and sensors. It reads plain SDL
// events, so it runs the same with a window or with events made by hand.
//
//   left button                     a finger: down, drag, up
//   Ctrl + left click               put down a resting finger there; the next one lifts it
//   right button, or Shift + left   two fingers mirrored around the window centre (pinch)
//   Left / Right arrow (held)       tilt the phone left / right
//   Page Down / Page Up / Home      face down / upside down / upright, while held
//   Space (held)                    shake, every frame while held
//
// Fingers take the lowest id no other finger holds, as a phone numbers them, so a resting
// finger and the finger that moves are two touches with ids of their own.

#include <SDL_events.h>

#include "engine/input/InputSource.h"

namespace engine {

class DesktopInput {
public:
    explicit DesktopInput(InputSource& source) : _in(source) {}

    // Pixels of the drawing surface; mouse positions are read in them.
    void SetScreenSize(int width, int height);

    void Handle(const SDL_Event& e);
    // Once a frame, before the world steps: a held shake writes this frame's reading.
    void Tick();

    bool shaking() const { return _shaking; }
    bool resting() const { return _rest >= 0; }

private:
    struct Drag {
        Uint8 button = 0;  // 0: no button is driving fingers
        int finger = -1;
        int mirror = -1;  // the pinch's second finger, -1 without one
    };

    Vector2 ToScreen(int x, int y) const;
    Vector2 Mirror(Vector2 p) const;
    int FreeFinger() const;
    void ButtonDown(const SDL_MouseButtonEvent& b);
    void ButtonUp(const SDL_MouseButtonEvent& b);
    void Motion(const SDL_MouseMotionEvent& m);
    void OnKey(const SDL_KeyboardEvent& k, bool down);
    void StopShake();

    InputSource& _in;
    int _width = 0;
    int _height = 0;
    Uint16 _mods = KMOD_NONE;  // as the last key event left them
    Drag _drag;
    int _rest = -1;           // the resting finger's id
    Uint8 _restButton = 0;    // the Ctrl click still held, so its release is no finger's
    Vector3 _pose{0, 0, -1};  // where the sensor keys hold the phone
    bool _shaking = false;
    bool _shakeReleased = false;  // Space came up before the shake had its first frame
    int _shakeFrames = 0;
};

}  // namespace engine
