/*
 * Gives V3 levels their endings by filling in level_end's arguments, with the state shown at the
 * zero position.
 */
#include "levels/V3/V3Frame.h"

#include "levels/LevelEnd.h"

namespace V3 {

void WinGame(float delay) {
    level_end::ShowState(engine::Vector3::zero, true, nullptr, delay, level_end::WinNow, 0.5f);
}

void WinGameOnce(bool& won, float delay) {
    // The caller owns the flag: false shows the win and becomes true, true shows nothing.
    if (!won) WinGame(delay);
    won = true;
}

void LoseAndReload(float delayCallBack) {
    level_end::ShowState(engine::Vector3::zero, false, nullptr, 0, level_end::ReloadNow,
                         delayCallBack);
}

void BlockUI() { level_end::BlockInput(); }

bool HasGameManager() { return level_end::ShellReady(); }

}  // namespace V3
