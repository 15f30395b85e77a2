#pragma once
// One finger on the screen as this frame sees it.

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    // Pixels from the bottom-left corner of the screen.
    Vector2 position;
    // Movement since the last frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    // 1 for a single tap, 2 when it quickly follows an earlier tap near the same place, ...
    int tapCount = 1;

    bool ended() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace engine
