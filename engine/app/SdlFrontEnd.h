#pragma once
// The desktop window: the mouse is the finger, keys stand in for the phone's sensors
// (DesktopInput.h lists them; F12 saves a screenshot PNG into the data folder). The world steps
// at the application's target frame rate; a frame whose picture did not change is not presented,
// and between frames the loop sleeps in the event queue.

#include "engine/app/AppOptions.h"

namespace engine {

class World;

// Runs until the window closes or the game quits; returns the process exit code.
int RunWindow(World& world, const AppOptions& options);

}  // namespace engine
