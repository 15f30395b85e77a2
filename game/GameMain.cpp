#include "game/GameMain.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/data/SceneFile.h"

namespace {
const char* const kScenes[] = {"Loading", "Level", "SelectLevel", "SelectLevelHaloween"};
}

const char* GameSceneName(int index) {
    return index >= 0 && index < 4 ? kScenes[index] : "";
}

void StartGame(engine::World& world) {
    std::vector<engine::SceneEntry> list;
    for (const char* name : kScenes) list.push_back(engine::SceneFromFile(name));
    world.SetBuildList(std::move(list));
    if (std::filesystem::exists(engine::ResourceRoot() / "scenes" / (std::string(kScenes[0]) + ".json")))
        world.LoadSceneNow(0);
    else
        engine::Debug::LogWarning("[Loading] no scenes/" + std::string(kScenes[0]) + ".json yet: nothing to show");
}
