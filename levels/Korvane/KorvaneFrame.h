#pragma once
// What the Korvane levels share: the win with its tick, the guarded win of the levels that also
// play without the shell, handlers that reach their driver only while it lives, the reveal of a
// masked picture, the spring-back of the rubbing tool and delayed steps that die with their level.
//
// Every driver wires itself in its Start by plain assignment, so its handler replaces whatever
// the field held: `scratch->onCompleteScratch = Korvane::Handler(this, &GamePlay::OnComplete);`
// and `dragObject->onEndDrag.Set(Korvane::Handler(this, &GamePlay::OnEndDrag));`. The scratch
// levels wire through WireTool or WireSurface.

#include "levels/LevelSteps.h"

namespace Korvane {

// The tick at the middle of the screen after `delay` seconds, then the shell's win
// `delayCallBack` seconds after it has come and gone. Input is left as it is.
void WinCall(float delay = 0, float delayCallBack = 0.5f);
// Input blocked, then WinCall: the standard win (the shell's win 1.9 s later).
void Win(float delay = 0, float delayCallBack = 0.5f);
// Win when the game manager and the end-of-level object are both there; nothing (false)
// otherwise, so the level's own ending plays alone.
bool GuardedWin(float delay = 0, float delayCallBack = 0.5f);

// The shared steps (levels/LevelSteps.h), by their Korvane names.
using level_steps::DelayCall;
using level_steps::DestroySurface;
using level_steps::Handler;
using level_steps::SetActive;
using level_steps::SetAllActive;
using level_steps::SpringBack;
using level_steps::SpringBackTool;
using level_steps::Unmask;
using level_steps::WireSurface;
using level_steps::WireTool;

}  // namespace Korvane
