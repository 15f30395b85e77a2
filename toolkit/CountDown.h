#pragma once
// A whole-second countdown shown in a text: one tick on the next frame, then one every `speed`
// seconds, with a warning at one value and a callback once the end is passed.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

class CountDown : public engine::Script {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::Text> txt;
    int currentTime = 0;
    int endTime = 0;
    int timeCheckUI = 0;
    Callback callback;
    Callback callbackUITime;

    // Replaces a running countdown. A speed of 1 or less ticks every second.
    void RunTime(int startTime, int endTime, int speed, int timeCheckUI, Callback callback,
                 Callback callbackUITime);
    void CancelRunTime();
    void RunAnim_1();
    void SetTextTime(std::string str);
    // One tick: past the end it calls back and stops, else it counts down by one.
    void IERunTime();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;

private:
    engine::Routine Ticks(float every, uint64_t run);

    engine::Ref<engine::Animator> _animator;
    // Bumped by every start and cancel; a tick loop of an older run ends at its next wake.
    uint64_t _run = 0;
    engine::Coroutine _ticks;
};
