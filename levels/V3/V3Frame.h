#pragma once
// What the V3 levels share: the standard win and its once-only form, the cross that loads the
// level again, the input block, the screen's tap button, the play-more event of a level won at
// the frontier, the hidden hint and pass buttons of the tutorial levels, and the shared steps
// (handlers and delayed steps that reach their driver only while it lives).
//
// A driver is one `GamePlay` a namespace (`V3::Level12::GamePlay`, registered as
// "V3.Level12.GamePlay") that wires itself in its Start by plain assignment, so its handler
// replaces whatever the field held:
//
//     scratch->onCompleteScratch = V3::Handler(this, &GamePlay::OnComplete);
//     dragObject->onEndDrag.Set(V3::Handler(this, &GamePlay::OnEndDrag));
//
// and binds `WinGame` for its level object's animation events and buttons.

#include <functional>

#include "levels/LevelShell.h"
#include "levels/LevelSteps.h"

namespace V3 {

// The tick at the middle of the screen `delay` seconds from now, then the shell's win 0.5 s after
// it has come and gone: 1.9 s after the call (2.9 s with a delay of 1). Input is left as it is.
void WinGame(float delay = 0);
// The once-only form: the win of WinGame while `won` is clear; `won` is set in every case, so a
// second call does nothing.
void WinGameOnce(bool& won, float delay = 0);
// The cross with the fail sound now, and the level loaded afresh 1.4 s + `delayCallBack` later.
// Input is left as it is.
void LoseAndReload(float delayCallBack = 0);
// All input off (the full-screen block up, every drag item still) until the next level load or
// a play-more round.
void BlockUI();
// The game manager is there (the hook drivers block input only then).
bool HasGameManager();

// The screen's taps go to `method` of `driver` while the driver lives (in place of whatever the
// tap button did). A driver removes it when it wins and when it goes.
template <class Driver>
void AddActionTap(Driver* driver, void (Driver::*method)()) {
    level_shell::AddActionTap(level_steps::Handler(driver, method));
}
using level_shell::RemoveTapAction;

// The play-more event of the play scene: its listeners dropped and `method` of `driver` added,
// reached only while the driver lives. False when the play scene is not there.
template <class Driver>
bool SetPlayContinue(Driver* driver, void (Driver::*method)()) {
    return level_shell::SetPlayContinue(level_steps::Handler(driver, method));
}

using level_shell::HideHintAndPass;
using level_shell::IsShowGuide;
using level_shell::SetIsShowGuide;

using level_steps::DelayCall;
using level_steps::DestroySurface;
using level_steps::Handler;
using level_steps::Schedule;
using level_steps::SetActive;
using level_steps::SetAllActive;
using level_steps::SpringBack;
using level_steps::SpringBackTool;
using level_steps::Unmask;
using level_steps::WireSurface;
using level_steps::WireTool;

}  // namespace V3
