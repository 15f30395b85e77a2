#pragma once
// Runs the game without a window at a fixed frame time, playing a script and writing events.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/PlayScript.h"

namespace engine {

class World;
class GameObject;

struct HeadlessHooks {
    // Starts the game in the world (scene list, first scene); called once before the first frame.
    std::function<void()> start;
    // The level object on screen, searched first by selectors; may return null.
    std::function<GameObject*()> levelRoot;
    // Writes the last finished frame to a PNG file.
    std::function<bool(const std::string& file)> screenshot;
};

// Raises a "scene" event {index, name} after every scene load of the world.
void ReportSceneLoads(World& world);

// Applies --data-dir, --seed, --clock and the game's option values (SetStartupValues) to the
// process before the world is made. Returns the temporary data folder it made for a headless
// run without --data-dir (empty otherwise), which the caller removes when the run is over.
std::filesystem::path ApplyRunEnvironment(const AppOptions& options);

// The screen is --size when given (else as it stands, 1080x1920 by default) for the run, and as it
// was after it. Returns the process exit code: 0 the script ran to its end, 1 an expectation
// failed, 2 a bad script.
int RunHeadless(World& world, const AppOptions& options, const HeadlessHooks& hooks);

}  // namespace engine
