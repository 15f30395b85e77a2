/*
 * Counts whole numbers down in a text, driven by a coroutine. RunTime cancels the countdown in
 * progress, stores the new values and starts Ticks with a fresh run number; Ticks then calls
 * IERunTime until _run no longer matches. The fields describe one countdown at a time.
 */
#include "toolkit/CountDown.h"

#include <algorithm>
#include <utility>

#include "engine/data/TypeRegistry.h"

void CountDown::Awake() { _animator = GetComponent<engine::Animator>(); }

void CountDown::RunTime(int startTime, int endTime, int speed, int timeCheckUI, Callback callback,
                        Callback callbackUITime) {
    CancelRunTime();
    currentTime = startTime;
    this->endTime = endTime;
    this->timeCheckUI = timeCheckUI;
    this->callback = std::move(callback);
    this->callbackUITime = std::move(callbackUITime);
    SetTextTime(std::to_string(startTime));
    const uint64_t run = ++_run;
    _ticks = StartCoroutine(Ticks(static_cast<float>(std::max(1, speed)), run));
}

void CountDown::CancelRunTime() {
    // Raising the number also ends a loop that cancels itself from inside its own tick, at its
    // next check.
    ++_run;
    if (_ticks) StopCoroutine(_ticks);
    _ticks = {};
}

void CountDown::RunAnim_1() {
    if (_animator) _animator->SetTrigger("anim_1");
}

void CountDown::SetTextTime(std::string str) {
    if (txt) txt->SetText(str);
}

void CountDown::IERunTime() {
    // From 3 to 0 the ticks show 2, 1 and 0, and the tick after that calls back, so the end value
    // stays up for one interval. A start at or below the end calls back on the first tick.
    if (endTime >= currentTime) {
        // Cancel first: the callback may start the next countdown.
        Callback done = callback;
        CancelRunTime();
        if (done) done();
        return;
    }
    --currentTime;
    SetTextTime(std::to_string(currentTime));
    if (currentTime == timeCheckUI && callbackUITime) {
        // A copy is called because the warning may start a new countdown, which replaces
        // callbackUITime while it runs.
        Callback warn = callbackUITime;
        warn();
    }
}

engine::Routine CountDown::Ticks(float every, uint64_t run) {
    co_await engine::NextFrame();
    while (run == _run) {
        IERunTime();
        if (run != _run) co_return;
        co_await engine::WaitForSeconds(every);
    }
}

void CountDown::Register(engine::TypeRegistry& r) {
    r.Add<CountDown>("CountDown")
        .Field("txt", &CountDown::txt)
        .Field("currentTime", &CountDown::currentTime)
        .Field("endTime", &CountDown::endTime)
        .Field("timeCheckUI", &CountDown::timeCheckUI)
        .Method("CancelRunTime", &CountDown::CancelRunTime)
        .Method("RunAnim_1", &CountDown::RunAnim_1)
        .Method("SetTextTime", &CountDown::SetTextTime)
        .Method("IERunTime", &CountDown::IERunTime);
}
