#pragma once
// Starting the game as a player does: the scene list, then the loading scene.

namespace engine {
class World;
}

// Names of the scenes by build index: loading, play, level select, event level select.
const char* GameSceneName(int index);

// Sets the build list and loads scene 0 (when its file exists).
void StartGame(engine::World& world);
