#pragma once
// The toolkit's timed motions as far as the shell uses them. The toolkit's motion helper sets
// itself in `MotionListener::helper` when it wakes and clears itself when it goes; the shell
// goes on without it (a plain fill, no countdown to hide) while the scene has none.

#include <functional>

#include "base/Listener.h"

struct MotionListener {
    // Runs valueOut from start to end over time seconds, then onDone.
    virtual void ValueToByTime(std::function<void(float)> valueOut, float start, float end,
                               float time, std::function<void()> onDone) = 0;
    // Hides the scene's countdown clock, if it has one.
    virtual void HideCountdown() = 0;

    static inline ListenerSlot<MotionListener> helper;

protected:
    ~MotionListener() = default;
};
