/*
 * Static shorthands that forward to the InputState service of whichever world is current and hold
 * no state of their own. Touch and key reads see what the last input phase produced, while events
 * fed through source() wait in that same object until the next one.
 */
#pragma once
// What game code reads: this frame's input of the current world.

#include "engine/input/InputState.h"

namespace engine {

class Input {
public:
    static InputState& state();
    // Where front ends and tests feed events for the next frame.
    static InputSource& source() { return state(); }

    static int touchCount() { return state().touchCount(); }
    // The reference points into a list that the next input phase rebuilds, so copy the touch to
    // keep it longer.
    static const Touch& GetTouch(int index) { return state().GetTouch(index); }
    static bool multiTouchEnabled() { return state().multiTouchEnabled(); }
    // The touch list itself only follows the switch at the next input phase.
    static void SetMultiTouchEnabled(bool on) { state().SetMultiTouchEnabled(on); }

    static Vector3 mousePosition() { return state().mousePosition(); }
    static bool GetMouseButton(int button) { return state().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return state().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return state().GetMouseButtonUp(button); }

    static Vector3 acceleration() { return state().acceleration(); }

    static bool GetKey(KeyCode key) { return state().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return state().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return state().GetKeyUp(key); }
    static bool anyKey() { return state().anyKey(); }
    static bool anyKeyDown() { return state().anyKeyDown(); }
    static const std::string& inputString() { return state().inputString(); }

    static NetworkReachability internetReachability() { return state().internetReachability(); }
};

}  // namespace engine
