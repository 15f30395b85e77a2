#pragma once
// What the desktop front end, the headless runner and tests feed between frames. The input phase
// of the next frame turns everything fed since the last one into that frame's state, in order.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;

    // Positions are screen pixels from the bottom-left corner.
    virtual void TouchDown(int fingerId, Vector2 position) = 0;
    virtual void TouchMove(int fingerId, Vector2 position) = 0;
    virtual void TouchUp(int fingerId) = 0;
    virtual void TouchCancel(int fingerId) = 0;
    // In g, portrait frame: x right, y up, z out of the screen.
    virtual void SetAcceleration(Vector3 g) = 0;
    virtual void KeyDown(KeyCode key) = 0;
    virtual void KeyUp(KeyCode key) = 0;
    // Characters typed on the on-screen or hardware keyboard.
    virtual void TypeText(std::string_view text) = 0;
};

}  // namespace engine
