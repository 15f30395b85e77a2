#pragma once
// The desktop window: the mouse is the finger, keys stand in for the phone's sensors, and the
// world is drawn at the application's target frame rate.
//
//   left button                       first finger
//   right button, or Shift + left     a second finger mirrored around the window centre
//   Left / Right arrow (held)         tilt the phone left / right
//   Page Down / Page Up / Home (held) face down / upside down / upright
//   Space                             shake for half a second
//   Escape                            the back key
//   F12                               screenshot PNG into the data folder

#include "engine/app/AppOptions.h"

namespace engine {

class World;

// Runs until the window closes or the game quits; returns the process exit code.
int RunWindow(World& world, const AppOptions& options);

}  // namespace engine
