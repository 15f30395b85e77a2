/*
 * Brings a run from its startup values to its first scene. The level choice is stored and the
 * platform services are in place before the scene loads, so code in that scene can rely on both.
 */
#include "game/GameMain.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Prefs.h"
#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/data/SceneFile.h"
#include "engine/render/SortingLayers.h"
#include "game/GamePlatform.h"

namespace {
// The position in this list is the build index, and GameSceneName's upper limit must follow its
// length.
const char* const kScenes[] = {"Loading", "Level", "SelectLevel", "SelectLevelHaloween"};

void TakeStartLevel() {
    if (std::optional<std::string> text = engine::StartupValue("level")) {
        int level = 0;
        auto r = std::from_chars(text->data(), text->data() + text->size(), level);
        // The whole text must be a number of at least 1: "12" passes, "12a" stops before the end,
        // "0" is too low, and a number too big for an int sets an error. A rejected text changes
        // neither level.
        if (r.ec != std::errc() || r.ptr != text->data() + text->size() || level < 1) {
            engine::Debug::LogError("[Loading] not a store level: '" + *text + "'");
            return;
        }
        Prefs::SetCurrentLevel(level);
        Prefs::SetUnlockedLevel(level);
    } else if (engine::StartupValue("level-object")) {
        // A level object named alone stands at the first store level; the unlocked one stays.
        Prefs::SetCurrentLevel(1);
    }
}
}  // namespace

const char* GameSceneName(int index) { return index >= 0 && index < 4 ? kScenes[index] : ""; }

void StartGame(engine::World& world, bool window) {
    TakeStartLevel();
    SetUpPlatform(world, window);
    // Back to front: the play field, the dialogs, and the coin counter lifted over a dialog's
    // rewards.
    engine::SortingLayers::SetLayers({"Default", "UI2", "UIEffect"});
    std::vector<engine::SceneEntry> list;
    // Keeps the list's order, so index 0 loaded below is the scene whose file is checked.
    for (const char* name : kScenes) list.push_back(engine::SceneFromFile(name));
    world.SetBuildList(std::move(list));
    if (std::filesystem::exists(engine::ResourceRoot() / "scenes" /
                                (std::string(kScenes[0]) + ".json")))
        world.LoadSceneNow(0);
    else
        engine::Debug::LogWarning("[Loading] no scenes/" + std::string(kScenes[0]) +
                                  ".json yet: nothing to show");
}
