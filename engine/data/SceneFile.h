#pragma once
// Scenes from scenes/<name>.json: the file's objects are built as templates, then moved into
// the active scene together, so every reference is in place before the first Awake.
//
//   world.SetBuildList({SceneFromFile("Menu"), SceneFromFile("Level12")});

#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace engine {

// False (each problem logged with the file and the JSON pointer) when the file is bad or
// missing; nothing of a bad file is built.
bool LoadSceneFile(std::string_view name);

// A build-list entry that loads scenes/<name>.json.
SceneEntry SceneFromFile(std::string name);

}  // namespace engine
