/*
 * Builds three forms of the win on top of each other; the guard tests the shell before input is
 * blocked, so a refusal leaves the level playable.
 */
#include "levels/Korvane/KorvaneFrame.h"

#include "levels/LevelEnd.h"

namespace Korvane {

void WinCall(float delay, float delayCallBack) {
    level_end::ShowState(engine::Vector3::zero, true, nullptr, delay, level_end::WinNow,
                         delayCallBack);
}

void Win(float delay, float delayCallBack) {
    level_end::BlockInput();
    WinCall(delay, delayCallBack);
}

bool GuardedWin(float delay, float delayCallBack) {
    if (!level_end::ShellReady()) return false;
    Win(delay, delayCallBack);
    return true;
}

}  // namespace Korvane
