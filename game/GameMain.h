#pragma once
// Starting the game as a player does: the scene list, then the loading scene.

namespace engine {
class World;
}

// Names of the scenes by build index: loading, play, level select, event level select.
const char* GameSceneName(int index);

// Takes the run's startup values (--level N: store level N is the current and unlocked level;
// --level-object alone: store level 1 is the current one), sets the build list and loads scene 0
// (when its file exists). The platform's SDKs come from the settings unless installed already;
// `window` tells the ad stand-ins that a player is there to close an ad.
void StartGame(engine::World& world, bool window = false);
