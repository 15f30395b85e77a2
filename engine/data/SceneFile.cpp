/*
 * Finds a scene's JSON under the resource root, has its objects built as templates, then moves the
 * roots into the active scene; a build-list entry wraps that load in a callback.
 */
#include "engine/data/SceneFile.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/ObjectFile.h"

namespace engine {

bool LoadSceneFile(std::string_view name) {
    std::filesystem::path file = ResourceRoot() / "scenes" / (std::string(name) + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Debug::LogError("Scene file not found: scenes/" + std::string(name) + ".json");
        return false;
    }
    ObjectFileResult result = LoadObjectFile(file, FileShape::Scene);
    if (!result.ok()) return false;
    World& world = World::Current();
    for (GameObject* root : result.roots) world.MoveToScene(root, kSceneActive);
    return true;
}

SceneEntry SceneFromFile(std::string name) {
    // Braced initialisers run left to right, so `name` is already moved from when the lambda
    // captures.
    std::string copy = name;
    return SceneEntry{std::move(name), [copy] { LoadSceneFile(copy); }};
}

}  // namespace engine
